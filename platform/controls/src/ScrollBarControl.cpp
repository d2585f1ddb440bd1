// The SCROLLBAR class: a bar of its own, sharing the state, drawing and
// mouse tracking of a window's own bars (its bar is the SB_CTL bar of its
// window); requests go to the parent with the control's handle.

#include <win/dialogs.h>
#include <win/scrollbarengine.h>
#include <windows.h>

#include "ControlSupport.h"
#include "Registration.h"

namespace controls {
namespace detail {

namespace {

bool isVertical(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & SBS_VERT) != 0; }

// The structure starts zeroed, so the answer is 0 if the engine fills nothing in.
int currentPos(HWND hwnd) {
  SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, 0, 0};
  win::getScrollState(hwnd, SB_CTL, si);
  return si.nPos;
}

int setRange(HWND hwnd, int minPos, int maxPos, BOOL redraw) {
  // Read before the range is set, because a new range may move the position and the caller is owed
  // the old one.
  int previous = currentPos(hwnd);
  SCROLLINFO si{sizeof(si), SIF_RANGE, minPos, maxPos, 0, 0, 0};
  win::setScrollState(hwnd, SB_CTL, si, redraw);
  return previous;
}

void paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT client;
  GetClientRect(hwnd, &client);
  HWND parent = GetParent(hwnd);
  // The parent is asked on each paint, with the bar's own DC, and may answer with a brush for the
  // track; a bar without a parent passes a null one.
  HBRUSH track = parent ? reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLORSCROLLBAR,
                                                                reinterpret_cast<WPARAM>(hdc),
                                                                reinterpret_cast<LPARAM>(hwnd)))
                        : nullptr;
  win::drawScrollBar(hwnd, SB_CTL, hdc, client, isVertical(hwnd), track);
  EndPaint(hwnd, &ps);
}

// The request a key makes, or -1.
int keyRequest(WPARAM key) {
  // Both arrow pairs give the same codes whatever the bar's direction, as SB_LINELEFT equals
  // SB_LINEUP and SB_LINERIGHT equals SB_LINEDOWN. "None" has to be -1 because SB_LINEUP is 0;
  // callers therefore test for >= 0.
  switch (key) {
    case VK_UP:
    case VK_LEFT: return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    default: return -1;
  }
}

// Translates messages into calls on the shared engine and keeps nothing of its own between them.
LRESULT CALLBACK scrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case SBM_SETSCROLLINFO:
      if (!lParam) return 0;
      return win::setScrollState(hwnd, SB_CTL, *reinterpret_cast<const SCROLLINFO*>(lParam), static_cast<BOOL>(wParam));
    case SBM_GETSCROLLINFO:
      if (!lParam) return FALSE;
      return win::getScrollState(hwnd, SB_CTL, *reinterpret_cast<SCROLLINFO*>(lParam));
    case SBM_SETPOS: {
      // SBM_SETPOS answers with the position before the change, so it is fetched first.
      int previous = currentPos(hwnd);
      SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
      win::setScrollState(hwnd, SB_CTL, si, static_cast<BOOL>(lParam));
      return previous;
    }
    case SBM_GETPOS:
      return currentPos(hwnd);
    case SBM_SETRANGE:
      return setRange(hwnd, static_cast<int>(wParam), static_cast<int>(lParam), FALSE);
    case SBM_SETRANGEREDRAW:
      return setRange(hwnd, static_cast<int>(wParam), static_cast<int>(lParam), TRUE);
    case SBM_GETRANGE: {
      SCROLLINFO si{sizeof(si), SIF_RANGE, 0, 0, 0, 0, 0};
      win::getScrollState(hwnd, SB_CTL, si);
      // Either pointer may be null, and that end of the range is then left out.
      if (auto* lo = reinterpret_cast<int*>(wParam)) *lo = si.nMin;
      if (auto* hi = reinterpret_cast<int*>(lParam)) *hi = si.nMax;
      return 0;
    }
    case SBM_ENABLE_ARROWS:
      return win::setScrollArrows(hwnd, SB_CTL, static_cast<UINT>(wParam));
    case SBM_GETSCROLLBARINFO:
      if (!lParam) return FALSE;
      return win::scrollBarInfo(hwnd, SB_CTL, *reinterpret_cast<SCROLLBARINFO*>(lParam));
    case WM_PAINT:
      paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the bar covers all of itself
    case WM_ENABLE:
      // Enabled and disabled bars may be drawn differently, so the change needs a repaint.
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS the second of two quick presses arrives as a double click; unless it is
    // handled as a press, fast clicking would lose steps.
    case WM_LBUTTONDBLCLK: {
      if (GetWindowLongW(hwnd, GWL_STYLE) & WS_TABSTOP) SetFocus(hwnd);
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // The engine is given screen coordinates, while mouse messages carry client ones.
      ClientToScreen(hwnd, &p);
      win::trackScrollBar(hwnd, SB_CTL, p);
      return 0;
    }
    case WM_MOUSEMOVE: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &p);
      win::hoverScrollBar(hwnd, SB_CTL, p, true);
      // A leave request is used up once WM_MOUSELEAVE is sent, so each move asks again; without it
      // the hover state would stay on after the mouse has gone.
      TRACKMOUSEEVENT leave{sizeof(leave), TME_LEAVE, hwnd, 0};
      TrackMouseEvent(&leave);
      return 0;
    }
    case WM_MOUSELEAVE:
      win::hoverScrollBar(hwnd, SB_CTL, POINT{}, false);
      return 0;
    case WM_KEYDOWN: {
      int code = keyRequest(wParam);
      // A held key repeats WM_KEYDOWN, which sends one request per repeat; the end of scrolling
      // follows on key up.
      if (code >= 0) win::sendScrollRequest(hwnd, SB_CTL, static_cast<WORD>(code), 0);
      return 0;
    }
    case WM_KEYUP:
      if (keyRequest(wParam) >= 0) win::sendScrollRequest(hwnd, SB_CTL, SB_ENDSCROLL, 0);
      return 0;
    case WM_GETDLGCODE:
      // Otherwise a dialog would use the arrow keys to move the focus.
      return DLGC_WANTARROWS;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

void registerScrollBarClass() {
  // The redraw styles repaint the whole bar on a size change, since its parts are laid out from
  // the client size.
  registerControlClass(L"SCROLLBAR", &scrollBarProc, 0, CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW);
}

}  // namespace detail
}  // namespace controls
