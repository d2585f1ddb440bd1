#pragma once
// A point of the sketch area's client rectangle, in pixels.

namespace VRQ {
namespace Data {

struct GraphicPoint {
  int x = 0;
  int y = 0;

  GraphicPoint() = default;
  GraphicPoint(int px, int py) : x(px), y(py) {}

  void set(int px, int py) {
    x = px;
    y = py;
  }
  void clear() { set(0, 0); }
  void offset(int dx, int dy) {
    x += dx;
    y += dy;
  }
  // Both differences at most `tolerance`: a square, not a circle, around the point.
  bool isNear(int px, int py, int tolerance) const;
  // Strictly above and to the left of `other`.
  bool isBefore(const GraphicPoint& other) const { return x < other.x && y < other.y; }
  bool operator==(const GraphicPoint& other) const { return x == other.x && y == other.y; }
};

}  // namespace Data
}  // namespace VRQ
