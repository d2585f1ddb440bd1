// The "BUTTON" class: push, default and owner-drawn buttons, check boxes,
// radio buttons and group boxes. A press holds the mouse and shows the
// button pushed while the pointer stays over it; the click goes to the
// parent when the button is released over itself.

#include <windows.h>

#include "ButtonState.h"
#include "ControlSupport.h"
#include "DefaultButton.h"
#include "Registration.h"

namespace controls {
namespace detail {

using namespace button;

namespace {

void notify(HWND hwnd, WORD code) {
  if (HWND parent = GetParent(hwnd))
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

void changeState(HWND hwnd, LONG_PTR set, LONG_PTR clear) { setState(hwnd, (state(hwnd) & ~clear) | set); }

void setPushed(HWND hwnd, bool pushed) {
  const LONG_PTR s = state(hwnd);
  if (((s & BST_PUSHED) != 0) == pushed) return;
  changeState(hwnd, pushed ? BST_PUSHED : 0, pushed ? 0 : BST_PUSHED);
  InvalidateRect(hwnd, nullptr, FALSE);
  if (style(hwnd) & BS_NOTIFY) notify(hwnd, pushed ? BN_HILITE : BN_UNHILITE);
}

LRESULT setCheck(HWND hwnd, WPARAM check) {
  const DWORD st = style(hwnd);
  const DWORD k = kind(st);
  if (!isCheckKind(k) && !isRadioKind(k)) return 0;
  const bool threeState = k == BS_3STATE || k == BS_AUTO3STATE;
  LONG_PTR value = static_cast<LONG_PTR>(check) & kCheckMask;
  if (!threeState && value) value = BST_CHECKED;
  if (isRadioKind(k)) {
    // The checked radio button of a group is the one Tab reaches.
    const DWORD tabbed = value ? (st | WS_TABSTOP) : (st & ~static_cast<DWORD>(WS_TABSTOP));
    if (tabbed != st) SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(tabbed));
  }
  if ((state(hwnd) & kCheckMask) != value) {
    changeState(hwnd, value, kCheckMask);
    InvalidateRect(hwnd, nullptr, FALSE);
  }
  return 0;
}

bool answersRadio(HWND h) {
  const LRESULT code = SendMessageW(h, WM_GETDLGCODE, 0, 0);
  return (code & (DLGC_BUTTON | DLGC_RADIOBUTTON)) == (DLGC_BUTTON | DLGC_RADIOBUTTON);
}

// Checks `hwnd` and clears every other radio button of its group: the
// siblings from the last WS_GROUP window at or before it up to the next one.
void checkInGroup(HWND hwnd) {
  HWND first = hwnd;
  while (!(GetWindowLongW(first, GWL_STYLE) & WS_GROUP)) {
    HWND previous = GetWindow(first, GW_HWNDPREV);
    if (!previous) break;
    first = previous;
  }
  for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h != first && (GetWindowLongW(h, GWL_STYLE) & WS_GROUP)) break;
    if (h != hwnd && answersRadio(h)) SendMessageW(h, BM_SETCHECK, BST_UNCHECKED, 0);
  }
  SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
}

// A completed press: automatic kinds change their check first.
void click(HWND hwnd) {
  switch (kind(style(hwnd))) {
    case BS_AUTOCHECKBOX:
      SendMessageW(hwnd, BM_SETCHECK, (state(hwnd) & kCheckMask) ? BST_UNCHECKED : BST_CHECKED, 0);
      break;
    case BS_AUTO3STATE:
      SendMessageW(hwnd, BM_SETCHECK, ((state(hwnd) & kCheckMask) + 1) % 3, 0);
      break;
    case BS_AUTORADIOBUTTON:
      checkInGroup(hwnd);
      break;
    default:
      break;
  }
  notify(hwnd, BN_CLICKED);
}

bool inside(HWND hwnd, LPARAM lParam) {
  RECT client;
  GetClientRect(hwnd, &client);
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return PtInRect(&client, p) != FALSE;
}

void press(HWND hwnd) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  if (!IsWindow(hwnd)) return;
  SetCapture(hwnd);
  changeState(hwnd, kMouseDown, 0);
  setPushed(hwnd, true);
}

void release(HWND hwnd, LPARAM lParam, bool forceInside) {
  if (!(state(hwnd) & kMouseDown)) return;
  // Cleared first: losing the capture below must not count as a cancel.
  changeState(hwnd, 0, kMouseDown);
  if (GetCapture() == hwnd) ReleaseCapture();
  setPushed(hwnd, false);
  if (forceInside || inside(hwnd, lParam)) click(hwnd);
}

// A press that will not be completed: the capture went elsewhere or the
// focus left.
void cancelPress(HWND hwnd) {
  const LONG_PTR s = state(hwnd);
  if (!(s & (kMouseDown | kSpaceDown))) return;
  changeState(hwnd, 0, kMouseDown | kSpaceDown);
  if (GetCapture() == hwnd) ReleaseCapture();
  setPushed(hwnd, false);
}

