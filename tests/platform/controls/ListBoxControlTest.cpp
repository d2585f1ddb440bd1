// The "LISTBOX" class driven by messages, mouse and keys, as its owner sees it.

#include <controls/Controls.h>
#include <gdi/VisualStyle.h>
#include <gtest/gtest.h>
#include <win/dialogs.h>
#include <win/testing.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ListTestParent.h"
#include "support/FocusMark.h"
#include "support/UiInput.h"

using ListTest::Parent;

namespace {

const int kListBoxId = 7;
const int kItem = 16;  // item height set by the tests

class ListBoxTest : public ListTest::ParentTest {
 protected:
  // A list 150 x 100 (client) with 16-pixel items.
  HWND makeList(DWORD style, std::initializer_list<const wchar_t*> items = {}) {
    // Without LBS_NOINTEGRALHEIGHT the list would cut its height to whole items. At 100 pixels it
    // shows six 16-pixel items and 4 pixels of a seventh, which the paging and hit tests count on.
    HWND list = parent->create(L"LISTBOX", style | LBS_NOINTEGRALHEIGHT, kListBoxId, 10, 10, 150, 100);
    // Owner-drawn lists get their item heights from the parent's answer to WM_MEASUREITEM, so they
    // are left alone here.
    if (!(style & (LBS_OWNERDRAWVARIABLE | LBS_OWNERDRAWFIXED))) SendMessageW(list, LB_SETITEMHEIGHT, 0, kItem);
    for (const wchar_t* item : items) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    // Drops what creating and filling the list caused, so that a test sees just what follows from
    // its own steps.
    parent->clear();
    return list;
  }
  static std::vector<std::wstring> texts(HWND list) {
    std::vector<std::wstring> result;
    int n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes, hence the extra character;
      // the resize below then cuts the string to the length really copied.
      std::wstring text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
      text.resize(static_cast<size_t>(SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&text[0]))));
      result.push_back(text);
    }
    return result;
  }
  // In the list's client coordinates: item 1 of an unscrolled list gives (75, 24). An item that is
  // scrolled out of view gives a point outside the list.
  static POINT centre(HWND list, int index) {
    RECT rc{};
    SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rc));
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  static LRESULT send(HWND list, UINT message, WPARAM w = 0, LPARAM l = 0) { return SendMessageW(list, message, w, l); }
  static LPARAM text(const wchar_t* s) { return reinterpret_cast<LPARAM>(s); }
  // Reads at most 64 items. A single-selection list answers LB_ERR, which is negative and comes
  // back as an empty result.
  std::vector<int> selected(HWND list) {
    int items[64];
    int n = static_cast<int>(send(list, LB_GETSELITEMS, 64, reinterpret_cast<LPARAM>(items)));
    return std::vector<int>(items, items + std::max(n, 0));
  }

};

TEST_F(ListBoxTest, ItemsAreAddedInsertedReadAndRemoved) {
  HWND list = makeList(0);
  EXPECT_EQ(send(list, LB_ADDSTRING, 0, text(L"one")), 0);
  EXPECT_EQ(send(list, LB_ADDSTRING, 0, text(L"three")), 1);
  EXPECT_EQ(send(list, LB_INSERTSTRING, 1, text(L"two")), 1);
  // Index -1 appends, while an index beyond the end, such as the 9 below, is refused and adds
  // nothing.
  EXPECT_EQ(send(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), text(L"four")), 3);
  EXPECT_EQ(send(list, LB_INSERTSTRING, 9, text(L"far")), LB_ERR);
  EXPECT_EQ(texts(list), (std::vector<std::wstring>{L"one", L"two", L"three", L"four"}));
  EXPECT_EQ(send(list, LB_GETTEXTLEN, 2), 5);
  EXPECT_EQ(send(list, LB_GETTEXTLEN, 4), LB_ERR);

  EXPECT_EQ(send(list, LB_SETITEMDATA, 1, 42), LB_OKAY);
  EXPECT_EQ(send(list, LB_GETITEMDATA, 1), 42);
  EXPECT_EQ(send(list, LB_SETITEMDATA, 4, 1), LB_ERR);
  EXPECT_EQ(send(list, LB_GETITEMDATA, static_cast<WPARAM>(-1)), LB_ERR);

  // The answer is the number of items left, not the index that was deleted.
  EXPECT_EQ(send(list, LB_DELETESTRING, 0), 3);
  EXPECT_EQ(send(list, LB_DELETESTRING, 3), LB_ERR);
  EXPECT_EQ(send(list, LB_GETITEMDATA, 0), 42);  // the data moved with its item
  EXPECT_EQ(send(list, LB_RESETCONTENT), LB_OKAY);
  EXPECT_EQ(send(list, LB_GETCOUNT), 0);
  // Only items carrying data are reported deleted in a list the owner does not draw.
  ASSERT_EQ(parent->deleted.size(), 1u);
  // "one" had no data and went unreported. The entry comes from LB_RESETCONTENT removing "two",
  // which carried the 42.
  EXPECT_EQ(parent->deleted[0].itemData, 42u);
  EXPECT_EQ(parent->deleted[0].CtlType, static_cast<UINT>(ODT_LISTBOX));
  EXPECT_TRUE(parent->commands.empty());
}

