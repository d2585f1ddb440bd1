/*
 * Converts one code point at a time in both directions, treating each wchar_t as a whole code
 * point, so no surrogate pairs are made or joined. Neither function reports failure: bad input
 * leaves a mark in the output and conversion goes on after it.
 */
#include "Utf8.h"

namespace win {
namespace detail {

std::string toUtf8(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    auto c = static_cast<std::uint32_t>(wc);
    // The unsigned cast turns a negative wchar_t into a value above 0x10FFFF, so this test catches
    // it too and the branches below see only encodable values.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::wstring fromUtf8(const std::string& text) {
  std::wstring out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::uint32_t c = 0;
    std::size_t extra = 0;
    std::uint32_t min = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F;
      extra = 1;
      min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F;
      extra = 2;
      min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07;
      extra = 3;
      min = 0x10000;
    } else {
      out += L'\xFFFD';
      ++i;
      continue;
    }
    std::size_t j = 1;
    for (; j <= extra && i + j < text.size(); ++j) {
      const auto n = static_cast<unsigned char>(text[i + j]);
      if ((n & 0xC0) != 0x80) break;
      c = (c << 6) | (n & 0x3F);
    }
    // Cut short, overlong, too large or a surrogate: one U+FFFD stands for the bytes read so far.
    // E2 82 41 stops at j = 2, skips two bytes and still decodes 41 as A; C0 80 gives 0, below min
    // 0x80, and is refused.
    if (j <= extra || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out += L'\xFFFD';
      i += j;
      continue;
    }
    out += static_cast<wchar_t>(c);
    i += j;
  }
  return out;
}

}  // namespace detail
}  // namespace win
