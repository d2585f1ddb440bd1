// List and combo box objects of the framework: their members, the owner-draw
// requests they answer for themselves, and a list object sitting on a
// combo's drop-down list.

#include <afxwin.h>
#include <gtest/gtest.h>
#include <win/testing.h>

#include <string>
#include <vector>

#include "support/MessagePump.h"
#include "support/UiInput.h"

namespace {

// The message map of CHost picks its handlers by these ids, so a control created with another id
// would go unheard.
const UINT kComboId = 31;
const UINT kListId = 32;

// A combo that measures and colours its own items. The requests go to windows above the controls,
// and the framework reflects them back to the object, which is how MeasureItem, DrawItem and
// OnCtlColor here get called without any code in CHost.
class CMeasuredCombo : public CComboBox {
 public:
  std::vector<UINT> measured;
  std::vector<int> countWhileMeasured;
  int drawn = 0;
  std::vector<UINT> colourKinds;
  HWND colourAsker = nullptr;

  void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
    measured.push_back(mis->itemID);
    // GetCount needs a window, so -1 is noted when a request comes before the object has its
    // handle.
    countWhileMeasured.push_back(m_hWnd ? GetCount() : -1);
    mis->itemHeight = 22;
  }
  // Nothing is drawn, only counted, so that a test can tell whether the combo or a list object
  // answered a request.
  void DrawItem(LPDRAWITEMSTRUCT) override { ++drawn; }

 protected:
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    colourKinds.push_back(nCtlColor);
    // The handle is kept and not the CWnd pointer, because the framework may pass a temporary
    // object that does not outlive the message.
    if (pWnd) colourAsker = pWnd->m_hWnd;
    return CComboBox::OnCtlColor(pDC, pWnd, nCtlColor);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMeasuredCombo, CComboBox)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// Draws the items of a combo's list itself, as a skinned drop list does.
class CDrawingList : public CListBox {
 public:
  std::vector<UINT> drawn;
  // Called once this object subclasses a combo's list: the framework hands the draw request to the
  // object attached to the list window.
  void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.push_back(dis->itemID); }
};

// The parent window of the controls. Its message map turns each notification into a word in
// `heard`, so a test can compare both which ones came and in what order; notifications without an
// entry, such as CBN_SETFOCUS, leave no word.
class CHost : public CWnd {
 public:
  std::vector<std::string> heard;

 protected:
  afx_msg void OnSelEndOk() { heard.push_back("selendok"); }
  afx_msg void OnSelChange() { heard.push_back("selchange"); }
  afx_msg void OnDropDown() { heard.push_back("dropdown"); }
  afx_msg void OnCloseUp() { heard.push_back("closeup"); }
  afx_msg void OnListChange() { heard.push_back("list selchange"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHost, CWnd)
  ON_CBN_SELENDOK(kComboId, &CHost::OnSelEndOk)
  ON_CBN_SELCHANGE(kComboId, &CHost::OnSelChange)
  ON_CBN_DROPDOWN(kComboId, &CHost::OnDropDown)
  ON_CBN_CLOSEUP(kComboId, &CHost::OnCloseUp)
  ON_LBN_SELCHANGE(kListId, &CHost::OnListChange)
END_MESSAGE_MAP()

class ListObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manual clock is set before any window exists, so that time stands still between inputs
    // from the start.
    win::UseManualClock(3000000);
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 100, 100, 400, 300,
                              nullptr, nullptr));
    SetForegroundWindow(host.m_hWnd);
    VRQTest::pumpUntilIdle();
  }
  void TearDown() override {
    host.DestroyWindow();
    // Pumping once more clears messages left by the destroyed window before the next test begins.
    VRQTest::pumpUntilIdle();
  }
  CHost host;
};

