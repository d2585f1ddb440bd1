// The HTML fragment a typed message becomes, and the emoticon codes the
// formatting split apart made whole again.

#include <gtest/gtest.h>

#include "IMFixture.h"
#include "Misc/StringUtils.h"

namespace {

using VRQ::Controller::InstantMessageController;
using VRQTest::IMTest;

// Rows of typed pieces go through addTextToMessage on the fixture's conversation, and the composed
// fragment is compared with the expected HTML. The conversation remembers which tags are open from
// one piece to the next, so rows that share it must close and clear before they start. The second
// test needs no such state: it passes fragments to the static normalizeEmoticonCode, which
// rewrites them in place.
struct Piece {
  const wchar_t* text;
  VRQ::Controller::FontStyle style;
  int r, g, b;
  bool own;
};

// The composed text leaves the last piece's tags open, hence "ab" in an own colour with no closing
// FONT. Styles combine as bits: 1 is bold, 2 italic, 3 both. In the nested row, going from 3 to 2
// drops only bold, but italic was opened inside it, so both are closed and italic is opened again:
// </I></B><I>.
TEST_F(IMTest, TypedPiecesBecomeTheFragmentOfTheirStylesAndColours) {
  const struct {
    const char* name;
    std::vector<Piece> pieces;
    const wchar_t* composed;
  } cases[] = {
      {"bold then plain", {{L"a", 1, 0, 0, 0, false}, {L"b", 0, 0, 0, 0, false}}, L"<B>a</B>b"},
      {"red then default", {{L"a", 0, 255, 0, 0, true}, {L"b", 0, 0, 0, 0, false}}, L"<FONT COLOR=#ff0000>a</FONT>b"},
      {"small components padded", {{L"x", 0, 1, 2, 3, true}}, L"<FONT COLOR=#010203>x"},
      {"mixed components", {{L"x", 0, 16, 255, 0, true}}, L"<FONT COLOR=#10ff00>x"},
      {"nested styles",
       {{L"a", 1, 0, 0, 0, false}, {L"b", 3, 0, 0, 0, false}, {L"c", 2, 0, 0, 0, false}},
       L"<B>a<I>b</I></B><I>c"},
      {"line breaks", {{L"x\r\ny", 0, 0, 0, 0, false}}, L"x<BR><BR>y"},
      {"markup typed by the user", {{L"<b>&", 0, 0, 0, 0, false}}, L"&lt;b&gt;&amp;"},
      {"same own colour goes on", {{L"a", 0, 9, 9, 9, true}, {L"b", 0, 9, 9, 9, true}}, L"<FONT COLOR=#090909>ab"},
  };
  for (const auto& c : cases) {
    // Tags left open by the row before are closed first, then the text is dropped, so neither
    // leaks into this row.
    im->closeTag(L"");
    im->clearMessage();
    std::wstring plain;
    for (const Piece& p : c.pieces) {
      im->addTextToMessage(p.text, p.style, p.r, p.g, p.b, p.own);
      // The plain message keeps the typed characters as they are, line breaks and angle brackets
      // included, while the fragment escapes them.
      plain += p.text;
    }
    EXPECT_EQ(im->getMessage(), c.composed) << c.name;
    EXPECT_EQ(im->getPlainMessage(), plain) << c.name;
  }
  im->closeTag(L"");
  im->clearMessage();
  // Index 4 is the nested styles row, so the table's order matters here. Its open italic comes
  // back as </I> from closeTag, and a second call returns nothing because no tag is left open.
  for (const Piece& p : cases[4].pieces) im->addTextToMessage(p.text, p.style, p.r, p.g, p.b, p.own);
  EXPECT_EQ(im->getMessage() + im->closeTag(L""), L"<B>a<I>b</I></B><I>c</I>");
  EXPECT_EQ(im->closeTag(L""), L"");
  EXPECT_EQ(InstantMessageController::buildColorString(255, 0, 128), L"ff0080");
}

// Tags standing inside a code are moved behind it in their order: ":<B>)</B>" becomes ":)<B></B>".
// A fragment without the code stays as it is and still succeeds, and one with a stray bracket
// fails unchanged.
TEST_F(IMTest, EmoticonCodesSplitByMarkupAreMadeWholeAndAStrayBracketFails) {
  const struct {
    const wchar_t* fragment;
    const wchar_t* code;
    const wchar_t* result;
    long status;
  } cases[] = {
      {L":<B>)</B>", L":)", L":)<B></B>", 0},
      {L":-D", L":)", L":-D", 0},
      {L"a:<I><U>)</U></I>b", L":)", L"a:)<I><U></U></I>b", 0},
      {L"a>b", L":)", L"a>b", InstantMessageController::kFail},
      {L"plain", L"", L"plain", 0},
  };
  for (const auto& c : cases) {
    // A fresh copy, because the call changes its argument.
    std::wstring fragment = c.fragment;
    EXPECT_EQ(InstantMessageController::normalizeEmoticonCode(fragment, c.code), c.status) << VRQ::toUtf8(c.fragment);
    EXPECT_EQ(fragment, c.result) << VRQ::toUtf8(c.fragment);
  }
}

}  // namespace
