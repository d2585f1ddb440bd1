/*
 * Handles presses and drags on a rectangle, which the oval inherits unchanged apart from the
 * visitor method it calls. hitTest records in handle_ which corner was grabbed, and move reads it
 * to choose the coordinates that shift. Handles belong to start_ and end_ rather than to left or
 * right, so a corner dragged past its opposite keeps its number.
 */
#include "WhiteboardModel/GraphicObjectVisitor.h"
#include "WhiteboardModel/GraphicShapes.h"
#include "WhiteboardModel/ShapeGeometry.h"

namespace VRQ {
namespace Data {

GraphicRect::GraphicRect(int x, int y, int color, int width, bool outline)
    : GraphicSpan(x, y, color, width, 4), outline_(outline) {}

GraphicRect::GraphicRect(const AttributeMap& attributes, bool outline) : GraphicSpan(attributes), outline_(outline) {}

void GraphicRect::accept(GraphicObjectVisitor* visitor) {
  if (visitor != nullptr) visitor->visitRect(*this);
}

bool GraphicRect::hitTest(int x, int y, bool keep) {
  if (!keep) selected_ = false;
  handle_ = 0;
  // The start corner is tested first, so it wins when the rectangle is small enough for several
  // corners to be within tolerance.
  if (start_.isNear(x, y, kTolerance)) {
    select();
    handle_ = 1;
  } else if (end_.isNear(x, y, kTolerance)) {
    handle_ = 4;
    select();
  } else if (GraphicPoint(end_.x, start_.y).isNear(x, y, kTolerance)) {
    handle_ = 2;
    select();
  } else if (GraphicPoint(start_.x, end_.y).isNear(x, y, kTolerance)) {
    handle_ = 3;
    select();
  } else {
    GraphicPoint min, max;
    normalise(start_, end_, min, max);
    if (strictlyInside(x, y, min, max)) select();
  }
  return isSelected();
}

void GraphicRect::move(int dx, int dy) {
  switch (handle_) {
    case 1:
      start_.offset(dx, dy);
      break;
    // With start (10,10) and end (50,40), dragging this corner by (5,-3) gives start (10,7) and
    // end (55,40).
    case 2:
      start_.offset(0, dy);
      end_.offset(dx, 0);
      break;
    case 3:
      start_.offset(dx, 0);
      end_.offset(0, dy);
      break;
    case 4:
      end_.offset(dx, dy);
      break;
    default:
      // Handle 0 also follows a missed press, so the selection decides whether anything moves.
      if (isSelected()) moveSpan(start_, end_, dx, dy);
  }
}

GraphicOval::GraphicOval(int x, int y, int color, int width, bool outline)
    : GraphicRect(x, y, color, width, outline) {}

GraphicOval::GraphicOval(const AttributeMap& attributes, bool outline) : GraphicRect(attributes, outline) {}

void GraphicOval::accept(GraphicObjectVisitor* visitor) {
  if (visitor != nullptr) visitor->visitOval(*this);
}

}  // namespace Data
}  // namespace VRQ
