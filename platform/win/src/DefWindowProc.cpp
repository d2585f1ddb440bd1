// What a window does with a message its own procedure leaves alone.

#include <algorithm>

#include <win/focus.h>
#include <cwchar>
#include <string>
#include <utility>

#include <win/display.h>
#include <win/metrics.h>
#include <win/scrollbarengine.h>

#include "Activation.h"
#include "Keyboard.h"
#include "MenuStore.h"
#include "NonClient.h"
#include "MoveSizeLoop.h"
#include "NonClientPaint.h"
#include "Surfaces.h"
#include "UserState.h"

using namespace win::detail;

namespace {

void setText(HWND hwnd, LPCWSTR text) {
  Lock lock(user().lock);
  Window* w = peekWindowLocked(hwnd);
  if (!w) return;
  std::wstring next = (text && !isAtomName(text)) ? text : L"";
  if (next == w->text) return;
  w->text = std::move(next);
  // The screen shows a top-level window's text, as its title, and no child's:
  // a child's text (a button's animation frame by frame) must not send the
  // whole top-level state to the screen again.
  if (!(w->style & WS_CHILD)) markDisplayLocked(*w);
}

LRESULT getText(HWND hwnd, WPARAM size, LPWSTR buffer) {
  Lock lock(user().lock);
  Window* w = peekWindowLocked(hwnd);
  return copyText(w ? w->text : std::wstring(), buffer, size);
}

LRESULT textLength(HWND hwnd) {
  Lock lock(user().lock);
  Window* w = peekWindowLocked(hwnd);
  return w ? static_cast<LRESULT>(w->text.size()) : 0;
}

// Keeps a top-level window between the tracking sizes it reports.
void limitSize(HWND hwnd, WINDOWPOS* wp) {
  if (!wp || (wp->flags & SWP_NOSIZE)) return;
  {
    Lock lock(user().lock);
    Window* w = peekWindowLocked(hwnd);
    if (!w || !isTopLevelLocked(*w) || (w->style & (WS_MINIMIZE | WS_MAXIMIZE))) return;
    if (!(w->style & WS_THICKFRAME) && (w->style & WS_CAPTION) != WS_CAPTION) return;
  }
  MINMAXINFO mmi{};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  RECT work = win::VirtualWorkArea();
  mmi.ptMaxSize = POINT{work.right - work.left, work.bottom - work.top};
  SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  wp->cx = std::max<int>(wp->cx, mmi.ptMinTrackSize.x);
  wp->cy = std::max<int>(wp->cy, mmi.ptMinTrackSize.y);
  wp->cx = std::min<int>(wp->cx, mmi.ptMaxTrackSize.x);
  wp->cy = std::min<int>(wp->cy, mmi.ptMaxTrackSize.y);
}

// WM_MOVE and WM_SIZE follow a change of the client area.
void reportMoveAndSize(HWND hwnd, const WINDOWPOS* wp) {
  if (!wp) return;
  RECT client, rect;
  DWORD style;
  {
    Lock lock(user().lock);
    Window* w = peekWindowLocked(hwnd);
    if (!w) return;
    client = w->client;
    rect = w->rect;
    style = w->style;
  }
  if (!(wp->flags & SWP_NOCLIENTMOVE))
    SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(rect.left + client.left, rect.top + client.top));
  if (!(wp->flags & SWP_NOCLIENTSIZE)) {
    WPARAM type = (style & WS_MINIMIZE) ? SIZE_MINIMIZED : (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    LPARAM size = type == SIZE_MINIMIZED ? 0 : MAKELPARAM(client.right - client.left, client.bottom - client.top);
    SendMessageW(hwnd, WM_SIZE, type, size);
  }
}

LRESULT calcSize(HWND hwnd, WPARAM calcValidRects, LPARAM lParam) {
  RECT* r = calcValidRects ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
  if (!r) return 0;
  Lock lock(user().lock);
  Window* w = peekWindowLocked(hwnd);
  if (!w) return 0;
  *r = defaultClientRect(*r, w->style, w->exStyle, w->menu && !(w->style & WS_CHILD));
  return 0;
}

LRESULT hitTest(HWND hwnd, LPARAM lParam) {
  Lock lock(user().lock);
  Window* w = peekWindowLocked(hwnd);
  return w ? defaultHitTestLocked(*w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) : HTNOWHERE;
}

// A child asks its parents first; the first that answers decides.
LRESULT askParent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND parent = nullptr;
  {
    Lock lock(user().lock);
    Window* w = peekWindowLocked(hwnd);
    if (w && (w->style & WS_CHILD) && !isDesktopLocked(w->parent)) parent = w->parent;
  }
  return parent ? SendMessageW(parent, message, wParam, lParam) : 0;
}