TEST_F(ListBoxTest, TheVerticalBarFollowsTheItemsAndTheTopIndex) {
  HWND list = makeList(WS_VSCROLL);
  for (int i = 0; i < 30; ++i) ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"item"));
  ::SendMessageW(list, LB_SETTOPINDEX, 5, 0);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(::GetScrollInfo(list, SB_VERT, &info));
  EXPECT_EQ(info.nMin, 0);
  // The bar counts in items, not pixels, and its maximum is the last index: 30 items give 29.
  EXPECT_EQ(info.nMax, 29);
  EXPECT_GT(info.nPage, 0u);
  EXPECT_LT(info.nPage, 30u);
  EXPECT_EQ(info.nPos, 5);
  EXPECT_EQ(::SendMessageW(list, LB_GETTOPINDEX, 0, 0), 5);
}

TEST_F(ListBoxTest, TheHorizontalBarShowsOnlyForAnExtentWiderThanTheList) {
  HWND list = makeList(WS_HSCROLL, {L"item"});
  // A visible bar takes its height from the client area, so the client height tells whether it is
  // shown.
  auto clientHeight = [list] {
    RECT rc{};
    ::GetClientRect(list, &rc);
    return rc.bottom - rc.top;
  };
  const int without = clientHeight();
  EXPECT_EQ(without, 100);
  // 400 is wider than the 150-pixel list and brings the bar in; 120 fits and takes it away again.
  send(list, LB_SETHORIZONTALEXTENT, 400, 0);
  EXPECT_LT(clientHeight(), without);
  send(list, LB_SETHORIZONTALEXTENT, 120, 0);
  EXPECT_EQ(clientHeight(), without);
}

TEST_F(ListBoxTest, SortedListsOrderStringsWithoutCaseAndKeepEqualOnesInArrivalOrder) {
  HWND list = makeList(LBS_SORT, {L"beta", L"Alpha", L"gamma", L"alpha", L"Beta2"});
  EXPECT_EQ(texts(list), (std::vector<std::wstring>{L"Alpha", L"alpha", L"beta", L"Beta2", L"gamma"}));
  // Goes behind both forms of "alpha", which are prefixes of it, and in front of "beta".
  EXPECT_EQ(send(list, LB_ADDSTRING, 0, text(L"ALPHA1")), 2);
  // Inserting at a place ignores the order.
  EXPECT_EQ(send(list, LB_INSERTSTRING, 0, text(L"zulu")), 0);
  EXPECT_EQ(texts(list)[0], L"zulu");
}

TEST_F(ListBoxTest, SearchesIgnoreCaseAndWrapFromTheItemAfterTheStart) {
  HWND list = makeList(0, {L"Apple", L"apricot", L"Banana", L"APPLE pie", L"cherry"});
  struct Case {
    UINT message;
    int start;
    const wchar_t* wanted;
    LRESULT expected;
  };
  // The start is the item before the first one searched, so -1 begins at item 0. From 1, "apple"
  // passes "Banana" and meets "APPLE pie" at 3. From 3 it passes "cherry", wraps and meets "Apple"
  // at 0. A start of 99 is past the end and still finds item 2.
  const Case cases[] = {
      {LB_FINDSTRING, -1, L"ap", 0},        {LB_FINDSTRING, 0, L"AP", 1},
      {LB_FINDSTRING, 1, L"apple", 3},      {LB_FINDSTRING, 3, L"apple", 0},  // wraps round
      {LB_FINDSTRING, -1, L"", 0},          {LB_FINDSTRING, -1, L"kiwi", LB_ERR},
      {LB_FINDSTRING, 99, L"banana", 2},    {LB_FINDSTRINGEXACT, -1, L"APPLE", 0},
      {LB_FINDSTRINGEXACT, 0, L"apple", 0},  // after wrapping, the start itself
      {LB_FINDSTRINGEXACT, -1, L"apple p", LB_ERR}, {LB_FINDSTRINGEXACT, -1, L"apple PIE", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(send(list, c.message, static_cast<WPARAM>(c.start), text(c.wanted)), c.expected)
        << (c.message == LB_FINDSTRING ? "prefix " : "exact ") << c.start << " " << c.wanted;
  }
  EXPECT_EQ(send(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), text(L"ban")), 2);
  EXPECT_EQ(send(list, LB_GETCURSEL), 2);
  // A search without a match leaves the selection where it was.
  EXPECT_EQ(send(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), text(L"kiwi")), LB_ERR);
  EXPECT_EQ(send(list, LB_GETCURSEL), 2);
  EXPECT_TRUE(parent->commands.empty());
}

