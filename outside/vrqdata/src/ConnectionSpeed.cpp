/*
 * Reads a connection speed from a text stream, as a word or a digit in any letter case, so "MED",
 * "medium" and "1" all give Medium.
 */
#include "vrqdata/ConnectionSpeed.h"

#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {
namespace PreferencesMarshaller {

std::wistream& operator>>(std::wistream& in, ConnectionSpeed::Enum& speed) {
  std::wstring word;
  // With no word left, the stream has already failed and speed keeps its value.
  if (!(in >> word)) return in;
  const struct {
    const wchar_t* name;
    ConnectionSpeed::Enum speed;
  } names[] = {{L"low", ConnectionSpeed::Low},       {L"0", ConnectionSpeed::Low},    {L"med", ConnectionSpeed::Medium},
               {L"medium", ConnectionSpeed::Medium}, {L"1", ConnectionSpeed::Medium}, {L"hi", ConnectionSpeed::High},
               {L"high", ConnectionSpeed::High},     {L"2", ConnectionSpeed::High}};
  for (const auto& entry : names) {
    if (equalsIgnoreCase(word, entry.name)) {
      speed = entry.speed;
      return in;
    }
  }
  // An unknown word fails the stream as a bad number would, and speed stays untouched.
  in.setstate(std::ios::failbit);
  return in;
}

}  // namespace PreferencesMarshaller
}  // namespace Data
}  // namespace VRQ
