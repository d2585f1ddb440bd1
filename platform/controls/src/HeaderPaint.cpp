// Drawing the header: button faces with text, bitmaps, images and sort
// arrows; owner-drawn items drawn by the parent.

#include <algorithm>

#include "ControlSupport.h"
#include "Header.h"

namespace controls {
namespace detail {

namespace {

const int kMargin = 6;
const int kArrowWidth = 9;

// A small filled triangle pointing up or down, centred on `centre`.
void drawArrow(HDC dc, POINT centre, bool up) {
  const int half = kArrowWidth / 2;
  HBRUSH brush = GetSysColorBrush(COLOR_BTNSHADOW);
  for (int row = 0; row <= half; ++row) {
    const int y = up ? centre.y - half / 2 + row : centre.y + half / 2 - row;
    RECT line{centre.x - row, y, centre.x + row + 1, y + 1};
    FillRect(dc, &line, brush);
  }
}

}  // namespace

void Header::paint(HDC dc) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  SelectedFont font(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  int right = 0;
  for (int i : order_) {
    RECT r = itemRect(i);
    right = r.right;
    if (r.right > r.left) drawItem(dc, i, r);
  }
  if (right < client.right) {
    RECT rest{right, 0, client.right, client.bottom};
    DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT);
  }
  if (mode_ == Mode::Dragging && dropAt_ >= 0 && dropAt_ < count()) {
    // Where the dragged item would go: the left edge of the item now there,
    // or the right edge of the last one.
    const int target = order_[static_cast<size_t>(dropAt_)];
    RECT r = itemRect(target);
    const int x = dropAt_ > static_cast<int>(std::find(order_.begin(), order_.end(), active_) - order_.begin())
                      ? r.right - 2
                      : r.left;
    RECT marker{x, 0, x + 2, client.bottom};
    FillRect(dc, &marker, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
}

void Header::drawItem(HDC dc, int index, const RECT& rect) {
  const Item& item = items_[static_cast<size_t>(index)];
  const bool pressed = pressedLook_ && active_ == index && mode_ == Mode::Pressing;
  if (item.fmt & HDF_OWNERDRAW) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_HEADER;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = pressed ? ODS_SELECTED : 0;
    dis.hwndItem = hwnd_;
    dis.hDC = dc;
    dis.rcItem = rect;
    dis.itemData = static_cast<ULONG_PTR>(item.lParam);
    if (HWND parent = GetParent(hwnd_)) SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  RECT face = rect;
  DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  RECT content{rect.left + kMargin, rect.top, rect.right - kMargin, rect.bottom};
  if (pressed) OffsetRect(&content, 1, 1);
  const int middle = (content.top + content.bottom) / 2;
  if ((item.fmt & (HDF_SORTUP | HDF_SORTDOWN)) && content.right - content.left > kArrowWidth) {
    drawArrow(dc, POINT{content.right - kArrowWidth / 2 - 1, middle}, (item.fmt & HDF_SORTUP) != 0);
    content.right -= kArrowWidth + kMargin / 2;
  }
  if ((item.fmt & HDF_BITMAP) && item.bitmap) {
    const SIZE size = bitmapSize(item.bitmap);
    const bool onRight = (item.fmt & HDF_BITMAP_ON_RIGHT) != 0;
    const int x = onRight ? content.right - size.cx : content.left;
    if (content.right - content.left >= size.cx) {
      drawBitmap(dc, item.bitmap, POINT{x, middle - size.cy / 2});
      if (onRight)
        content.right -= size.cx + kMargin / 2;
      else
        content.left += size.cx + kMargin / 2;
    }
  }
  if ((item.fmt & HDF_IMAGE) && images_ && item.image >= 0) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(images_, &cx, &cy);
    if (content.right - content.left >= cx) {
      ImageList_Draw(images_, item.image, dc, content.left, middle - cy / 2, ILD_NORMAL);
      content.left += cx + kMargin / 2;
    }
  }
  if ((item.fmt & HDF_STRING) || !(item.fmt & (HDF_BITMAP | HDF_IMAGE | HDF_OWNERDRAW))) {
    UINT align = DT_LEFT;
    if ((item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT) align = DT_RIGHT;
    if ((item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER) align = DT_CENTER;
    DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &content,
              align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
}

}  // namespace detail
}  // namespace controls
