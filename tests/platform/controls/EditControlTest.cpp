// The edit control driven by typed keys, clicks and messages: its text,
// selection, undo, limit, styles, clipboard and what its parent hears.

#include <controls/Controls.h>
#include <win/dialogs.h>
#include <win/testing.h>

#include "EditTestFixture.h"
#include "support/UiInput.h"

namespace {

using EditTest::EditFixture;
using EditNotes = std::vector<WORD>;
using Sel = std::pair<int, int>;

// Tests build an edit with makeEdit, drive it through input helpers or plain messages, and compare
// its text, its selection and the notifications its parent collected in notes(). That list keeps
// growing until it is cleared, so a test that judges a single step clears it just before. An edit
// made with initial text adds nothing to the list, and neither does focus(), while a plain
// SetFocus leaves EN_SETFOCUS there. A test that needs the end of an initial text moves the caret
// there first. Many tests chain their steps on one window, so the order of the steps is part of
// what they check.
class EditControlTest : public EditFixture {};

// SetFocus is called directly, so that EN_SETFOCUS stays at the head of the list. Each of the two
// characters then adds its own EN_UPDATE and EN_CHANGE pair, which makes 1 + 2 * 2 = 5 notes.
TEST_F(EditControlTest, TypingSendsUpdateThenChangeForEachCharacter) {
  HWND e = makeEdit(ES_AUTOHSCROLL);
  SetFocus(e);
  pump();
  type(L"Hi");
  EXPECT_EQ(L"Hi", textOf(e));
  EXPECT_EQ(Sel(2, 2), selectionOf(e));
  EXPECT_EQ((EditNotes{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}), notes());
  EXPECT_TRUE(SendMessageW(e, EM_GETMODIFY, 0, 0));
}

TEST_F(EditControlTest, WhatProgrammaticMessagesNotify) {
  HWND e = makeEdit(ES_AUTOHSCROLL, L"start");
  struct Case {
    const char* what;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    EditNotes expected;
  };
  // The rows run in this order on one edit and lean on each other. WM_SETTEXT turns "start" into
  // "new" and drops the selection EM_SETSEL made; EM_REPLACESEL then puts "x" in front, giving
  // "xnew". Replacing nothing by nothing must leave that step undoable, since EM_UNDO has to take
  // the "x" away again and report it. A row that edits the text, placed elsewhere, changes what
  // the later rows see.
  const Case cases[] = {
      {"EM_SETSEL", EM_SETSEL, 0, 3, {}},
      {"EM_SETMODIFY", EM_SETMODIFY, TRUE, 0, {}},
      {"EM_LIMITTEXT", EM_LIMITTEXT, 100, 0, {}},
      {"EM_SETREADONLY", EM_SETREADONLY, FALSE, 0, {}},
      {"EM_SCROLLCARET", EM_SCROLLCARET, 0, 0, {}},
      {"WM_SETTEXT", WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"new"), {EN_UPDATE, EN_CHANGE}},
      {"EM_REPLACESEL", EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"x"), {EN_UPDATE, EN_CHANGE}},
      {"EM_REPLACESEL of nothing by nothing", EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""), {}},
      {"EM_UNDO", EM_UNDO, 0, 0, {EN_UPDATE, EN_CHANGE}},
      {"EM_EMPTYUNDOBUFFER", EM_EMPTYUNDOBUFFER, 0, 0, {}},
  };
  for (const Case& c : cases) {
    notes().clear();
    SendMessageW(e, c.msg, c.wParam, c.lParam);
    EXPECT_EQ(c.expected, notes()) << c.what;
  }
  // Reached only if the undo took back the "x" and nothing else, so it also checks the state the
  // rows handed on.
  EXPECT_EQ(L"new", textOf(e));
}

