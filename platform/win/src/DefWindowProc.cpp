// What a window does with a message its own procedure leaves alone.

#include <algorithm>
#include <cwchar>

#include "UserState.h"

using namespace win::detail;

namespace {

void setText(HWND hwnd, LPCWSTR text) {
  Lock lock(user().lock);
  auto w = findWindowLocked(hwnd);
  if (w) w->text = (text && !isAtomName(text)) ? text : L"";
}

LRESULT getText(HWND hwnd, WPARAM size, LPWSTR buffer) {
  Lock lock(user().lock);
  auto w = findWindowLocked(hwnd);
  return copyText(w ? w->text : std::wstring(), buffer, size);
}

LRESULT textLength(HWND hwnd) {
  Lock lock(user().lock);
  auto w = findWindowLocked(hwnd);
  return w ? static_cast<LRESULT>(w->text.size()) : 0;
}

}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      if (cs) setText(hwnd, cs->lpszName);
      return TRUE;
    }
    case WM_SETTEXT:
      setText(hwnd, reinterpret_cast<LPCWSTR>(lParam));
      return TRUE;
    case WM_GETTEXT:
      return getText(hwnd, wParam, reinterpret_cast<LPWSTR>(lParam));
    case WM_GETTEXTLENGTH:
      return textLength(hwnd);
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_PAINT:
      ValidateRect(hwnd, nullptr);
      return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
      return TRUE;
    default:
      return 0;
  }
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}
