/*
 * Draws whiteboard shapes by double dispatch: a shape calls back the visit method for its own
 * type, which reads the geometry, draws through the borrowed renderer and then adds the marks of a
 * selected shape. The marks follow the shape because later calls are meant to lie over earlier
 * ones. Rectangles and ovals share one selection routine, and drawFrame serves both that routine
 * and text. The polygon visit of AddPointVisitor is defined here as well.
 */
#include "Controller/Whiteboard/WhiteboardRenderingVisitor.h"

#include <vector>

#include "Controller/Whiteboard/AddPointVisitor.h"
#include "Controller/Whiteboard/IRenderer.h"
#include "WhiteboardModel/GraphicShapes.h"

namespace VRQ {
namespace Controller {

namespace {

// The literal does not fit a signed int, hence the cast; the bits remain opaque black in ARGB
// order.
const int kBlack = static_cast<int>(0xFF000000u);

// Any two opposite corners will do, in either order: (10,20) and (50,40) also yield the corners
// (50,20) and (10,40).
void drawFrame(IRenderer& renderer, const Data::GraphicPoint& a, const Data::GraphicPoint& b) {
  renderer.drawSelectionLine(a.x, a.y, b.x, a.y);
  renderer.drawSelectionLine(b.x, a.y, b.x, b.y);
  renderer.drawSelectionLine(b.x, b.y, a.x, b.y);
  renderer.drawSelectionLine(a.x, b.y, a.x, a.y);
}

}  // namespace

// The result pointer also gates the change: with a null added_ no point is added.
void AddPointVisitor::visitPoly(Data::GraphicPoly& poly) {
  if (added_ != nullptr) *added_ = poly.addPoint(x_, y_);
}

void WhiteboardRenderingVisitor::visitLine(Data::GraphicLine& line) {
  const Data::GraphicPoint& start = line.getStart();
  const Data::GraphicPoint& end = line.getEnd();
  renderer_->drawLine(start.x, start.y, end.x, end.y, line.getWidth(), line.getColor());
  if (!line.isSelected()) return;
  renderer_->drawSelectionLine(start.x, start.y, end.x, end.y);
  renderer_->drawHandle(start.x, start.y);
  renderer_->drawHandle(end.x, end.y);
}

// For an oval these are the corners of its enclosing box, so the handles lie off the curve.
void WhiteboardRenderingVisitor::drawRectSelection(const Data::GraphicRect& rect) {
  const Data::GraphicPoint& a = rect.getStart();
  const Data::GraphicPoint& b = rect.getEnd();
  drawFrame(*renderer_, a, b);
  renderer_->drawHandle(a.x, a.y);
  renderer_->drawHandle(b.x, a.y);
  renderer_->drawHandle(a.x, b.y);
  renderer_->drawHandle(b.x, b.y);
}

void WhiteboardRenderingVisitor::visitRect(Data::GraphicRect& rect) {
  renderer_->drawRect(rect.getStart().x, rect.getStart().y, rect.getEnd().x, rect.getEnd().y, rect.getWidth(),
                      rect.getColor(), rect.isOutline());
  if (rect.isSelected()) drawRectSelection(rect);
}

void WhiteboardRenderingVisitor::visitOval(Data::GraphicOval& oval) {
  renderer_->drawEllipse(oval.getStart().x, oval.getStart().y, oval.getEnd().x, oval.getEnd().y, oval.getWidth(),
                         oval.getColor(), oval.isOutline());
  if (oval.isSelected()) drawRectSelection(oval);
}

void WhiteboardRenderingVisitor::visitPoly(Data::GraphicPoly& poly) {
  const int count = poly.getPointCount();
  // Without points there is nothing to draw, and points.data() below can rely on at least one
  // pair.
  if (count < 1) return;
  // Flattened to x, y pairs: (1,2) and (3,4) become 1, 2, 3, 4, while count stays 2 because it
  // counts points, not numbers.
  std::vector<int> points;
  points.reserve(static_cast<std::size_t>(count) * 2);
  for (int i = 0; i < count; ++i) {
    points.push_back(poly.getPoint(i).x);
    points.push_back(poly.getPoint(i).y);
  }
  renderer_->drawPolygon(points.data(), count, poly.getWidth(), poly.getColor(), poly.isOutline());
  // A filled polygon of two points has no area: drawn once more as an
  // outline, it shows as the line it is.
  if (count == 2 && !poly.isOutline()) renderer_->drawPolygon(points.data(), count, 1, poly.getColor(), true);
  if (!poly.isSelected()) return;
  for (int i = 0; i < count; ++i) renderer_->drawHandle(poly.getPoint(i).x, poly.getPoint(i).y);
  // A lone point keeps its handle but has no segment to mark.
  if (count < 2) return;
  for (int i = 0; i + 1 < count; ++i)
    renderer_->drawSelectionLine(poly.getPoint(i).x, poly.getPoint(i).y, poly.getPoint(i + 1).x,
                                 poly.getPoint(i + 1).y);
  // Closes the loop that the chain above leaves open; with two points it retraces their only
  // segment.
  renderer_->drawSelectionLine(poly.getPoint(0).x, poly.getPoint(0).y, poly.getPoint(count - 1).x,
                               poly.getPoint(count - 1).y);
}

void WhiteboardRenderingVisitor::visitText(Data::GraphicText& text) {
  const Data::GraphicPoint& origin = text.getOrigin();
  const std::wstring content = text.getText();
  if (text.isSelected() && content.empty()) {
    // Where the text being placed will go, until the user has typed it.
    renderer_->drawRect(origin.x, origin.y, origin.x + Data::GraphicText::kPlaceholderWidth,
                        origin.y + Data::GraphicText::kPlaceholderHeight, 1, kBlack, true);
    return;
  }
  renderer_->drawText(origin.x, origin.y, content, text.getColor());
  // The frame runs from the origin to the origin plus the text's extents; text gets no corner
  // handles.
  if (text.isSelected())
    drawFrame(*renderer_, origin, Data::GraphicPoint(origin.x + text.getExtentX(), origin.y + text.getExtentY()));
}

}  // namespace Controller
}  // namespace VRQ