TEST_F(EditControlTest, SetTextReportsAChangeOnlyForASingleLineEdit) {
  // A window filling a multi-line field must not take it for the user's edit.
  struct Case {
    const char* what;
    DWORD style;
    EditNotes expected;
  } cases[] = {
      {"single line", ES_AUTOHSCROLL, {EN_UPDATE, EN_CHANGE}},
      {"multi-line", ES_MULTILINE | ES_AUTOVSCROLL, {EN_UPDATE}},
  };
  for (const Case& c : cases) {
    HWND e = makeEdit(c.style, L"old", 200, 60);
    // The previous round ended with a reported replacement, whose notes would otherwise count
    // against this style.
    notes().clear();
    SetWindowTextW(e, L"new\r\ntext");
    EXPECT_EQ(c.expected, notes()) << c.what;
    // The user's own edits still report.
    notes().clear();
    // The same window now reports EN_CHANGE in both styles, so what the multi-line edit leaves out
    // belongs to setting the whole text and not to the style in general.
    SendMessageW(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"x"));
    EXPECT_EQ((EditNotes{EN_UPDATE, EN_CHANGE}), notes()) << c.what;
    DestroyWindow(e);
  }
}

// Typing first makes the edit modified and undoable and leaves the caret at 2. Setting the text
// has to reset all three, so none of the checks passes merely because the edit is new.
TEST_F(EditControlTest, SetTextForgetsUndoAndModified) {
  HWND e = makeEdit(ES_AUTOHSCROLL);
  focus(e);
  type(L"ab");
  SetWindowTextW(e, L"fresh");
  EXPECT_FALSE(SendMessageW(e, EM_GETMODIFY, 0, 0));
  EXPECT_FALSE(SendMessageW(e, EM_CANUNDO, 0, 0));
  EXPECT_EQ(Sel(0, 0), selectionOf(e));
  EXPECT_EQ(5, GetWindowTextLengthW(e));
}

TEST_F(EditControlTest, KeysMoveAndExtendTheSelection) {
  HWND e = makeEdit(ES_AUTOHSCROLL, L"one two three");
  focus(e);
  SendMessageW(e, EM_SETSEL, 5, 5);
  struct Case {
    const char* what;
    UINT vk;
    bool shift, control;
    Sel expected;  // (anchor side, caret side) as EM_GETSEL orders them
  };
  // A chain of moves through "one two three", whose words start at 0, 4 and 8 and which ends at
  // 13. Each row starts from the selection the row before it left. Shift+Right and
  // Shift+Ctrl+Right keep the anchor at 6 while the caret goes to 7 and then to the next word at
  // 8; a plain Left then collapses to 6 and does not go on to 5. After Shift+Home the caret stands
  // at 0 with the anchor at 13, yet Down, acting as Right, collapses to the right end, 13.
  const Case cases[] = {
      {"Right", VK_RIGHT, false, false, {6, 6}},
      {"Shift+Right", VK_RIGHT, true, false, {6, 7}},
      {"Shift+Ctrl+Right", VK_RIGHT, true, true, {6, 8}},
      {"Left collapses to the start", VK_LEFT, false, false, {6, 6}},
      {"Ctrl+Left", VK_LEFT, false, true, {4, 4}},
      {"Ctrl+Left again", VK_LEFT, false, true, {0, 0}},
      {"Ctrl+Right", VK_RIGHT, false, true, {4, 4}},
      {"Shift+End", VK_END, true, false, {4, 13}},
      {"Home", VK_HOME, false, false, {0, 0}},
      {"End", VK_END, false, false, {13, 13}},
      {"Shift+Home", VK_HOME, true, false, {0, 13}},
      {"Down acts as Right on one line", VK_DOWN, false, false, {13, 13}},
      {"Up acts as Left", VK_UP, false, false, {12, 12}},
  };
  for (const Case& c : cases) {
    key(c.vk, c.shift, c.control);
    EXPECT_EQ(c.expected, selectionOf(e)) << c.what;
  }
  // Moving and selecting are silent: notifications are for changes of the text, the focus or the
  // view.
  EXPECT_TRUE(notes().empty());
}

