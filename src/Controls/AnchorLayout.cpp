#include "Controls/AnchorLayout.h"

#include <cstdint>

namespace VRQ {
namespace UI {

namespace {

// One axis of processAnchor; `low` and `high` are the anchor bits of the
// axis's first and second edge. The products go through 64 bits so that a
// large container cannot overflow before the division.
void anchorAxis(bool low, bool high, int pos, int size, int client, int initial, LONG& first, LONG& second) {
  if (!low && !high) {
    const int64_t divisor = initial == 0 ? 1 : initial;
    const int half = size / 2;
    first = static_cast<LONG>((static_cast<int64_t>(pos) + half) * client / divisor - half);
    second = first + size;
  } else if (low && !high) {
    first = pos;
    second = pos + size;
  } else if (!low && high) {
    second = pos + size + client - initial;
    first = second - size;
  } else {
    first = pos;
    second = pos + size + client - initial;
  }
}

}  // namespace

RECT AnchorLayout::processAnchor(int anchor, int x, int y, int w, int h, int clientW, int clientH, int initialW,
                                 int initialH) {
  RECT r = {0, 0, 0, 0};
  anchorAxis((anchor & Left) != 0, (anchor & Right) != 0, x, w, clientW, initialW, r.left, r.right);
  anchorAxis((anchor & Top) != 0, (anchor & Bottom) != 0, y, h, clientH, initialH, r.top, r.bottom);
  return r;
}

void AnchorLayout::processSiblingEdge(RECT& rect, int side, int allSides, const RECT& siblingDesign,
                                      const RECT& siblingActual, const RECT& childDesign) {
  const LONG w = childDesign.right - childDesign.left;
  const LONG h = childDesign.bottom - childDesign.top;
  switch (side) {
    case Left:
      rect.left = childDesign.left + siblingActual.right - siblingDesign.right;
      if (!(allSides & Right)) rect.right = rect.left + w;
      break;
    case Right:
      rect.right = siblingActual.left + (childDesign.right - siblingDesign.left);
      if (!(allSides & Left)) rect.left = rect.right - w;
      break;
    case Top:
      rect.top = childDesign.top + siblingActual.bottom - siblingDesign.bottom;
      if (!(allSides & Bottom)) rect.bottom = rect.top + h;
      break;
    case Bottom:
      rect.bottom = siblingActual.top + (childDesign.bottom - siblingDesign.top);
      if (!(allSides & Top)) rect.top = rect.bottom - h;
      break;
    default:
      break;
  }
}

void AnchorLayout::collapse(RECT& rect, int collapsedState) {
  switch (collapsedState) {
    case 1:  // left-right
      rect.left = rect.right;
      break;
    case 2:  // right-left
      rect.right = rect.left;
      break;
    case 3:  // top-bottom
      rect.top = rect.bottom;
      break;
    case 4:  // bottom-top
      rect.bottom = rect.top;
      break;
    case 5:  // vert-curtains
      rect.top = rect.bottom = (rect.top + rect.bottom) / 2;
      break;
    case 6:  // horz-curtains
      rect.left = rect.right = (rect.left + rect.right) / 2;
      break;
    default:
      break;
  }
}

}  // namespace UI
}  // namespace VRQ
