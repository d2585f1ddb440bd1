/*
 * Holds the two points and the drag handle that lines and rectangles share. Selecting by rectangle
 * or deselecting resets the handle to 0, so a corner grabbed earlier is not dragged by the next
 * move.
 */
#include "WhiteboardModel/GraphicShapes.h"
#include "WhiteboardModel/ShapeGeometry.h"

namespace VRQ {
namespace Data {

GraphicSpan::GraphicSpan(int x, int y, int color, int width, int handle)
    : GraphicObject(color, width), start_(x, y), end_(x, y), handle_(handle) {}

GraphicSpan::GraphicSpan(const AttributeMap& attributes) : GraphicObject(attributes) {
  // The canvas comes first because both points are scaled by its size.
  const ShapeCanvas canvas(attributes);
  start_ = canvas.point(attributes, "startx", "starty");
  end_ = canvas.point(attributes, "endx", "endy");
}

bool GraphicSpan::selectInRect(int left, int top, int right, int bottom, bool keep) {
  if (!keep) selected_ = false;
  handle_ = 0;
  if (spanInRect(start_, end_, left, top, right, bottom)) select();
  return isSelected();
}

void GraphicSpan::deselect() {
  GraphicObject::deselect();
  handle_ = 0;
}

int GraphicSpan::getExtentX() { return distance(start_.x, end_.x); }
int GraphicSpan::getExtentY() { return distance(start_.y, end_.y); }

}  // namespace Data
}  // namespace VRQ
