#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <windows.h>

#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"

using VRQTest::ScopedCapture;

TEST(StringUtils, CodePageConversionsRoundTrip) {
  struct Case {
    std::string utf8;
    std::wstring wide;
  };
  const Case cases[] = {
      {"", L""},
      {"ascii", L"ascii"},
      {"caf\xC3\xA9 \xE2\x82\xAC", L"caf\u00E9 \u20AC"},
      {"\xF0\x9F\x93\x9E", std::wstring(1, static_cast<wchar_t>(0x1F4DE))},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VRQ::fromUtf8(c.utf8), c.wide);
    EXPECT_EQ(VRQ::fromCurrentCodePage(c.utf8), c.wide) << "the ANSI code page is UTF-8";
    EXPECT_EQ(VRQ::toCodePage(c.wide, CP_UTF8), c.utf8);
    EXPECT_EQ(VRQ::toCurrentCodePage(c.wide), c.utf8);
    EXPECT_EQ(VRQ::toUtf8(c.wide), c.utf8);
  }
  // The code-page conversions end at the first zero of the input.
  EXPECT_EQ(VRQ::toCurrentCodePage(std::wstring(L"ab\0cd", 5)), "ab");
  EXPECT_EQ(VRQ::fromCodePage("\xE9", CP_LATIN1), L"\u00E9");
  EXPECT_EQ(VRQ::toCodePage(L"\u00E9\u20AC", CP_LATIN1), "\xE9?");
  // Invalid UTF-8 is converted, not reported.
  ScopedCapture capture("ERROR");
  EXPECT_EQ(VRQ::fromUtf8("a\xFF"), L"a\uFFFD");
  EXPECT_TRUE(capture.logger().lines().empty());
}

// Both directions of UTF-8 keep the whole text: a zero inside it, before or
// after other characters, plain or not, loses nothing that follows.
TEST(StringUtils, Utf8ConversionsKeepTheWholeLength) {
  struct Case {
    const char* what;
    std::string utf8;
    std::wstring wide;
  };
  const Case cases[] = {
      {"empty", "", L""},
      {"plain", "sip:anna@example.com", L"sip:anna@example.com"},
      {"multi-byte", "Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x93\x9E",
       L"Z\u00FCrich \u20AC " + std::wstring(1, static_cast<wchar_t>(0x1F4DE))},
      {"zero in plain text", std::string("ab\0cd", 5), std::wstring(L"ab\0cd", 5)},
      {"zero before multi-byte", std::string("ab\0c\xC3\xA9", 6), std::wstring(L"ab\0c\u00E9", 5)},
      {"zero after multi-byte", std::string("\xC3\xA9\0x", 4), std::wstring(L"\u00E9\0x", 3)},
      {"only zeros", std::string(3, '\0'), std::wstring(3, L'\0')},
  };
  ScopedCapture capture("ERROR");
  for (const Case& c : cases) {
    EXPECT_EQ(VRQ::fromUtf8(c.utf8), c.wide) << c.what;
    EXPECT_EQ(VRQ::toUtf8(c.wide), c.utf8) << c.what;
  }
  // Invalid UTF-8 still becomes replacement characters, zeros and all.
  EXPECT_EQ(VRQ::fromUtf8(std::string("a\xFF\0b", 4)), std::wstring(L"a\uFFFD\0b", 4));
  EXPECT_TRUE(capture.logger().lines().empty());
}

TEST(StringUtils, RefusedConversionGivesEmptyTextAndAnErrorLine) {
  ScopedCapture capture("ERROR");
  EXPECT_EQ(VRQ::fromCodePage("abc", 932), L"");
  EXPECT_EQ(VRQ::toCodePage(L"abc", 932), "");
  const auto lines = capture.logger().lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("MBToWC returned 0. lasterror:87"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("WCToMB returned 0. lasterror:87"), std::string::npos) << lines[1];
}

TEST(StringUtils, Latin1IsByteForCharacter) {
  EXPECT_EQ(VRQ::fromLatin1("\xE9"), L"\u00E9");
  EXPECT_EQ(VRQ::fromLatin1(std::string("a\0b", 3)), std::wstring(L"a\0b", 3)) << "zeros are characters too";
  EXPECT_EQ(VRQ::toLatin1(L"\u00E9\u20AC\u00FF"), "\xE9?\xFF");
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(VRQ::toLatin1(VRQ::fromLatin1(all)), all);
}