// The top-level window's menu bar from the keyboard, when it has one.
void openMenuBarFromKeys(HWND hwnd, wchar_t letter) {
  HWND root = GetAncestor(hwnd, GA_ROOT);
  if (root && GetMenu(root)) SendMessageW(root, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(letter));
}

LRESULT sysCommand(HWND hwnd, WPARAM wParam) {
  switch (wParam & 0xFFF0) {
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); return 0;
    case SC_RESTORE:
      // Brought back by the screen, not by the person: a window that was not
      // in the foreground leaves the keyboard where it is.
      if ((wParam & win::kScreenRestore) && GetForegroundWindow() != hwnd) {
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
      }
      ShowWindow(hwnd, SW_RESTORE);
      return 0;
    case SC_CLOSE: SendMessageW(hwnd, WM_CLOSE, 0, 0); return 0;
    case SC_MOVE:
      if (!IsZoomed(hwnd)) moveSizeLoop(hwnd, 0);
      return 0;
    case SC_SIZE:
      if (!IsZoomed(hwnd) && (GetWindowLongW(hwnd, GWL_STYLE) & WS_THICKFRAME))
        moveSizeLoop(hwnd, static_cast<int>(wParam & 0xF));
      return 0;
    default: return 0;
  }
}

// WM_SETREDRAW works as on Windows: it takes the visible bit away, so the
// window is neither painted nor counted visible until it is set again.
void setRedraw(HWND hwnd, bool redraw) {
  Lock lock(user().lock);
  Window* w = peekWindowLocked(hwnd);
  if (!w) return;
  if (redraw)
    w->style |= WS_VISIBLE;
  else
    w->style &= ~WS_VISIBLE;
}

LRESULT setCursor(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  if (LRESULT parent = askParent(hwnd, WM_SETCURSOR, wParam, lParam)) return parent;
  LPCWSTR shape = IDC_ARROW;
  switch (static_cast<SHORT>(LOWORD(lParam))) {
    case HTCLIENT: {
      HCURSOR cursor;
      {
        Lock lock(user().lock);
        Window* w = peekWindowLocked(hwnd);
        cursor = w ? w->cls->cursor : nullptr;
      }
      if (!cursor) return FALSE;
      SetCursor(cursor);
      return TRUE;
    }
    case HTLEFT: case HTRIGHT: shape = IDC_SIZEWE; break;
    case HTTOP: case HTBOTTOM: shape = IDC_SIZENS; break;
    case HTTOPLEFT: case HTBOTTOMRIGHT: shape = IDC_SIZENWSE; break;
    case HTTOPRIGHT: case HTBOTTOMLEFT: shape = IDC_SIZENESW; break;
    case HTERROR:
      if (HIWORD(lParam) == WM_LBUTTONDOWN) MessageBeep(0);
      break;
    default: break;
  }
  SetCursor(LoadCursorW(nullptr, shape));
  return TRUE;
}

