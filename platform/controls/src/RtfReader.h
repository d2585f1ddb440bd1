#pragma once
// Reading rich text (RTF) into runs of characters with their formats, for
// EM_STREAMIN: paragraphs, tabs, bold, italic, underline, strike-out, fonts,
// sizes and colours, "\'hh" and "\uN" characters. Paragraph formatting,
// pictures, fields' instructions, style sheets and every destination it
// does not know are passed over. The input comes from files, so nothing in
// it (unbalanced braces, huge numbers, deep groups, a cut-off escape) can do
// more than end the text early.

#include <cstddef>
#include <string>
#include <vector>

#include "RichText.h"

namespace controls {
namespace detail {

struct RtfRun {
  std::wstring text;  // '\r' ends a paragraph, '\t' is a tab
  CharFormat format;
};

// Reads `size` bytes of an RTF document, every run's format starting from
// `base` (what "\plain" returns to). False, with nothing read, when the
// bytes do not begin with "{\rtf".
bool readRtf(const char* data, std::size_t size, const CharFormat& base, std::vector<RtfRun>& runs);

}  // namespace detail
}  // namespace controls
