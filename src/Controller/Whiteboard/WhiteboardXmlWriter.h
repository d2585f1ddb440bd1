#pragma once
// Writes a shape as its line of shape text: "<" and the kind, the common
// attributes, the geometry as fractions of a 500 by 366 canvas, "/>".

#include <string>

#include "WhiteboardModel/GraphicObjectVisitor.h"
#include "WhiteboardModel/GraphicPoint.h"

namespace VRQ {
namespace Controller {

class WhiteboardXmlWriter : public Data::GraphicObjectVisitor {
 public:
  // `output` is not owned; each visit replaces its whole content.
  explicit WhiteboardXmlWriter(std::string* output);

  void visitObject(Data::GraphicObject& object) override;
  void visitText(Data::GraphicText& text) override;
  void visitPoly(Data::GraphicPoly& poly) override;
  void visitOval(Data::GraphicOval& oval) override;
  void visitRect(Data::GraphicRect& rect) override;
  void visitLine(Data::GraphicLine& line) override;

  static void addAttribute(std::string& line, const char* name, const std::string& value);
  static void addAttribute(std::string& line, const char* name, double value);
  static void addAttribute(std::string& line, const char* name, int value);

 private:
  // The start of the line of a shape of two points: the kind, the common
  // attributes and the points.
  void writeSpan(const char* kind, Data::GraphicObject& object, const Data::GraphicPoint& start,
                 const Data::GraphicPoint& end);
  void addX(const char* name, int x);
  void addY(const char* name, int y);

  std::string* output_;
};

// The line of one shape.
std::string shapeLine(Data::GraphicObject& object);

}  // namespace Controller
}  // namespace VRQ
