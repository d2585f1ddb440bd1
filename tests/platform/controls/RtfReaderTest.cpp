// The rich edit's reader of rich text, as a table of documents and what
// they read as. A run is written as its differences from the base format
// in brackets ("[b i u s fs24 #FF0000 Arial]"), then its text; "[]" is the
// base format.

#include <gtest/gtest.h>
#include <richedit.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RtfReader.h"

namespace rtfreadertest {

using controls::detail::CharFormat;
using controls::detail::readRtf;
using controls::detail::RtfRun;

CharFormat base() {
  CharFormat f;
  f.face = L"Tahoma";
  f.height = 200;  // 10 points, "fs20"
  return f;
}

std::wstring describe(const std::vector<RtfRun>& runs) {
  const CharFormat b = base();
  std::wstring out;
  for (const RtfRun& run : runs) {
    std::vector<std::wstring> marks;
    if (run.format.effects & CFE_BOLD) marks.push_back(L"b");
    if (run.format.effects & CFE_ITALIC) marks.push_back(L"i");
    if (run.format.effects & CFE_UNDERLINE) marks.push_back(L"u");
    if (run.format.effects & CFE_STRIKEOUT) marks.push_back(L"s");
    if (run.format.height != b.height) marks.push_back(L"fs" + std::to_wstring(run.format.height / 10));
    if (!(run.format.effects & CFE_AUTOCOLOR)) {
      wchar_t rgb[16];
      std::swprintf(rgb, 16, L"#%02X%02X%02X", GetRValue(run.format.colour), GetGValue(run.format.colour),
                    GetBValue(run.format.colour));
      marks.push_back(rgb);
    }
    if (run.format.face != b.face) marks.push_back(run.format.face);
    out += L"[";
    for (size_t i = 0; i < marks.size(); ++i) out += (i ? L" " : L"") + marks[i];
    out += L"]" + run.text;
  }
  return out;
}

struct Case {
  const char* what;
  std::string rtf;
  std::wstring read;
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.what; }

class RtfReaderTest : public ::testing::TestWithParam<Case> {};

TEST_P(RtfReaderTest, ReadsTheDocumentAsItsRuns) {
  const Case& c = GetParam();
  std::vector<RtfRun> runs;
  ASSERT_TRUE(readRtf(c.rtf.data(), c.rtf.size(), base(), runs));
  EXPECT_EQ(c.read, describe(runs));
}

std::string deepGroups() {
  return "{\\rtf1 " + std::string(300, '{') + "deep" + std::string(300, '}') + "after}";
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RtfReaderTest,
    ::testing::Values(
        // Paragraphs and breaks; line ends in the file are not text.
        Case{"paragraphs", "{\\rtf1\\ansi one\\par\r\ntwo\\line three\\par}", L"[]one\rtwo\rthree\r"},
        Case{"paragraph formatting passed over", "{\\rtf1\\pard\\qc\\sa200\\li720 centred\\par}", L"[]centred\r"},
        Case{"tabs", "{\\rtf1 a\\tab b\tc\\cell d}", L"[]a\tb\tc\td"},
        // Styles, switched on and off, and kept to their groups.
        Case{"styles", "{\\rtf1 a{\\b b}c\\i d\\i0 e\\ul f\\ulnone g\\strike h\\strike0\\b1 i\\b0 j}",
             L"[]a[b]b[]c[i]d[]e[u]f[]g[s]h[b]i[]j"},
        Case{"underline kinds", "{\\rtf1\\uldb x\\ul0 y}", L"[u]x[]y"},
        Case{"plain", "{\\rtf1\\b\\i\\fs32 x\\plain y}", L"[b i fs32]x[]y"},
        // Sizes in half points, kept to what the control shows.
        Case{"sizes", "{\\rtf1\\fs24 twelve\\fs0 tiny\\fs99999999999999 huge\\fs20 ten}",
             L"[fs24]twelve[fs1]tiny[fs3276]huge[]ten"},
        // Colours by the table's index; 0, an empty entry and one out of the table are automatic.
        Case{"colours",
             "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue255;}\\cf1 red\\cf2 "
             "blue\\cf0 auto\\cf9 none\\cf-1 less}",
             L"[#FF0000]red[#0080FF]blue[]autononeless"},
        Case{"colour table without an empty first entry", "{\\rtf1{\\colortbl\\red1\\green2\\blue3;}\\cf0 x}",
             L"[#010203]x"},
        // Fonts by number, the default one first; alternative names are not the name.
        Case{"fonts",
             "{\\rtf1\\deff1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset0 Times New Roman{\\*\\falt "
             "Times};}\\f2 Courier New;}a\\f0 b\\f2 c\\f7 d\\plain e}",
             L"[Times New Roman]a[Arial]b[Courier New]cd[Times New Roman]e"},
        // "\'hh" in Windows-1252, control symbols, named characters.
        Case{"escapes", "{\\rtf1 caf\\'e9 \\'80\\'96 \\{x\\} \\\\ a\\~b\\_c\\-d\\emdash\\bullet\\lquote\\rdblquote}",
             L"[]caf\u00e9 \u20ac\u2013 {x} \\ a\u00a0b-cd\u2014\u2022\u2018\u201d"},
        Case{"bytes of the upper half as text", "{\\rtf1 \xe9\x80}", L"[]\u00e9\u20ac"},
        // "\uN": signed 16-bit values, each followed by "\ucN" stand-ins to pass over.
        Case{"unicode", "{\\rtf1 a\\u8364?b\\uc2\\u20320\\'3f\\'3fc\\uc0\\u-4064 d}", L"[]a\u20acb\u4f60c\uf020d"},
        Case{"a control word as a stand-in", "{\\rtf1\\u8364\\'80\\u8364\\par x}", L"[]\u20ac\u20acx"},
        Case{"the stand-in count belongs to its group", "{\\rtf1{\\uc0\\u8364}?}", L"[]\u20ac?"},
        Case{"a stand-in never crosses a group", "{\\rtf1\\uc3\\u8364{x}y}", L"[]\u20acxy"},
        Case{"surrogates make one character", "{\\rtf1 \\u-10179?\\u-8704?}", L"[]\U0001F600"},
        Case{"a lone surrogate", "{\\rtf1 \\u-10179?x\\u-8704?}", L"[]\ufffdx\ufffd"},
        Case{"values cut to 16 bits", "{\\rtf1\\u65601?}", L"[]A"},
        // What is not shown: unknown and ignorable destinations, pictures with binary data, field codes.
        Case{"unknown destinations",
             "{\\rtf1{\\*\\unknown hidden}{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}{\\pict\\pngblip "
             "89504e47}shown{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}{\\header h}}",
             L"[]shownlink"},
        Case{"hidden text", "{\\rtf1 a{\\v hidden}b\\v c\\v0 d\\v e\\plain f}", L"[]abdf"},
        Case{"binary data", "{\\rtf1 a{\\pict\\bin4 {}}}}b\\bin2 cdef}", L"[]abef"},
        // Unbalanced braces end the text early, never badly.
        Case{"text after the document", "{\\rtf1 a}b}", L"[]a"},
        Case{"a document cut off", "{\\rtf1 a{\\b b", L"[]a[b]b"},
        Case{"an escape cut off", "{\\rtf1 a\\'e", L"[]a"},
        Case{"a backslash at the end", "{\\rtf1 a\\", L"[]a"},
        Case{"groups too deep to keep", deepGroups(), L"[]after"},
        Case{"an empty document", "{\\rtf1}", L""}));

TEST(RtfReaderTextTest, WhatIsNotRtfIsNotRead) {
  std::vector<RtfRun> runs;
  const std::string text = "plain text";
  EXPECT_FALSE(readRtf(text.data(), text.size(), base(), runs));
  EXPECT_TRUE(runs.empty());
  EXPECT_FALSE(readRtf("{\\rt", 4, base(), runs));
  EXPECT_FALSE(readRtf(nullptr, 0, base(), runs));
}

}  // namespace rtfreadertest
