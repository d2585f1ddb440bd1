#pragma once
// Draws each shape through a renderer, with the frame and handles of a
// selected shape.

#include "WhiteboardModel/GraphicObjectVisitor.h"

namespace VRQ {
namespace Controller {

class IRenderer;

class WhiteboardRenderingVisitor : public Data::GraphicObjectVisitor {
 public:
  explicit WhiteboardRenderingVisitor(IRenderer* renderer) : renderer_(renderer) {}

  void visitText(Data::GraphicText& text) override;
  void visitPoly(Data::GraphicPoly& poly) override;
  void visitOval(Data::GraphicOval& oval) override;
  void visitRect(Data::GraphicRect& rect) override;
  void visitLine(Data::GraphicLine& line) override;

 private:
  void drawRectSelection(const Data::GraphicRect& rect);

  IRenderer* renderer_;
};

}  // namespace Controller
}  // namespace VRQ
