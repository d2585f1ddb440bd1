/*
 * Turns lines of shape text into new shape objects, and converts background colours to and from
 * their own line form. For a shape, parseGraphicObject trims the closing mark, takes the kind
 * after "<", lets readAttributes fill a map and hands both to makeShape, which picks the
 * constructor. Any step that fails ends in a null result, so callers must check it.
 */
#include "Controller/Whiteboard/WhiteboardShapeReader.h"

#include <strings.h>

#include <cstdio>

#include "WhiteboardModel/AttributeMap.h"
#include "WhiteboardModel/GraphicShapes.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Controller {

namespace {

const char kBlanks[] = " \t\n";

// The attributes after the kind; false for an unterminated quoted value.
bool readAttributes(const std::string& line, std::size_t position, Data::AttributeMap& attributes) {
  position = line.find_first_not_of(kBlanks, position);
  while (position != std::string::npos && position < line.size()) {
    // Each pass consumes one name and value; position stands on the first character of a name.
    const std::size_t equals = line.find('=', position);
    // A tail without "=" becomes one attribute with an empty value, and the line still counts as
    // readable.
    if (equals == std::string::npos) {
      attributes[line.substr(position)] = std::string();
      return true;
    }
    std::string name = line.substr(position, equals - position);
    // Allows blanks before the equals sign: "width =3" yields the name "width".
    name = name.substr(0, name.find_first_of(kBlanks));
    std::string value;
    std::size_t next = line.find_first_not_of(kBlanks, equals + 1);
    // Only blanks follow the equals sign: the value stays empty and the search below ends the
    // loop.
    if (next == std::string::npos) {
      next = equals + 1;
    } else if (line[next] == '"') {
      // A quoted value may hold blanks and "=", but it ends at the next quote, so quotes inside it
      // must arrive escaped.
      const std::size_t close = line.find('"', next + 1);
      if (close == std::string::npos) return false;
      value = line.substr(next + 1, close - next - 1);
      next = close + 1;
    } else {
      const std::size_t end = line.find_first_of(kBlanks, next);
      value = line.substr(next, end == std::string::npos ? std::string::npos : end - next);
      next = end == std::string::npos ? line.size() : end;
    }
    // A repeated name overwrites the earlier value.
    attributes[name] = value;
    if (next >= line.size()) break;
    position = line.find_first_not_of(kBlanks, next);
  }
  return true;
}

bool kindIs(const std::string& kind, const char* name) { return ::strcasecmp(kind.c_str(), name) == 0; }

// Kinds match without regard to case. The outline and solid kinds share a class and differ in the
// flag passed; an unknown kind gives null.
Data::GraphicObject* makeShape(const std::string& kind, const Data::AttributeMap& attributes) {
  using namespace Data;
  if (kindIs(kind, "Line")) return new GraphicLine(attributes);
  if (kindIs(kind, "Rectangle")) return new GraphicRect(attributes, true);
  if (kindIs(kind, "SolidRect")) return new GraphicRect(attributes, false);
  if (kindIs(kind, "Oval")) return new GraphicOval(attributes, true);
  if (kindIs(kind, "Blob")) return new GraphicOval(attributes, false);
  if (kindIs(kind, "Polygon")) return new GraphicPoly(attributes, true);
  if (kindIs(kind, "SolidPoly")) return new GraphicPoly(attributes, false);
  if (kindIs(kind, "Text")) return new GraphicText(attributes);
  return nullptr;
}

}  // namespace

Data::GraphicObject* parseGraphicObject(std::string line) {
  // Searching from the end keeps a ">" or "/" inside an earlier quoted value from cutting the
  // line: <Line width="1"/> becomes <Line width="1".
  const std::size_t close = line.rfind('>');
  if (close != std::string::npos) {
    const std::size_t slash = line.rfind('/', close);
    line.erase(slash != std::string::npos ? slash : close);
  }
  const std::size_t open = line.find('<');
  if (open == std::string::npos) return nullptr;
  const std::size_t kindEnd = line.find_first_of(kBlanks, open + 1);
  const std::string kind = line.substr(open + 1, kindEnd == std::string::npos ? std::string::npos : kindEnd - open - 1);
  Data::AttributeMap attributes;
  // A kind with nothing after it is still built, from an empty map.
  if (kindEnd != std::string::npos && !readAttributes(line, kindEnd, attributes)) return nullptr;
  try {
    return makeShape(kind, attributes);
  } catch (const Data::BadShapeTextException&) {
    // Reported where it was thrown; a line from the other party that cannot
    // be a shape is dropped like any other unreadable line.
    return nullptr;
  }
}

// Subtracting 0x1000000 gives the signed 32-bit reading of an opaque colour: 255, 0, 0 is 16711680
// - 16777216 = -65536, and white is -1. Components must lie in 0 to 255, as nothing clamps them
// and an excess would carry into the next one.
std::string backgroundColorLine(int red, int green, int blue) {
  const long value = (static_cast<long>(red) << 16) + (static_cast<long>(green) << 8) + blue - 0x1000000L;
  char text[64];
  std::snprintf(text, sizeof text, "bgcolor %li", value);
  return text;
}

bool isBackgroundColorLine(const std::string& line) { return line.compare(0, 7, "bgcolor") == 0; }

bool readBackgroundColorLine(const std::string& line, int& red, int& green, int& blue) {
  const std::size_t space = line.find(' ');
  if (space == std::string::npos) return false;
  const std::size_t number = line.find_first_not_of(' ', space);
  if (number == std::string::npos) return false;
  long value = 0;
  stringToLong(line.substr(number), &value);
  // The masks drop the alpha and sign bits, so -65536 gives back 255, 0, 0.
  red = static_cast<int>((value >> 16) & 0xFF);
  green = static_cast<int>((value >> 8) & 0xFF);
  blue = static_cast<int>(value & 0xFF);
  return true;
}

}  // namespace Controller
}  // namespace VRQ
