/*
 * Converts between UTF-8 bytes and wide strings in both directions, and carries on past bad input:
 * what cannot be decoded or encoded becomes U+FFFD and raises the optional flag. The pointer forms
 * do the work in one pass, and the string forms call them. Reading yields one wide character per
 * code point, while writing also joins surrogate pairs.
 */
#include <kernel/utf8.h>

namespace win {

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::wstring fromUtf8(const char* text, std::size_t length, bool* invalid) {
  std::wstring out;
  // Enough for any input, since each step uses at least one byte and adds one character.
  out.reserve(length);
  bool bad = false;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  std::size_t i = 0;
  while (i < length) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      out.push_back(static_cast<wchar_t>(c));
      ++i;
      continue;
    }
    std::size_t need = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // C0 and C1 are left out because they could only spell values below 0x80, and F5 upwards
    // because they would pass 0x10FFFF. min is the smallest value that needs this length, so E0 80
    // 80, which gives 0, is refused below.
    if (c >= 0xC2 && c <= 0xDF) {
      need = 1, cp = c & 0x1F, min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      need = 2, cp = c & 0x0F, min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      need = 3, cp = c & 0x07, min = 0x10000;
    } else {
      // A stray continuation byte or a lead byte that no valid text has.
      bad = true;
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Take as many continuation bytes as fit; a broken sequence is replaced
    // once and reading resumes at the byte that broke it.
    std::size_t taken = 0;
    while (taken < need && i + 1 + taken < length && isContinuation(s[i + 1 + taken])) {
      // E2 82 AC starts with cp 2, which becomes 0x82 and then 0x20AC.
      cp = (cp << 6) | (s[i + 1 + taken] & 0x3F);
      ++taken;
    }
    if (taken < need || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      bad = true;
      out.push_back(kReplacement);
      // For E2 82 41 taken is 1, so i moves by two and 41 is read next as a letter.
      i += 1 + taken;
      continue;
    }
    out.push_back(static_cast<wchar_t>(cp));
    i += 1 + need;
  }
  if (invalid) *invalid = bad;
  return out;
}

std::string toUtf8(const wchar_t* text, std::size_t length, bool* invalid) {
  std::string out;
  out.reserve(length);
  bool bad = false;
  for (std::size_t i = 0; i < length; ++i) {
    char32_t cp = static_cast<char32_t>(text[i]);
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length) {
      const char32_t low = static_cast<char32_t>(text[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of i keeps the low
        // half from being read again.
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    // A surrogate still here had no partner.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
      bad = true;
      cp = kReplacement;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  if (invalid) *invalid = bad;
  return out;
}

std::string toUtf8(const std::wstring& text) { return toUtf8(text.data(), text.size()); }

std::wstring fromUtf8(const std::string& text) { return fromUtf8(text.data(), text.size()); }

}  // namespace win
