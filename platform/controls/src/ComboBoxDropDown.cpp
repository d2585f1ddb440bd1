// A combo box's drop-down list opening and closing, its keys and mouse, its
// focus (shared with its edit, which it subclasses for the keys and focus
// the combo answers), and the notifications each user action sends:
//   open: CBN_DROPDOWN; choose: CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE;
//   cancel: CBN_SELENDCANCEL, CBN_CLOSEUP; a key moving a closed selection:
//   CBN_SELENDOK, CBN_SELCHANGE; moving it in the open list: CBN_SELCHANGE.

#include "ComboBox.h"
#include "ListBox.h"

namespace controls {
namespace detail {

namespace {

const wchar_t kEditProcProperty[] = L"controls.ComboEditProc";

}  // namespace

void ComboBox::dropDown(bool buttonHeld) {
  if (dropped_ || simple() || !list_) return;
  notify(CBN_DROPDOWN);
  // The parent may have filled or resized the combo, or closed it.
  if (!IsWindow(hwnd_) || dropped_ || !list_ || !listObject_) return;
  committed_ = listObject_->curSel();
  dropped_ = true;
  placeList();
  if (committed_ >= 0) listObject_->selectQuietly(committed_);
  listObject_->startDropTracking(buttonHeld);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void ComboBox::closeUp(bool accept, bool revert) {
  if (!dropped_) return;
  dropped_ = false;
  notify(accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  if (!IsWindow(hwnd_)) return;
  if (listObject_) {
    listObject_->stopDropTracking();
    if (revert && listObject_->curSel() != committed_) listObject_->selectQuietly(committed_);
  }
  if (list_) ShowWindow(list_, SW_HIDE);
  InvalidateRect(hwnd_, nullptr, TRUE);
  notify(CBN_CLOSEUP);
  if (accept && IsWindow(hwnd_) && curSel() != committed_) {
    committed_ = curSel();
    updateText();
    notify(CBN_SELCHANGE);
  }
}

void ComboBox::toggleDropDown() {
  if (dropped_)
    closeUp(true, false);
  else
    dropDown(false);
}

void ComboBox::listPicked() { closeUp(true, false); }

void ComboBox::listCancelled() { closeUp(false, true); }

void ComboBox::focusFromList() {
  HWND target = edit_ ? edit_ : hwnd_;
  if (GetFocus() != target) SetFocus(target);
}

// The list changed its selection for the user (keys, or a click in a
// simple combo's list).
void ComboBox::onListSelChange() {
  committed_ = curSel();
  updateText();
  if (!dropped_) notify(CBN_SELENDOK);
  if (IsWindow(hwnd_)) notify(CBN_SELCHANGE);
}

bool ComboBox::onKey(UINT vk) {
  switch (vk) {
    case VK_F4:
      if (extendedUI_ || simple()) return false;
      toggleDropDown();
      return true;
    case VK_ESCAPE:
      if (!dropped_) return false;
      closeUp(false, true);
      return true;
    case VK_RETURN:
      if (!dropped_) return false;
      closeUp(true, false);
      return true;
    case VK_DOWN:
      if (!dropped_ && extendedUI_ && !simple()) {
        dropDown(false);
        return true;
      }
      [[fallthrough]];
    case VK_UP:
    case VK_PRIOR:
    case VK_NEXT:
      if (list_) SendMessageW(list_, WM_KEYDOWN, vk, 0);
      return true;
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
      // In an edit these move the caret.
      if (edit_) return false;
      if (list_) SendMessageW(list_, WM_KEYDOWN, vk, 0);
      return true;
    default:
      return false;
  }
}

bool ComboBox::onSysKey(UINT vk) {
  if ((vk != VK_DOWN && vk != VK_UP) || simple()) return false;
  toggleDropDown();
  return true;
}

void ComboBox::onButtonDown(POINT pt) {
  focusFromList();
  if (!IsWindow(hwnd_) || simple()) return;
  RECT button = buttonRect();
  if (dropDownList() || !edit_ || PtInRect(&button, pt)) {
    if (dropped_)
      closeUp(true, false);
    else
      dropDown(true);
  }
}

void ComboBox::onFocusIn() {
  if (focused_) return;
  focused_ = true;
  if (edit_) SendMessageW(edit_, EM_SETSEL, 0, -1);
  InvalidateRect(hwnd_, nullptr, TRUE);
  notify(CBN_SETFOCUS);
}

void ComboBox::onFocusOut(HWND newFocus) {
  if (!focused_ || newFocus == hwnd_ || (newFocus && (newFocus == edit_ || newFocus == list_))) return;
  if (dropped_) closeUp(false, true);
  if (!IsWindow(hwnd_)) return;
  focused_ = false;
  InvalidateRect(hwnd_, nullptr, TRUE);
  notify(CBN_KILLFOCUS);
}

void ComboBox::subclassEdit() {
  LONG_PTR original = GetWindowLongPtrW(edit_, GWLP_WNDPROC);
  SetPropW(edit_, kEditProcProperty, reinterpret_cast<HANDLE>(original));
  SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboBox::editProc));
}

// The combo's edit: keys that open, close or move the list, and the focus
// coming and going, go to the combo before the edit sees them.
LRESULT CALLBACK ComboBox::editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto original = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kEditProcProperty));
  if (!original) return DefWindowProcW(hwnd, message, wParam, lParam);
  ComboBox* combo = from(GetParent(hwnd));
  if (combo && combo->edit_ != hwnd) combo = nullptr;
  switch (message) {
    case WM_KEYDOWN:
      if (combo && combo->onKey(static_cast<UINT>(wParam))) return 0;
      break;
    case WM_SYSKEYDOWN:
      if (combo && combo->onSysKey(static_cast<UINT>(wParam))) return 0;
      break;
    case WM_CHAR:
      // Enter and Escape belong to the list; a single-line edit has no use for them.
      if (combo && (wParam == VK_RETURN || wParam == VK_ESCAPE)) return 0;
      break;
    case WM_SETFOCUS: {
      LRESULT result = CallWindowProcW(original, hwnd, message, wParam, lParam);
      if (combo) combo->onFocusIn();
      return result;
    }
    case WM_KILLFOCUS: {
      LRESULT result = CallWindowProcW(original, hwnd, message, wParam, lParam);
      if (combo) combo->onFocusOut(reinterpret_cast<HWND>(wParam));
      return result;
    }
    case WM_GETDLGCODE: {
      LRESULT result = CallWindowProcW(original, hwnd, message, wParam, lParam);
      if (combo) result |= DLGC_WANTARROWS | (combo->dropped_ ? DLGC_WANTALLKEYS : 0);
      return result;
    }
    case WM_NCDESTROY:
      if (GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ComboBox::editProc))
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
      RemovePropW(hwnd, kEditProcProperty);
      if (combo) combo->edit_ = nullptr;
      break;
    default:
      break;
  }
  return CallWindowProcW(original, hwnd, message, wParam, lParam);
}

}  // namespace detail
}  // namespace controls