TEST_F(EditControlTest, SetSelOrdersItsEndsAndTakesMinusOne) {
  HWND e = makeEdit(ES_AUTOHSCROLL, L"abcdef");
  SendMessageW(e, EM_SETSEL, 4, 1);
  EXPECT_EQ(Sel(1, 4), selectionOf(e));
  // With both pointers null the answer comes in the result alone, the start in the low word and
  // the end in the high word.
  EXPECT_EQ(MAKELRESULT(1, 4), SendMessageW(e, EM_GETSEL, 0, 0));
  // An end of -1 stands for the end of the text, here 6.
  SendMessageW(e, EM_SETSEL, 2, -1);
  EXPECT_EQ(Sel(2, 6), selectionOf(e));
  // A start of -1 means something else: it removes the selection, collapsing 2..6 to its end at 6,
  // and the second value does not count.
  SendMessageW(e, EM_SETSEL, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(Sel(6, 6), selectionOf(e));
  // Ends beyond the text are clamped, so 100 becomes 6.
  SendMessageW(e, EM_SETSEL, 0, 100);
  EXPECT_EQ(Sel(0, 6), selectionOf(e));
}

TEST_F(EditControlTest, BackspaceDeleteAndUndoByKeys) {
  HWND e = makeEdit(ES_AUTOHSCROLL);
  focus(e);
  type(L"abcd");
  key(VK_BACK);
  EXPECT_EQ(L"abc", textOf(e));
  key(VK_HOME);
  key(VK_DELETE);
  EXPECT_EQ(L"bc", textOf(e));
  // There is one level of undo. The "a" that Delete removed returns, while the "d" that Backspace
  // took earlier stays gone, because Home and Delete started a new step.
  key('Z', false, true);  // Ctrl+Z brings the "a" back
  EXPECT_EQ(L"abc", textOf(e));
  // What an undo brings back is left selected, so typing next would replace it.
  EXPECT_EQ(Sel(0, 1), selectionOf(e));
  key('Z', false, true);  // and undoing the undo takes it away again
  EXPECT_EQ(L"bc", textOf(e));
  // Ctrl+A selects the 2 characters of "bc", so the single Backspace below empties the edit.
  key('A', false, true);
  EXPECT_EQ(Sel(0, 2), selectionOf(e));
  key(VK_BACK);
  EXPECT_EQ(L"", textOf(e));
  key(VK_BACK);  // nothing left: nothing happens, nothing is said
  // Cleared late on purpose of the check: the deletions above did report, and only a Backspace in
  // an already empty edit is judged here.
  notes().clear();
  key(VK_BACK);
  EXPECT_TRUE(notes().empty());
}

// End puts the caret behind the "x" first. The "y" and "z" are typed without a move between them,
// so they form one step and a single WM_UNDO removes both.
TEST_F(EditControlTest, TypedCharactersUndoTogether) {
  HWND e = makeEdit(ES_AUTOHSCROLL, L"x");
  focus(e);
  key(VK_END);
  type(L"yz");
  EXPECT_TRUE(SendMessageW(e, EM_CANUNDO, 0, 0));
  EXPECT_TRUE(SendMessageW(e, WM_UNDO, 0, 0));
  EXPECT_EQ(L"x", textOf(e));
  // After an undo the edit can still undo the undo. Emptying the buffer takes that away too, and
  // EM_UNDO then answers FALSE.
  SendMessageW(e, EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_FALSE(SendMessageW(e, EM_CANUNDO, 0, 0));
  EXPECT_FALSE(SendMessageW(e, EM_UNDO, 0, 0));
}

TEST_F(EditControlTest, ReplaceSelUndoesOnlyWhenAsked) {
  HWND e = makeEdit(ES_AUTOHSCROLL, L"hello world");
  SendMessageW(e, EM_SETSEL, 0, 5);
  // FALSE in wParam makes the replacement without an undo record. The text is still marked as
  // modified, and the caret ends behind the inserted "bye", at 3.
  SendMessageW(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"bye"));
  EXPECT_EQ(L"bye world", textOf(e));
  EXPECT_EQ(Sel(3, 3), selectionOf(e));
  EXPECT_FALSE(SendMessageW(e, EM_CANUNDO, 0, 0));
  EXPECT_TRUE(SendMessageW(e, EM_GETMODIFY, 0, 0));
  SendMessageW(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"!"));
  EXPECT_TRUE(SendMessageW(e, EM_CANUNDO, 0, 0));
  // Takes back the "!" alone. "hello" cannot return, since its replacement was made without undo.
  SendMessageW(e, EM_UNDO, 0, 0);
  EXPECT_EQ(L"bye world", textOf(e));
}

