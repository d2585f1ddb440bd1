#pragma once
// Word wrap of the misc library: breaks a text into lines of at most `width`
// characters at blanks; a word longer than the width is cut. Existing line
// breaks are kept.

#include <string>

namespace VRQ {

std::wstring wordWrapString(const std::wstring& text, unsigned int width);

}  // namespace VRQ
