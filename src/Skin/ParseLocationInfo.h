#pragma once
// Where reading a skin description failed.

#include <string>

namespace VRQ {
namespace Skin {

struct ParseLocationInfo {
  // False when no file was being read: no position is known.
  bool valid = false;
  // The file as it was given to the parser.
  std::wstring fileName;
  // The reader's position, 0 when unknown.
  int line = 0;
  int column = 0;

  bool operator==(const ParseLocationInfo& other) const {
    return valid == other.valid && fileName == other.fileName && line == other.line && column == other.column;
  }
  bool operator!=(const ParseLocationInfo& other) const { return !(*this == other); }
};

}  // namespace Skin
}  // namespace VRQ
