#pragma once
// What the whiteboard needs of a drawing surface. Colours are ARGB; the
// alpha byte is ignored.

#include <string>

namespace VRQ {
namespace Controller {

class IRenderer {
 public:
  virtual ~IRenderer() = default;
  // A handle mark of a selected shape at the point.
  virtual void drawHandle(int x, int y) = 0;
  // One line of a selected shape's frame.
  virtual void drawSelectionLine(int x1, int y1, int x2, int y2) = 0;
  virtual void drawLine(int x1, int y1, int x2, int y2, int width, int color) = 0;
  virtual void drawRect(int left, int top, int right, int bottom, int width, int color, bool outline) = 0;
  virtual void drawEllipse(int left, int top, int right, int bottom, int width, int color, bool outline) = 0;
  // `points` holds `count` pairs x, y.
  virtual void drawPolygon(const int* points, int count, int width, int color, bool outline) = 0;
  virtual void drawText(int x, int y, const std::wstring& text, int color) = 0;
};

}  // namespace Controller
}  // namespace VRQ
