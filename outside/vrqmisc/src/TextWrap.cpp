#include "vrqmisc/TextWrap.h"

#include <cwchar>

#include "Misc/StringUtils.h"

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
    if (column > 0 && column + 1 + word.size() > width) {
      out += L'\n';
      column = 0;
    } else if (column > 0) {
      out += L' ';
      ++column;
    }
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

std::wstring escapeHtml(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    switch (c) {
      case L'&':
        out += L"&amp;";
        break;
      case L'<':
        out += L"&lt;";
        break;
      case L'>':
        out += L"&gt;";
        break;
      case L'"':
        out += L"&quot;";
        break;
      case L'\'':
        out += L"&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::wstring unEscapeXml(const std::wstring& text, bool numericReferences) {
  static const struct {
    const wchar_t* entity;
    wchar_t character;
  } named[] = {{L"&lt;", L'<'}, {L"&gt;", L'>'}, {L"&amp;", L'&'}, {L"&quot;", L'"'}, {L"&apos;", L'\''}};
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    if (text[i] == L'&') {
      for (const auto& entry : named) {
        if (text.compare(i, std::wcslen(entry.entity), entry.entity) == 0) {
          out += entry.character;
          i += std::wcslen(entry.entity);
          replaced = true;
          break;
        }
      }
      const std::size_t semicolon = text.find(L';', i);
      if (!replaced && numericReferences && i + 2 < text.size() && text[i + 1] == L'#' &&
          semicolon != std::wstring::npos && semicolon - i <= 10) {
        const bool hex = text[i + 2] == L'x' || text[i + 2] == L'X';
        const std::wstring digits = text.substr(i + (hex ? 3 : 2), semicolon - i - (hex ? 3 : 2));
        wchar_t* end = nullptr;
        const unsigned long code = digits.empty() ? 0 : std::wcstoul(digits.c_str(), &end, hex ? 16 : 10);
        if (!digits.empty() && end != nullptr && *end == L'\0' && code > 0 && code <= 0x10FFFF) {
          out += static_cast<wchar_t>(code);
          i = semicolon + 1;
          replaced = true;
        }
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

bool findDelimiterPair(const std::wstring& text, wchar_t open, wchar_t close, std::size_t start, std::size_t& first,
                       std::size_t& last) {
  const std::size_t opening = text.find(open, start);
  if (opening == std::wstring::npos) return false;
  const std::size_t closing = text.find(close, opening + 1);
  if (closing == std::wstring::npos) return false;
  first = opening;
  last = closing;
  return true;
}

bool stringContains(const std::wstring& text, const std::wstring& what) {
  return what.empty() || findIgnoreCase(text, what) >= 0;
}

}  // namespace VRQ
