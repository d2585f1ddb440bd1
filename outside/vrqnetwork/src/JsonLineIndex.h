#pragma once
// Where each value of a JSON text starts: the line of every value by its JSON
// pointer ("/users/0/password"), so that a value found wrong after parsing
// can be reported with its line. Expects text a JSON parser has accepted.

#include <map>
#include <string>

namespace VRQ {
namespace Net {

class JsonLineIndex {
 public:
  explicit JsonLineIndex(const std::string& text);
  // The line of the value, or of its nearest enclosing value; 1 at worst.
  int lineOf(const std::string& pointer) const;

 private:
  std::map<std::string, int> lines_;
};

// The 1-based line of a byte offset of `text`.
int lineAtOffset(const std::string& text, std::size_t offset);

}  // namespace Net
}  // namespace VRQ
