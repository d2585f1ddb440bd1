#include <algorithm>
#include <cmath>

#include "WhiteboardModel/GraphicObjectVisitor.h"
#include "WhiteboardModel/GraphicShapes.h"
#include "WhiteboardModel/ShapeGeometry.h"

namespace VRQ {
namespace Data {

GraphicLine::GraphicLine(int x, int y, int color, int width) : GraphicSpan(x, y, color, width, 2) {}

GraphicLine::GraphicLine(const AttributeMap& attributes) : GraphicSpan(attributes) {}

void GraphicLine::accept(GraphicObjectVisitor* visitor) {
  if (visitor != nullptr) visitor->visitLine(*this);
}

bool GraphicLine::hitTest(int x, int y, bool keep) {
  if (!keep) selected_ = false;
  handle_ = 0;
  if (start_.isNear(x, y, kTolerance)) {
    select();
    handle_ = 1;
    return isSelected();
  }
  if (end_.isNear(x, y, kTolerance)) {
    handle_ = 2;
    select();
    return isSelected();
  }
  GraphicPoint min, max;
  normalise(start_, end_, min, max);
  if (getExtentX() == 0) {
    if (distance(start_.x, x) < kTolerance && min.y < y && y < max.y) select();
  } else if (getExtentY() == 0) {
    if (distance(start_.y, y) < kTolerance && min.x < x && x < max.x) select();
  } else {
    // The foot of the perpendicular from the click, held to the segment's box.
    const double t = static_cast<double>(static_cast<long long>(start_.y) - end_.y) /
                     static_cast<double>(static_cast<long long>(start_.x) - end_.x);
    double u = (y - static_cast<double>(start_.y) + t * start_.x + x / t) / (t + 1 / t);
    double v = start_.y + t * (u - start_.x);
    u = std::min(std::max(u, static_cast<double>(min.x)), static_cast<double>(max.x));
    v = std::min(std::max(v, static_cast<double>(min.y)), static_cast<double>(max.y));
    const float dx = static_cast<float>(x - static_cast<long long>(u));
    const float dy = static_cast<float>(y - static_cast<long long>(v));
    if (static_cast<long long>(std::sqrt(dx * dx + dy * dy)) < kTolerance) select();
  }
  return isSelected();
}

void GraphicLine::move(int dx, int dy) {
  switch (handle_) {
    case 1:
      start_.offset(dx, dy);
      break;
    case 2:
      end_.offset(dx, dy);
      break;
    default:
      if (isSelected()) moveSpan(start_, end_, dx, dy);
  }
}

}  // namespace Data
}  // namespace VRQ