TEST_F(ListObjectsTest, ComboObjectMeasuresItsItemsWhileTheyAreAdded) {
  CMeasuredCombo combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS,
                           CRect(10, 10, 160, 210), &host, kComboId));
  // Create() itself triggers the request for the field, item -1, before any string is added.
  EXPECT_EQ(combo.measured, std::vector<UINT>{static_cast<UINT>(-1)});
  EXPECT_EQ(combo.AddString(L"one"), 0);
  EXPECT_EQ(combo.AddString(L"two"), 1);
  EXPECT_EQ(combo.measured, (std::vector<UINT>{static_cast<UINT>(-1), 0, 1}));
  // The second item was already counted while it was being measured, so its request saw 2 and not
  // 1.
  EXPECT_EQ(combo.countWhileMeasured.back(), 2);
  EXPECT_EQ(combo.GetItemHeight(1), 22);
  EXPECT_EQ(combo.GetItemHeight(-1), 22);
}

TEST_F(ListObjectsTest, ListObjectOnAComboListDrawsItsItemsAndTheComboAsksForColours) {
  CMeasuredCombo combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                           CRect(10, 10, 160, 210), &host, kComboId));
  for (const wchar_t* s : {L"a", L"b", L"c"}) combo.AddString(s);
  COMBOBOXINFO cbi{};
  cbi.cbSize = sizeof cbi;
  ASSERT_TRUE(combo.GetComboBoxInfo(&cbi));
  CDrawingList list;
  // The list is subclassed before it opens, so the object is in place for the first painting of
  // the rows.
  ASSERT_TRUE(list.SubclassWindow(cbi.hwndList));
  combo.ShowDropDown();
  EXPECT_TRUE(combo.GetDroppedState());
  // The field may already have been drawn by now; starting from zero makes the later check speak
  // only of the list's rows.
  combo.drawn = 0;
  ::UpdateWindow(cbi.hwndList);
  EXPECT_EQ(list.drawn, (std::vector<UINT>{0, 1, 2}));
  EXPECT_EQ(combo.drawn, 0);
  // The list's colour request reaches the combo's own map with the list as the asker.
  ASSERT_FALSE(combo.colourKinds.empty());
  EXPECT_EQ(combo.colourKinds.back(), static_cast<UINT>(CTLCOLOR_LISTBOX));
  EXPECT_EQ(combo.colourAsker, cbi.hwndList);
  combo.ShowDropDown(FALSE);
  // The list object is destroyed before the combo, being declared after it, and a CWnd destroys a
  // window it is still attached to. Letting go here leaves the list window to the combo that owns
  // it.
  list.UnsubclassWindow();
}

