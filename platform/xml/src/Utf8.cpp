/*
 * Converts in both directions one code point at a time, replacing what cannot be represented with
 * U+FFFD instead of failing. Each code point travels as a single wchar_t, so values above 0xFFFF
 * need a 32-bit wchar_t.
 */
#include "Utf8.h"

#include <cstring>

namespace xmlimpl {

namespace {
const wchar_t kReplacement = 0xFFFD;
}

std::wstring utf8ToWide(const char* text, std::size_t length) {
  std::wstring out;
  out.reserve(length);
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* end = p + length;
  while (p < end) {
    const unsigned char lead = *p;
    if (lead < 0x80) {
      out.push_back(static_cast<wchar_t>(lead));
      ++p;
      continue;
    }
    int extra;
    unsigned long code;
    unsigned long minimum;
    if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      code = lead & 0x1F;
      minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      code = lead & 0x0F;
      minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      code = lead & 0x07;
      minimum = 0x10000;
    } else {
      out.push_back(kReplacement);
      ++p;
      continue;
    }
    // Checked before the continuation bytes are read, so the loop below cannot run past the end.
    // E2 82 at the end of the input gives one U+FFFD and ends decoding.
    if (end - p <= extra) {
      out.push_back(kReplacement);
      break;
    }
    bool good = true;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) {
        good = false;
        break;
      }
      code = (code << 6) | (p[i] & 0x3F);
    }
    // The minimum rejects overlong forms. C0 80 decodes to 0, below 0x80, so it is refused; only
    // the lead is skipped, and the stray 80 then yields a second U+FFFD.
    if (!good || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++p;
      continue;
    }
    out.push_back(static_cast<wchar_t>(code));
    p += extra + 1;
  }
  return out;
}

std::wstring utf8ToWide(const char* text) {
  return text == nullptr ? std::wstring() : utf8ToWide(text, std::strlen(text));
}

std::string wideToUtf8(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    auto code = static_cast<unsigned long>(wc);
    // Surrogates and values past the Unicode range have no valid UTF-8 form.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      code = 0xFFFD;
    }
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      // U+00E9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return out;
}

}  // namespace xmlimpl
