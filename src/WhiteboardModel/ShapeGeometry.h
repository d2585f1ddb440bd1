#pragma once
// What the kinds of shape share in reading their geometry and in testing a
// click or a selection rectangle against a box.

#include <string>

#include "WhiteboardModel/AttributeMap.h"
#include "WhiteboardModel/GraphicPoint.h"

namespace VRQ {
namespace Data {

// The canvas the fractions of one line refer to: 500 by 366 unless the line
// names its own size.
struct ShapeCanvas {
  explicit ShapeCanvas(const AttributeMap& attributes);
  // The point of the two fraction attributes; a missing one is 0.
  GraphicPoint point(const AttributeMap& attributes, const std::string& xKey, const std::string& yKey) const;
  double width = 500.0;
  double height = 366.0;
};

// The smallest and largest corner of the box spanned by two points.
void normalise(const GraphicPoint& a, const GraphicPoint& b, GraphicPoint& min, GraphicPoint& max);
// Strictly inside the box.
bool strictlyInside(int x, int y, const GraphicPoint& min, const GraphicPoint& max);
// The box lies strictly inside the rectangle.
bool boxInRect(const GraphicPoint& min, const GraphicPoint& max, int left, int top, int right, int bottom);
int distance(int a, int b);
// The box spanned by two points lies strictly inside the rectangle.
bool spanInRect(const GraphicPoint& a, const GraphicPoint& b, int left, int top, int right, int bottom);
// Both points move together.
void moveSpan(GraphicPoint& a, GraphicPoint& b, int dx, int dy);

}  // namespace Data
}  // namespace VRQ
