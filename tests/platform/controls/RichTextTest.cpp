// The rich edit's text model: formats that travel with their characters,
// the format a range shares, undo and redo of text and formats, and the
// window text's line breaks.

#include <gtest/gtest.h>
#include <richedit.h>

#include "RichText.h"

namespace {

using controls::detail::CharFormat;
using controls::detail::RichText;

// Checks the text model by itself, with no window. Edits go in through replace and setFormat and
// are read back as text, as the format of one character or a range, and as undo state. A break is
// a single \r and takes one position. bold() leaves its other fields at their defaults and relies
// on the mask given to setFormat to pick the weight alone; given to replace, which has no mask,
// the whole format applies.
CharFormat bold() {
  CharFormat f;
  f.effects = CFE_BOLD;
  return f;
}

TEST(RichTextTest, FormatsTravelWithTheirCharactersThroughEdits) {
  RichText t;
  t.replace(0, 0, L"hello world", t.defaultFormat(), true);
  t.setFormat(0, 5, CFM_BOLD, bold());
  t.replace(5, 6, L"\r", t.defaultFormat(), true);  // the blank becomes a break
  EXPECT_EQ(L"hello\rworld", t.text());
  EXPECT_TRUE(t.formatAt(4).effects & CFE_BOLD);
  EXPECT_FALSE(t.formatAt(6).effects & CFE_BOLD);
  // Three characters go in front with the bold format of position 0, so bold now covers 0 to 7 and
  // the old position 4 is 7.
  t.replace(0, 0, L">> ", t.formatAt(0), true);
  EXPECT_TRUE(t.formatAt(7).effects & CFE_BOLD) << "bold moved with its characters";

  CharFormat common;
  EXPECT_TRUE(t.commonFormat(3, 8, common) & CFM_BOLD);
  EXPECT_TRUE(common.effects & CFE_BOLD);
  // 3 to 10 also takes in the break at 8 and the "w" at 9, which are plain.
  EXPECT_FALSE(t.commonFormat(3, 10, common) & CFM_BOLD) << "mixed bold is not agreed";
  EXPECT_TRUE(t.commonFormat(3, 10, common) & CFM_FACE);
}

TEST(RichTextTest, UndoAndRedoTakeBackTextAndFormatsInTurn) {
  RichText t;
  t.replace(0, 0, L"abc", t.defaultFormat(), true);
  for (wchar_t c : std::wstring(L"def"))
    t.replace(t.length(), t.length(), std::wstring(1, c), t.defaultFormat(), true, true);
  t.setFormat(0, 2, CFM_BOLD, bold());
  int start = 0, end = 0;
  // The newest step goes first: this takes back the bold, the next the typing.
  ASSERT_TRUE(t.undo(start, end));
  EXPECT_FALSE(t.formatAt(0).effects & CFE_BOLD);
  ASSERT_TRUE(t.undo(start, end));
  EXPECT_EQ(L"abc", t.text()) << "typed characters undo together";
  // The range returned is where the change took place: after "def" is removed it is an empty one
  // at 3, and the redo below ends at 6, behind the restored letters.
  EXPECT_EQ(3, start);
  EXPECT_EQ(3, end);
  ASSERT_TRUE(t.redo(start, end));
  EXPECT_EQ(L"abcdef", t.text());
  EXPECT_EQ(6, end);
  ASSERT_TRUE(t.redo(start, end));
  EXPECT_TRUE(t.formatAt(1).effects & CFE_BOLD);
  EXPECT_FALSE(t.canRedo());
  // A change without undo forgets the history.
  t.replace(0, 1, L"A", t.defaultFormat(), false);
  EXPECT_FALSE(t.canUndo());
  t.setUndoLimit(1);
  t.replace(0, 0, L"1", t.defaultFormat(), true);
  t.replace(0, 0, L"2", t.defaultFormat(), true);
  // With a limit of 1 the step for "2" pushed out the step for "1", so the second undo finds
  // nothing.
  ASSERT_TRUE(t.undo(start, end));
  EXPECT_FALSE(t.undo(start, end)) << "one step is kept";
}

TEST(RichTextTest, TheDefaultFormatChangesForCharactersThatHaveIt) {
  RichText t;
  t.replace(0, 0, L"ab", t.defaultFormat(), false);
  // Only the weight differs, yet "b" then counts as having its own format and keeps its height of
  // 200 too.
  t.setFormat(1, 2, CFM_BOLD, bold());
  CharFormat big;
  big.height = 400;
  t.setDefaultFormat(CFM_SIZE, big);
  EXPECT_EQ(400, t.formatAt(0).height);
  EXPECT_EQ(200, t.formatAt(1).height) << "a character with its own format keeps it";
}

TEST(RichTextTest, WindowTextHasCarriageReturnLineFeedForEachBreak) {
  EXPECT_EQ(L"a\r\nb\r\n", RichText::toWindowText(L"a\rb\r"));
  // A pair, a lone line feed and a lone carriage return each become one \r.
  EXPECT_EQ(L"a\rb\rc\rd", RichText::fromWindowText(L"a\r\nb\nc\rd"));
}

}  // namespace

namespace {

TEST(RichTextTest, ClearingKeepsOnlyTheDefaultFormat) {
  RichText t;
  CharFormat face;
  face.face = L"Verdana";
  // Changed before any text goes in, so that the checks below can tell a kept default from one
  // reset to its initial face.
  t.setDefaultFormat(CFM_FACE, face);
  t.replace(0, 0, L"ab", bold(), true);
  t.replace(2, 2, L"cd", face, true);
  ASSERT_GT(t.formatCount(), 2);
  // Drops the text, the formats and the undo history together.
  t.clear();
  EXPECT_EQ(L"", t.text());
  EXPECT_EQ(1, t.formatCount()) << "a new document starts with no formats of the old one";
  EXPECT_EQ(L"Verdana", t.defaultFormat().face);
  EXPECT_FALSE(t.canUndo());
}

}  // namespace