TEST_F(EditControlTest, TheLimitRefusesInputWithMaxTextAndNoChange) {
  HWND e = makeEdit(ES_AUTOHSCROLL);
  // The limit of an edit nobody has set one for.
  EXPECT_EQ(30000, SendMessageW(e, EM_GETLIMITTEXT, 0, 0));
  SendMessageW(e, EM_LIMITTEXT, 3, 0);
  EXPECT_EQ(3, SendMessageW(e, EM_GETLIMITTEXT, 0, 0));
  focus(e);
  type(L"abc");
  notes().clear();
  // The fourth character meets a full edit. It is reported by EN_MAXTEXT alone; EN_UPDATE and
  // EN_CHANGE would claim a change that did not happen.
  type(L"d");
  EXPECT_EQ(L"abc", textOf(e));
  EXPECT_EQ((EditNotes{EN_MAXTEXT}), notes());

  // Typing over a selection frees its room.
  SendMessageW(e, EM_SETSEL, 0, 1);
  notes().clear();
  // The selected "a" is not counted as used: 3 allowed less the 2 that stay leaves room for the
  // "z".
  type(L"z");
  EXPECT_EQ(L"zbc", textOf(e));
  EXPECT_EQ((EditNotes{EN_UPDATE, EN_CHANGE}), notes());

  // A program's text is not limited.
  SetWindowTextW(e, L"longer than three");
  EXPECT_EQ(L"longer than three", textOf(e));

  // A limit of 0 does not forbid input; it selects the largest limit a single-line edit has.
  SendMessageW(e, EM_LIMITTEXT, 0, 0);
  EXPECT_EQ(0x7FFFFFFE, SendMessageW(e, EM_GETLIMITTEXT, 0, 0));
}

// The limit of 5 less the 2 characters present leaves room for 3, so "12345" arrives as "123". The
// caret is moved to 2 first to append. EN_MAXTEXT comes before the pair that reports the part that
// did fit.
TEST_F(EditControlTest, PasteIsCutToTheLimit) {
  HWND e = makeEdit(ES_AUTOHSCROLL, L"ab");
  SendMessageW(e, EM_LIMITTEXT, 5, 0);
  SendMessageW(e, EM_SETSEL, 2, 2);
  setClipboardText(L"12345");
  SendMessageW(e, WM_PASTE, 0, 0);
  EXPECT_EQ(L"ab123", textOf(e));
  EXPECT_EQ((EditNotes{EN_MAXTEXT, EN_UPDATE, EN_CHANGE}), notes());
}

