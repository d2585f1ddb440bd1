#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>

#include "SkinTestParent.h"
#include "Controls/WindowText.h"
#include "vrqmisc/SecureWString.h"

namespace windowtexttest {
namespace {

using VRQ::UI::comboItemText;
using VRQ::UI::listItemText;
using VRQ::UI::secretWindowTextOf;
using VRQ::UI::windowTextOf;

// Controls read before they are created, as pages and docks do while their skin loads.
TEST(WindowText, AControlNotCreatedYetReadsAsEmpty) {
  CWnd edit;
  CListBox list;
  CComboBox combo;
  EXPECT_EQ(L"", windowTextOf(edit));
  EXPECT_EQ(L"", windowTextOf(static_cast<HWND>(nullptr)));
  EXPECT_EQ(0u, secretWindowTextOf(edit).size());
  EXPECT_EQ(L"", listItemText(list, 0));
  EXPECT_EQ(L"", comboItemText(combo, 0));
}

TEST(WindowText, TheWholeTextOfAWindowHoweverLongAndOfASecretField) {
  VRQTest::ComponentParent parent;
  CWnd edit;
  ASSERT_TRUE(edit.Create(L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 7));
  for (const std::wstring& text : {std::wstring(), std::wstring(L"a"), std::wstring(L"Straße 9"), std::wstring(3000, L'x')}) {
    edit.SetWindowText(text.c_str());
    EXPECT_EQ(text, windowTextOf(edit)) << text.size();
    EXPECT_EQ(text, windowTextOf(edit.GetSafeHwnd())) << text.size();
    EXPECT_EQ(text, std::wstring(secretWindowTextOf(edit).c_str())) << text.size();
  }
  edit.DestroyWindow();
}

// An index of no entry (-1 for none selected, or past the end) reads as empty, never as stray memory.
TEST(WindowText, AListsAndAComboBoxsEntriesByIndex) {
  VRQTest::ComponentParent parent;
  CListBox list;
  CComboBox combo;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 80), &parent, 8));
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 90, 100, 200), &parent, 9));
  for (const wchar_t* entry : {L"first", L"", L"third entry"}) {
    list.AddString(entry);
    combo.AddString(entry);
  }
  const struct {
    int index;
    const wchar_t* text;
  } kCases[] = {{0, L"first"}, {1, L""}, {2, L"third entry"}, {-1, L""}, {3, L""}};
  for (const auto& c : kCases) {
    EXPECT_EQ(c.text, listItemText(list, c.index)) << c.index;
    EXPECT_EQ(c.text, comboItemText(combo, c.index)) << c.index;
  }
  combo.DestroyWindow();
  list.DestroyWindow();
}

}  // namespace
}  // namespace windowtexttest
