#pragma once
// Word wrap for message texts.

#include <string>

namespace VRQ {

// The text with line breaks ("\n") put between words so that no line is
// longer than `width` characters; a word longer than the width is cut.
// Existing line breaks are kept. A width of 0 or below gives the text as it is.
std::wstring wordWrapString(const std::wstring& text, int width);

}  // namespace VRQ
