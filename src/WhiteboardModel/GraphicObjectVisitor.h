#pragma once
// Work on a shape without testing its kind: each kind calls its own visit.

namespace VRQ {
namespace Data {

class GraphicObject;
class GraphicText;
class GraphicPoly;
class GraphicOval;
class GraphicRect;
class GraphicLine;

class GraphicObjectVisitor {
 public:
  virtual ~GraphicObjectVisitor();
  virtual void visitObject(GraphicObject& object);
  virtual void visitText(GraphicText& text);
  virtual void visitPoly(GraphicPoly& poly);
  // An oval comes here only, never to visitRect.
  virtual void visitOval(GraphicOval& oval);
  virtual void visitRect(GraphicRect& rect);
  virtual void visitLine(GraphicLine& line);
};

}  // namespace Data
}  // namespace VRQ