TEST_F(ListObjectsTest, UserChoicesReachTheParentsMapAndProgrammaticOnesDoNot) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 160, 210), &host, kComboId));
  for (const wchar_t* s : {L"a", L"b", L"c"}) combo.AddString(s);
  EXPECT_EQ(combo.SetCurSel(2), 2);
  // The search ignores case, so "A" selects "a" at 0, which is also where the Down key below
  // starts from.
  EXPECT_EQ(combo.SelectString(-1, L"A"), 0);
  EXPECT_TRUE(host.heard.empty());
  combo.SetFocus();
  VRQTest::pressKey(VK_DOWN);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(host.heard, (std::vector<std::string>{"selendok", "selchange"}));
  EXPECT_EQ(combo.GetCurSel(), 1);
  host.heard.clear();
  VRQTest::pressKey(VK_F4);
  VRQTest::pressKey(VK_RETURN);
  VRQTest::pumpUntilIdle();
  // Return accepts the item that was already chosen, so there is a "selendok" but no "selchange".
  EXPECT_EQ(host.heard, (std::vector<std::string>{"dropdown", "selendok", "closeup"}));
  RECT dropped{};
  combo.GetDroppedControlRect(&dropped);
  // The rectangle given to Create() runs from 10 to 210, and its 200 pixels are the open height.
  EXPECT_EQ(dropped.bottom - dropped.top, 200);
  EXPECT_EQ(combo.SetDroppedWidth(300), 300);
  EXPECT_EQ(combo.GetDroppedWidth(), 300);
  // A drop-down list has no edit, so the answer is CB_ERR, cast because this member returns a
  // DWORD.
  EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(CB_ERR));
  EXPECT_EQ(combo.FindStringExact(-1, L"C"), 2);
  EXPECT_EQ(combo.FindString(-1, L"b"), 1);
  int value = 3;
  combo.SetItemDataPtr(0, &value);
  EXPECT_EQ(combo.GetItemDataPtr(0), &value);
  wchar_t buffer[8] = {};
  EXPECT_EQ(combo.GetLBText(2, buffer), 1);
  EXPECT_STREQ(buffer, L"c");
  // The result is the number of items left, three less one.
  EXPECT_EQ(combo.DeleteString(0), 2);
  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(ListObjectsTest, ListBoxObjectMembers) {
  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                          CRect(10, 10, 160, 110), &host, kListId));
  for (const wchar_t* s : {L"one", L"two", L"three", L"four"}) list.AddString(s);
  EXPECT_EQ(list.GetCount(), 4);
  // This list is not of variable height, so the height set through item 0 holds for all rows: item
  // n starts at 20 * n, and the positions below build on that.
  EXPECT_EQ(list.SetItemHeight(0, 20), LB_OKAY);
  EXPECT_EQ(list.GetItemHeight(0), 20);
  EXPECT_EQ(list.SetSel(1), LB_OKAY);
  EXPECT_EQ(list.SetSel(3), LB_OKAY);
  EXPECT_EQ(list.GetSelCount(), 2);
  int items[4] = {};
  // The selected indexes come in ascending order, 1 and then 3, so the second entry is 3.
  EXPECT_EQ(list.GetSelItems(4, items), 2);
  EXPECT_EQ(items[1], 3);
  EXPECT_EQ(list.SelItemRange(FALSE, 0, 3), LB_OKAY);
  EXPECT_EQ(list.GetSel(1), 0);
  BOOL outside = FALSE;
  // Row 2 covers y 40 to 60, so y 45 falls in it. The four rows end at 80, and for y 95 the
  // nearest item, 3, is returned with `outside` set.
  EXPECT_EQ(list.ItemFromPoint(CPoint(5, 45), outside), 2u);
  EXPECT_FALSE(outside);
  EXPECT_EQ(list.ItemFromPoint(CPoint(5, 95), outside), 3u);
  EXPECT_TRUE(outside);
  CRect rc;
  EXPECT_EQ(list.GetItemRect(1, &rc), LB_OKAY);
  EXPECT_EQ(rc.top, 20);
  EXPECT_EQ(list.FindStringExact(-1, L"THREE"), 2);
  // The search goes on after item 2, passes "four" and wraps by way of "one" to "two" at 1;
  // "three" itself would come last.
  EXPECT_EQ(list.FindString(2, L"t"), 1);
  wchar_t buffer[8] = {};
  EXPECT_EQ(list.GetText(3, buffer), 4);
  EXPECT_EQ(list.GetTextLen(3), 4);
  EXPECT_EQ(list.SetCaretIndex(2), LB_OKAY);
  EXPECT_EQ(list.GetCaretIndex(), 2);
  EXPECT_EQ(list.SetTopIndex(1), LB_OKAY);
  EXPECT_EQ(list.GetTopIndex(), 0);  // four 20-pixel items fit: no scrolling
  // LBS_NOTIFY is set, yet selections made through members are not reported; only the click below
  // is.
  EXPECT_TRUE(host.heard.empty());

  // At y 50 the point lies in row 2, the item checked at the end, and it becomes a screen position
  // because injected input takes those.
  POINT at{20, 50};
  ::ClientToScreen(list.m_hWnd, &at);
  win::InjectMouseMove(at);
  win::InjectMouseButton(win::MouseButton::Left, true, at);
  win::InjectMouseButton(win::MouseButton::Left, false, at);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(host.heard, std::vector<std::string>{"list selchange"});
  EXPECT_EQ(list.GetSel(2), 1);
}

}  // namespace