TEST_F(EditControlTest, StylesShapeTypedText) {
  struct Case {
    const char* what;
    DWORD style;
    const wchar_t* typed;
    const wchar_t* expected;
    int changes;
  };
  // The last column counts the accepted characters, as each reports one EN_CHANGE: "1a2-3" has 3
  // digits, and "a\rb\tc" has 3 characters left once Enter and Tab are dropped.
  const Case cases[] = {
      {"number", ES_NUMBER, L"1a2-3", L"123", 3},
      {"uppercase", ES_UPPERCASE, L"aBc", L"ABC", 3},
      {"lowercase", ES_LOWERCASE, L"aBc", L"abc", 3},
      {"read-only", ES_READONLY, L"abc", L"", 0},
      {"single line ignores Enter and Tab", 0, L"a\rb\tc", L"abc", 3},
  };
  for (const Case& c : cases) {
    // ES_AUTOHSCROLL is added to each style so that the width of the window cannot refuse a
    // character and send the EN_MAXTEXT the loop below rules out.
    HWND e = makeEdit(ES_AUTOHSCROLL | c.style);
    focus(e);
    type(c.typed);
    EXPECT_EQ(c.expected, textOf(e)) << c.what;
    int changes = 0;
    // The comparison adds 1 for EN_CHANGE and 0 for anything else, such as EN_UPDATE.
    for (WORD n : notes()) changes += n == EN_CHANGE;
    EXPECT_EQ(c.changes, changes) << c.what;
    // A refused character is refused quietly: no EN_MAXTEXT either.
    for (WORD n : notes()) EXPECT_NE(EN_MAXTEXT, n) << c.what;
    DestroyWindow(e);
  }
}

// A paste is taken or refused as a whole. Typing "2x" would leave the "2", as the typed "1a2-3"
// shows, but pasting it changes nothing and tells the parent nothing. The second paste, of digits
// alone, goes in at 1 and gives "123".
TEST_F(EditControlTest, NumberEditRefusesAPasteWithOtherCharacters) {
  HWND e = makeEdit(ES_AUTOHSCROLL | ES_NUMBER, L"1");
  SendMessageW(e, EM_SETSEL, 1, 1);
  setClipboardText(L"2x");
  SendMessageW(e, WM_PASTE, 0, 0);
  EXPECT_EQ(L"1", textOf(e));
  EXPECT_TRUE(notes().empty());
  setClipboardText(L"23");
  SendMessageW(e, WM_PASTE, 0, 0);
  EXPECT_EQ(L"123", textOf(e));
}

TEST_F(EditControlTest, ReadOnlyCopiesButNeitherCutsNorPastes) {
  HWND e = makeEdit(ES_AUTOHSCROLL, L"fixed");
  SendMessageW(e, EM_SETREADONLY, TRUE, 0);
  // The message and the window style must agree, because other code may read the state from the
  // style bit.
  EXPECT_TRUE(GetWindowLongW(e, GWL_STYLE) & ES_READONLY);
  SendMessageW(e, EM_SETSEL, 0, 3);
  // A known text on the clipboard shows whether the refused cut copied anything before it was
  // refused.
  setClipboardText(L"other");
  SendMessageW(e, WM_CUT, 0, 0);
  EXPECT_EQ(L"fixed", textOf(e));
  EXPECT_EQ(L"other", clipboardText());
  SendMessageW(e, WM_PASTE, 0, 0);
  SendMessageW(e, WM_CLEAR, 0, 0);
  EXPECT_EQ(L"fixed", textOf(e));
  // The selection 0..3 has survived the refused cut, paste and clear, so the copy yields "fix".
  SendMessageW(e, WM_COPY, 0, 0);
  EXPECT_EQ(L"fix", clipboardText());
  EXPECT_TRUE(notes().empty());
  SendMessageW(e, EM_SETREADONLY, FALSE, 0);
  EXPECT_FALSE(GetWindowLongW(e, GWL_STYLE) & ES_READONLY);
}

// Each step builds on the text before it: cutting "two" leaves "one " with its blank, pasting at
// the start gives "twoone " with the caret at 3, and pasting at the end gives "twoone two".
// Shift+Insert and Shift+Delete have to act as Ctrl+V and Ctrl+X do; without Shift, Delete would
// remove text and leave the clipboard alone.
TEST_F(EditControlTest, ClipboardByKeys) {
  HWND e = makeEdit(ES_AUTOHSCROLL, L"one two");
  focus(e);
  SendMessageW(e, EM_SETSEL, 4, 7);
  key('C', false, true);
  EXPECT_EQ(L"two", clipboardText());
  key('X', false, true);
  EXPECT_EQ(L"one ", textOf(e));
  key(VK_HOME);
  key('V', false, true);
  EXPECT_EQ(L"twoone ", textOf(e));
  EXPECT_EQ(Sel(3, 3), selectionOf(e));
  key(VK_END);
  key(VK_INSERT, true);  // Shift+Insert pastes
  EXPECT_EQ(L"twoone two", textOf(e));
  SendMessageW(e, EM_SETSEL, 0, 3);
  key(VK_DELETE, true);  // Shift+Delete cuts
  EXPECT_EQ(L"one two", textOf(e));
  EXPECT_EQ(L"two", clipboardText());
}

