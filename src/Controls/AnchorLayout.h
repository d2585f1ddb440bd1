#pragma once
// The arithmetic of placing one child of a layout container: anchors to the
// container's edges, anchors to siblings and the collapsed forms. Kept apart
// from the window so each rule can be checked on its own numbers.

#include <kernel/base.h>

namespace VRQ {
namespace UI {

class AnchorLayout {
 public:
  // Anchor bits, also the sides of sibling anchors.
  enum Side { None = 0, Left = 1, Right = 2, Top = 4, Bottom = 8 };

  // The child's rectangle from its anchor bits: (x, y) and (w, h) are its
  // design place and size, (clientW, clientH) the container's client size now
  // and (initialW, initialH) the size it was designed at.
  static RECT processAnchor(int anchor, int x, int y, int w, int h, int clientW, int clientH, int initialW,
                            int initialH);

  // Moves the edge of `rect` that faces a sibling on `side` so that it keeps
  // its design distance from the sibling; `allSides` (the anchor bits with the
  // sides of every sibling anchor) tells whether the opposite edge stays put,
  // making the child stretch. An unknown side changes nothing.
  static void processSiblingEdge(RECT& rect, int side, int allSides, const RECT& siblingDesign,
                                 const RECT& siblingActual, const RECT& childDesign);

  // Squeezes `rect` to the form of a collapse type; 0 and unknown types leave it.
  static void collapse(RECT& rect, int collapsedState);
};

}  // namespace UI
}  // namespace VRQ
