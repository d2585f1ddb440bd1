// The tab control: tabs the user chooses are asked for and told, a
// program's choice is not; tab and display rectangles with the test font.

#include <afxcmn.h>

#include "ListViewFixture.h"

namespace {

using namespace ListViewTest;
using TabNotes = std::vector<ListViewTest::Note>;

// Puts a tab control with three tabs on the fixture's parent and checks its geometry, the
// notifications it sends and its current tab. Input from the mouse and keyboard is compared as an
// ordered list of notes, cut down to the codes in kTold. Setup clears the notes after the tabs are
// inserted, so a test sees only what it caused itself.
class TabControlTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    tabs = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE, 10, 10, 300, 200, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
    SendMessageW(tabs, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    tab = CWnd::FromHandleAs<CTabCtrl>(tabs);
    for (const wchar_t* name : {L"General", L"Audio", L"Video"}) tab->InsertItem(tab->GetItemCount(), name);
    pump();
    clear();
  }
  RECT rectOf(int i) {
    RECT r{};
    tab->GetItemRect(i, &r);
    return r;
  }
  const std::vector<UINT> kTold = {TCN_SELCHANGING, TCN_SELCHANGE, NM_CLICK, TCN_KEYDOWN};
  HWND tabs = nullptr;
  CTabCtrl* tab = nullptr;
};

TEST_F(TabControlTest, TabsAreLaidOutFromTheirTextsAndTheDisplayAreaBelow) {
  EXPECT_EQ(3, tab->GetItemCount());
  EXPECT_EQ(0, tab->GetCurSel()) << "the first tab is chosen when it comes";
  // "General": 7 characters and 6 pixels each side; the row is 16 + 6 high.
  EXPECT_EQ((RECT{2, 2, 2 + 7 * kCharWidth + 12, 24}), rectOf(0));
  // Neighbouring tabs share an edge, with no gap between them.
  EXPECT_EQ(rectOf(0).right, rectOf(1).left);
  RECT area{0, 0, 300, 200};
  tab->AdjustRect(FALSE, &area);
  // The tab row ends at 24 and a margin of 2 follows, which gives a top of 26; the other three
  // sides lose 2 pixels.
  EXPECT_EQ((RECT{2, 26, 298, 198}), area);
  tab->AdjustRect(TRUE, &area);
  EXPECT_EQ((RECT{0, 0, 300, 200}), area) << "the two directions undo each other";
  TCHITTESTINFO hit{centre(rectOf(2)), 0};
  EXPECT_EQ(2, tab->HitTest(&hit));
  wchar_t text[16] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 16;
  EXPECT_TRUE(tab->GetItem(1, &item));
  EXPECT_EQ(std::wstring(L"Audio"), text);
}

TEST_F(TabControlTest, AClickedTabIsAskedForThenToldAndAProgramsChoiceIsSilent) {
  click(tabs, centre(rectOf(1)));
  EXPECT_EQ((TabNotes{note(TCN_SELCHANGING), note(TCN_SELCHANGE), note(NM_CLICK)}), take(kTold));
  EXPECT_EQ(1, tab->GetCurSel());

  // TRUE as the parent's answer to TCN_SELCHANGING forbids the change.
  answers()[TCN_SELCHANGING] = TRUE;
  click(tabs, centre(rectOf(2)));
  EXPECT_EQ(1, tab->GetCurSel()) << "a refused change leaves the tab";
  // Both the refusal and the notes it caused have to go, or they would spoil the checks that
  // follow.
  answers().clear();
  take();

  // The answer is the tab chosen before, still 1 after the refused click.
  EXPECT_EQ(1, tab->SetCurSel(2));
  EXPECT_TRUE(take(kTold).empty());
  SetFocus(tabs);
  key(VK_LEFT);
  // The key is reported before the change it leads to, and no NM_CLICK comes with it.
  EXPECT_EQ((TabNotes{note(TCN_KEYDOWN), note(TCN_SELCHANGING), note(TCN_SELCHANGE)}), take(kTold));
  EXPECT_EQ(1, tab->GetCurSel());
  EXPECT_TRUE(tab->DeleteItem(1));
  // The choice does not move on to a neighbour, although two tabs are left.
  EXPECT_EQ(-1, tab->GetCurSel()) << "the chosen tab went";
}

}  // namespace
