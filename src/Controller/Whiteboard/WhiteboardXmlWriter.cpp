/*
 * Serialises a shape into one line of text in the string the writer was given. Each shape visit
 * first replaces that string with the opening of the tag, then visitObject appends the common
 * attributes, the geometry follows and "/>" closes the line. That order is essential, since every
 * step after the first only appends. shapeLine wraps the whole sequence for callers who just want
 * the text.
 */
#include "Controller/Whiteboard/WhiteboardXmlWriter.h"

#include <cstdio>

#include "WhiteboardModel/GraphicShapes.h"
#include "WhiteboardModel/ShapeTextEscapes.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Controller {

namespace {

// Doubles, so that dividing the integer coordinates by them keeps the fraction.
const double kCanvasWidth = 500.0;
const double kCanvasHeight = 366.0;

}  // namespace

WhiteboardXmlWriter::WhiteboardXmlWriter(std::string* output) : output_(output) {}

// The value goes in as it is, so a caller must escape quotes beforehand, as visitText does.
void WhiteboardXmlWriter::addAttribute(std::string& line, const char* name, const std::string& value) {
  line += ' ';
  line += name;
  line += "=\"";
  line += value;
  line += '"';
}

// "%f" writes six decimals, and the buffer holds even the largest double, which needs a little
// over 300 characters.
void WhiteboardXmlWriter::addAttribute(std::string& line, const char* name, double value) {
  char text[512];
  std::snprintf(text, sizeof text, "%f", value);
  addAttribute(line, name, std::string(text));
}

void WhiteboardXmlWriter::addAttribute(std::string& line, const char* name, int value) {
  addAttribute(line, name, std::to_string(value));
}

// On the 500 wide canvas x = 125 is written as 0.250000. A point off the canvas falls outside 0 to
// 1 and is not clamped.
void WhiteboardXmlWriter::addX(const char* name, int x) { addAttribute(*output_, name, x / kCanvasWidth); }
void WhiteboardXmlWriter::addY(const char* name, int y) { addAttribute(*output_, name, y / kCanvasHeight); }

// Appends only, so the tag's opening must already be in place. Shape 7 is named "comm_final#7", or
// "Delete#comm_final#7" once deleted; the select attribute is the same whether or not the shape is
// selected.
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

// Leaves the tag open so that visitText can add its string before closing it.
void WhiteboardXmlWriter::writeSpan(const char* kind, Data::GraphicObject& object, const Data::GraphicPoint& start,
                                    const Data::GraphicPoint& end) {
  *output_ = kind;
  visitObject(object);
  addX("startx", start.x);
  addY("starty", start.y);
  addX("endx", end.x);
  addY("endy", end.y);
}

void WhiteboardXmlWriter::visitLine(Data::GraphicLine& line) {
  if (output_ == nullptr) return;
  writeSpan("<Line", line, line.getStart(), line.getEnd());
  *output_ += "/>";
}

void WhiteboardXmlWriter::visitRect(Data::GraphicRect& rect) {
  if (output_ == nullptr) return;
  writeSpan(rect.isOutline() ? "<Rectangle" : "<SolidRect", rect, rect.getStart(), rect.getEnd());
  *output_ += "/>";
}

void WhiteboardXmlWriter::visitOval(Data::GraphicOval& oval) {
  if (output_ == nullptr) return;
  writeSpan(oval.isOutline() ? "<Oval" : "<Blob", oval, oval.getStart(), oval.getEnd());
  *output_ += "/>";
}

// Points are numbered from zero as px0, py0, px1, py1 and so on; their count is not written.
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
  const Data::GraphicPoint& origin = text.getOrigin();
  const Data::GraphicPoint end(origin.x + text.getExtentX(), origin.y + text.getExtentY());
  if (output_ == nullptr) return;
  writeSpan("<Text", text, origin, end);
  // The text is converted to UTF-8 first, so the escaping works on the bytes that are written.
  addAttribute(*output_, "string", Data::escapeShapeText(toUtf8(text.getText())));
  *output_ += "/>";
}

// accept calls the visit method for the object's real type, which fills line; the writer points at
// this local string and dies with it.
std::string shapeLine(Data::GraphicObject& object) {
  std::string line;
  WhiteboardXmlWriter writer(&line);
  object.accept(&writer);
  return line;
}

}  // namespace Controller
}  // namespace VRQ
