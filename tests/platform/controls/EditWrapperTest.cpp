// CEdit: the members send the edit's messages, and its notifications come
// back to a derived object first.

#include <afxwin.h>

#include "EditTestFixture.h"

namespace {

using EditTest::EditFixture;

// Counts the EN_CHANGE notifications that its MFC parent hands back to it.
class CountingEdit : public CEdit {
 public:
  int changes = 0;

 protected:
  afx_msg void OnChange() { ++changes; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountingEdit, CEdit)
  ON_CONTROL_REFLECT(EN_CHANGE, &CountingEdit::OnChange)
END_MESSAGE_MAP()

class EditWrapperTest : public EditFixture {
 protected:
  void SetUp() override {
    // Goes first, because it makes the parent window and the font used below.
    EditFixture::SetUp();
    // Wraps the raw handle without subclassing it, so the fixture's own window procedure goes on
    // receiving the edit's notifications.
    parent = CWnd::FromHandle(top);
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 210, 30), parent, kId));
    edit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  void TearDown() override {
    // The edit goes before the base deletes its font and destroys its parent.
    edit.DestroyWindow();
    EditFixture::TearDown();
  }

  CWnd* parent = nullptr;
  CountingEdit edit;
};

TEST_F(EditWrapperTest, SelectionAndReplacement) {
  edit.SetWindowText(L"hello world");
  edit.SetSel(0, 5);
  // Starting at -1 shows a GetSel that writes nothing, since 0 is an expected answer.
  int start = -1, end = -1;
  edit.GetSel(start, end);
  EXPECT_EQ(0, start);
  EXPECT_EQ(5, end);
  EXPECT_EQ(static_cast<DWORD>(MAKELONG(0, 5)), edit.GetSel());
  edit.ReplaceSel(L"bye", TRUE);
  EXPECT_EQ(L"bye world", textOf(edit.m_hWnd));
  EXPECT_TRUE(edit.CanUndo());
  EXPECT_TRUE(edit.GetModify());
  EXPECT_TRUE(edit.Undo());
  EXPECT_EQ(L"hello world", textOf(edit.m_hWnd));
  edit.EmptyUndoBuffer();
  EXPECT_FALSE(edit.CanUndo());
  edit.SetModify(FALSE);
  EXPECT_FALSE(edit.GetModify());
  // An end of -1 stands for the end of the text, so the 11 characters give a selection of 6 to 11.
  edit.SetSel(MAKELONG(6, -1));
  edit.GetSel(start, end);
  EXPECT_EQ(6, start);
  EXPECT_EQ(11, end);
}

TEST_F(EditWrapperTest, ClipboardMembers) {
  edit.SetWindowText(L"abc");
  edit.SetSel(0, 1);
  edit.Copy();
  EXPECT_EQ(L"a", clipboardText());
  // The selection from before Copy is still there, so this takes the "a" off the text and puts it
  // on the clipboard again for the paste below.
  edit.Cut();
  EXPECT_EQ(L"bc", textOf(edit.m_hWnd));
  edit.SetSel(2, 2);
  edit.Paste();
  EXPECT_EQ(L"bca", textOf(edit.m_hWnd));
  edit.SetSel(0, 1);
  edit.Clear();
  EXPECT_EQ(L"ca", textOf(edit.m_hWnd));
}

TEST_F(EditWrapperTest, LimitReadOnlyPasswordAndMargins) {
  edit.LimitText(4);
  EXPECT_EQ(4u, edit.GetLimitText());
  edit.SetLimitText(8);
  EXPECT_EQ(8u, edit.GetLimitText());
  EXPECT_TRUE(edit.SetReadOnly());
  EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
  edit.SetReadOnly(FALSE);
  edit.SetPasswordChar(L'*');
  EXPECT_EQ(L'*', edit.GetPasswordChar());
  edit.SetPasswordChar(0);
  EXPECT_EQ(0, edit.GetPasswordChar());
  edit.SetMargins(3, 5);
  EXPECT_EQ(static_cast<DWORD>(MAKELONG(3, 5)), edit.GetMargins());
  CRect r;
  edit.GetRect(&r);
  EXPECT_EQ(3, r.left);
  // The edit is 200 pixels wide (210 - 10), and the right margin comes off that.
  EXPECT_EQ(200 - 5, r.right);
  edit.SetWindowText(L"ab");
  // Character 1 starts one 8-pixel cell after the left margin: 3 + 8 = 11.
  EXPECT_EQ(3 + kCharWidth, edit.PosFromChar(1).x);
}

TEST_F(EditWrapperTest, LinesAndPositions) {
  edit.SetWindowText(L"abcdef");
  EXPECT_EQ(1, edit.GetLineCount());
  EXPECT_EQ(0, edit.LineIndex(0));
  EXPECT_EQ(6, edit.LineLength(0));
  EXPECT_EQ(0, edit.LineFromChar(3));
  EXPECT_EQ(2 * kCharWidth, edit.PosFromChar(2).x);
  // x = 17 lies one pixel into the third cell, so the nearest character is 2; the high word is the
  // line.
  EXPECT_EQ(MAKELONG(2, 0), edit.CharFromPos(CPoint(2 * kCharWidth + 1, 5)));
  wchar_t buffer[8] = {};
  EXPECT_EQ(4, edit.GetLine(0, buffer, 4));
  // GetLine writes no terminator, so the string is built from the returned length of 4.
  EXPECT_EQ(L"abcd", std::wstring(buffer, 4));
}

TEST_F(EditWrapperTest, CueBanner) {
  EXPECT_TRUE(edit.SetCueBanner(L"Type here", TRUE));
  wchar_t buffer[32] = {};
  EXPECT_TRUE(edit.GetCueBanner(buffer, 32));
  EXPECT_EQ(std::wstring(L"Type here"), buffer);
}

TEST_F(EditWrapperTest, ChangesReachTheObjectThroughReflection) {
  // Reflection needs a parent that MFC dispatches for. The fixture's window has a plain procedure,
  // so this test makes its own frame.
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
  CountingEdit reflecting;
  ASSERT_TRUE(reflecting.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 100, 20), &frame, 7));
  reflecting.SetWindowText(L"x");
  EXPECT_EQ(1, reflecting.changes);
  reflecting.SetSel(1, 1);
  reflecting.ReplaceSel(L"y");
  EXPECT_EQ(2, reflecting.changes);
  reflecting.SetSel(0, 2);  // a selection is no change
  EXPECT_EQ(2, reflecting.changes);
  reflecting.DestroyWindow();
  frame.DestroyWindow();
}

}  // namespace
