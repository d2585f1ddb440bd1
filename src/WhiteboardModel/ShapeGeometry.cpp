/*
 * Turns a line's attributes into points and does the box arithmetic that the shapes' hit tests,
 * selections and drags rely on. Boxes arrive as two corners in no fixed order, so normalise runs
 * before a test that needs a smallest and a largest corner.
 */
#include "WhiteboardModel/ShapeGeometry.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "WhiteboardModel/GraphicObject.h"
#include "vrqmisc/NumberText.h"

namespace VRQ {
namespace Data {

ShapeCanvas::ShapeCanvas(const AttributeMap& attributes) {
  auto sizeX = attributes.find("sizex");
  if (sizeX != attributes.end()) stringToDouble(sizeX->second, &width);
  auto sizeY = attributes.find("sizey");
  if (sizeY != attributes.end()) stringToDouble(sizeY->second, &height);
}

GraphicPoint ShapeCanvas::point(const AttributeMap& attributes, const std::string& xKey,
                                const std::string& yKey) const {
  GraphicPoint result;
  auto x = attributes.find(xKey);
  if (x != attributes.end()) result.x = readShapeCoordinate(x->second, width);
  auto y = attributes.find(yKey);
  if (y != attributes.end()) result.y = readShapeCoordinate(y->second, height);
  return result;
}

void normalise(const GraphicPoint& a, const GraphicPoint& b, GraphicPoint& min, GraphicPoint& max) {
  // The outputs must not be the same objects as a or b, because min is written before the inputs
  // are read again for max.
  min.set(std::min(a.x, b.x), std::min(a.y, b.y));
  max.set(std::max(a.x, b.x), std::max(a.y, b.y));
}

bool strictlyInside(int x, int y, const GraphicPoint& min, const GraphicPoint& max) {
  // Points on the border do not count: for a box from 10 to 20, x = 10 misses and x = 11 can hit.
  // A box without width or height contains nothing.
  return min.x < x && x < max.x && min.y < y && y < max.y;
}

bool boxInRect(const GraphicPoint& min, const GraphicPoint& max, int left, int top, int right, int bottom) {
  return GraphicPoint(left, top).isBefore(min) && max.isBefore(GraphicPoint(right, bottom));
}

bool spanInRect(const GraphicPoint& a, const GraphicPoint& b, int left, int top, int right, int bottom) {
  GraphicPoint min, max;
  normalise(a, b, min, max);
  return boxInRect(min, max, left, top, right, bottom);
}

void moveSpan(GraphicPoint& a, GraphicPoint& b, int dx, int dy) {
  a.offset(dx, dy);
  b.offset(dx, dy);
}

int distance(int a, int b) {
  // Widening first avoids overflow; INT_MIN to INT_MAX is 4294967295 apart, which is capped at
  // INT_MAX.
  const long long d = std::llabs(static_cast<long long>(a) - b);
  return d > INT_MAX ? INT_MAX : static_cast<int>(d);
}

}  // namespace Data
}  // namespace VRQ