// The caption buttons act when the button is released over them.
LRESULT captionButton(HWND hwnd, WPARAM hit) {
  switch (hit) {
    case HTCLOSE: return sysCommand(hwnd, SC_CLOSE);
    case HTMINBUTTON: return sysCommand(hwnd, SC_MINIMIZE);
    case HTMAXBUTTON: return sysCommand(hwnd, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE);
    default: return 0;
  }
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
      if (IsWindowVisible(hwnd)) drawFrame(hwnd, nullptr);
      return TRUE;
    case WM_GETTEXT:
      return getText(hwnd, wParam, reinterpret_cast<LPWSTR>(lParam));
    case WM_GETTEXTLENGTH:
      return textLength(hwnd);
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return eraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_NCPAINT:
      drawFrame(hwnd, nullptr);
      return 0;
    case WM_PRINT:
      return printWindow(hwnd, reinterpret_cast<HDC>(wParam), lParam);
    case WM_NCCALCSIZE:
      return calcSize(hwnd, wParam, lParam);
    case WM_NCHITTEST:
      return hitTest(hwnd, lParam);
    case WM_WINDOWPOSCHANGING:
      limitSize(hwnd, reinterpret_cast<WINDOWPOS*>(lParam));
      return 0;
    case WM_WINDOWPOSCHANGED:
      reportMoveAndSize(hwnd, reinterpret_cast<WINDOWPOS*>(lParam));
      return 0;
    case WM_NCACTIVATE:
      if (IsWindowVisible(hwnd)) drawFrame(hwnd, nullptr);
      return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(hwnd);
      return 0;
    case WM_MOUSEACTIVATE: {
      LRESULT parent = askParent(hwnd, message, wParam, lParam);
      return parent ? parent : MA_ACTIVATE;
    }
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_KEYMENU) {
        win::detail::keyboardMenuBar(hwnd, static_cast<wchar_t>(lParam));
        return 0;
      }
      return sysCommand(hwnd, wParam);
    case WM_SETCURSOR:
      return setCursor(hwnd, wParam, lParam);
    case WM_NCLBUTTONUP:
      return captionButton(hwnd, wParam);
    case WM_NCLBUTTONDOWN:
      // Dragging the caption moves the window, dragging the frame sizes it.
      if (wParam == HTCAPTION) return sysCommand(hwnd, SC_MOVE | HTCAPTION);
      if (wParam >= HTLEFT && wParam <= HTBOTTOMRIGHT) return sysCommand(hwnd, SC_SIZE | (wParam - HTLEFT + WMSZ_LEFT));
      if (wParam == HTVSCROLL || wParam == HTHSCROLL)
        win::trackScrollBar(hwnd, wParam == HTVSCROLL ? SB_VERT : SB_HORZ, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (wParam == HTMENU) win::detail::pressMenuBar(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_NCLBUTTONDBLCLK:
      // A second quick press on a bar is another press.
      if (wParam == HTVSCROLL || wParam == HTHSCROLL) return DefWindowProcW(hwnd, WM_NCLBUTTONDOWN, wParam, lParam);
      if (wParam == HTCAPTION && (GetWindowLongW(hwnd, GWL_STYLE) & WS_MAXIMIZEBOX))
        return sysCommand(hwnd, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE);
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && (lParam & (1LL << 29))) SendMessageW(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
      // F10 alone takes the keyboard to the menu bar.
      if (wParam == VK_F10 && !(GetKeyState(VK_SHIFT) & 0x8000) && !(GetKeyState(VK_CONTROL) & 0x8000))
        openMenuBarFromKeys(hwnd, 0);
      // Shift+F10, the keyboard's way to a context menu; -1 for "no point".
      if (wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000)) {
        SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), static_cast<LPARAM>(-1));
      }
      return 0;
    case WM_SYSKEYUP:
      // An Alt pressed and let go with nothing else takes the keyboard to
      // the menu bar.
      if (wParam == VK_MENU && win::detail::altPressedAlone()) openMenuBarFromKeys(hwnd, 0);
      return 0;
    case WM_SYSCHAR:
      // Alt with a letter opens the menu bar's item it marks.
      if (lParam & (1LL << 29)) openMenuBarFromKeys(hwnd, static_cast<wchar_t>(wParam));
      return 0;
    case WM_KEYUP:
      if (wParam == VK_APPS) {
        SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), static_cast<LPARAM>(-1));
      }
      return 0;
    case WM_CONTEXTMENU:
      // A control that shows no menu of its own leaves it to its parent.
      askParent(hwnd, message, wParam, lParam);
      return 0;
    case WM_CANCELMODE:
      // Ends the menu loop and any mouse capture the window holds.
      EndMenu();
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_SETREDRAW:
      setRedraw(hwnd, wParam != 0);
      return 0;
    case WM_MOUSEWHEEL:
      // Unhandled wheel turns go up to the parent, which may scroll.
      return askParent(hwnd, message, wParam, lParam);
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
