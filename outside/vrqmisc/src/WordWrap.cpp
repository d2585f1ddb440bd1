#include "vrqmisc/WordWrap.h"

namespace VRQ {

namespace {

void wrapLine(const std::wstring& line, unsigned int width, std::wstring& out) {
  std::size_t pos = 0;
  const std::size_t n = line.size();
  bool first = true;
  while (pos < n || first) {
    first = false;
    if (n - pos <= width) {
      out.append(line, pos, std::wstring::npos);
      return;
    }
    // The last blank within the width ends this line; none: cut the word.
    std::size_t cut = line.rfind(L' ', pos + width);
    std::size_t next;
    if (cut == std::wstring::npos || cut < pos || cut == pos) {
      cut = pos + width;
      next = cut;
    } else {
      next = cut + 1;
    }
    out.append(line, pos, cut - pos);
    out += L'\n';
    pos = next;
    while (pos < n && line[pos] == L' ') ++pos;
  }
}

}  // namespace

std::wstring wordWrapString(const std::wstring& text, unsigned int width) {
  if (width == 0) return text;
  std::wstring out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(L'\n', start);
    wrapLine(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start), width, out);
    if (end == std::wstring::npos) break;
    out += L'\n';
    start = end + 1;
  }
  return out;
}

}  // namespace VRQ
