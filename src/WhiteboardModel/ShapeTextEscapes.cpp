/*
 * Replaces four characters by references and back, with one table driving both directions so that
 * they stay in step.
 */
#include "WhiteboardModel/ShapeTextEscapes.h"

#include <cstring>

namespace VRQ {
namespace Data {

namespace {

struct Escape {
  char character;
  const char* reference;
};

const Escape kEscapes[] = {{'&', "&amp;"}, {'"', "&quot;"}, {'\n', "&#10;"}, {'\r', "&#13;"}};

}  // namespace

std::string escapeShapeText(const std::string& utf8) {
  std::string result;
  result.reserve(utf8.size());
  // Working byte by byte keeps UTF-8 intact, since the bytes of a multibyte character never equal
  // an ASCII one.
  for (char c : utf8) {
    const char* reference = nullptr;
    for (const Escape& escape : kEscapes)
      if (escape.character == c) reference = escape.reference;
    if (reference != nullptr)
      result += reference;
    else
      result += c;
  }
  return result;
}

std::string unescapeShapeText(const std::string& value) {
  std::string result;
  result.reserve(value.size());
  for (std::size_t i = 0; i < value.size();) {
    bool replaced = false;
    if (value[i] == '&') {
      for (const Escape& escape : kEscapes) {
        const std::size_t length = std::strlen(escape.reference);
        if (value.compare(i, length, escape.reference) == 0) {
          result += escape.character;
          // Skipping the whole reference keeps its result from being read again: "&amp;#10;"
          // becomes the text "&#10;", not a line break.
          i += length;
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) result += value[i++];
  }
  return result;
}

}  // namespace Data
}  // namespace VRQ
