// Drawing the tree view: lines, buttons, icons and labels of the visible
// items, with the parent's custom-draw answers (colours, a font per item).

#include <algorithm>

#include "ControlSupport.h"
#include "TreeView.h"

namespace controls {
namespace detail {

namespace {

// Paints the tree row by row. paint fills the background, asks the parent by custom draw and calls
// drawNode for the rows that reach into the window; the parent's first answer decides whether
// drawNode asks again for each item. drawNode measures the label with the font then in force and
// stores the width, so that later hit tests match what was drawn. It then draws lines, button,
// images and label in that order.
const int kButtonSize = 9;

// Sets every second pixel, with the ends in either order. Only straight lines work: if x1 and x2
// differ, y2 is ignored.
void dottedLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
  if (x1 == x2) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); y += 2) SetPixel(dc, x1, y, colour);
  } else {
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); x += 2) SetPixel(dc, x, y1, colour);
  }
}

}  // namespace

// Fills in one stage but leaves the colours alone, so that drawNode can preset them and read back
// what the parent changed. Without a node the stage concerns the whole control.
LRESULT TreeView::customDraw(NMTVCUSTOMDRAW& cd, DWORD stage, HDC dc, const RECT& rect, Node* node) {
  cd.nmcd.dwDrawStage = stage;
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = rect;
  cd.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(node ? node->handle : nullptr);
  cd.nmcd.uItemState = 0;
  if (node) {
    if (node->state & TVIS_SELECTED) cd.nmcd.uItemState |= CDIS_SELECTED;
    if (node == caret_ && focused_) cd.nmcd.uItemState |= CDIS_FOCUS;
    cd.nmcd.lItemlParam = node->lParam;
    cd.iLevel = level(node);
  }
  return notifyParent(hwnd_, NM_CUSTOMDRAW, cd.nmcd.hdr);
}

void TreeView::paint(HDC dc) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  fillClient(hwnd_, dc, background_ == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : background_);
  SelectedFont font(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  NMTVCUSTOMDRAW cd{};
  const DWORD pre = static_cast<DWORD>(customDraw(cd, CDDS_PREPAINT, dc, client, nullptr));
  if (pre & CDRF_SKIPDEFAULT) return;
  const std::vector<Node*> rows = visibleNodes();
  // A row cut off by the lower edge is drawn too: with rows 18 high and a client height of 100,
  // the sixth starts at 90 and still counts.
  for (int row = top_; row < static_cast<int>(rows.size()) && (row - top_) * itemHeight_ < client.bottom; ++row)
    drawNode(dc, rows[static_cast<size_t>(row)], row, pre);
  if (pre & CDRF_NOTIFYPOSTPAINT) customDraw(cd, CDDS_POSTPAINT, dc, client, nullptr);
}