// The part behind the break is dropped and not joined on, so 5 of the 13 characters arrive. The
// edit needs no focus to take WM_PASTE.
TEST_F(EditControlTest, APasteIntoOneLineStopsAtTheLineBreak) {
  HWND e = makeEdit(ES_AUTOHSCROLL);
  setClipboardText(L"first\r\nsecond");
  SendMessageW(e, WM_PASTE, 0, 0);
  EXPECT_EQ(L"first", textOf(e));
}

TEST_F(EditControlTest, PasswordHidesButGivesItsTextToTheProgram) {
  HWND e = makeEdit(ES_AUTOHSCROLL | ES_PASSWORD, L"secret");
  // ES_PASSWORD alone gives the edit an asterisk; no message has set it.
  EXPECT_EQ(L'*', SendMessageW(e, EM_GETPASSWORDCHAR, 0, 0));
  EXPECT_EQ(L"secret", textOf(e));
  setClipboardText(L"untouched");
  // Everything is selected, so that copy and cut have something to act on and leaving the
  // clipboard untouched is a refusal.
  SendMessageW(e, EM_SETSEL, 0, -1);
  SendMessageW(e, WM_COPY, 0, 0);
  SendMessageW(e, WM_CUT, 0, 0);
  EXPECT_EQ(L"untouched", clipboardText());
  EXPECT_EQ(L"secret", textOf(e));
  EXPECT_TRUE(notes().empty());

  SendMessageW(e, EM_SETPASSWORDCHAR, L'#', 0);
  EXPECT_EQ(L'#', SendMessageW(e, EM_GETPASSWORDCHAR, 0, 0));
  // No password character: the text shows and may be copied.
  SendMessageW(e, EM_SETPASSWORDCHAR, 0, 0);
  // Removing the character clears the style bit as well, just as EM_SETREADONLY keeps its own bit
  // in step.
  EXPECT_FALSE(GetWindowLongW(e, GWL_STYLE) & ES_PASSWORD);
  // The selection made before the refused copy still spans the whole text, so the same message now
  // puts all of it on the clipboard.
  SendMessageW(e, WM_COPY, 0, 0);
  EXPECT_EQ(L"secret", clipboardText());
}

TEST_F(EditControlTest, FocusNotifiesAndBringsTheCaret) {
  HWND e = makeEdit(ES_AUTOHSCROLL, L"abc");
  HWND other = makeEdit(ES_AUTOHSCROLL);
  SetFocus(e);
  EXPECT_EQ(e, win::GetCaretState().hwnd);
  EXPECT_TRUE(win::GetCaretState().visible);
  EXPECT_EQ(kLineHeight, win::GetCaretState().rect.bottom - win::GetCaretState().rect.top);
  SetFocus(other);
  EXPECT_EQ(other, win::GetCaretState().hwnd);
  // Both edits share one parent, so the list shows the order across them: the first loses the
  // focus before the second reports gaining it.
  EXPECT_EQ((EditNotes{EN_SETFOCUS, EN_KILLFOCUS, EN_SETFOCUS}), notes());
  // The window on top is no edit, so no caret may be left behind. This comes after the check of
  // the notes, as losing the focus adds another EN_KILLFOCUS.
  SetFocus(top);
  EXPECT_EQ(nullptr, win::GetCaretState().hwnd);
}

