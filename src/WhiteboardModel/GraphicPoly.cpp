#include <algorithm>
#include <cstdio>

#include "WhiteboardModel/GraphicObjectVisitor.h"
#include "WhiteboardModel/GraphicShapes.h"
#include "WhiteboardModel/ShapeGeometry.h"

namespace VRQ {
namespace Data {

GraphicPoly::GraphicPoly(int x, int y, int color, int width, bool outline)
    : GraphicObject(color, width), points_{GraphicPoint(x, y)}, selectedPoint_(0), min_(x, y), max_(x, y),
      outline_(outline) {}

GraphicPoly::GraphicPoly(const AttributeMap& attributes, bool outline)
    : GraphicObject(attributes), outline_(outline) {
  const ShapeCanvas canvas(attributes);
  for (int i = 0; getPointCount() < kMaxPoints; ++i) {
    char xKey[16], yKey[16];
    std::snprintf(xKey, sizeof xKey, "px%i", i);
    std::snprintf(yKey, sizeof yKey, "py%i", i);
    if (attributes.count(xKey) == 0 || attributes.count(yKey) == 0) break;
    const GraphicPoint point = canvas.point(attributes, xKey, yKey);
    addPoint(point.x, point.y);
  }
}

void GraphicPoly::accept(GraphicObjectVisitor* visitor) {
  if (visitor != nullptr) visitor->visitPoly(*this);
}

bool GraphicPoly::addPoint(int x, int y) {
  if (getPointCount() >= kMaxPoints) return false;
  points_.emplace_back(x, y);
  selectedPoint_ = getPointCount() - 1;
  computeBounds();
  return true;
}

void GraphicPoly::computeBounds() {
  if (points_.empty()) return;
  min_ = max_ = points_.front();
  for (const GraphicPoint& point : points_) {
    min_.set(std::min(min_.x, point.x), std::min(min_.y, point.y));
    max_.set(std::max(max_.x, point.x), std::max(max_.y, point.y));
  }
}

bool GraphicPoly::hitTest(int x, int y, bool keep) {
  if (!keep) selected_ = false;
  selectedPoint_ = -1;
  for (int i = 0; i < getPointCount(); ++i) {
    if (points_[static_cast<std::size_t>(i)].isNear(x, y, kTolerance)) {
      select();
      selectedPoint_ = i;
      return isSelected();
    }
  }
  // The box, not the outline: a click between the points of a thin or
  // concave polygon still finds it.
  if (strictlyInside(x, y, min_, max_)) select();
  return isSelected();
}

bool GraphicPoly::selectInRect(int left, int top, int right, int bottom, bool keep) {
  if (!keep) selected_ = false;
  selectedPoint_ = 0;
  if (boxInRect(min_, max_, left, top, right, bottom)) select();
  return isSelected();
}

void GraphicPoly::deselect() {
  GraphicObject::deselect();
  selectedPoint_ = -1;
}

int GraphicPoly::getExtentX() { return distance(max_.x, min_.x); }
int GraphicPoly::getExtentY() { return distance(max_.y, min_.y); }

void GraphicPoly::move(int dx, int dy) {
  if (selectedPoint_ >= 0 && selectedPoint_ < getPointCount()) {
    points_[static_cast<std::size_t>(selectedPoint_)].offset(dx, dy);
  } else if (selectedPoint_ < 0 && isSelected()) {
    for (GraphicPoint& point : points_) point.offset(dx, dy);
  } else {
    return;
  }
  computeBounds();
}

}  // namespace Data
}  // namespace VRQ