TEST(StringUtils, HexStrings) {
  struct Case {
    std::string actual;
    std::string expected;
  };
  const Case cases[] = {
      {VRQ::toHexString(255, 4, true), "0x00FF"},
      {VRQ::toHexString(6699, 2, false), "1A2B"},  // wider than the width: not cut
      {VRQ::toHexString(0, 0, false), "0"},
      {VRQ::toHexString(171, 0, false), "AB"},
      {VRQ::toHexString(-1, 0, true), "0xFFFFFFFF"},
      {VRQ::toHexString(-2L, 0, false), "FFFFFFFE"},
      {VRQ::toHexString(0x1234567890ULL, 12, false), "001234567890"},
      {VRQ::toHexString(reinterpret_cast<const void*>(0xBEEF), 8, true), "0x0000BEEF"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
  EXPECT_EQ(VRQ::toHexWString(255, 4, true), L"0x00FF");
}

TEST(StringUtils, StringToLong) {
  struct Case {
    std::string text;
    int base;
    bool ok;
    long value;
  };
  const Case cases[] = {
      {"12", 10, true, 12},
      {"12 ", 10, false, 12},  // trailing blanks count as trailing characters
      {"  -7", 10, true, -7},
      {"0x1F", 16, true, 31},
      {"1F", 16, true, 31},
      {"017", 0, true, 15},
      {"", 10, true, 0},
      {"x", 10, false, 0},
      {"99999999999999999999999", 10, false, LONG_MAX},
  };
  for (const Case& c : cases) {
    long value = 4242;
    EXPECT_EQ(VRQ::stringToLong(c.text, &value, c.base), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    value = 4242;
    EXPECT_EQ(VRQ::stringToLong(std::wstring(c.text.begin(), c.text.end()), &value, c.base), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  ScopedCapture capture("ERROR");
  EXPECT_FALSE(VRQ::stringToLong(std::string("1"), nullptr, 10));
  EXPECT_TRUE(capture.logger().contains("Assertion failed: \"0!=dest"));
}

TEST(StringUtils, UrlEscape) {
  std::wstring out = L"unchanged";
  EXPECT_TRUE(VRQ::urlEscape(L"a b/c%d", out));
  EXPECT_EQ(out, L"a%20b%2Fc%25d");
  // Longer than the first buffer of 64: the second call succeeds.
  const std::wstring spaces(30, L' ');
  EXPECT_TRUE(VRQ::urlEscape(spaces, out));
  EXPECT_EQ(out.size(), 90u);
  EXPECT_EQ(out.substr(0, 6), L"%20%20");
}

TEST(StringUtils, Tokenize) {
  using Pieces = std::vector<std::wstring>;
  struct Case {
    std::wstring text;
    std::wstring delimiter;
    Pieces pieces;
  };
  const Case cases[] = {
      {L"a,,b", L",", {L"a", L"", L"b"}},
      {L"a,", L",", {L"a", L""}},
      {L",a", L",", {L"", L"a"}},
      {L"", L",", {}},
      {L"abc", L"", {}},
      {L"one", L",", {L"one"}},
      {L"a::b:c", L"::", {L"a", L"b:c"}},  // the delimiter is a whole text, not a set
  };
  for (const Case& c : cases) EXPECT_EQ(VRQ::tokenizeString(c.text, c.delimiter), c.pieces) << c.text;
  EXPECT_EQ(VRQ::tokenizeString(std::string("x;y;"), std::string(";")), (std::vector<std::string>{"x", "y", ""}));
}

TEST(StringUtils, Trim) {
  EXPECT_EQ(VRQ::trim(L" \t\r\n a b \t"), L"a b");
  EXPECT_EQ(VRQ::trim(L" \t \t"), L"");
  EXPECT_EQ(VRQ::trim(L""), L"");
  EXPECT_EQ(VRQ::trim(L"\u3000x\u3000"), L"x") << "wide blanks are blanks too";
}

TEST(StringUtils, ComparingWithoutCase) {
  EXPECT_TRUE(VRQ::equalsIgnoreCase(std::wstring(L"Caf\u00C9"), std::wstring(L"cAF\u00E9")));
  EXPECT_FALSE(VRQ::equalsIgnoreCase(std::wstring(L"abc"), std::wstring(L"abcd")));
  EXPECT_TRUE(VRQ::equalsIgnoreCase(std::string("Keswin.INI"), std::string("keswin.ini")));
  EXPECT_EQ(VRQ::findIgnoreCase(L"Hello World", L"WORLD"), 6);
  EXPECT_EQ(VRQ::findIgnoreCase(L"Hello", L"xyz"), -1);
  EXPECT_EQ(VRQ::findIgnoreCase(L"Hello", L""), 0);

  EXPECT_EQ(VRQ::stringCompareIgnoreCase(std::wstring(L"ABCdef"), std::wstring(L"abcXYZ"), 3), 0)
      << "differences after the counted characters do not count";
  EXPECT_LT(VRQ::stringCompareIgnoreCase(std::wstring(L"ab"), std::wstring(L"ABC"), 5), 0)
      << "a shorter prefix orders first";
  EXPECT_GT(VRQ::stringCompareIgnoreCase(std::wstring(L"b"), std::wstring(L"A"), 1), 0);
  EXPECT_EQ(VRQ::stringCompareIgnoreCase(std::string("FOObar"), std::string("fooBAZ"), 5), 0);

  std::wstring text = L"MiXeD \u00C9";
  VRQ::lowercase(text);
  EXPECT_EQ(text, L"mixed \u00E9");
}

TEST(StringUtils, RemoveChars) {
  struct Case {
    std::wstring text;
    std::wstring characters;
    std::wstring expected;
  };
  const Case cases[] = {
      {L" left , top ", L" \t", L"left,top"},
      {L"\ta\tb c\t", L" \t", L"abc"},
      {L"abcabc", L"ca", L"bb"},
      {L"unchanged", L"", L"unchanged"},
      {L"", L" ", L""},
      {L"   ", L" ", L""},
  };
  for (const Case& c : cases) {
    std::wstring text = c.text;
    VRQ::removeChars(text, c.characters);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(StringUtils, PrefixesWithoutCase) {
  struct Case {
    const wchar_t* text;
    const wchar_t* prefix;
    bool expected;
  };
  const Case cases[] = {{L"Bea Smith", L"bE", true}, {L"Bea", L"bea", true},  {L"Bea", L"Beat", false},
                        {L"Bea", L"", true},        {L"Äpfel", L"äP", true}, {L"Ann", L"B", false}};
  for (const Case& c : cases) EXPECT_EQ(c.expected, VRQ::stringStartsWithIgnoreCase(c.text, c.prefix)) << c.text;
}

TEST(StringUtils, TheCharacterOfAVirtualKeyFollowsTheKeyboard) {
  std::wstring typed;
  ASSERT_TRUE(VRQ::getCharFromVirtualKey('B', typed));
  EXPECT_EQ(L"b", typed) << "no shift held on this thread";
  ASSERT_TRUE(VRQ::getCharFromVirtualKey('7', typed));
  EXPECT_EQ(L"7", typed);
  EXPECT_FALSE(VRQ::getCharFromVirtualKey(VK_F5, typed));
  EXPECT_EQ(L"7", typed) << "left as it was";

  BYTE keys[256] = {};
  keys[VK_SHIFT] = 0x80;
  WCHAR buffer[2] = {};
  EXPECT_EQ(1, ToUnicode('B', 0, keys, buffer, 2, 0));
  EXPECT_EQ(L'B', buffer[0]);
  EXPECT_EQ(1, ToUnicode('7', 0, keys, buffer, 2, 0));
  EXPECT_EQ(L'&', buffer[0]);
}

TEST(StringUtils, UrlWithoutCredentials) {
  struct Case {
    const wchar_t* url;
    const wchar_t* traced;
  } cases[] = {
      {L"https://a:b@host/x@y", L"https://host/x@y"},
      {L"http://host/x@y", L"http://host/x@y"},
      {L"http://joe@host:8080/p?q=a@b#c@d", L"http://host:8080/p?q=a@b#c@d"},
      {L"http:\\\\joe:pw@host\\x", L"http:\\\\host\\x"},
      {L"http:/joe:pw@host/x", L"http:/host/x"},
      {L"http:joe:pw@host/x", L"http:host/x"},
      {L"HTTPS://joe:p@ss@host?x", L"HTTPS://host?x"},
      {L"file://joe:pw@localhost/c/x.png", L"file://localhost/c/x.png"},
      {L"ftp:///joe:pw@host", L"ftp:///host"},
      // No login: unchanged.
      {L"mailto:joe@host.invalid", L"mailto:joe@host.invalid"},
      {L"sip:alice@host.invalid", L"sip:alice@host.invalid"},
      {L"C:\\joe@home\\x.png", L"C:\\joe@home\\x.png"},
      {L"plain words @ nowhere", L"plain words @ nowhere"},
      {L"", L""},
      {L"http://", L"http://"},
  };
  for (const Case& c : cases) EXPECT_EQ(VRQ::urlWithoutCredentials(c.url), c.traced) << c.url;
}

TEST(StringUtils, IsWordIsTheExactLiteral) {
  struct Case {
    std::wstring text;
    bool text_, propertyset, empty;
  };
  const Case cases[] = {
      {L"text", true, false, false},
      {L"tex", false, false, false},
      {L"texts", false, false, false},
      {L"Text", false, false, false},
      {L"texT", false, false, false},
      {std::wstring(L"te\0t", 4), false, false, false},
      {L"propertyset", false, true, false},
      {L"xropertyset", false, false, false},
      {L"propertysex", false, false, false},
      {L"propertyse", false, false, false},
      {L"", false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VRQ::isWord(c.text, L"text"), c.text_) << c.text;
    EXPECT_EQ(VRQ::isWord(c.text, L"propertyset"), c.propertyset) << c.text;
    EXPECT_EQ(VRQ::isWord(c.text, L""), c.empty) << c.text;
  }
}