// With characters 8 pixels wide the caret stands at 24 after "abc" and at 16 after one step left.
// No margin is added, so position 0 is at x = 0.
TEST_F(EditControlTest, TheCaretFollowsTheText) {
  HWND e = makeEdit(ES_AUTOHSCROLL);
  focus(e);
  type(L"abc");
  POINT p{};
  ASSERT_TRUE(GetCaretPos(&p));
  EXPECT_EQ(3 * kCharWidth, p.x);
  EXPECT_EQ(0, p.y);
  key(VK_LEFT);
  GetCaretPos(&p);
  EXPECT_EQ(2 * kCharWidth, p.x);
}

TEST_F(EditControlTest, MouseClickDragAndDoubleClick) {
  HWND e = makeEdit(ES_AUTOHSCROLL, L"alpha beta gamma");
  // A click puts the caret at the nearest boundary and takes the focus.
  click(e, POINT{3 * kCharWidth + 5, 8});
  EXPECT_EQ(e, GetFocus());
  EXPECT_EQ(Sel(4, 4), selectionOf(e));
  // 73 is just right of boundary 9, so the selection runs from the anchor of the first click, 4,
  // to 9.
  click(e, POINT{9 * kCharWidth + 1, 8}, true);  // Shift+click extends
  EXPECT_EQ(Sel(4, 9), selectionOf(e));

  // The clock moves on so that the next press is not taken as the second half of a double click
  // with the one before.
  win::AdvanceClock(2000);
  VRQTest::dragFrom(e, POINT{6 * kCharWidth, 8}, POINT{10 * kCharWidth, 8});
  pump();
  EXPECT_EQ(Sel(6, 10), selectionOf(e));
  // A drag captures the mouse; if the capture stayed after the button went up, other windows would
  // get no mouse input.
  EXPECT_EQ(nullptr, GetCapture());

  win::AdvanceClock(2000);
  // The point lies at boundary 8, inside "beta", which covers 6..9. Its trailing blank at 10
  // belongs to the word, so the selection ends at 11.
  VRQTest::doubleClickAt(e, POINT{8 * kCharWidth, 8});
  pump();
  EXPECT_EQ(Sel(6, 11), selectionOf(e));  // "beta" and its blank
  EXPECT_TRUE(notes().empty() || notes() == EditNotes{EN_SETFOCUS});
}

TEST_F(EditControlTest, DragPastTheRightEdgeScrollsTheText) {
  HWND e = makeEdit(ES_AUTOHSCROLL, L"0123456789abcdefghij", 10 * kCharWidth);
  win::AdvanceClock(2000);
  // The window shows 10 of the 20 characters and the drag ends 30 pixels to the right of it. The
  // anchor must stay at character 0 although that character scrolls out of view.
  VRQTest::dragFrom(e, POINT{0, 8}, POINT{10 * kCharWidth + 30, 8}, 8);
  pump();
  const Sel sel = selectionOf(e);
  EXPECT_EQ(0, sel.first);
  EXPECT_GE(sel.second, 10);
  // LOWORD is unsigned, so an x of -8 would read as 65528; the cast to short brings the sign back.
  EXPECT_LT(static_cast<short>(LOWORD(SendMessageW(e, EM_POSFROMCHAR, 0, 0))), 0);
}

