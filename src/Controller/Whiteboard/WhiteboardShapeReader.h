#pragma once
// Reads the lines the other party sends and a saved whiteboard holds: shape
// lines, "clear", and "bgcolor" with a colour.

#include <memory>
#include <string>

namespace VRQ {
namespace Data {
class GraphicObject;
}
namespace Controller {

// A new shape owned by the caller, or null when the line is no readable
// shape line. Keeps no state between calls but the shape id counter.
Data::GraphicObject* parseGraphicObject(std::string line);

// "bgcolor" and the colour as an opaque ARGB value read as a signed number.
std::string backgroundColorLine(int red, int green, int blue);
bool isBackgroundColorLine(const std::string& line);
// False, and nothing set, when the line names no number.
bool readBackgroundColorLine(const std::string& line, int& red, int& green, int& blue);

}  // namespace Controller
}  // namespace VRQ
