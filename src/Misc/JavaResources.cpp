#include "Misc/JavaResources.h"

#include <istream>

#include "Misc/StringUtils.h"

namespace VRQ {

namespace {

void replaceAll(std::string& text, const std::string& what, char with) {
  std::size_t at = 0;
  while ((at = text.find(what, at)) != std::string::npos) {
    text.replace(at, what.size(), 1, with);
    ++at;
  }
}

void appendLatin1(std::wstring& out, const std::string& bytes, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) out.push_back(static_cast<unsigned char>(bytes[i]));
}

// "\u" and up to four hexadecimal digits give one 16-bit unit; a group that
// is no number gives "?". Everything else is a byte of ISO 8859-1.
std::wstring decodeValue(const std::string& value) {
  std::wstring out;
  out.reserve(value.size());
  std::size_t pos = 0;
  for (;;) {
    const std::size_t escape = value.find("\\u", pos);
    if (escape == std::string::npos) {
      appendLatin1(out, value, pos, value.size());
      return out;
    }
    appendLatin1(out, value, pos, escape);
    long code = 0;
    if (stringToLong(value.substr(escape + 2, 4), &code, 16)) {
      out.push_back(static_cast<wchar_t>(code & 0xFFFF));
    } else {
      out.push_back(L'?');
    }
    pos = escape + 6 < value.size() ? escape + 6 : value.size();
  }
}

}  // namespace

bool parseJavaResources(std::istream& in, IJavaResourceSink& sink) {
  std::string line;
  while (in.good() && std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos || equals + 1 == line.size()) continue;
    // Only blanks (not tabs) before the value are dropped; the key keeps its own.
    const std::size_t start = line.find_first_not_of(' ', equals + 1);
    if (start == std::string::npos) continue;
    std::string value = line.substr(start);
    replaceAll(value, "\\n", '\n');
    replaceAll(value, "\\t", '\t');
    if (!sink.onKeyValuePair(line.substr(0, equals), decodeValue(value))) return false;
  }
  return true;
}

}  // namespace VRQ
