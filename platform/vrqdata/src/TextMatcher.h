#pragma once
// What the search boxes match: a typed text found anywhere in a field, case
// ignored; a leading "+" and the client ini's replacement for it (dialled
// "00" for "+") find each other. Plain text throughout: no character of the
// typed text has a meaning of its own.

#include <string>
#include <vector>

namespace VRQ {
namespace Data {

std::wstring foldCase(const std::wstring& text);

class TextMatcher {
 public:
  explicit TextMatcher(const std::wstring& text);
  bool isEmpty() const { return forms_.empty(); }
  bool matches(const std::wstring& field) const;

 private:
  std::vector<std::wstring> forms_;
};

// The phone number of an address or a typed number with the client ini's
// replacement in place of a leading "+": what two numbers compare by.
std::wstring comparableNumber(const std::wstring& number);

}  // namespace Data
}  // namespace VRQ