bool notifiesDoubleClicks(DWORD st) {
  const DWORD k = kind(st);
  return (st & BS_NOTIFY) || k == BS_RADIOBUTTON || k == BS_OWNERDRAW || k == BS_USERBUTTON;
}

LRESULT dialogCode(DWORD st) {
  switch (kind(st)) {
    case BS_PUSHBUTTON:
    case BS_USERBUTTON:
    case BS_PUSHBOX: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

LRESULT CALLBACK buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCHITTEST:
      // A group box is only a frame around other controls.
      if (kind(style(hwnd)) == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_LBUTTONDBLCLK:
      if (notifiesDoubleClicks(style(hwnd))) {
        notify(hwnd, BN_DOUBLECLICKED);
        return 0;
      }
      press(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
      press(hwnd);
      return 0;
    case WM_MOUSEMOVE:
      if (state(hwnd) & kMouseDown) setPushed(hwnd, inside(hwnd, lParam));
      if (!(state(hwnd) & BST_HOT)) {
        // The hover mark, until the mouse leaves.
        changeState(hwnd, BST_HOT, 0);
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&track);
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_MOUSELEAVE:
      if (state(hwnd) & BST_HOT) {
        changeState(hwnd, 0, BST_HOT);
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
      release(hwnd, lParam, (state(hwnd) & kClicking) != 0);
      return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != hwnd && (state(hwnd) & kMouseDown)) cancelPress(hwnd);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && !(state(hwnd) & (kSpaceDown | kMouseDown))) {
        changeState(hwnd, kSpaceDown, 0);
        setPushed(hwnd, true);
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && (state(hwnd) & kSpaceDown)) {
        changeState(hwnd, 0, kSpaceDown);
        setPushed(hwnd, false);
        click(hwnd);
      }
      return 0;
    case WM_SETFOCUS:
      changeState(hwnd, BST_FOCUS, 0);
      InvalidateRect(hwnd, nullptr, FALSE);
      focusArrived(hwnd);
      if (style(hwnd) & BS_NOTIFY) notify(hwnd, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      changeState(hwnd, 0, BST_FOCUS);
      cancelPress(hwnd);
      InvalidateRect(hwnd, nullptr, FALSE);
      focusLeft(hwnd, reinterpret_cast<HWND>(wParam));
      if (style(hwnd) & BS_NOTIFY) notify(hwnd, BN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      if (!wParam) cancelPress(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETTEXT: {
      LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return result;
    }
    case WM_SETFONT:
      SetWindowLongPtrW(hwnd, kFontSlot, static_cast<LONG_PTR>(wParam));
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return static_cast<LRESULT>(GetWindowLongPtrW(hwnd, kFontSlot));
    case WM_GETDLGCODE:
      return dialogCode(style(hwnd));
    case BM_GETCHECK: {
      const DWORD k = kind(style(hwnd));
      return (isCheckKind(k) || isRadioKind(k)) ? (state(hwnd) & kCheckMask) : 0;
    }
    case BM_SETCHECK:
      return setCheck(hwnd, wParam);
    case BM_GETSTATE:
      return state(hwnd) & (kCheckMask | BST_PUSHED | BST_FOCUS);
    case BM_SETSTATE:
      setPushed(hwnd, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      // Only the kind changes; the other style bits stay.
      const DWORD st = style(hwnd);
      const DWORD changed = (st & ~static_cast<DWORD>(BS_TYPEMASK)) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
      if (changed != st) SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(changed));
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case BM_CLICK:
      // As the mouse would, but a disabled button cannot be clicked.
      if (!IsWindowEnabled(hwnd)) return 0;
      // A zero-sized button still takes the click it was asked for.
      changeState(hwnd, kClicking, 0);
      SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
      if (IsWindow(hwnd)) SendMessageW(hwnd, WM_LBUTTONUP, 0, 0);
      if (IsWindow(hwnd)) changeState(hwnd, 0, kClicking);
      return 0;
    case BM_SETIMAGE: {
      if (wParam != IMAGE_BITMAP && wParam != IMAGE_ICON) return 0;
      HANDLE old = image(hwnd);
      SetWindowLongPtrW(hwnd, kImageSlot, lParam);
      SetWindowLongPtrW(hwnd, kImageTypeSlot, static_cast<LONG_PTR>(wParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE:
      return imageType(hwnd) == wParam ? reinterpret_cast<LRESULT>(image(hwnd)) : 0;
    case WM_ERASEBKGND:
      return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT:
      paintControl(hwnd, wParam, [hwnd](HDC dc) { button::paint(hwnd, dc); });
      return 0;
    case WM_SIZE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

void registerButtonClass() { registerControlClass(L"BUTTON", &buttonProc, kExtraBytes); }

}  // namespace detail
}  // namespace controls