TEST_F(ListBoxTest, ProgrammaticSelectionAnswersAsWindowsAndNotifiesNobody) {
  HWND single = makeList(LBS_NOTIFY, {L"a", L"b", L"c"});
  EXPECT_EQ(send(single, LB_GETCURSEL), LB_ERR);
  EXPECT_EQ(send(single, LB_SETCURSEL, 1), 1);
  EXPECT_EQ(send(single, LB_GETCURSEL), 1);
  EXPECT_EQ(send(single, LB_GETSEL, 1), 1);
  EXPECT_EQ(send(single, LB_GETSEL, 0), 0);
  EXPECT_EQ(send(single, LB_GETSEL, 3), LB_ERR);
  EXPECT_EQ(send(single, LB_SETCURSEL, 3), LB_ERR);
  // The refused index 3 has not disturbed the earlier selection.
  EXPECT_EQ(send(single, LB_GETCURSEL), 1);
  // Clearing answers LB_ERR although nothing went wrong.
  EXPECT_EQ(send(single, LB_SETCURSEL, static_cast<WPARAM>(-1)), LB_ERR);
  EXPECT_EQ(send(single, LB_GETCURSEL), LB_ERR);
  // This message and the next two belong to multiple-selection lists, so a single-selection list
  // answers each with LB_ERR.
  EXPECT_EQ(send(single, LB_SETSEL, TRUE, 0), LB_ERR);
  EXPECT_EQ(send(single, LB_GETSELCOUNT), LB_ERR);
  EXPECT_EQ(send(single, LB_GETSELITEMS, 4, 0), LB_ERR);
  // Deleting the selected item leaves nothing selected; deleting above it moves it.
  send(single, LB_SETCURSEL, 2);
  // The selection was on item 2 of three; with item 0 gone the same item has index 1.
  send(single, LB_DELETESTRING, 0);
  EXPECT_EQ(send(single, LB_GETCURSEL), 1);
  send(single, LB_DELETESTRING, 1);
  EXPECT_EQ(send(single, LB_GETCURSEL), LB_ERR);

  HWND multi = parent->create(L"LISTBOX", LBS_NOTIFY | LBS_EXTENDEDSEL, 8, 200, 10, 100, 100);
  for (const wchar_t* s : {L"a", L"b", L"c", L"d"}) send(multi, LB_ADDSTRING, 0, text(s));
  // Index -1 means every item.
  EXPECT_EQ(send(multi, LB_SETSEL, TRUE, -1), LB_OKAY);
  EXPECT_EQ(send(multi, LB_GETSELCOUNT), 4);
  EXPECT_EQ(send(multi, LB_SETSEL, FALSE, 1), LB_OKAY);
  EXPECT_EQ(selected(multi), (std::vector<int>{0, 2, 3}));
  int two[2];
  // Three items are selected but the buffer holds two, and the answer is the number copied.
  EXPECT_EQ(send(multi, LB_GETSELITEMS, 2, reinterpret_cast<LPARAM>(two)), 2);
  EXPECT_EQ(send(multi, LB_SETSEL, TRUE, 4), LB_ERR);
  // The counterpart of the checks on the single list: LB_SETCURSEL is refused by a
  // multiple-selection list.
  EXPECT_EQ(send(multi, LB_SETCURSEL, 0), LB_ERR);
  EXPECT_EQ(send(multi, LB_SELITEMRANGEEX, 3, 0), LB_OKAY);  // backwards: deselects
  EXPECT_EQ(send(multi, LB_GETSELCOUNT), 0);
  // Here the range sits in lParam, first item in the low word and last in the high word, and
  // wParam says whether to select.
  EXPECT_EQ(send(multi, LB_SELITEMRANGE, TRUE, MAKELPARAM(1, 2)), LB_OKAY);
  EXPECT_EQ(selected(multi), (std::vector<int>{1, 2}));
  EXPECT_TRUE(parent->commands.empty());
}

TEST_F(ListBoxTest, ClickingAnItemSelectsItAndNotifiesOnlyWhenTheSelectionChanged) {
  HWND list = makeList(LBS_NOTIFY, {L"a", L"b", L"c"});
  ListTest::click(list, centre(list, 1));
  EXPECT_EQ(GetFocus(), list);
  EXPECT_EQ(send(list, LB_GETCURSEL), 1);
  // The click gives the list the focus before it selects, so the focus note comes first.
  EXPECT_EQ(parent->codes(list), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));

  parent->clear();
  ListTest::click(list, centre(list, 1));
  EXPECT_TRUE(parent->codes(list).empty());
  // Below the last item nothing is chosen.
  ListTest::click(list, POINT{20, 90});
  // Three 16-pixel items end at y = 48, so the click at y = 90 hits none of them and the selection
  // stays.
  EXPECT_EQ(send(list, LB_GETCURSEL), 1);
  EXPECT_TRUE(parent->codes(list).empty());

  // A drag follows the mouse and is one change.
  VRQTest::dragFrom(list, centre(list, 0), centre(list, 2));
  ListTest::settle();
  EXPECT_EQ(send(list, LB_GETCURSEL), 2);
  // The selection goes from 1 to the items under the mouse, yet the parent hears of it once for
  // the whole drag.
  EXPECT_EQ(parent->codes(list), std::vector<int>{LBN_SELCHANGE});
  // The mouse must be free again after the button is released, or later clicks would still go to
  // this list.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ListBoxTest, DoubleClickSelectsAndThenReportsTheDoubleClick) {
  HWND list = makeList(LBS_NOTIFY, {L"a", L"b", L"c"});
  // Taking the focus beforehand keeps LBN_SETFOCUS out of the codes compared below.
  SetFocus(list);
  parent->clear();
  VRQTest::doubleClickAt(list, centre(list, 2));
  ListTest::settle();
  EXPECT_EQ(parent->codes(list), (std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK}));
}

