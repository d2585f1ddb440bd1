// Drawing a list box: the background in the owner's colours, then each
// visible item, drawn here or by the owner (WM_DRAWITEM). Owner-drawn items
// whose selection or focus changes are redrawn at once with ODA_SELECT or
// ODA_FOCUS, which is what owners of such lists are written for.

#include <algorithm>

#include <gdi/VisualStyle.h>

#include "ControlSupport.h"
#include "ListBox.h"

namespace controls {
namespace detail {

HFONT ListBox::currentFont() const { return controlFont(font_); }

int ListBox::fontHeight() const { return detail::fontHeight(hwnd_, font_); }

void ListBox::setFont(HFONT font, bool redraw) {
  font_ = font;
  if (!ownerDrawn()) {
    itemHeight_ = fontHeight();
    for (Item& item : items_) item.height = itemHeight_;
    if (top_ > maxTop()) top_ = maxTop();
    updateScrollBar();
  }
  if (redraw) InvalidateRect(hwnd_, nullptr, TRUE);
}

HBRUSH ListBox::controlColour(HDC hdc) {
  SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd_) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
  HWND target = comboHwnd_ ? comboHwnd_ : GetParent(hwnd_);
  HBRUSH brush = nullptr;
  if (target)
    brush = reinterpret_cast<HBRUSH>(
        SendMessageW(target, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd_)));
  return brush ? brush : GetSysColorBrush(COLOR_WINDOW);
}

bool ListBox::canDrawNow() const { return redraw_ && IsWindowVisible(hwnd_); }

void ListBox::drawItem(HDC hdc, int index, UINT action, HBRUSH background) {
  RECT rc{};
  if (!itemRect(index, &rc)) return;
  const Item& item = items_[static_cast<size_t>(index)];
  UINT state = 0;
  if (isSelected(index)) state |= ODS_SELECTED;
  if (focused_ && index == shownCaret() && !comboHwnd_) state |= ODS_FOCUS;
  if (!IsWindowEnabled(hwnd_)) state |= ODS_DISABLED;
  if (ownerDrawn()) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ownerDrawType();
    dis.CtlID = ownerDrawId();
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = action;
    dis.itemState = state;
    // A combo's list asks its combo, which passes the request on as its own
    // unless an object on the list draws the item itself.
    dis.hwndItem = hwnd_;
    dis.hDC = hdc;
    dis.rcItem = rc;
    dis.itemData = item.data;
    HWND target = comboHwnd_ ? comboHwnd_ : GetParent(hwnd_);
    int saved = SaveDC(hdc);
    if (target) SendMessageW(target, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    RestoreDC(hdc, saved);
    return;
  }
  int saved = SaveDC(hdc);
  if (state & ODS_SELECTED) {
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    FillRect(hdc, &rc, background);
  }
  SetBkMode(hdc, TRANSPARENT);
  RECT text = rc;
  text.left += 2;
  DrawTextW(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &text,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  RestoreDC(hdc, saved);
  if (state & ODS_FOCUS) {
    if (state & ODS_SELECTED)
      gdi::drawFocusOnHighlight(hdc, rc);
    else
      DrawFocusRect(hdc, &rc);
  }
}

void ListBox::paint() {
  PAINTSTRUCT ps{};
  HDC hdc = BeginPaint(hwnd_, &ps);
  if (!hdc) return;
  HGDIOBJ oldFont = SelectObject(hdc, currentFont());
  HBRUSH background = controlColour(hdc);
  FillRect(hdc, &ps.rcPaint, background);
  int width = 0, height = 0;
  clientSize(width, height);
  int y = 0;
  for (int i = top_; i < count() && y < height; ++i) {
    RECT rc{0, y, width, y + itemHeight(i)};
    RECT overlap{};
    if (IntersectRect(&overlap, &rc, &ps.rcPaint)) drawItem(hdc, i, ODA_DRAWENTIRE, background);
    y = rc.bottom;
  }
  SelectObject(hdc, oldFont);
  EndPaint(hwnd_, &ps);
}

void ListBox::invalidateItem(int index) {
  RECT rc{};
  if (itemRect(index, &rc)) InvalidateRect(hwnd_, &rc, TRUE);
}

void ListBox::drawItemNow(int index, UINT action) {
  RECT rc{};
  if (!itemRect(index, &rc)) return;
  int width = 0, height = 0;
  clientSize(width, height);
  if (rc.bottom <= 0 || rc.top >= height) return;
  HDC hdc = GetDC(hwnd_);
  HGDIOBJ oldFont = SelectObject(hdc, currentFont());
  HBRUSH background = controlColour(hdc);
  drawItem(hdc, index, action, background);
  SelectObject(hdc, oldFont);
  ReleaseDC(hwnd_, hdc);
}

void ListBox::selectionChanged(int index) {
  if (!validIndex(index)) return;
  if (ownerDrawn() && canDrawNow())
    drawItemNow(index, ODA_SELECT);
  else
    invalidateItem(index);
}

void ListBox::redrawFocus(int index) {
  if (comboHwnd_ || !validIndex(index)) return;  // a combo's list shows no focus
  if (ownerDrawn() && canDrawNow())
    drawItemNow(index, ODA_FOCUS);
  else
    invalidateItem(index);
}

void ListBox::caretChanged(int oldCaret) {
  if (!focused_) return;
  // A caret not yet placed showed at the first item.
  const int shownBefore = oldCaret >= 0 || count() == 0 ? oldCaret : 0;
  redrawFocus(shownBefore);
  if (shownBefore != caret_) redrawFocus(caret_);
}

}  // namespace detail
}  // namespace controls
