#include "MoveSizeLoop.h"

#include <win/modal.h>

#include <algorithm>

namespace win {
namespace detail {

namespace {

RECT dragged(const RECT& start, int edge, LONG dx, LONG dy) {
  RECT r = start;
  if (edge == 0) {
    r = RECT{start.left + dx, start.top + dy, start.right + dx, start.bottom + dy};
    return r;
  }
  bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
  bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
  bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
  bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
  if (left) r.left += dx;
  if (right) r.right += dx;
  if (top) r.top += dy;
  if (bottom) r.bottom += dy;
  return r;
}

// Keeps the size between the tracking sizes the window reports, moving the
// dragged edges only.
void limit(HWND hwnd, RECT& r, int edge) {
  MINMAXINFO mmi{};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  LONG w = std::min(std::max(r.right - r.left, mmi.ptMinTrackSize.x), mmi.ptMaxTrackSize.x);
  LONG h = std::min(std::max(r.bottom - r.top, mmi.ptMinTrackSize.y), mmi.ptMaxTrackSize.y);
  if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT)
    r.left = r.right - w;
  else
    r.right = r.left + w;
  if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT)
    r.top = r.bottom - h;
  else
    r.bottom = r.top + h;
}

void place(HWND hwnd, const RECT& screen) {
  POINT p{screen.left, screen.top};
  HWND parent = GetAncestor(hwnd, GA_PARENT);
  if (parent && parent != GetDesktopWindow()) ScreenToClient(parent, &p);
  SetWindowPos(hwnd, nullptr, p.x, p.y, screen.right - screen.left, screen.bottom - screen.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void moveSizeLoop(HWND hwnd, int edge) {
  RECT start;
  POINT origin;
  GetWindowRect(hwnd, &start);
  // Where the press was: input may have moved on since.
  DWORD pressed = GetMessagePos();
  origin = POINT{GET_X_LPARAM(pressed), GET_Y_LPARAM(pressed)};
  SetCapture(hwnd);
  SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  win::ModalLoop loop(hwnd, win::ModalKind::MoveSize);
  loop.preTranslate = [&](MSG& m) {
    if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP) {
      POINT at = m.pt;
      RECT r = dragged(start, edge, at.x - origin.x, at.y - origin.y);
      if (edge == 0) {
        SendMessageW(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
      } else {
        limit(hwnd, r, edge);
        SendMessageW(hwnd, WM_SIZING, static_cast<WPARAM>(edge), reinterpret_cast<LPARAM>(&r));
      }
      place(hwnd, r);
      if (m.message == WM_LBUTTONUP) loop.end(0);
      return true;
    }
    if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
      place(hwnd, start);
      loop.end(0);
      return true;
    }
    // Losing the mouse ends the drag where it is.
    if (GetCapture() != hwnd) loop.end(0);
    return false;
  };
  loop.run();
  if (GetCapture() == hwnd) ReleaseCapture();
  SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace detail
}  // namespace win
