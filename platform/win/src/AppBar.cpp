/*
 * Works out where the taskbar lies by comparing the monitor with its work area; the strip left
 * over is the bar.
 */
#include <win/appbar.h>
#include <win/metrics.h>

UINT_PTR SHAppBarMessage(DWORD message, PAPPBARDATA data) {
  if (message != ABM_GETTASKBARPOS || !data || data->cbSize < 36) return 0;
  const RECT screen = win::VirtualMonitor();
  const RECT work = win::VirtualWorkArea();
  RECT bar = screen;
  // The first differing edge wins: screen top 0 and work top 30 give a bar 30 high.
  if (work.top > screen.top) {
    data->uEdge = ABE_TOP;
    bar.bottom = work.top;
  } else if (work.left > screen.left) {
    data->uEdge = ABE_LEFT;
    bar.right = work.left;
  } else if (work.right < screen.right) {
    data->uEdge = ABE_RIGHT;
    bar.left = work.right;
  } else if (work.bottom < screen.bottom) {
    data->uEdge = ABE_BOTTOM;
    bar.top = work.bottom;
  } else {
    return FALSE;
  }
  data->rc = bar;
  return TRUE;
}
