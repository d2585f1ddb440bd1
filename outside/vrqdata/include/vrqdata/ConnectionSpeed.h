#pragma once
// The connection speed of the connection preferences, and reading preference
// values from text (the command line seeds a profile's preferences).

#include <istream>
#include <sstream>
#include <string>

#include "Misc/VRQException.h"

namespace VRQ {
namespace Data {

namespace ConnectionSpeed {
// A fixed type: a stored value outside the three (the set-up wizard stores
// one as it was given) is still a value of it.
enum Enum : int { Low = 0, Medium = 1, High = 2 };
}  // namespace ConnectionSpeed

VRQ_DECLARE_EXCEPTION(InvalidParameterException, VRQException);

namespace PreferencesMarshaller {
// "low", "med"/"medium", "hi"/"high" (any case) or 0 to 2; anything else
// sets the stream's fail bit.
std::wistream& operator>>(std::wistream& in, ConnectionSpeed::Enum& speed);
}  // namespace PreferencesMarshaller

// Reads `text` into `value`; throws InvalidParameterException when the text
// is not a value of that type (nothing is stored then).
template <class T>
void unmarshallPreference(const std::wstring& text, T& value) {
  using PreferencesMarshaller::operator>>;
  std::wistringstream in(text);
  T read{};
  if (!(in >> read) || !(in >> std::ws).eof()) VRQ_THROW(InvalidParameterException("Invalid preference value"));
  value = read;
}

}  // namespace Data
}  // namespace VRQ
