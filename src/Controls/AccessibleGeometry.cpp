#include "Controls/AccessibleGeometry.h"

#include <afxwin.h>

namespace VRQ {
namespace UI {

void clientToScreen(const CWnd& window, RECT& rect) {
  POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  window.ClientToScreen(&corners[0]);
  window.ClientToScreen(&corners[1]);
  rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

bool clientPointOf(const CWnd& window, int x, int y, POINT& client) {
  client = POINT{x, y};
  window.ScreenToClient(&client);
  RECT area;
  window.GetClientRect(&area);
  return PtInRect(&area, client) != FALSE;
}

}  // namespace UI
}  // namespace VRQ
