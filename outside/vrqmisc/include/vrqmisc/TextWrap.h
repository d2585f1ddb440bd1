#pragma once
// Word wrap for message texts.

#include <string>

namespace VRQ {

// The text with line breaks ("\n") put between words so that no line is
// longer than `width` characters; a word longer than the width is cut.
// Existing line breaks are kept. A width of 0 or below gives the text as it is.
std::wstring wordWrapString(const std::wstring& text, int width);

// `text` with & < > " ' as character references, for text that goes into
// HTML or XML as text, never as markup.
std::wstring escapeHtml(const std::wstring& text);
// The text with the XML entities &lt; &gt; &amp; &quot; &apos; replaced;
// with `numericReferences` also &#NN; and &#xHH;. Anything else is kept.
std::wstring unEscapeXml(const std::wstring& text, bool numericReferences);
// The first `open` at or after `start` with a later `close`: their positions.
bool findDelimiterPair(const std::wstring& text, wchar_t open, wchar_t close, std::size_t start, std::size_t& first,
                       std::size_t& last);
// `what` inside `text`, letter case ignored; an empty `what` is contained.
bool stringContains(const std::wstring& text, const std::wstring& what);

}  // namespace VRQ
