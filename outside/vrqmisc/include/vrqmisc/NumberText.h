#pragma once
// Numbers read from text the way the misc library has always read them.

#include <string>

namespace VRQ {

// strtod in the C locale ("." as the decimal point); the value read (0 when
// nothing could be read) is stored whatever the outcome. True only when the
// whole text was a finite number.
bool stringToDouble(const std::string& text, double* value);

}  // namespace VRQ