void TreeView::drawNode(HDC dc, Node* node, int row, DWORD prePaint) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  const int top = (row - top_) * itemHeight_, bottom = top + itemHeight_;
  const RECT line{0, top, client.right, bottom};
  const COLORREF window = background_ == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : background_;
  COLORREF text = text_ == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : text_;
  COLORREF back = window;
  // Whatever the parent selects for this item, such as a font, must not reach the next row, so
  // each way out from here restores the state.
  const int saved = SaveDC(dc);
  NMTVCUSTOMDRAW cd{};
  DWORD answer = 0;
  if (prePaint & CDRF_NOTIFYITEMDRAW) {
    cd.clrText = text;
    cd.clrTextBk = back;
    answer = static_cast<DWORD>(customDraw(cd, CDDS_ITEMPREPAINT, dc, line, node));
    if (answer & CDRF_SKIPDEFAULT) {
      RestoreDC(dc, saved);
      return;
    }
    text = cd.clrText;
    back = cd.clrTextBk;
  }
  // The label is as wide as its text in the font it is drawn with.
  const std::wstring label = textOf(node);
  SIZE extent{0, 0};
  GetTextExtentPoint32W(dc, label.c_str(), static_cast<int>(label.size()), &extent);
  // Stored before parts is called, as parts takes the label's width from it.
  node->labelWidth = extent.cx + 2 * kLabelPadding;
  RECT button{}, icon{}, labelRect{};
  parts(node, button, icon, labelRect, row);

  const int middle = (top + bottom) / 2;
  const COLORREF lines = GetSysColor(COLOR_GRAYTEXT);
  if ((style_ & TVS_HASLINES) && button.right > button.left) {
    const int x = (button.left + button.right) / 2;
    dottedLine(dc, x, middle, button.right - 1, middle, lines);
    const auto& siblings = node->parent->children;
    const bool lastChild = !siblings.empty() && siblings.back() == node;
    const bool firstAtRoot = node->parent == &root_ && !siblings.empty() && siblings.front() == node;
    // The upright line joins the neighbours: the first top-level item has nothing above its
    // middle, and a last child nothing below.
    dottedLine(dc, x, firstAtRoot ? middle : top, x, lastChild ? middle : bottom - 1, lines);
    // The lines of the ancestors that have more children below.
    int column = x - indent_;
    // Each step up the tree goes one indent to the left: with indent_ 20 and x = 50 the columns
    // are 30 and 10, and the loop ends at -10.
    for (Node* a = node->parent; a && a != &root_ && column >= 0; a = a->parent, column -= indent_) {
      const auto& s = a->parent->children;
      if (!s.empty() && s.back() != a) dottedLine(dc, column, top, column, bottom - 1, lines);
    }
  }
  if ((style_ & TVS_HASBUTTONS) && button.right > button.left && hasChildren(node)) {
    const int cx = (button.left + button.right) / 2;
    // Right and bottom edges are exclusive, hence the + 1: 9 / 2 is 4, so the box runs from cx - 4
    // up to cx + 5, nine pixels with cx in the middle.
    RECT box{cx - kButtonSize / 2, middle - kButtonSize / 2, cx + kButtonSize / 2 + 1, middle + kButtonSize / 2 + 1};
    fillSolid(dc, box, window);
    FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
    RECT bar{box.left + 2, middle, box.right - 2, middle + 1};
    fillSolid(dc, bar, GetSysColor(COLOR_WINDOWTEXT));
    // The upright bar turns the minus of an open item into the plus of a closed one.
    if (!(node->state & TVIS_EXPANDED)) {
      RECT upright{cx, box.top + 2, cx + 1, box.bottom - 2};
      fillSolid(dc, upright, GetSysColor(COLOR_WINDOWTEXT));
    }
  }
  if (stateImages_ && (node->state & TVIS_STATEIMAGEMASK)) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(stateImages_, &cx, &cy);
    // The index lies in the state's bits 12 to 15: 0x2000 gives image 2. Index 0 means no state
    // image and was ruled out above.
    const int image = static_cast<int>((node->state & TVIS_STATEIMAGEMASK) >> 12);
    // parts has left room for this image just before icon.left.
    ImageList_Draw(stateImages_, image, dc, icon.left - cx, middle - cy / 2, ILD_NORMAL);
  }
  if (images_ && icon.right > icon.left) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(images_, &cx, &cy);
    const int image = (node->state & TVIS_SELECTED) ? node->selectedImage : node->image;
    // A negative index draws nothing, but the icon's space stays, so labels remain aligned.
    if (image >= 0) ImageList_Draw(images_, image, dc, icon.left, middle - cy / 2, ILD_NORMAL);
  }
  // Without focus the selection shows only under TVS_SHOWSELALWAYS, and then in the paler button
  // colours chosen below; a drop target keeps the strong ones.
  const bool selected = (node->state & TVIS_SELECTED) && (focused_ || (style_ & TVS_SHOWSELALWAYS));
  const bool highlighted = selected || (node->state & TVIS_DROPHILITED);
  RECT band = labelRect;
  if (style_ & TVS_FULLROWSELECT) band.right = client.right;
  if (highlighted) {
    const bool strong = focused_ || (node->state & TVIS_DROPHILITED);
    fillSolid(dc, band, GetSysColor(strong ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    text = GetSysColor(strong ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
  } else if (back != window && back != CLR_DEFAULT && back != CLR_NONE) {
    fillSolid(dc, band, back);
  }
  // Comes last so that a disabled window greys the text, whatever the highlight or the parent
  // chose.
  if (!IsWindowEnabled(hwnd_)) text = GetSysColor(COLOR_GRAYTEXT);
  SetTextColor(dc, text);
  RECT place{labelRect.left + kLabelPadding, top, labelRect.right, bottom};
  DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &place,
            DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (node == caret_ && focused_) DrawFocusRect(dc, &band);
  // Called before the state is restored, so the parent still finds the item's font and colours in
  // the device context.
  if (answer & CDRF_NOTIFYPOSTPAINT) customDraw(cd, CDDS_ITEMPOSTPAINT, dc, line, node);
  RestoreDC(dc, saved);
}

}  // namespace detail
}  // namespace controls
