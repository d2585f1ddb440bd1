#pragma once
// The text of a text shape inside its quoted attribute value: a double
// quote would end the value early, and a line break would split a saved
// whiteboard's line, so both are written as character references, and "&"
// too so that the references read back unchanged.

#include <string>

namespace VRQ {
namespace Data {

std::string escapeShapeText(const std::string& utf8);
// Undoes escapeShapeText; any other "&" is kept as it stands.
std::string unescapeShapeText(const std::string& value);

}  // namespace Data
}  // namespace VRQ