TEST_F(ListBoxTest, WithoutNotifyStyleOnlyFocusChangesAreReported) {
  HWND list = makeList(0, {L"a", L"b"});
  ListTest::click(list, centre(list, 1));
  EXPECT_EQ(send(list, LB_GETCURSEL), 1);
  SetFocus(parent->hwnd());
  // LBN_SELCHANGE needs LBS_NOTIFY; the two focus codes come without it.
  EXPECT_EQ(parent->codes(list), (std::vector<int>{LBN_SETFOCUS, LBN_KILLFOCUS}));
}

TEST_F(ListBoxTest, KeysMoveTheSingleSelection) {
  HWND list = makeList(LBS_NOTIFY);
  for (int i = 0; i < 20; ++i) send(list, LB_ADDSTRING, 0, text((L"item " + std::to_wstring(i)).c_str()));
  SetFocus(list);
  ListTest::settle();
  parent->clear();
  // The page holds six whole 16-pixel items of the 100-pixel client area.
  struct Case {
    UINT key;
    int selection;
    int top;
  };
  // Each row starts from the state the row before it left. Page Down goes from item 1 to 1 + 5 = 6
  // and scrolls just far enough to show it, so the top is 6 - 5 = 1. End gives 19 - 5 = 14, and Up
  // to 18 needs no scrolling because that item is already in view.
  const Case cases[] = {
      {VK_DOWN, 0, 0},   // nothing selected: the first item
      {VK_DOWN, 1, 0},  {VK_NEXT, 6, 1}, {VK_END, 19, 14}, {VK_UP, 18, 14},
      {VK_HOME, 0, 0},  {VK_RIGHT, 1, 0}, {VK_LEFT, 0, 0},
  };
  for (const Case& c : cases) {
    parent->clear();
    ListTest::key(c.key);
    EXPECT_EQ(send(list, LB_GETCURSEL), c.selection) << "key " << c.key;
    EXPECT_EQ(send(list, LB_GETTOPINDEX), c.top) << "key " << c.key;
    EXPECT_EQ(parent->codes(list), std::vector<int>{LBN_SELCHANGE}) << "key " << c.key;
  }
  parent->clear();
  ListTest::key(VK_UP);  // already at the top: no change, no notification
  ListTest::key(VK_HOME);
  EXPECT_TRUE(parent->codes(list).empty());
  // Type-ahead moves to the next item starting with the character.
  VRQTest::typeText(L"i");
  ListTest::settle();
  // All the items start with "i" and item 0 is selected, so the search begins behind it and stops
  // at item 1.
  EXPECT_EQ(send(list, LB_GETCURSEL), 1);
}

