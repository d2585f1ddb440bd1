/*
 * Reads and sets a child window's rectangle in its parent's client coordinates, which are the ones
 * MoveWindow expects for a child.
 */
#include "UI/Components/ChildBounds.h"

#include <afxwin.h>

#include "Misc/VRQException.h"

namespace VRQ {
namespace UI {

void getChildBounds(CWnd& window, int& x, int& y, int& width, int& height) {
  RECT rect = {0, 0, 0, 0};
  window.GetWindowRect(&rect);
  POINT origin = {0, 0};
  CWnd* parentWnd = window.GetParent();
  VRQ_ASSERT(parentWnd != NULL);
  if (parentWnd) parentWnd->ClientToScreen(&origin);
  // With the parent's client area starting at screen point 100, 50, a window at 130, 70 gets x 30
  // and y 20.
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
