// A list box's selection, caret, scrolling and item geometry, and its
// notifications to the window that owns it.

#include <algorithm>

#include "ListBox.h"

namespace controls {
namespace detail {

void ListBox::clientSize(int& width, int& height) const {
  RECT rc{};
  GetClientRect(hwnd_, &rc);
  width = rc.right - rc.left;
  height = rc.bottom - rc.top;
}

bool ListBox::isSelected(int index) const {
  if (!validIndex(index)) return false;
  return multi() ? items_[static_cast<size_t>(index)].selected : index == curSel_;
}

std::vector<int> ListBox::selection() const {
  std::vector<int> selected;
  if (!multi()) {
    if (curSel_ >= 0) selected.push_back(curSel_);
    return selected;
  }
  for (int i = 0; i < count(); ++i) {
    if (items_[static_cast<size_t>(i)].selected) selected.push_back(i);
  }
  return selected;
}

// LB_SETCURSEL: -1 clears and, as on Windows, answers LB_ERR all the same.
int ListBox::setCurSel(int index) {
  if (multi() || index < -1 || index >= count()) return LB_ERR;
  int old = curSel_;
  int oldCaret = caret_;
  curSel_ = index;
  if (index >= 0) {
    caret_ = index;
    ensureVisible(index);
  }
  if (old != index) {
    selectionChanged(old);
    selectionChanged(index);
  }
  if (oldCaret != caret_) caretChanged(oldCaret);
  return index < 0 ? LB_ERR : index;
}

void ListBox::selectQuietly(int index) {
  if (validIndex(index) || index == -1) setCurSel(index);
}

// LB_SETSEL: multiple selection only; -1 is every item.
int ListBox::setSel(bool select, int index) {
  if (!multi() || index < -1 || index >= count()) return LB_ERR;
  if (index == -1) {
    selectRange(0, count() - 1, select);
    return LB_OKAY;
  }
  selectRange(index, index, select);
  return LB_OKAY;
}

void ListBox::selectRange(int from, int to, bool select) {
  if (from > to) std::swap(from, to);
  for (int i = std::max(from, 0); i <= to && i < count(); ++i) {
    Item& item = items_[static_cast<size_t>(i)];
    if (item.selected != select) {
      item.selected = select;
      selectionChanged(i);
    }
  }
}

void ListBox::setCaret(int index, bool scroll) {
  if (!validIndex(index)) return;
  int old = caret_;
  caret_ = index;
  if (scroll) ensureVisible(index);
  if (old != caret_) caretChanged(old);
}

int ListBox::fullItemsOnPage(int fromTop) const {
  int width = 0, height = 0;
  clientSize(width, height);
  if (!variable()) return itemHeight_ > 0 ? std::max(1, height / itemHeight_) : 1;
  int n = 0, used = 0;
  for (int i = std::max(fromTop, 0); i < count(); ++i) {
    used += itemHeight(i);
    if (used > height) break;
    ++n;
  }
  return std::max(1, n);
}

// The lowest top index that still fills the page.
int ListBox::maxTop() const {
  if (count() == 0) return 0;
  int width = 0, height = 0;
  clientSize(width, height);
  int used = 0;
  int top = count();
  while (top > 0 && used + itemHeight(top - 1) <= height) {
    used += itemHeight(top - 1);
    --top;
  }
  if (top == count()) top = count() - 1;  // taller than the page: the last item alone
  return std::max(0, top);
}

void ListBox::setTop(int index) {
  index = std::max(0, std::min(index, maxTop()));
  if (index == top_) return;
  top_ = index;
  updateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void ListBox::ensureVisible(int index) {
  if (!validIndex(index)) return;
  if (index < top_) {
    setTop(index);
    return;
  }
  int width = 0, height = 0;
  clientSize(width, height);
  int bottom = 0;
  for (int i = top_; i <= index; ++i) bottom += itemHeight(i);
  if (bottom <= height) return;
  // Scroll so the item is the last whole one on the page.
  int top = index, used = itemHeight(index);
  while (top > 0 && used + itemHeight(top - 1) <= height) {
    used += itemHeight(top - 1);
    --top;
  }
  setTop(top);
}

bool ListBox::itemRect(int index, RECT* rect) const {
  if (!validIndex(index) || !rect) return false;
  int width = 0, height = 0;
  clientSize(width, height);
  int y = 0;
  if (index >= top_) {
    for (int i = top_; i < index; ++i) y += itemHeight(i);
  } else {
    for (int i = index; i < top_; ++i) y -= itemHeight(i);
  }
  *rect = RECT{0, y, std::max(width, horizontalExtent_), y + itemHeight(index)};
  return true;
}

// The item at a client y, or -1 below the last one.
int ListBox::itemFromY(int y) const {
  if (y < 0) return -1;
  int top = 0;
  for (int i = top_; i < count(); ++i) {
    int h = itemHeight(i);
    if (y < top + h) return i;
    top += h;
  }
  return -1;
}

// Low word: the nearest item; high word 1 when the point is outside the
// client area or below the last item.
LRESULT ListBox::itemFromPoint(POINT pt) const {
  int width = 0, height = 0;
  clientSize(width, height);
  if (count() == 0) return MAKELONG(0, 1);
  bool outside = pt.x < 0 || pt.y < 0 || pt.x >= width || pt.y >= height;
  int index;
  if (pt.y < 0) {
    index = top_;
  } else {
    index = itemFromY(pt.y);
    if (index < 0) {
      outside = true;
      int bottom = top_;
      int used = 0;
      for (int i = top_; i < count() && used < height; ++i) {
        used += itemHeight(i);
        bottom = i;
      }
      index = bottom;
    }
  }
  return MAKELONG(static_cast<WORD>(index), outside ? 1 : 0);
}

HWND ListBox::notifyWindow() const { return comboHwnd_ ? comboHwnd_ : GetParent(hwnd_); }

void ListBox::notify(int code) {
  bool always = code == LBN_SETFOCUS || code == LBN_KILLFOCUS || code == LBN_ERRSPACE;
  if (!comboHwnd_ && !always && !(style_ & LBS_NOTIFY)) return;
  HWND target = notifyWindow();
  if (!target) return;
  SendMessageW(target, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd_), static_cast<WORD>(code)),
               reinterpret_cast<LPARAM>(hwnd_));
}

// A combo's list speaks for the combo in owner-draw messages: they go to the
// combo's parent as if about the combo itself.
HWND ListBox::ownerDrawTarget() const { return comboHwnd_ ? GetParent(comboHwnd_) : GetParent(hwnd_); }
UINT ListBox::ownerDrawType() const { return comboHwnd_ ? ODT_COMBOBOX : ODT_LISTBOX; }
UINT ListBox::ownerDrawId() const { return static_cast<UINT>(GetDlgCtrlID(comboHwnd_ ? comboHwnd_ : hwnd_)); }
HWND ListBox::ownerDrawItemWindow() const { return comboHwnd_ ? comboHwnd_ : hwnd_; }

// The scroll bar follows the top index once windows have bars of their own.
void ListBox::updateScrollBar() {
  // The creation style decides: the bars themselves come and go with the range.
  if (style_ & WS_HSCROLL) {
    // Only an extent set wider than the list shows the horizontal bar.
    int width = 0, height = 0;
    clientSize(width, height);
    SCROLLINFO horizontal{};
    horizontal.cbSize = sizeof horizontal;
    horizontal.fMask = SIF_RANGE | SIF_PAGE | ((style_ & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0);
    horizontal.nMax = horizontalExtent_ > 0 ? horizontalExtent_ - 1 : 0;
    horizontal.nPage = static_cast<UINT>(std::max(width, 1));
    SetScrollInfo(hwnd_, SB_HORZ, &horizontal, TRUE);
  }
  if (!(style_ & WS_VSCROLL)) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | ((style_ & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0);
  info.nMin = 0;
  info.nMax = count() > 0 ? count() - 1 : 0;
  info.nPage = static_cast<UINT>(count() > 0 ? fullItemsOnPage(top_) : 0);
  info.nPos = top_;
  // Showing or hiding the bar resizes the client area, which comes back
  // here; the second call finds nothing to change.
  SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
}

}  // namespace detail
}  // namespace controls