TEST_F(ListBoxTest, ExtendedSelectionFollowsShiftAndCtrl) {
  HWND list = makeList(LBS_NOTIFY | LBS_EXTENDEDSEL, {L"a", L"b", L"c", L"d", L"e"});
  ListTest::click(list, centre(list, 1));
  EXPECT_EQ(selected(list), std::vector<int>{1});
  // A plain click drops the earlier selection and sets the anchor, here item 3, for the shift
  // click that follows.
  ListTest::click(list, centre(list, 3));
  EXPECT_EQ(selected(list), std::vector<int>{3});

  parent->clear();
  // The key is held down around the click and must be let go afterwards, or it would change the
  // meaning of the input that follows.
  win::InjectKey(VK_SHIFT, true);
  ListTest::click(list, centre(list, 1));
  win::InjectKey(VK_SHIFT, false);
  EXPECT_EQ(selected(list), (std::vector<int>{1, 2, 3}));
  win::InjectKey(VK_CONTROL, true);
  // Ctrl toggles single items: 2 leaves the range 1 to 3 and 4 joins it.
  ListTest::click(list, centre(list, 2));
  ListTest::click(list, centre(list, 4));
  win::InjectKey(VK_CONTROL, false);
  ListTest::settle();
  EXPECT_EQ(selected(list), (std::vector<int>{1, 3, 4}));
  // One for the shift click and one for each of the two ctrl clicks.
  EXPECT_EQ(parent->codes(list), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
  EXPECT_EQ(send(list, LB_GETCARETINDEX), 4);

  // Shift with the arrows extends from the anchor (the last ctrl-clicked item).
  ListTest::key(VK_UP, true);
  // The range from anchor 4 to caret 3 replaces the earlier selection, so item 1 is dropped.
  EXPECT_EQ(selected(list), (std::vector<int>{3, 4}));
  ListTest::key(VK_DOWN);
  // Without Shift the arrow moves from caret 3 to item 4 and selects that item alone.
  EXPECT_EQ(selected(list), std::vector<int>{4});
  // Ctrl moves the caret alone; Ctrl+Space toggles the item there.
  ListTest::key(VK_UP, false, true);
  EXPECT_EQ(selected(list), std::vector<int>{4});
  EXPECT_EQ(send(list, LB_GETCARETINDEX), 3);
  ListTest::key(VK_SPACE, false, true);
  EXPECT_EQ(selected(list), (std::vector<int>{3, 4}));
}

TEST_F(ListBoxTest, MultipleSelectionTogglesWithClicksAndSpace) {
  HWND list = makeList(LBS_NOTIFY | LBS_MULTIPLESEL, {L"a", L"b", L"c"});
  ListTest::click(list, centre(list, 0));
  ListTest::click(list, centre(list, 2));
  EXPECT_EQ(selected(list), (std::vector<int>{0, 2}));
  ListTest::click(list, centre(list, 0));
  EXPECT_EQ(selected(list), std::vector<int>{2});
  parent->clear();
  // The last click left the caret on item 0 although it deselected that item, so Down brings the
  // caret to item 1, which Space then adds.
  ListTest::key(VK_DOWN);  // the caret moves, the selection stays
  EXPECT_EQ(selected(list), std::vector<int>{2});
  EXPECT_TRUE(parent->codes(list).empty());
  ListTest::key(VK_SPACE);
  EXPECT_EQ(selected(list), (std::vector<int>{1, 2}));
  EXPECT_EQ(parent->codes(list), std::vector<int>{LBN_SELCHANGE});
}

TEST_F(ListBoxTest, ItemGeometryTopIndexAndItemFromPoint) {
  HWND list = makeList(0);
  for (int i = 0; i < 10; ++i) send(list, LB_ADDSTRING, 0, text(L"x"));
  RECT rc{};
  EXPECT_EQ(send(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc)), LB_OKAY);
  EXPECT_EQ(rc.top, 2 * kItem);
  EXPECT_EQ(rc.bottom, 3 * kItem);
  // An item spans the full width of the client area, whatever its text.
  EXPECT_EQ(rc.right, 150);
  EXPECT_EQ(send(list, LB_GETITEMRECT, 10, reinterpret_cast<LPARAM>(&rc)), LB_ERR);
  EXPECT_EQ(send(list, LB_GETITEMHEIGHT, 0), kItem);

  EXPECT_EQ(send(list, LB_SETTOPINDEX, 3), LB_OKAY);
  EXPECT_EQ(send(list, LB_GETTOPINDEX), 3);
  send(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc));
  EXPECT_EQ(rc.top, -kItem);  // above the client area
  // The last page stays full: ten items, six on a page, so the top is at most 4.
  EXPECT_EQ(send(list, LB_SETTOPINDEX, 9), LB_OKAY);
  EXPECT_EQ(send(list, LB_GETTOPINDEX), 4);
  // 9 is an item and is held back to 4, but 10 is no item and counts as an error.
  EXPECT_EQ(send(list, LB_SETTOPINDEX, 10), LB_ERR);

  // The points below are worked out for an unscrolled list.
  send(list, LB_SETTOPINDEX, 0);
  struct Case {
    POINT at;
    int item;
    int outside;
  };
  // y = 40 falls in item 2, as 40 / 16 = 2, and y = 99 in item 6, whose first 4 pixels still show.
  // A point outside the client area gets the nearest item together with the outside flag.
  const Case cases[] = {
      {{5, 5}, 0, 0}, {{5, 40}, 2, 0}, {{149, 99}, 6, 0},
      {{200, 40}, 2, 1},  // right of the client area
      {{5, -3}, 0, 1},
  };
  for (const Case& c : cases) {
    // The low word is the item and the high word is 1 when the point lies outside.
    LRESULT r = send(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(c.at.x, c.at.y));
    EXPECT_EQ(LOWORD(r), c.item) << c.at.x << "," << c.at.y;
    EXPECT_EQ(HIWORD(r), c.outside) << c.at.x << "," << c.at.y;
  }
  // Below the last item of a short list the point is outside the items.
  HWND shortList = parent->create(L"LISTBOX", LBS_NOINTEGRALHEIGHT, 9, 200, 10, 100, 100);
  send(shortList, LB_SETITEMHEIGHT, 0, kItem);
  send(shortList, LB_ADDSTRING, 0, text(L"only"));
  LRESULT r = send(shortList, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 50));
  // The only item ends at y = 16; it is still named as the nearest one, so the high word has to be
  // checked as well.
  EXPECT_EQ(LOWORD(r), 0);
  EXPECT_EQ(HIWORD(r), 1);
}

TEST_F(ListBoxTest, IntegralHeightShowsWholeItemsUnlessSwitchedOff) {
  HWND whole = parent->create(L"LISTBOX", 0, 11, 10, 10, 100, 100);
  HWND any = parent->create(L"LISTBOX", LBS_NOINTEGRALHEIGHT, 12, 150, 10, 100, 100);
  int h = static_cast<int>(send(whole, LB_GETITEMHEIGHT, 0));
  RECT a{}, b{};
  GetClientRect(whole, &a);
  GetClientRect(any, &b);
  EXPECT_EQ(a.bottom % h, 0);
  // The list shrinks by less than one item. With items 16 high, 100 would become 96, which is more
  // than 84.
  EXPECT_GT(a.bottom, 100 - h);
  EXPECT_EQ(b.bottom, 100);
}

TEST_F(ListBoxTest, FixedOwnerDrawnListIsMeasuredOnceWhenMade) {
  // Set before the list is made, because the parent is asked for the height during creation.
  parent->measureHeight = 20;
  HWND list = parent->create(L"LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT, kListBoxId, 10, 10,
                             150, 100);
  ASSERT_EQ(parent->measured.size(), 1u);
  EXPECT_EQ(parent->measured[0].CtlType, static_cast<UINT>(ODT_LISTBOX));
  EXPECT_EQ(parent->measured[0].CtlID, static_cast<UINT>(kListBoxId));
  EXPECT_EQ(parent->measured[0].itemID, 0u);
  send(list, LB_ADDSTRING, 0, text(L"a"));
  send(list, LB_ADDSTRING, 0, text(L"b"));
  // Adding items asks for no further measuring, since they all share the height given at creation.
  EXPECT_EQ(parent->measured.size(), 1u);
  EXPECT_EQ(send(list, LB_GETITEMHEIGHT, 1), 20);
  RECT rc{};
  send(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rc));
  EXPECT_EQ(rc.top, 20);
}

