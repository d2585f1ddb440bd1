/*
 * Wraps text by splitting it at its own line breaks and filling each line word by word into one
 * output string.
 */
#include "vrqmisc/TextWrap.h"

namespace VRQ {
namespace {

void wrapLine(const std::wstring& line, std::size_t width, std::wstring& out) {
  std::size_t column = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    const std::size_t wordEnd = line.find(L' ', i);
    std::wstring word = line.substr(i, wordEnd == std::wstring::npos ? std::wstring::npos : wordEnd - i);
    i = wordEnd == std::wstring::npos ? line.size() : wordEnd + 1;
    if (word.empty()) {
      // Runs of blanks are kept while they fit.
      if (column < width) {
        out += L' ';
        ++column;
      }
      continue;
    }
    // The 1 is the blank before the word: at width 10 and column 5, a word of four letters fits
    // and one of five moves down.
    if (column > 0 && column + 1 + word.size() > width) {
      out += L'\n';
      column = 0;
    } else if (column > 0) {
      out += L' ';
      ++column;
    }
    // A word this long has already been moved to column 0. At width 4, "abcdefghij" becomes
    // "abcd", "efgh" and "ij"; the last piece stays open for the next word.
    while (word.size() > width) {
      out.append(word, 0, width);
      out += L'\n';
      word.erase(0, width);
    }
    out += word;
    column += word.size();
  }
}

}  // namespace

std::wstring wordWrapString(const std::wstring& text, int width) {
  if (width <= 0) return text;
  std::wstring out;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(L'\n', start);
    wrapLine(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start),
             static_cast<std::size_t>(width), out);
    if (end == std::wstring::npos) break;
    out += L'\n';
    start = end + 1;
  }
  return out;
}

}  // namespace VRQ
