#include "Controller/Whiteboard/WhiteboardXmlWriter.h"

#include <cstdio>

#include "Data/GraphicShapes.h"
#include "Data/ShapeTextEscapes.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Controller {

namespace {

const double kCanvasWidth = 500.0;
const double kCanvasHeight = 366.0;

}  // namespace

WhiteboardXmlWriter::WhiteboardXmlWriter(std::string* output) : output_(output) {}

void WhiteboardXmlWriter::addAttribute(std::string& line, const char* name, const std::string& value) {
  line += ' ';
  line += name;
  line += "=\"";
  line += value;
  line += '"';
}

void WhiteboardXmlWriter::addAttribute(std::string& line, const char* name, double value) {
  char text[512];
  std::snprintf(text, sizeof text, "%f", value);
  addAttribute(line, name, std::string(text));
}

void WhiteboardXmlWriter::addAttribute(std::string& line, const char* name, int value) {
  addAttribute(line, name, std::to_string(value));
}

void WhiteboardXmlWriter::addX(const char* name, int x) { addAttribute(*output_, name, x / kCanvasWidth); }
void WhiteboardXmlWriter::addY(const char* name, int y) { addAttribute(*output_, name, y / kCanvasHeight); }

void WhiteboardXmlWriter::visitObject(Data::GraphicObject& object) {
  std::string name = object.isDeleted() ? "Delete#" : "";
  name += "comm_final#" + std::to_string(object.getId());
  addAttribute(*output_, "name", name);
  addAttribute(*output_, "select", std::string("NOT_SELECTED"));
  addAttribute(*output_, "sizex", kCanvasWidth);
  addAttribute(*output_, "sizey", kCanvasHeight);
  addAttribute(*output_, "color", object.getColor());
  addAttribute(*output_, "width", object.getWidth());
}

void WhiteboardXmlWriter::visitLine(Data::GraphicLine& line) {
  if (output_ == nullptr) return;
  *output_ = "<Line";
  visitObject(line);
  addX("startx", line.getStart().x);
  addY("starty", line.getStart().y);
  addX("endx", line.getEnd().x);
  addY("endy", line.getEnd().y);
  *output_ += "/>";
}

void WhiteboardXmlWriter::visitRect(Data::GraphicRect& rect) {
  if (output_ == nullptr) return;
  *output_ = rect.isOutline() ? "<Rectangle" : "<SolidRect";
  visitObject(rect);
  addX("startx", rect.getStart().x);
  addY("starty", rect.getStart().y);
  addX("endx", rect.getEnd().x);
  addY("endy", rect.getEnd().y);
  *output_ += "/>";
}

void WhiteboardXmlWriter::visitOval(Data::GraphicOval& oval) {
  if (output_ == nullptr) return;
  *output_ = oval.isOutline() ? "<Oval" : "<Blob";
  visitObject(oval);
  addX("startx", oval.getStart().x);
  addY("starty", oval.getStart().y);
  addX("endx", oval.getEnd().x);
  addY("endy", oval.getEnd().y);
  *output_ += "/>";
}

void WhiteboardXmlWriter::visitPoly(Data::GraphicPoly& poly) {
  if (output_ == nullptr) return;
  *output_ = poly.isOutline() ? "<Polygon" : "<SolidPoly";
  visitObject(poly);
  for (int i = 0; i < poly.getPointCount(); ++i) {
    char xKey[16], yKey[16];
    std::snprintf(xKey, sizeof xKey, "px%d", i);
    std::snprintf(yKey, sizeof yKey, "py%d", i);
    addX(xKey, poly.getPoint(i).x);
    addY(yKey, poly.getPoint(i).y);
  }
  *output_ += "/>";
}

void WhiteboardXmlWriter::visitText(Data::GraphicText& text) {
  if (output_ == nullptr) return;
  *output_ = "<Text";
  visitObject(text);
  const Data::GraphicPoint& origin = text.getOrigin();
  addX("startx", origin.x);
  addY("starty", origin.y);
  addX("endx", origin.x + text.getExtentX());
  addY("endy", origin.y + text.getExtentY());
  addAttribute(*output_, "string", Data::escapeShapeText(toUtf8(text.getText())));
  *output_ += "/>";
}

std::string shapeLine(Data::GraphicObject& object) {
  std::string line;
  WhiteboardXmlWriter writer(&line);
  object.accept(&writer);
  return line;
}

}  // namespace Controller
}  // namespace VRQ
