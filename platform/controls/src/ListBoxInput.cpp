// A list box's mouse and keyboard: pressing and dragging over items, the
// movement keys, Space, Shift and Ctrl in multiple selection, type-ahead,
// scrolling, and an open combo list following the mouse. The owner hears
// LBN_SELCHANGE once per user action that changed the selection.

#include <win/scrollbar.h>

#include <algorithm>

#include "ComboBox.h"
#include "ListBox.h"

namespace controls {
namespace detail {

namespace {


bool keyDown(int vk) { return GetKeyState(vk) < 0; }

}  // namespace

void ListBox::beginUserChange() {
  if (userChangeDepth_++ == 0) selectionAtPress_ = selection();
}

void ListBox::endUserChange() {
  if (userChangeDepth_ == 0 || --userChangeDepth_ > 0) return;
  if (selection() != selectionAtPress_) notify(LBN_SELCHANGE);
}

void ListBox::onButtonDown(POINT pt, WPARAM keys, bool doubleClick) {
  if (combo_)
    combo_->focusFromList();
  else if (GetFocus() != hwnd_)
    SetFocus(hwnd_);
  if (!IsWindow(hwnd_)) return;
  int index = itemFromY(pt.y);
  if (!tracking_) {
    tracking_ = true;
    beginUserChange();
    SetCapture(hwnd_);
  }
  if (index < 0 || (style_ & LBS_NOSEL)) return;
  const bool shift = (keys & MK_SHIFT) != 0, control = (keys & MK_CONTROL) != 0;
  if (!multi()) {
    setCurSel(index);
  } else if (!extended()) {
    selectRange(index, index, !isSelected(index));
    setCaret(index, true);
  } else {
    if (shift) {
      if (anchor_ < 0) anchor_ = index;
      if (!control) selectRange(0, count() - 1, false);
      selectRange(anchor_, index, true);
    } else if (control) {
      selectRange(index, index, !isSelected(index));
      anchor_ = index;
    } else {
      selectRange(0, count() - 1, false);
      selectRange(index, index, true);
      anchor_ = index;
    }
    setCaret(index, true);
  }
  if (doubleClick) notify(LBN_DBLCLK);
}

void ListBox::onMouseMove(POINT pt, WPARAM) {
  if (dropTracking_) {
    int width = 0, height = 0;
    clientSize(width, height);
    if (pt.x < 0 || pt.x >= width || pt.y < 0 || pt.y >= height) return;
    int index = itemFromY(pt.y);
    if (index >= 0 && index != curSel_) selectQuietly(index);
    return;
  }
  if (!tracking_ || count() == 0 || (style_ & LBS_NOSEL)) return;
  int width = 0, height = 0;
  clientSize(width, height);
  int index;
  if (pt.y < 0) {
    index = std::max(top_ - 1, 0);
  } else if (pt.y >= height) {
    index = std::min(top_ + fullItemsOnPage(top_), count() - 1);
  } else {
    index = itemFromY(pt.y);
    if (index < 0) index = count() - 1;
  }
  if (!multi()) {
    setCurSel(index);
  } else if (extended()) {
    if (anchor_ < 0) anchor_ = index;
    selectRange(0, count() - 1, false);
    selectRange(anchor_, index, true);
    setCaret(index, true);
  }
}

void ListBox::onButtonUp(POINT) {
  if (!tracking_) return;
  tracking_ = false;
  if (GetCapture() == hwnd_) ReleaseCapture();
  endUserChange();
}

void ListBox::startDropTracking(bool buttonHeld) {
  dropTracking_ = true;
  dropButtonHeld_ = buttonHeld;
  SetCapture(hwnd_);
}

void ListBox::stopDropTracking() {
  dropTracking_ = false;
  dropButtonHeld_ = false;
  if (GetCapture() == hwnd_) ReleaseCapture();
}

// While open, a combo's list holds the mouse: a press outside it closes it.
void ListBox::onDropButtonDown(POINT pt) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (!PtInRect(&client, pt)) {
    POINT screen = pt;
    ClientToScreen(hwnd_, &screen);
    RECT window{};
    GetWindowRect(hwnd_, &window);
    if (PtInRect(&window, screen)) {
      // The list's own scroll bar: scroll, then take the mouse back.
      LRESULT hit = SendMessageW(hwnd_, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
      DefWindowProcW(hwnd_, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
      if (dropTracking_ && GetCapture() != hwnd_) SetCapture(hwnd_);
      return;
    }
    if (combo_) combo_->listCancelled();
    return;
  }
  dropButtonHeld_ = true;
  int index = itemFromY(pt.y);
  if (index >= 0) selectQuietly(index);
}

void ListBox::onDropButtonUp(POINT pt) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  int index = PtInRect(&client, pt) ? itemFromY(pt.y) : -1;
  if (index < 0) {
    // Releasing the press that opened the list leaves it open.
    dropButtonHeld_ = false;
    return;
  }
  selectQuietly(index);
  if (combo_) combo_->listPicked();
}

void ListBox::onKeyDown(UINT vk) {
  if (!comboHwnd_ && (style_ & LBS_WANTKEYBOARDINPUT)) {
    LRESULT answer = SendMessageW(GetParent(hwnd_), WM_VKEYTOITEM, MAKEWPARAM(vk, std::max(caret_, 0)),
                                  reinterpret_cast<LPARAM>(hwnd_));
    if (answer == -2 || !IsWindow(hwnd_)) return;
    if (answer >= 0) {
      moveTo(static_cast<int>(answer), false, false);
      return;
    }
  }
  if (count() == 0) return;
  const bool shift = keyDown(VK_SHIFT), control = keyDown(VK_CONTROL);
  const int current = multi() ? caret_ : (curSel_ >= 0 ? curSel_ : caret_);
  const int page = std::max(1, fullItemsOnPage(top_) - 1);
  int target;
  switch (vk) {
    case VK_UP:
    case VK_LEFT:
      target = current < 0 ? 0 : current - 1;
      break;
    case VK_DOWN:
    case VK_RIGHT:
      target = current < 0 ? 0 : current + 1;
      break;
    case VK_PRIOR:
      target = current < 0 ? 0 : current - page;
      break;
    case VK_NEXT:
      target = current < 0 ? 0 : current + page;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = count() - 1;
      break;
    case VK_SPACE:
      if (multi() && shownCaret() >= 0 && !(style_ & LBS_NOSEL)) {
        caret_ = shownCaret();
        beginUserChange();
        if (extended() && !control) {
          selectRange(0, count() - 1, false);
          selectRange(caret_, caret_, true);
        } else {
          selectRange(caret_, caret_, !isSelected(caret_));
        }
        anchor_ = caret_;
        endUserChange();
      }
      return;
    default:
      return;
  }
  moveTo(target, shift, control);
}

void ListBox::moveTo(int target, bool shift, bool control) {
  if (count() == 0) return;
  target = std::max(0, std::min(target, count() - 1));
  beginUserChange();
  if (style_ & LBS_NOSEL) {
    setCaret(target, true);
  } else if (!multi()) {
    setCurSel(target);
  } else if (!extended()) {
    setCaret(target, true);
  } else {
    if (shift) {
      if (anchor_ < 0) anchor_ = caret_ >= 0 ? caret_ : target;
      if (!control) selectRange(0, count() - 1, false);
      selectRange(anchor_, target, true);
    } else if (!control) {
      selectRange(0, count() - 1, false);
      selectRange(target, target, true);
      anchor_ = target;
    }
    setCaret(target, true);
  }
  endUserChange();
}

// Type-ahead: the next item that starts with the character.
void ListBox::onChar(wchar_t ch) {
  if (ch <= L' ' || !hasStrings()) {
    if (!hasStrings() && ch > L' ' && !comboHwnd_ && (style_ & LBS_WANTKEYBOARDINPUT)) {
      LRESULT answer = SendMessageW(GetParent(hwnd_), WM_CHARTOITEM, MAKEWPARAM(ch, std::max(caret_, 0)),
                                    reinterpret_cast<LPARAM>(hwnd_));
      if (answer >= 0 && IsWindow(hwnd_)) moveTo(static_cast<int>(answer), false, false);
    }
    return;
  }
  wchar_t prefix[2] = {ch, 0};
  int found = find(multi() ? caret_ : curSel_, reinterpret_cast<LPARAM>(prefix), false);
  if (found >= 0) moveTo(found, false, false);
}

void ListBox::onVScroll(int wParam) {
  const int page = std::max(1, fullItemsOnPage(top_));
  switch (LOWORD(wParam)) {
    case SB_LINEUP:
      setTop(top_ - 1);
      break;
    case SB_LINEDOWN:
      setTop(top_ + 1);
      break;
    case SB_PAGEUP:
      setTop(top_ - page);
      break;
    case SB_PAGEDOWN:
      setTop(top_ + page);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      setTop(HIWORD(wParam));
      break;
    case SB_TOP:
      setTop(0);
      break;
    case SB_BOTTOM:
      setTop(maxTop());
      break;
    default:
      break;
  }
}

void ListBox::onWheel(int delta) {
  int lines = std::min(3, std::max(1, fullItemsOnPage(top_)));
  setTop(top_ - delta / WHEEL_DELTA * lines);
}

}  // namespace detail
}  // namespace controls
