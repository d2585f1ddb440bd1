#include <gtest/gtest.h>

#include <string>

#include <kernel/codepage.h>
#include <kernel/errors.h>

namespace {

std::wstring toWide(UINT page, const std::string& bytes, DWORD flags = 0) {
  const int n = MultiByteToWideChar(page, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  if (n > 0) MultiByteToWideChar(page, flags, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return out;
}

std::string toBytes(UINT page, const std::wstring& text, BOOL* usedDefault = nullptr) {
  const int n = WideCharToMultiByte(page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                    usedDefault);
  std::string out(static_cast<std::size_t>(n), '\0');
  if (n > 0) {
    WideCharToMultiByte(page, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, usedDefault);
  }
  return out;
}

}  // namespace

TEST(CodePages, Utf8RoundTrips) {
  struct Case {
    std::string bytes;
    std::wstring text;
  };
  const Case cases[] = {
      {"plain", L"plain"},
      {"\xC3\xA9t\xC3\xA9", L"\u00E9t\u00E9"},
      {"\xE2\x82\xAC 5", L"\u20AC 5"},
      {"\xF0\x9F\x98\x80", std::wstring(1, static_cast<wchar_t>(0x1F600))},
  };
  for (const Case& c : cases) {
    for (UINT page : {static_cast<UINT>(CP_UTF8), static_cast<UINT>(CP_ACP)}) {
      EXPECT_EQ(toWide(page, c.bytes), c.text) << c.bytes;
      EXPECT_EQ(toBytes(page, c.text), c.bytes) << c.bytes;
    }
  }
}

TEST(CodePages, InvalidUtf8IsReplacedUnlessStrict) {
  struct Case {
    std::string bytes;
    std::wstring text;
  };
  const Case cases[] = {
      {"a\xFF" "b", L"a\uFFFDb"},             // a byte no text has
      {"a\xC3", L"a\uFFFD"},                 // cut short at the end
      {"\xC3(", L"\uFFFD("},                 // broken by an ASCII byte, which survives
      {"\xC0\xAF", L"\uFFFD\uFFFD"},         // overlong form of "/"
      {"\xED\xA0\x80", L"\uFFFD"},           // an encoded surrogate
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toWide(CP_UTF8, c.bytes), c.text) << testing::PrintToString(c.bytes);
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, c.bytes.data(), static_cast<int>(c.bytes.size()),
                                  nullptr, 0),
              0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
  }
}

TEST(CodePages, SixteenBitUnitsAreJoinedOrReplacedOnTheWayOut) {
  // A pair of 16-bit escapes is one character; a lone half is not text.
  EXPECT_EQ(toBytes(CP_UTF8, L"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(toBytes(CP_UTF8, L"x\xD83Dy"), "x\xEF\xBF\xBDy");
}

TEST(CodePages, Latin1MapsBytesToTheSameNumbers) {
  std::string all;
  std::wstring expected;
  for (int b = 1; b < 256; ++b) {
    all.push_back(static_cast<char>(b));
    expected.push_back(static_cast<wchar_t>(b));
  }
  EXPECT_EQ(toWide(CP_LATIN1, all), expected);
  BOOL usedDefault = FALSE;
  EXPECT_EQ(toBytes(CP_LATIN1, expected, &usedDefault), all);
  EXPECT_FALSE(usedDefault);
  EXPECT_EQ(toBytes(CP_LATIN1, L"\u00E9\u20AC", &usedDefault), "\xE9?");
  EXPECT_TRUE(usedDefault);
}

TEST(CodePages, BufferRulesAndCallerErrors) {
  // -1 counts the terminating zero, so the result includes it.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", -1, nullptr, 0), 3);
  wchar_t small[2];
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 3, small, 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(MultiByteToWideChar(932, 0, "abc", 3, nullptr, 0), 0) << "pages nobody needs are not served";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  BOOL used = FALSE;
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"a", 1, nullptr, 0, nullptr, &used), 0)
      << "UTF-8 has no default character";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "", 0, nullptr, 0), 0);
  EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
}