TEST_F(ListBoxTest, VariableOwnerDrawnItemsAreMeasuredAsTheyAreAdded) {
  HWND list = parent->create(L"LISTBOX", LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT, kListBoxId, 10, 10, 150, 100);
  // Each item has its own height here, so there is nothing to measure until one is added.
  EXPECT_TRUE(parent->measured.empty());
  int addedSoFar = -1;
  // Runs inside LB_ADDSTRING and LB_INSERTSTRING. It asks the list for its count in the middle of
  // the insertion and derives the height from the data: 5 gives 15.
  parent->onMeasure = [&](MEASUREITEMSTRUCT& mis) {
    addedSoFar = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    mis.itemHeight = 10 + static_cast<UINT>(mis.itemData);
  };
  // Without strings the value added is the item's data.
  EXPECT_EQ(send(list, LB_ADDSTRING, 0, 5), 0);
  EXPECT_EQ(send(list, LB_ADDSTRING, 0, 20), 1);
  // Goes to the front, so the heights from the top are now 11, 15 and 30.
  EXPECT_EQ(send(list, LB_INSERTSTRING, 0, 1), 0);
  ASSERT_EQ(parent->measured.size(), 3u);
  EXPECT_EQ(parent->measured[1].itemID, 1u);
  EXPECT_EQ(parent->measured[1].itemData, 20u);
  EXPECT_EQ(parent->measured[2].itemID, 0u);
  EXPECT_EQ(addedSoFar, 3);  // the item is in the list while it is measured
  EXPECT_EQ(send(list, LB_GETITEMHEIGHT, 0), 11);
  EXPECT_EQ(send(list, LB_GETITEMHEIGHT, 2), 30);
  RECT rc{};
  send(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc));
  // The heights of the two items above add up to 26.
  EXPECT_EQ(rc.top, 11 + 15);
  EXPECT_EQ(rc.bottom, 11 + 15 + 30);
  EXPECT_EQ(send(list, LB_SETITEMHEIGHT, 1, 7), LB_OKAY);
  EXPECT_EQ(send(list, LB_GETITEMHEIGHT, 1), 7);
  // An item can be 255 pixels high at most, so 300 is refused.
  EXPECT_EQ(send(list, LB_SETITEMHEIGHT, 1, 300), LB_ERR);
  // Data, not text, is what the searches look for.
  EXPECT_EQ(send(list, LB_FINDSTRING, static_cast<WPARAM>(-1), 20), 2);
  // Without strings LB_GETTEXT writes the pointer-sized item data and answers its size, so the
  // target must be this wide.
  ULONG_PTR data = 0;
  EXPECT_EQ(send(list, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(&data)), static_cast<LRESULT>(sizeof data));
  EXPECT_EQ(data, 20u);
}

TEST_F(ListBoxTest, OwnerSortsItemsWithoutStrings) {
  // With LBS_SORT but no LBS_HASSTRINGS the list can't order the items itself and asks the parent
  // to compare their data.
  HWND list = parent->create(L"LISTBOX", LBS_OWNERDRAWFIXED | LBS_SORT, kListBoxId, 10, 10, 150, 100);
  for (LPARAM v : {30, 10, 20, 10}) send(list, LB_ADDSTRING, 0, v);
  std::vector<LRESULT> order;
  for (int i = 0; i < 4; ++i) order.push_back(send(list, LB_GETITEMDATA, i));
  EXPECT_EQ(order, (std::vector<LRESULT>{10, 10, 20, 30}));
  ASSERT_FALSE(parent->compared.empty());
  // The item being added has no index yet, which -1 expresses.
  EXPECT_EQ(parent->compared[0].itemID1, static_cast<UINT>(-1));
  EXPECT_EQ(parent->compared[0].hwndItem, list);
  // Drawn lists report every deleted item, data or not.
  send(list, LB_DELETESTRING, 1);
  ASSERT_EQ(parent->deleted.size(), 1u);
  EXPECT_EQ(parent->deleted[0].itemID, 1u);
  EXPECT_EQ(parent->deleted[0].itemData, 10u);
  DestroyWindow(list);
  // Destroying the list reports its three remaining items, after the one deleted above: 1 + 3 = 4.
  EXPECT_EQ(parent->deleted.size(), 4u);
}

