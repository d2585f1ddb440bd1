// The text model behind edit controls: selection, undo, limit, words and
// what input becomes under the styles.

#include <gtest/gtest.h>

#include "EditModel.h"
#include "EditLayout.h"

using controls::detail::EditLayout;
using controls::detail::EditModel;
using controls::detail::filterInput;

namespace {

// These tests call the model, the input filter and the layout directly, with no window, so a
// failure here points below the message handling. Model tests start from withText, whose setText
// leaves the caret at 0, nothing to undo and the text unmodified. Positions count both characters
// of a line break. Layout tests supply their own measuring function in place of a font, which
// makes every width a simple multiple and lets one of them count how much is measured.
EditModel withText(const std::wstring& text) {
  EditModel m;
  m.setText(text);
  return m;
}

TEST(EditModelTest, PositionsNeverSplitALineBreak) {
  EditModel m = withText(L"ab\r\ncd");
  // Position 3 lies between "\r" and "\n" and is moved back to 2. Stepping with next and previous
  // likewise jumps between 2 and 4, so an edit cannot cut a break in half.
  m.setSelection(3, 3);
  EXPECT_EQ(2, m.caret());
  EXPECT_EQ(4, m.next(2));
  EXPECT_EQ(2, m.previous(4));
  // Ends outside the text are clamped to 0 and to its length, 6.
  m.setSelection(-5, 99);
  EXPECT_EQ(0, m.anchor());
  EXPECT_EQ(6, m.caret());
}

TEST(EditModelTest, TypingUndoesAsOneAndUndoingAgainRedoes) {
  EditModel m = withText(L"x");
  m.setSelection(1, 1);
  // With the last argument true, replacements that follow on from one another join into one undo
  // step, so the first undo removes all of "abc". The undo then holds the reverse change, and a
  // second call brings the three back.
  for (wchar_t c : std::wstring(L"abc")) m.replaceSelection(std::wstring(1, c), true, true);
  EXPECT_EQ(L"xabc", m.text());
  EXPECT_TRUE(m.modified());
  ASSERT_TRUE(m.undo());
  EXPECT_EQ(L"x", m.text());
  EXPECT_EQ(1, m.caret());
  ASSERT_TRUE(m.undo());
  EXPECT_EQ(L"xabc", m.text());
  // The redone text comes back selected.
  EXPECT_EQ(1, m.selStart());
  EXPECT_EQ(4, m.selEnd());
}

TEST(EditModelTest, TypingAfterMovingStartsANewUndo) {
  EditModel m = withText(L"");
  m.replaceSelection(L"a", true, true);
  m.replaceSelection(L"b", true, true);
  // Moving the caret ends the run. The "c" goes in at 0, giving "cab", and its undo leaves "ab";
  // had it joined the earlier step, "a" and "b" would go too.
  m.setSelection(0, 0);
  m.replaceSelection(L"c", true, true);
  ASSERT_TRUE(m.undo());
  EXPECT_EQ(L"ab", m.text());
}

TEST(EditModelTest, ReplacingWithoutUndoEmptiesTheUndo) {
  EditModel m = withText(L"hello");
  m.setSelection(0, 5);
  m.replaceSelection(L"bye", true);
  EXPECT_TRUE(m.canUndo());
  // An edit without undo also throws away the step before it. That step's positions describe the
  // text as it was before the "!", so replaying it could damage the text.
  m.replaceSelection(L"!", false);
  EXPECT_FALSE(m.canUndo());
  EXPECT_FALSE(m.undo());
  EXPECT_EQ(L"bye!", m.text());
}

TEST(EditModelTest, UndoingADeletionSelectsWhatCameBack) {
  EditModel m = withText(L"one two");
  m.setSelection(3, 7);
  m.replaceSelection(L"", true);
  ASSERT_TRUE(m.undo());
  EXPECT_EQ(L"one two", m.text());
  // The 4 characters return at 3..7 and are selected, the blank included.
  EXPECT_EQ(L" two", m.selectedText());
}

TEST(EditModelTest, NewTextEmptiesUndoAndModified) {
  EditModel m = withText(L"a");
  m.replaceSelection(L"b", true);
  m.setText(L"c");
  EXPECT_FALSE(m.canUndo());
  EXPECT_FALSE(m.modified());
  EXPECT_EQ(0, m.caret());
}

// The room is the limit less the characters that would remain: 5 - 4 = 1, and 5 - (4 - 3) = 4 with
// three selected. With a limit of 2 under a text of 4 the difference is -2, which must come out as
// 0, because callers use it as a count.
TEST(EditModelTest, RoomCountsTheSelectionAsFree) {
  EditModel m = withText(L"abcd");
  m.setLimit(5);
  EXPECT_EQ(1, m.room());
  m.setSelection(0, 3);
  EXPECT_EQ(4, m.room());
  m.setLimit(2);
  m.setSelection(0, 0);
  EXPECT_EQ(0, m.room());
}

TEST(EditModelTest, WordsTakeTheirTrailingBlanks) {
  const EditModel m = withText(L"one two  three\r\nfour");
  struct Case {
    int pos, wordStart, nextWordStart, wordFrom, wordTo;
  };
  // wordStart looks back from a position, so at the start of "three", 9, it gives the word before,
  // 4. wordAt takes the word at the position, 9..14. A line break ends a word without belonging to
  // it: forward from 9 stops at 14, and from there goes on to 16. Both ends of the text stay put,
  // as 0 has nothing before it and 20 nothing after.
  const Case cases[] = {
      {0, 0, 4, 0, 4},      // at "one"
      {2, 0, 4, 0, 4},      // inside "one"
      {3, 0, 4, 0, 4},      // on the blank after "one": it belongs to "one"
      {5, 4, 9, 4, 9},      // inside "two", with its two blanks
      {9, 4, 14, 9, 14},    // at "three"
      {14, 9, 16, 9, 14},   // the end of the line
      {16, 14, 20, 16, 20}, // after the line break
      {20, 16, 20, 16, 20}, // the end of the text
  };
  for (const Case& c : cases) {
    // -1 is no valid position, so an end that wordAt failed to set shows up as a mismatch.
    int from = -1, to = -1;
    m.wordAt(c.pos, from, to);
    EXPECT_EQ(c.wordStart, m.wordStart(c.pos)) << c.pos;
    EXPECT_EQ(c.nextWordStart, m.nextWordStart(c.pos)) << c.pos;
    EXPECT_EQ(c.wordFrom, from) << c.pos;
    EXPECT_EQ(c.wordTo, to) << c.pos;
  }
}

TEST(EditModelTest, InputUnderTheStyles) {
  struct Case {
    const wchar_t* input;
    DWORD style;
    const wchar_t* expected;
    bool refused;
  };
  // On a single line the input ends at the first break, which does not count as refused. With
  // ES_MULTILINE a lone "\n", a lone "\r" and the pair all become "\r\n". ES_NUMBER gives back
  // nothing and sets the flag if a single character is no digit, so "12a3" does not shrink to
  // "123".
  const Case cases[] = {
      {L"ab\r\ncd", 0, L"ab", false},
      {L"ab\ncd", 0, L"ab", false},
      {L"ab\ncd\re\r\nf", ES_MULTILINE, L"ab\r\ncd\r\ne\r\nf", false},
      {L"MiXeD", ES_UPPERCASE, L"MIXED", false},
      {L"MiXeD", ES_LOWERCASE, L"mixed", false},
      {L"0123", ES_NUMBER, L"0123", false},
      {L"12a3", ES_NUMBER, L"", true},
      {L"-1", ES_NUMBER, L"", true},
  };
  for (const Case& c : cases) {
    bool refused = false;
    EXPECT_EQ(c.expected, filterInput(c.input, c.style, refused)) << c.input;
    EXPECT_EQ(c.refused, refused) << c.input;
  }
}

// Every character 10 pixels wide.
void tenEach(const wchar_t*, int count, int* out) {
  // The measure gives running widths, the right edge of each character counted from the start of
  // the run: 10, 20, 30 and so on, not 10 for each.
  for (int i = 0; i < count; ++i) out[i] = 10 * (i + 1);
}

TEST(EditLayoutTest, WrapsAfterTheLastBlankThatFits) {
  EditLayout layout;
  // 6 characters fit a line of 65 pixels.
  layout.build(L"aa bb cc dddddddddd\r\n\r\nz", true, 65, tenEach);
  ASSERT_EQ(6, layout.lineCount());
  struct Line {
    int start, length;
  };
  // "aa bb " fills the first line exactly. "cc " ends early because the ten "d" do not fit behind
  // it, and they, having no blank, are split after 6. The line breaks at 19 and 21 belong to no
  // line's length, so the empty line starts at 21 with length 0.
  const Line expected[] = {{0, 6}, {6, 3}, {9, 6}, {15, 4}, {21, 0}, {23, 1}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(expected[i].start, layout.line(i).start) << i;
    EXPECT_EQ(expected[i].length, layout.line(i).length) << i;
  }
  EXPECT_EQ(1, layout.lineOf(6));  // where a wrapped line ends belongs to the next
  EXPECT_EQ(20, layout.xOf(8));
  EXPECT_EQ(9, layout.posAt(1, 26));   // nearest boundary
  EXPECT_EQ(8, layout.posAt(1, 24));
  EXPECT_EQ(9, layout.posAt(1, 500));  // past the end of a wrapped line
}

TEST(EditLayoutTest, SingleLineIsOneLineWhateverItHolds) {
  EditLayout layout;
  layout.build(L"a\r\nb", false, 0, tenEach);
  ASSERT_EQ(1, layout.lineCount());
  // The two characters of the break are measured like the others, 4 * 10.
  EXPECT_EQ(40, layout.widest());
}

TEST(EditLayoutTest, AnUpdateLaysOutAsAWholeLayoutWouldMeasuringOnlyTheLinesTheChangeReached) {
  struct Case {
    const wchar_t* what;
    std::wstring before, after;
    int wrap;
    int measured;  // characters measured by the update
  };
  const std::wstring lines = L"one two three\r\nfour five\r\nsix\r\n";
  // The counts follow from whole lines between breaks, of 13, 9, 3 and 0 characters, breaks not
  // measured. Adding two lines costs 11 + 4 = 15 and leaves the old ones alone. A word typed into
  // "four five" costs the full 13 of the new line, wrapped or not. Removing a break joins 13 and 9
  // into 22; with a lone "\r" left behind the lines join as well, and that character is measured,
  // making 23.
  const Case cases[] = {
      {L"lines added at the end", lines, lines + L"seven eight\r\nnine\r\n", 65, 15},
      {L"the first lines cut", lines, L"six\r\n", 65, 3},
      {L"cut and added at once", lines, L"four five\r\nsix\r\nten\r\n", 65, 15},
      {L"a word typed inside a wrapped line", lines, L"one two three\r\nfour and five\r\nsix\r\n", 65, 13},
      {L"a line break typed", lines, L"one two\r\n three\r\nfour five\r\nsix\r\n", 0, 13},
      {L"a line break removed", lines, L"one two threefour five\r\nsix\r\n", 0, 22},
      {L"half a line break removed", lines, L"one two three\rfour five\r\nsix\r\n", 0, 23},
      {L"all gone", lines, L"", 65, 0},
      {L"from nothing", L"", lines, 65, 25},
      {L"nothing changed", lines, lines, 65, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditLayout updated, whole;
    updated.build(c.before, true, c.wrap, tenEach);
    int measured = 0;
    // Counts the characters handed over and then measures them as the full layout does, so the
    // results stay comparable.
    updated.update(c.after, true, c.wrap, [&measured](const wchar_t* t, int n, int* out) {
      measured += n;
      tenEach(t, n, out);
    });
    whole.build(c.after, true, c.wrap, tenEach);
    // Stops here on a mismatch, since the loop would otherwise index lines that one of the layouts
    // does not have.
    ASSERT_EQ(whole.lineCount(), updated.lineCount());
    for (int i = 0; i < whole.lineCount(); ++i) {
      EXPECT_EQ(whole.line(i).start, updated.line(i).start) << i;
      EXPECT_EQ(whole.line(i).length, updated.line(i).length) << i;
      EXPECT_EQ(whole.line(i).next, updated.line(i).next) << i;
      EXPECT_EQ(whole.line(i).x, updated.line(i).x) << i;
    }
    EXPECT_EQ(c.measured, measured);
  }
}

TEST(EditLayoutTest, AnUpdateAfterTheMeasureOrTheWidthChangedLaysOutWhole) {
  EditLayout layout;
  layout.build(L"aa bb\r\ncc", true, 0, tenEach);
  auto twentyEach = [](const wchar_t*, int count, int* out) {
    for (int i = 0; i < count; ++i) out[i] = 20 * (i + 1);
  };
  // An update keeps the widths of lines whose text did not change and cannot see that the measure
  // did. Without forget, "aa bb" would keep its old 50 and not become 5 * 20 = 100.
  layout.forget();
  layout.update(L"aa bb\r\ncc\r\n", true, 0, twentyEach);
  EXPECT_EQ(100, layout.widest());
  // 2 characters of 20 pixels fit 45: "aa ", "bb", "cc" and the empty last line.
  layout.update(L"aa bb\r\ncc\r\n", true, 45, twentyEach);
  EXPECT_EQ(4, layout.lineCount());
}

}  // namespace