TEST_F(EditControlTest, HorizontalScrollKeepsTheCaretInView) {
  HWND e = makeEdit(ES_AUTOHSCROLL, L"", 10 * kCharWidth);
  focus(e);
  // 15 characters need 120 pixels and the window has 80, so the view must have scrolled by the
  // time the caret is read.
  type(L"0123456789abcde");
  POINT p{};
  GetCaretPos(&p);
  RECT r{};
  SendMessageW(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_GE(p.x, r.left);
  EXPECT_LT(p.x, r.right);
  // The first characters went out on the left.
  EXPECT_LT(static_cast<short>(LOWORD(SendMessageW(e, EM_POSFROMCHAR, 0, 0))), 0);
  // Scrolling works in both directions: bringing the caret back to 0 has to return the view to its
  // start.
  key(VK_HOME);
  EXPECT_EQ(0, static_cast<short>(LOWORD(SendMessageW(e, EM_POSFROMCHAR, 0, 0))));
  GetCaretPos(&p);
  EXPECT_EQ(0, p.x);
}

TEST_F(EditControlTest, WithoutAutoScrollOnlyWhatFitsIsTaken) {
  // 42 pixels hold 5 characters of 8, which take 40; a sixth would need 48. Without ES_AUTOHSCROLL
  // the width acts as a second limit and is reported by EN_MAXTEXT, like the text limit.
  HWND e = makeEdit(0, L"", 5 * kCharWidth + 2);
  focus(e);
  type(L"abcdefg");
  EXPECT_EQ(L"abcde", textOf(e));
  EXPECT_EQ(EN_MAXTEXT, notes().back());
}

TEST_F(EditControlTest, DialogCodes) {
  struct Case {
    const char* what;
    DWORD style;
    UINT key;  // 0: asked without a message
    UINT expected;
  };
  const UINT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  // ES_WANTRETURN adds DLGC_WANTALLKEYS, so that Enter reaches the edit and does not press the
  // default button. That holds when the edit is asked without a message too, but not for Tab,
  // which must stay with the dialog to move the focus.
  const Case cases[] = {
      {"single line", ES_AUTOHSCROLL, 0, base},
      {"single line, Enter", ES_AUTOHSCROLL, VK_RETURN, base},
      {"multi-line", ES_MULTILINE, VK_RETURN, base},
      {"multi-line wanting Enter", ES_MULTILINE | ES_WANTRETURN, VK_RETURN, base | DLGC_WANTALLKEYS},
      {"multi-line wanting Enter, asked plainly", ES_MULTILINE | ES_WANTRETURN, 0, base | DLGC_WANTALLKEYS},
      {"Tab still leaves it", ES_MULTILINE | ES_WANTRETURN, VK_TAB, base},
  };
  for (const Case& c : cases) {
    HWND e = makeEdit(c.style);
    MSG msg{e, WM_KEYDOWN, c.key, 0, 0, {}};
    // The dialog manager passes the message it is about to handle in lParam, or 0 for a general
    // question. Both forms are asked here.
    LPARAM lp = c.key ? reinterpret_cast<LPARAM>(&msg) : 0;
    EXPECT_EQ(c.expected, static_cast<UINT>(SendMessageW(e, WM_GETDLGCODE, c.key, lp))) << c.what;
    DestroyWindow(e);
  }
}

TEST_F(EditControlTest, ASubclassedEditStillWorksUnderItsParent) {
  // As a combo box does with its edit: the subclass sees the characters
  // first and passes them on.
  HWND e = makeEdit(ES_AUTOHSCROLL);
  // The window procedure below is a plain function pointer, so its lambda cannot capture; statics
  // are how it reaches these two. They outlive a run of the test, hence the reset of the counter.
  static WNDPROC original = nullptr;
  static int seen = 0;
  seen = 0;
  // Read before the new procedure goes in, as the first message to reach that one needs somewhere
  // to go.
  original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(e, GWLP_WNDPROC));
  SetWindowLongPtrW(e, GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                      if (m == WM_CHAR) {
                        ++seen;
                        if (w == L'!') return 0;  // swallowed
                      }
                      // What the subclass does not swallow goes on through CallWindowProcW,
                      // because the value read from GWLP_WNDPROC need not be an address that can
                      // be called directly.
                      return CallWindowProcW(original, h, m, w, l);
                    }));
  EXPECT_EQ(kId, GetDlgCtrlID(e));
  focus(e);
  type(L"a!b");
  // The "!" is counted although it never reaches the edit, so 3 are seen and 2 arrive.
  EXPECT_EQ(3, seen);
  EXPECT_EQ(L"ab", textOf(e));
}

}  // namespace
