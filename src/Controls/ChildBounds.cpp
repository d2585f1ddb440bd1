#include "Controls/ChildBounds.h"

#include <afxwin.h>

#include "Misc/VRQException.h"

namespace VRQ {
namespace UI {

void getChildBounds(CWnd& window, int& x, int& y, int& width, int& height) {
  // Straight to the windows: each control is measured as it is laid out,
  // and no wrapper object is needed for that.
  RECT rect = {0, 0, 0, 0};
  POINT origin = {0, 0};
  if (!win::GetChildWindowRect(window.m_hWnd, &rect)) {
    ::GetWindowRect(window.m_hWnd, &rect);
    HWND parent = ::GetParent(window.m_hWnd);
    VRQ_ASSERT(parent != NULL);
    if (parent) ::ClientToScreen(parent, &origin);
  }
  x = rect.left - origin.x;
  y = rect.top - origin.y;
  width = rect.right - rect.left;
  height = rect.bottom - rect.top;
}

void moveChildIfChanged(CWnd& window, int x, int y, int width, int height) {
  int cx = 0, cy = 0, cw = 0, ch = 0;
  getChildBounds(window, cx, cy, cw, ch);
  if (cx != x || cy != y || cw != width || ch != height) window.MoveWindow(x, y, width, height, TRUE);
}

}  // namespace UI
}  // namespace VRQ