TEST_F(ListBoxTest, OwnerDrawsItemsWithTheirStatesAndRedrawsSelectionAndFocusChanges) {
  parent->measureHeight = 16;
  HWND list = parent->create(L"LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                             kListBoxId, 10, 10, 150, 48);
  for (const wchar_t* s : {L"a", L"b", L"c", L"d"}) send(list, LB_ADDSTRING, 0, text(s));
  send(list, LB_SETITEMDATA, 1, 77);
  send(list, LB_SETCURSEL, 1);
  // Clears the lists just before the paint, so that drawn holds the items of one full paint and
  // nothing earlier.
  parent->clear();
  UpdateWindow(list);
  // Three items fit.
  ASSERT_EQ(parent->drawn.size(), 3u);
  for (UINT i = 0; i < 3; ++i) {
    EXPECT_EQ(parent->drawn[i].itemID, i);
    EXPECT_EQ(parent->drawn[i].itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(parent->drawn[i].hwndItem, list);
    EXPECT_EQ(parent->drawn[i].CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(parent->drawn[i].rcItem.top, static_cast<LONG>(16 * i));
  }
  // The list does not have the focus yet, so the selected item carries no ODS_FOCUS.
  EXPECT_EQ(parent->drawn[1].itemState, static_cast<UINT>(ODS_SELECTED));
  EXPECT_EQ(parent->drawn[1].itemData, 77u);
  EXPECT_EQ(parent->drawn[0].itemState, 0u);
  EXPECT_FALSE(parent->colourAskers.empty());
  EXPECT_EQ(parent->colourAskers[0], list);

  parent->clear();
  SetFocus(list);
  // Checked without an UpdateWindow, so the list must draw the focus change at once, and just for
  // the item concerned, rather than wait for a paint.
  ASSERT_EQ(parent->drawn.size(), 1u);
  EXPECT_EQ(parent->drawn[0].itemAction, static_cast<UINT>(ODA_FOCUS));
  EXPECT_EQ(parent->drawn[0].itemState, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));

  parent->clear();
  ListTest::key(VK_DOWN);
  std::vector<std::pair<UINT, UINT>> actions;
  for (const DRAWITEMSTRUCT& d : parent->drawn) actions.emplace_back(d.itemID, d.itemAction);
  // The selection changes hands before the focus does, and each time the item that is left is
  // drawn before the item that is entered.
  EXPECT_EQ(actions, (std::vector<std::pair<UINT, UINT>>{
                         {1, ODA_SELECT}, {2, ODA_SELECT}, {1, ODA_FOCUS}, {2, ODA_FOCUS}}));
}

TEST_F(ListBoxTest, PlainItemsAreDrawnWithTheHighlightWhenSelected) {
  HWND list = makeList(0, {L"a", L"b", L"c"});
  send(list, LB_SETCURSEL, 1);
  UpdateWindow(list);
  HDC dc = GetDC(list);
  // x = 140 is well to the right of the one-letter text, so the pixel shows the item's fill. The y
  // values 24 and 8 are the middles of items 1 and 0.
  COLORREF selectedBand = GetPixel(dc, 140, kItem + kItem / 2);
  COLORREF plainBand = GetPixel(dc, 140, kItem / 2);
  ReleaseDC(list, dc);
  EXPECT_EQ(selectedBand, GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(plainBand, GetSysColor(COLOR_WINDOW));
}

// The focus mark on the selected item must stand out from the highlight in
// either look: inverted, the flat look's highlight kept its lightness and the
// mark could not be seen. Without the keyboard the item shows no mark.
TEST_F(ListBoxTest, TheFocusMarkOnTheSelectedItemStandsOutFromTheHighlight) {
  for (const bool flat : {false, true}) {
    SCOPED_TRACE(flat ? "flat look" : "classic look");
    // The look is set before the list is made and the colours are read, and it lasts for one round
    // of the loop.
    gdi::ScopedVisualStyle style(flat ? gdi::VisualStyle::flatDefault() : gdi::VisualStyle::classic());
    HWND list = makeList(0, {L"a", L"b", L"c"});
    send(list, LB_SETCURSEL, 1);
    const auto cornerOfTheSelection = [&] {
      UpdateWindow(list);
      HDC dc = GetDC(list);
      // The top left pixel of item 1, where the mark has a dot while the list has the focus and
      // the plain highlight shows otherwise.
      const COLORREF corner = GetPixel(dc, 0, kItem);
      ReleaseDC(list, dc);
      return corner;
    };
    // Moves the focus off the list, so the first check sees the item without its mark.
    SetFocus(parent->hwnd());
    EXPECT_EQ(cornerOfTheSelection(), GetSysColor(COLOR_HIGHLIGHT));
    SetFocus(list);
    EXPECT_GE(std::abs(VRQTest::lightness(cornerOfTheSelection()) - VRQTest::lightness(GetSysColor(COLOR_HIGHLIGHT))),
              100);
    DestroyWindow(list);
  }
}

// A list reached by the keyboard with nothing selected shows its caret, at
// the first item, in either look; the keys take the selection from there and
// the mark follows the caret. Owners are told the first item has the focus.
TEST_F(ListBoxTest, TheCaretShowsItsMarkAtTheFirstItemBeforeAnythingIsSelected) {
  // How far the mark's dots at the item's top left stand out from its fill.
  const auto markOn = [&](HWND list, int index, COLORREF fill) {
    UpdateWindow(list);
    HDC dc = GetDC(list);
    // The pixels are read through the device context while it is still held; a result of 0 means
    // that no dots stand out.
    const int contrast =
        VRQTest::focusDotContrast([&](int x, int y) { return GetPixel(dc, x, y); }, 0, index * kItem, fill);
    ReleaseDC(list, dc);
    return contrast;
  };
  for (const bool flat : {false, true}) {
    SCOPED_TRACE(flat ? "flat look" : "classic look");
    gdi::ScopedVisualStyle style(flat ? gdi::VisualStyle::flatDefault() : gdi::VisualStyle::classic());
    // Read anew in each round, as the colours may differ between the two looks.
    const COLORREF window = GetSysColor(COLOR_WINDOW), highlight = GetSysColor(COLOR_HIGHLIGHT);
    HWND list = makeList(0, {L"a", L"b", L"c"});
    SetFocus(parent->hwnd());
    EXPECT_EQ(markOn(list, 0, window), 0) << "no mark without the keyboard";
    SetFocus(list);
    EXPECT_GE(markOn(list, 0, window), 100);
    EXPECT_EQ(send(list, LB_GETCURSEL), LB_ERR) << "the mark selects nothing";
    ListTest::key(VK_DOWN);  // nothing selected: the caret's item
    EXPECT_EQ(send(list, LB_GETCURSEL), 0);
    EXPECT_GE(markOn(list, 0, highlight), 100);
    ListTest::key(VK_END);
    // End moved both caret and selection to item 2, so item 0 is back on the window colour and is
    // compared with that.
    EXPECT_EQ(markOn(list, 0, window), 0) << "the mark left with the caret";
    EXPECT_GE(markOn(list, 2, highlight), 100);
    // The list goes while the look it was made under is still set.
    DestroyWindow(list);
  }

  parent->measureHeight = kItem;
  HWND owned = makeList(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, {L"a", L"b"});
  // Does the first full paint now, before the lists are cleared, so that the focus change is the
  // one drawing left to count.
  UpdateWindow(owned);
  parent->clear();
  SetFocus(owned);
  ASSERT_EQ(parent->drawn.size(), 1u);
  EXPECT_EQ(parent->drawn[0].itemID, 0u);
  // Focus without ODS_SELECTED: the caret is on the item but nothing is chosen.
  EXPECT_EQ(parent->drawn[0].itemState, static_cast<UINT>(ODS_FOCUS));

  // Space in a multiple-selection list chooses the item the mark is on.
  HWND multiple = makeList(LBS_EXTENDEDSEL, {L"a", L"b"});
  SetFocus(multiple);
  ListTest::key(VK_SPACE);
  EXPECT_EQ(send(multiple, LB_GETSEL, 0), 1);
  // Space has selected the caret's item and no other.
  EXPECT_EQ(send(multiple, LB_GETSELCOUNT), 1);
}

TEST_F(ListBoxTest, OwnerCanTakeKeysBeforeTheList) {
  HWND list = makeList(LBS_NOTIFY | LBS_WANTKEYBOARDINPUT, {L"a", L"b", L"c"});
  SetFocus(list);
  ListTest::settle();
  parent->clear();
  // The parent's answer decides what happens to a key: -2 means it is dealt with, -1 leaves it to
  // the list, and 0 or more names the item to go to.
  parent->keyToItem = -2;  // handled by the owner
  ListTest::key(VK_DOWN);
  EXPECT_EQ(send(list, LB_GETCURSEL), LB_ERR);
  ASSERT_EQ(parent->keysToItem.size(), 1u);
  // The low word of the question holds the key.
  EXPECT_EQ(LOWORD(parent->keysToItem[0]), VK_DOWN);
  parent->keyToItem = 2;  // go to item 2
  ListTest::key(VK_DOWN);
  // The parent's answer overrides the key: Down with nothing selected would have gone to item 0.
  EXPECT_EQ(send(list, LB_GETCURSEL), 2);
  parent->keyToItem = -1;  // the list's own handling
  ListTest::key(VK_UP);
  EXPECT_EQ(send(list, LB_GETCURSEL), 1);
  // The first key changed nothing in the list and so gave no notification; the other two gave one
  // each.
  EXPECT_EQ(parent->codes(list), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE}));
}

TEST_F(ListBoxTest, ListWantsArrowsAndCharactersInDialogs) {
  HWND list = makeList(0);
  // Without these codes the dialog would use the arrows to move between controls, and typed
  // characters would not reach the list's type-ahead.
  EXPECT_EQ(send(list, WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

}  // namespace

namespace {

TEST_F(ListBoxTest, ScrollMessagesAndTheWheelMoveTheTopIndex) {
  HWND list = makeList(0);
  for (int i = 0; i < 20; ++i) send(list, LB_ADDSTRING, 0, text(L"x"));
  struct Case {
    WPARAM code;
    int top;
  };
  // Six items to a page, fourteen at most above it.
  const Case cases[] = {{1, 1}, {1, 2}, {0, 1}, {3, 7}, {2, 1}, {7, 14}, {6, 0}, {MAKEWPARAM(4, 9), 9}, {0, 8}};
  // Each step starts from the top index the one before it left. Codes 1 and 0 move by one item,
  // and 3 and 2 by a page of six, from 1 to 7 and back. Code 7 goes to the last full page, 20 - 6
  // = 14, and 6 to the start. Code 4 carries its target, 9, in the high word.
  for (const Case& c : cases) {
    send(list, WM_VSCROLL, c.code);
    EXPECT_EQ(send(list, LB_GETTOPINDEX), c.top) << "code " << LOWORD(c.code);
  }
  // A negative turn scrolls down, and one notch is three items: from 8 to 11, and back with the
  // next message.
  send(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)));
  EXPECT_EQ(send(list, LB_GETTOPINDEX), 11);
  send(list, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA));
  EXPECT_EQ(send(list, LB_GETTOPINDEX), 8);
  EXPECT_TRUE(parent->commands.empty());
}

}  // namespace
