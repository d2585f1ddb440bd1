// The "COMBOBOX" class: its child windows, its items, the drop-down list
// opening and closing, and the notifications of each user action.

#include <controls/Controls.h>
#include <gtest/gtest.h>
#include <win/dialogs.h>
#include <win/testing.h>

#include <memory>
#include <string>
#include <vector>

#include "ListTestParent.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"
#include "support/WindowTexts.h"

using ListTest::Parent;

namespace {

// Each combo in these tests is created with this id, and the owner-draw tests compare it with the
// CtlID of the requests the parent receives.
const int kComboBoxId = 21;

// SendMessageW returns only after the window has handled the message, so a check on the next line
// sees its effect without the queue being pumped; typed keys and mouse input, in contrast, need
// settling first.
LRESULT send(HWND hwnd, UINT message, WPARAM w = 0, LPARAM l = 0) { return SendMessageW(hwnd, message, w, l); }
LPARAM text(const wchar_t* s) { return reinterpret_cast<LPARAM>(s); }

// A null instance makes GetClassInfoW look among the system's own classes. Tests of CBS_DROPDOWN
// combos that depend on an edit child ask this first and take another path, or skip the case, when
// the class is missing.
bool editClassExists() {
  WNDCLASSW wc{};
  return GetClassInfoW(nullptr, L"EDIT", &wc) != FALSE;
}

// A subclass procedure over any window, noting what reaches it.
struct Spy {
  // The window procedure is a plain callback with no object behind it, so the list of messages and
  // the saved procedure live in function statics. There is one of each, so only one window can be
  // watched at a time.
  static std::vector<UINT>& seen() {
    static std::vector<UINT> messages;
    return messages;
  }
  static WNDPROC& original() {
    static WNDPROC proc = nullptr;
    return proc;
  }
  // The message is noted before it is passed on, so messages sent from inside the original
  // procedure come later in the list. CallWindowProcW is used because the value SetWindowLongPtrW
  // returns may be a handle and not a directly callable address.
  static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    seen().push_back(message);
    return CallWindowProcW(original(), hwnd, message, wParam, lParam);
  }
  // SetWindowLongPtrW hands back the procedure it replaces, and proc() forwards to that one. A
  // test that keeps the window alive puts original() back itself; attaching twice without doing so
  // would save proc() as its own original, and the first message would then call itself without
  // end.
  static void attach(HWND hwnd) {
    seen().clear();
    original() = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&proc)));
  }
  static bool saw(UINT message) {
    for (UINT m : seen())
      if (m == message) return true;
    return false;
  }
};

// Runs each combo under a parent window that records what the combo sends. A test makes a combo,
// sends messages or injects input, and compares parent->codes(combo), the notification codes in
// the order they arrived, with an expected list. Clearing the parent's record between steps is
// what ties each expected list to a single action, so moving a clear() changes what a check means.
class ComboBoxTest : public ListTest::ParentTest {
 protected:
  // The 200 passed as height is the open height for the drop-down styles and the whole window's
  // height for CBS_SIMPLE. Clearing the record last removes whatever creation and filling sent, so
  // a test starts from an empty one; tests that check measuring at creation therefore create the
  // combo directly.
  HWND makeCombo(DWORD style, std::initializer_list<const wchar_t*> items = {}) {
    HWND combo = parent->create(L"COMBOBOX", style, kComboBoxId, 10, 10, 150, 200);
    for (const wchar_t* item : items) send(combo, CB_ADDSTRING, 0, text(item));
    parent->clear();
    return combo;
  }
  static COMBOBOXINFO info(HWND combo) {
    COMBOBOXINFO cbi{};
    // GetComboBoxInfo fails unless the structure's size is filled in beforehand.
    cbi.cbSize = sizeof cbi;
    EXPECT_TRUE(GetComboBoxInfo(combo, &cbi));
    return cbi;
  }
  // The point is in the list's client coordinates, so code that injects the mouse directly must
  // convert it to the screen first. For a row from y 16 to 32 the result is y 24, well away from
  // the neighbouring rows.
  static POINT itemCentre(HWND list, int index) {
    RECT rc{};
    send(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc));
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  // Opens a focused drop-down list combo with F4.
  HWND openWithF4(HWND combo) {
    // The focus has to come first because F4 goes to the focused window. Both the focus and the
    // opening notify the parent, and the clear() drops those codes so that the caller sees only
    // what follows.
    SetFocus(combo);
    ListTest::key(VK_F4);
    parent->clear();
    return info(combo).hwndList;
  }

};

TEST_F(ComboBoxTest, DropDownListHasAPopUpListAndKeepsTheHeightOfItsField) {
  HWND combo = makeCombo(CBS_DROPDOWNLIST, {L"a"});
  COMBOBOXINFO cbi = info(combo);
  EXPECT_EQ(cbi.hwndCombo, combo);
  EXPECT_EQ(cbi.hwndItem, combo);  // no edit
  ASSERT_NE(cbi.hwndList, nullptr);
  EXPECT_EQ(VRQTest::windowClassName(cbi.hwndList), L"ComboLBox");
  // The list is a pop-up window and not a child, so it can reach beyond the combo's own rectangle;
  // with no edit either, the combo has no child at all.
  EXPECT_FALSE(IsChild(combo, cbi.hwndList));
  EXPECT_FALSE(IsWindowVisible(cbi.hwndList));
  EXPECT_EQ(GetWindow(combo, GW_CHILD), nullptr);
  // Zero means that the button is there and not pressed; a simple combo reports it invisible and
  // an open one reports it pressed.
  EXPECT_EQ(cbi.stateButton, 0u);
  EXPECT_GT(cbi.rcButton.right, cbi.rcButton.left);
  EXPECT_LE(cbi.rcItem.right, cbi.rcButton.left);

  RECT window{};
  GetWindowRect(combo, &window);
  const int field = window.bottom - window.top;
  // The closed window is 6 pixels taller than its selection field, whose height is read and set as
  // item -1. Setting that height to 30 further down therefore gives a window of 36.
  EXPECT_EQ(field, send(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)) + 6);
  RECT dropped{};
  send(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  EXPECT_EQ(dropped.bottom - dropped.top, 200);
  // The dropped rectangle starts at the top of the combo and not at the top of the list, so its
  // 200 pixels include the field.
  EXPECT_EQ(dropped.top, window.top);
  // A new height is the open height; the field stays as it is.
  SetWindowPos(combo, nullptr, 0, 0, 170, 120, SWP_NOMOVE | SWP_NOZORDER);
  GetWindowRect(combo, &window);
  EXPECT_EQ(window.bottom - window.top, field);
  EXPECT_EQ(window.right - window.left, 170);
  send(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  EXPECT_EQ(dropped.bottom - dropped.top, 120);
  // The field's height is set through item -1.
  EXPECT_EQ(send(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 30), CB_OKAY);
  GetWindowRect(combo, &window);
  EXPECT_EQ(window.bottom - window.top, 36);
  EXPECT_EQ(send(combo, CB_SETDROPPEDWIDTH, 250), 250);
  EXPECT_EQ(send(combo, CB_GETDROPPEDWIDTH), 250);
  // Sizes set by the program are not user actions, so the parent must have heard nothing from any
  // of the calls above.
  EXPECT_TRUE(parent->commands.empty());
}

TEST_F(ComboBoxTest, ScrollBarStylesGoToTheListNotTheCombo) {
  HWND combo = makeCombo(CBS_DROPDOWNLIST | WS_VSCROLL | WS_HSCROLL, {L"a"});
  RECT window{}, client{};
  GetWindowRect(combo, &window);
  GetClientRect(combo, &client);
  // A client area as large as the window shows that no scroll bar or frame takes space from the
  // combo itself.
  EXPECT_EQ(client.right, window.right - window.left);
  EXPECT_EQ(client.bottom, window.bottom - window.top);
  EXPECT_EQ(GetWindowLongPtrW(combo, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
  // The open list scrolls when its items do not fit.
  for (int i = 0; i < 40; ++i) send(combo, CB_ADDSTRING, 0, text(L"more"));
  // With 41 items the 200-pixel open height is too small, and the list is opened before its style
  // is read so that the scroll bar is decided for the list as shown.
  send(combo, CB_SHOWDROPDOWN, TRUE);
  EXPECT_TRUE(GetWindowLongPtrW(info(combo).hwndList, GWL_STYLE) & WS_VSCROLL);
  send(combo, CB_SHOWDROPDOWN, FALSE);
}

TEST_F(ComboBoxTest, SimpleComboShowsItsListAsAChildBelowTheField) {
  HWND combo = makeCombo(CBS_SIMPLE, {L"a", L"b"});
  COMBOBOXINFO cbi = info(combo);
  ASSERT_NE(cbi.hwndList, nullptr);
  EXPECT_TRUE(IsChild(combo, cbi.hwndList));
  EXPECT_TRUE(IsWindowVisible(cbi.hwndList));
  EXPECT_EQ(cbi.stateButton, static_cast<DWORD>(STATE_SYSTEM_INVISIBLE));
  RECT combos{}, list{};
  GetWindowRect(combo, &combos);
  GetWindowRect(cbi.hwndList, &list);
  // Here the window keeps all of its 200 pixels, because the list is always visible inside it and
  // ends at the same bottom edge.
  EXPECT_EQ(combos.bottom - combos.top, 200);
  EXPECT_EQ(list.bottom, combos.bottom);
  EXPECT_GT(list.top, combos.top);
  // A click in the list chooses at once.
  ListTest::click(cbi.hwndList, itemCentre(cbi.hwndList, 1));
  EXPECT_EQ(send(combo, CB_GETCURSEL), 1);
  // The click brings the focus to the combo before it chooses. There is no CBN_CLOSEUP, since a
  // simple combo has nothing to close.
  EXPECT_EQ(parent->codes(combo), (std::vector<int>{CBN_SETFOCUS, CBN_SELENDOK, CBN_SELCHANGE}));
  parent->clear();
  VRQTest::doubleClickAt(cbi.hwndList, itemCentre(cbi.hwndList, 0));
  ListTest::settle();
  // The whole double click reports the choice once, moving from item 1 to item 0, and then
  // CBN_DBLCLK after it.
  EXPECT_EQ(parent->codes(combo), (std::vector<int>{CBN_SELENDOK, CBN_SELCHANGE, CBN_DBLCLK}));
}

TEST_F(ComboBoxTest, ItemsPassThroughToTheListAndSearchesIgnoreCase) {
  HWND combo = makeCombo(CBS_DROPDOWNLIST | CBS_SORT, {L"pear", L"Apple", L"banana", L"apricot"});
  std::vector<std::wstring> items;
  for (int i = 0; i < send(combo, CB_GETCOUNT); ++i) {
    wchar_t buffer[32] = {};
    // Both messages count characters without the terminating null, so the length copied must equal
    // the length announced.
    EXPECT_EQ(send(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer)),
              send(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i)));
    items.push_back(buffer);
  }
  EXPECT_EQ(items, (std::vector<std::wstring>{L"Apple", L"apricot", L"banana", L"pear"}));
  struct Case {
    UINT message;
    int start;
    const wchar_t* wanted;
    LRESULT expected;
  };
  // A search starts with the item after the given index and wraps round, so -1 starts at the top.
  // Looking for "ap" after 0 finds "apricot" at 1; after 1 it passes "banana" and "pear" and wraps
  // to "Apple" at 0. The exact search wants the whole text, so "pea" does not find "pear".
  const Case cases[] = {
      {CB_FINDSTRING, -1, L"AP", 0},       {CB_FINDSTRING, 0, L"ap", 1},
      {CB_FINDSTRING, 1, L"ap", 0},        {CB_FINDSTRING, -1, L"kiwi", CB_ERR},
      {CB_FINDSTRINGEXACT, -1, L"PEAR", 3}, {CB_FINDSTRINGEXACT, -1, L"pea", CB_ERR},
  };
  for (const Case& c : cases)
    EXPECT_EQ(send(combo, c.message, static_cast<WPARAM>(c.start), text(c.wanted)), c.expected) << c.wanted;
  EXPECT_EQ(send(combo, CB_SETITEMDATA, 2, 99), CB_OKAY);
  EXPECT_EQ(send(combo, CB_GETITEMDATA, 2), 99);
  EXPECT_EQ(send(combo, CB_GETITEMDATA, 9), CB_ERR);
  // CB_INSERTSTRING puts the item where it is told, even in a sorted combo, so "zz" lands ahead of
  // "Apple".
  EXPECT_EQ(send(combo, CB_INSERTSTRING, 0, text(L"zz")), 0);
  // A deletion returns the number of items left: five less one is 4. Valid indexes then run from 0
  // to 3, which is why deleting item 4 fails.
  EXPECT_EQ(send(combo, CB_DELETESTRING, 0), 4);
  EXPECT_EQ(send(combo, CB_DELETESTRING, 4), CB_ERR);
  EXPECT_EQ(send(combo, CB_RESETCONTENT), CB_OKAY);
  EXPECT_EQ(send(combo, CB_GETCOUNT), 0);
  EXPECT_TRUE(parent->commands.empty());
}

TEST_F(ComboBoxTest, ProgrammaticSelectionShowsTheItemAndNotifiesNobody) {
  HWND combo = makeCombo(CBS_DROPDOWNLIST, {L"one", L"two", L"three"});
  // Adding items selects none of them, so a fresh combo reports CB_ERR as its selection.
  EXPECT_EQ(send(combo, CB_GETCURSEL), CB_ERR);
  EXPECT_EQ(send(combo, CB_SETCURSEL, 1), 1);
  EXPECT_EQ(send(combo, CB_GETCURSEL), 1);
  EXPECT_EQ(VRQTest::windowText(combo), L"two");
  // An index past the end is refused and the earlier choice stays, as the next line checks.
  EXPECT_EQ(send(combo, CB_SETCURSEL, 5), CB_ERR);
  EXPECT_EQ(send(combo, CB_GETCURSEL), 1);
  // Starting from -1 searches all the items, by prefix and without regard to case, so "TH" selects
  // "three" at 2.
  EXPECT_EQ(send(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), text(L"TH")), 2);
  EXPECT_EQ(VRQTest::windowText(combo), L"three");
  // A drop-down list only shows its items.
  EXPECT_EQ(send(combo, WM_SETTEXT, 0, text(L"ONE")), TRUE);
  // Setting the text of a drop-down list selects the item with that text, ignoring case: "ONE"
  // chooses "one" at 0. Text that no item has is refused with CB_ERR.
  EXPECT_EQ(send(combo, CB_GETCURSEL), 0);
  EXPECT_EQ(send(combo, WM_SETTEXT, 0, text(L"four")), CB_ERR);
  // Index -1 clears the selection, and CB_ERR is the normal answer to it; the empty text on the
  // next line shows that it worked.
  EXPECT_EQ(send(combo, CB_SETCURSEL, static_cast<WPARAM>(-1)), CB_ERR);
  EXPECT_EQ(VRQTest::windowText(combo), L"");
  send(combo, CB_SETCURSEL, 2);
  // Deleting the chosen item leaves no choice, so the field goes empty and does not move on to a
  // neighbour.
  send(combo, CB_DELETESTRING, 2);
  EXPECT_EQ(VRQTest::windowText(combo), L"");
  EXPECT_TRUE(parent->commands.empty());
}

TEST_F(ComboBoxTest, KeysOpenMoveAndAcceptInTheOpenList) {
  HWND combo = makeCombo(CBS_DROPDOWNLIST, {L"one", L"two", L"three"});
  send(combo, CB_SETCURSEL, 0);
  SetFocus(combo);
  parent->clear();
  ListTest::key(VK_F4);
  EXPECT_EQ(parent->codes(combo), std::vector<int>{CBN_DROPDOWN});
  EXPECT_TRUE(send(combo, CB_GETDROPPEDSTATE));
  HWND list = info(combo).hwndList;
  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_EQ(info(combo).stateButton, static_cast<DWORD>(STATE_SYSTEM_PRESSED));
  RECT comboRect{}, listRect{};
  GetWindowRect(combo, &comboRect);
  GetWindowRect(list, &listRect);
  // The open list hangs directly below the closed field and is exactly as wide as the combo.
  EXPECT_EQ(listRect.top, comboRect.bottom);
  EXPECT_EQ(listRect.left, comboRect.left);
  EXPECT_EQ(listRect.right, comboRect.right);
  EXPECT_EQ(GetFocus(), combo);  // the list never takes the focus
  // While the list is open the combo asks for all keys; otherwise a dialog would take Return and
  // Escape for its default and cancel buttons. Once the list is closed it asks only for characters
  // and arrows, as checked further down.
  EXPECT_EQ(send(combo, WM_GETDLGCODE), DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTALLKEYS);

  parent->clear();
  ListTest::key(VK_DOWN);
  // Moving in the open list reports the change at once but does not accept it, though the field
  // already shows the new item. CBN_SELENDOK comes only with Return, just before CBN_CLOSEUP.
  EXPECT_EQ(parent->codes(combo), std::vector<int>{CBN_SELCHANGE});
  EXPECT_EQ(VRQTest::windowText(combo), L"two");
  parent->clear();
  ListTest::key(VK_RETURN);
  EXPECT_EQ(parent->codes(combo), (std::vector<int>{CBN_SELENDOK, CBN_CLOSEUP}));
  EXPECT_FALSE(send(combo, CB_GETDROPPEDSTATE));
  EXPECT_FALSE(IsWindowVisible(list));
  // The open list relies on the mouse capture, and a capture left behind would keep mouse input
  // away from other windows.
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(send(combo, WM_GETDLGCODE), DLGC_WANTCHARS | DLGC_WANTARROWS);

  // Alt+Down opens, F4 closes accepting.
  parent->clear();
  ListTest::key(VK_DOWN, false, false, true);
  ListTest::key(VK_F4);
  EXPECT_EQ(parent->codes(combo), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP}));
}

TEST_F(ComboBoxTest, KeysMoveAClosedSelectionAndAcceptItAtOnce) {
  HWND combo = makeCombo(CBS_DROPDOWNLIST, {L"one", L"two", L"three"});
  SetFocus(combo);
  EXPECT_EQ(parent->codes(combo), std::vector<int>{CBN_SETFOCUS});
  parent->clear();
  ListTest::key(VK_DOWN);
  // With nothing selected, Down goes to the first item.
  EXPECT_EQ(send(combo, CB_GETCURSEL), 0);
  ListTest::key(VK_END);
  EXPECT_EQ(send(combo, CB_GETCURSEL), 2);
  EXPECT_EQ(VRQTest::windowText(combo), L"three");
  // On a closed combo each move is a complete choice, so every key gives its own pair of
  // CBN_SELENDOK and CBN_SELCHANGE, with no opening or closing.
  EXPECT_EQ(parent->codes(combo), (std::vector<int>{CBN_SELENDOK, CBN_SELCHANGE, CBN_SELENDOK, CBN_SELCHANGE}));
  parent->clear();
  ListTest::key(VK_DOWN);  // already at the end
  // A key that cannot move the selection sends nothing, not even CBN_SELENDOK.
  EXPECT_TRUE(parent->codes(combo).empty());
  // Typing the first letter picks the next item starting with it.
  VRQTest::typeText(L"o");
  ListTest::settle();
  // The search goes on from "three" at 2 and wraps round to "one" at 0.
  EXPECT_EQ(send(combo, CB_GETCURSEL), 0);
}

// The wheel reaches the window under the pointer: a closed box turns its
// choice only while it has the keyboard, and otherwise passes the turn up
// (to the page that scrolls) with its choice left alone.
TEST_F(ComboBoxTest, TheWheelTurnsAClosedChoiceOnlyWhileTheBoxHasTheKeyboard) {
  struct Case {
    DWORD style;
    bool focused;
    int selAfter;
    bool parentHears;
  };
  // Item 1 of three is chosen beforehand, so one notch towards the user gives 2 if the combo takes
  // the turn and leaves 1 if it does not. The parent must hear the wheel in exactly the cases
  // where the choice stays.
  const Case cases[] = {
      {CBS_DROPDOWNLIST, true, 2, false},
      {CBS_DROPDOWNLIST, false, 1, true},
      {CBS_DROPDOWN, true, 2, false},
      {CBS_DROPDOWN, false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << (c.focused ? ", focused" : ", not focused"));
    if (c.style == CBS_DROPDOWN && !editClassExists()) continue;
    HWND combo = makeCombo(c.style, {L"one", L"two", L"three"});
    send(combo, CB_SETCURSEL, 1);
    SetFocus(c.focused ? combo : parent->hwnd());
    parent->clear();
    Spy::attach(parent->hwnd());
    // The message is sent straight to the combo, so the pointer's position plays no part. The
    // negative delta is one notch back, and goes in the high word of the first parameter.
    send(combo, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)));
    EXPECT_EQ(send(combo, CB_GETCURSEL), c.selAfter);
    EXPECT_EQ(Spy::saw(WM_MOUSEWHEEL), c.parentHears);
    // The parent lives on through all the cases, so its procedure must be restored before the next
    // attach(), which would otherwise save Spy::proc as the original and forward to itself.
    SetWindowLongPtrW(parent->hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Spy::original()));
    // Destroying the combo keeps the next case from creating a second one with the same id in the
    // same place.
    DestroyWindow(combo);
  }
}

TEST_F(ComboBoxTest, ExtendedInterfaceOpensWithDownAndIgnoresF4) {
  HWND combo = makeCombo(CBS_DROPDOWNLIST, {L"one", L"two"});
  EXPECT_EQ(send(combo, CB_SETEXTENDEDUI, TRUE), CB_OKAY);
  EXPECT_TRUE(send(combo, CB_GETEXTENDEDUI));
  SetFocus(combo);
  parent->clear();
  ListTest::key(VK_F4);
  EXPECT_FALSE(send(combo, CB_GETDROPPEDSTATE));
  ListTest::key(VK_DOWN);
  EXPECT_TRUE(send(combo, CB_GETDROPPEDSTATE));
  // Down only opened the list here and did not move the selection as it does with the ordinary
  // interface, so there is still no choice and no CBN_SELCHANGE.
  EXPECT_EQ(send(combo, CB_GETCURSEL), CB_ERR);
  EXPECT_EQ(parent->codes(combo), std::vector<int>{CBN_DROPDOWN});
}

TEST_F(ComboBoxTest, EscapeCancelsAndTakesBackWhatTheMouseHovered) {
  HWND combo = makeCombo(CBS_DROPDOWNLIST, {L"one", L"two", L"three"});
  send(combo, CB_SETCURSEL, 0);
  HWND list = openWithF4(combo);
  VRQTest::moveMouseTo(list, itemCentre(list, 2));
  ListTest::settle();
  // CB_GETCURSEL answers with the list's selection, which follows the pointer, while the field
  // keeps the accepted item. Until the list closes the two can differ: here 2 against "one".
  EXPECT_EQ(send(combo, CB_GETCURSEL), 2);  // the hover shows in the list
  EXPECT_EQ(VRQTest::windowText(combo), L"one");  // but is not chosen
  EXPECT_TRUE(parent->commands.empty());
  ListTest::key(VK_ESCAPE);
  EXPECT_EQ(parent->codes(combo), (std::vector<int>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
  // Cancelling puts back the selection the list had when it opened, item 0, so the hover leaves no
  // trace.
  EXPECT_EQ(send(combo, CB_GETCURSEL), 0);
  EXPECT_FALSE(IsWindowVisible(list));
}

TEST_F(ComboBoxTest, ClickingTheComboOpensAndClickingAnItemChoosesIt) {
  HWND combo = makeCombo(CBS_DROPDOWNLIST, {L"one", L"two", L"three"});
  ListTest::click(combo, POINT{30, 8});
  EXPECT_EQ(GetFocus(), combo);
  EXPECT_EQ(parent->codes(combo), (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN}));
  HWND list = info(combo).hwndList;
  EXPECT_TRUE(IsWindowVisible(list));  // releasing the opening press leaves it open
  parent->clear();
  ListTest::click(list, itemCentre(list, 1));
  // With the mouse CBN_SELCHANGE comes last, after the list has closed, whereas the keys send it
  // while the list is still open. A parent that reads the new choice in CBN_CLOSEUP has not yet
  // been told of the change.
  EXPECT_EQ(parent->codes(combo), (std::vector<int>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
  EXPECT_EQ(send(combo, CB_GETCURSEL), 1);
  EXPECT_EQ(VRQTest::windowText(combo), L"two");
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(GetCapture(), nullptr);

  // Choosing the item that was already chosen changes nothing.
  ListTest::click(combo, POINT{30, 8});
  parent->clear();
  // The handle taken at the first opening still serves, since closing hides the list window and
  // does not destroy it.
  ListTest::click(list, itemCentre(list, 1));
  EXPECT_EQ(parent->codes(combo), (std::vector<int>{CBN_SELENDOK, CBN_CLOSEUP}));
}

TEST_F(ComboBoxTest, PressOnTheComboAndReleaseOverAnItemChoosesIt) {
  HWND combo = makeCombo(CBS_DROPDOWNLIST, {L"one", L"two", L"three"});
  HWND list = info(combo).hwndList;
  POINT press{30, 8};
  // Injected mouse input takes screen coordinates, so both the press and the later release are
  // converted from the client area of the window they aim at.
  ClientToScreen(combo, &press);
  win::AdvanceClock(1000);
  win::InjectMouseMove(press);
  win::InjectMouseButton(win::MouseButton::Left, true, press);
  ListTest::settle();
  // The list must already be open while the button is down; the release that follows is what makes
  // the choice.
  ASSERT_TRUE(IsWindowVisible(list));
  POINT over = itemCentre(list, 2);
  ClientToScreen(list, &over);
  win::InjectMouseMove(over);
  win::InjectMouseButton(win::MouseButton::Left, false, over);
  ListTest::settle();
  // One press and one release give the same codes as two separate clicks, one on the combo and one
  // on the item.
  EXPECT_EQ(parent->codes(combo),
            (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
  EXPECT_EQ(send(combo, CB_GETCURSEL), 2);
}

TEST_F(ComboBoxTest, ClickOutsideOrLosingTheFocusCancels) {
  HWND combo = makeCombo(CBS_DROPDOWNLIST, {L"one", L"two"});
  HWND list = openWithF4(combo);
  // The combo covers x 10 to 160 of the parent, so x 350 is clear of both the combo and its open
  // list.
  ListTest::click(parent->hwnd(), POINT{350, 250});
  EXPECT_EQ(parent->codes(combo), (std::vector<int>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
  EXPECT_FALSE(IsWindowVisible(list));
  // The click only closes the list; the focus does not move to the parent.
  EXPECT_EQ(GetFocus(), combo);

  openWithF4(combo);
  SetFocus(parent->hwnd());
  // The cancel and the closing are reported before the loss of focus, so a parent handling
  // CBN_KILLFOCUS finds the list already closed.
  EXPECT_EQ(parent->codes(combo), (std::vector<int>{CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
  EXPECT_FALSE(send(combo, CB_GETDROPPEDSTATE));
}

TEST_F(ComboBoxTest, ShowDropDownOpensAndClosesOnRequest) {
  HWND combo = makeCombo(CBS_DROPDOWN, {L"one"});
  EXPECT_TRUE(send(combo, CB_SHOWDROPDOWN, TRUE));
  EXPECT_TRUE(send(combo, CB_GETDROPPEDSTATE));
  EXPECT_TRUE(IsWindowVisible(info(combo).hwndList));
  send(combo, CB_SHOWDROPDOWN, TRUE);  // already open
  send(combo, CB_SHOWDROPDOWN, FALSE);
  send(combo, CB_SHOWDROPDOWN, FALSE);
  // Opening an open list or closing a closed one sends nothing, so five requests give three codes.
  // Closing by message counts as a cancel, not as an acceptance.
  EXPECT_EQ(parent->codes(combo), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
  // Destroying an open combo takes its list with it.
  send(combo, CB_SHOWDROPDOWN, TRUE);
  HWND list = info(combo).hwndList;
  DestroyWindow(combo);
  // The list is no child of the combo, so its destruction along with the combo needs a check of
  // its own, as does the release of the capture.
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(GetCapture(), nullptr);
}

// Items added to an open list, and the combo given the height they need, as
// an owner does who fills the list while it is open: the list shows them all.
TEST_F(ComboBoxTest, AnOpenListTakesTheOpenHeightItIsGiven) {
  HWND combo = makeCombo(CBS_DROPDOWN);
  RECT window{};
  GetWindowRect(combo, &window);
  const int field = window.bottom - window.top;
  // This leaves only 2 pixels below the field, less than a row, and the list is still expected to
  // open one full row high.
  SetWindowPos(combo, nullptr, 0, 0, 150, field + 2, SWP_NOMOVE | SWP_NOZORDER);
  send(combo, CB_SHOWDROPDOWN, TRUE);
  HWND list = info(combo).hwndList;
  RECT shown{};
  GetClientRect(list, &shown);
  const int row = static_cast<int>(send(combo, CB_GETITEMHEIGHT, 0));
  EXPECT_EQ(shown.bottom - shown.top, row);
  for (const wchar_t* item : {L"one", L"two", L"three"}) send(combo, CB_ADDSTRING, 0, text(item));
  // The new height gives the list room for three rows and 4 pixels more. With rows of 16 that is
  // 52 pixels below the field, and the client area must come out as 48, three whole rows.
  SetWindowPos(combo, nullptr, 0, 0, 150, field + 2 + 3 * row + 2, SWP_NOMOVE | SWP_NOZORDER);
  GetClientRect(list, &shown);
  EXPECT_EQ(shown.bottom - shown.top, 3 * row);
  GetWindowRect(combo, &window);
  // Growing the open list must leave the closed field's height alone.
  EXPECT_EQ(window.bottom - window.top, field);
  EXPECT_TRUE(send(combo, CB_GETDROPPEDSTATE));
  send(combo, CB_SHOWDROPDOWN, FALSE);
}

TEST_F(ComboBoxTest, OwnerDrawnVariableComboMeasuresEachItemWhileItIsAdded) {
  parent->measureHeight = 18;
  HWND combo = parent->create(L"COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS, kComboBoxId, 10,
                              10, 150, 200);
  // The one request comes while the combo is being created, before any item exists, and carries -1
  // as its item to stand for the field.
  ASSERT_EQ(parent->measured.size(), 1u);  // the selection field
  EXPECT_EQ(parent->measured[0].itemID, static_cast<UINT>(-1));
  EXPECT_EQ(parent->measured[0].CtlType, static_cast<UINT>(ODT_COMBOBOX));
  EXPECT_EQ(parent->measured[0].CtlID, static_cast<UINT>(kComboBoxId));
  EXPECT_EQ(send(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)), 18);

  parent->clear();
  parent->measureHeight = 0;
  std::vector<LRESULT> countsWhileMeasured;
  // Asking the combo for its count from inside its own measure request shows that the item is
  // already in the list by then: the counts are 1 and 2, not 0 and 1. The heights follow the
  // index, 10 for item 0 and 20 for item 1, so a height stored for the wrong item would show.
  parent->onMeasure = [&](MEASUREITEMSTRUCT& mis) {
    countsWhileMeasured.push_back(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    mis.itemHeight = 10 * (mis.itemID + 1);
  };
  EXPECT_EQ(send(combo, CB_ADDSTRING, 0, text(L"a")), 0);
  EXPECT_EQ(send(combo, CB_ADDSTRING, 0, text(L"b")), 1);
  ASSERT_EQ(parent->measured.size(), 2u);
  EXPECT_EQ(parent->measured[1].itemID, 1u);
  EXPECT_EQ(parent->measured[1].CtlType, static_cast<UINT>(ODT_COMBOBOX));
  EXPECT_EQ(countsWhileMeasured, (std::vector<LRESULT>{1, 2}));
  EXPECT_EQ(send(combo, CB_GETITEMHEIGHT, 0), 10);
  EXPECT_EQ(send(combo, CB_GETITEMHEIGHT, 1), 20);
}

TEST_F(ComboBoxTest, OwnerDrawnFixedComboMeasuresFieldAndItemsOnceWhenMade) {
  parent->measureHeight = 15;
  HWND combo = parent->create(L"COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, kComboBoxId, 10, 10,
                              150, 200);
  send(combo, CB_ADDSTRING, 0, text(L"a"));
  // With a fixed height the field and one row are measured at creation, and the row's height
  // serves all items, so adding "a" asks nothing more.
  ASSERT_EQ(parent->measured.size(), 2u);
  EXPECT_EQ(parent->measured[0].itemID, static_cast<UINT>(-1));
  EXPECT_EQ(parent->measured[1].itemID, 0u);
  EXPECT_EQ(send(combo, CB_GETITEMHEIGHT, 0), 15);
}

TEST_F(ComboBoxTest, OwnerDrawsTheFieldAndTheOpenListAsTheCombosOwn) {
  parent->measureHeight = 16;
  HWND combo = parent->create(L"COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, kComboBoxId, 10, 10,
                              150, 200);
  for (const wchar_t* s : {L"a", L"b", L"c"}) send(combo, CB_ADDSTRING, 0, text(s));
  send(combo, CB_SETITEMDATA, 1, 5);
  send(combo, CB_SETCURSEL, 1);
  SetFocus(combo);
  parent->clear();
  // RDW_UPDATENOW paints before the call returns, so the requests can be read without pumping the
  // queue.
  RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_EQ(parent->drawn.size(), 1u);
  // This refers to an element inside the parent's vector, so it may be used only until the clear()
  // further down.
  const DRAWITEMSTRUCT& field = parent->drawn[0];
  EXPECT_EQ(field.itemID, 1u);
  EXPECT_EQ(field.itemData, 5u);
  EXPECT_EQ(field.hwndItem, combo);
  EXPECT_EQ(field.CtlType, static_cast<UINT>(ODT_COMBOBOX));
  // ODS_COMBOBOXEDIT tells the owner that it is drawing the field and not a row of the list; the
  // field is also drawn selected, because the combo has the focus.
  EXPECT_EQ(field.itemState, static_cast<UINT>(ODS_COMBOBOXEDIT | ODS_SELECTED | ODS_FOCUS));

  HWND list = info(combo).hwndList;
  ListTest::key(VK_F4);
  parent->clear();
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_EQ(parent->drawn.size(), 3u);
  for (UINT i = 0; i < 3; ++i) {
    EXPECT_EQ(parent->drawn[i].itemID, i);
    // The requests for the list's rows name the combo and its id, not the list window, so an owner
    // handles both parts as one control.
    EXPECT_EQ(parent->drawn[i].hwndItem, combo);
    EXPECT_EQ(parent->drawn[i].CtlID, static_cast<UINT>(kComboBoxId));
    EXPECT_EQ(parent->drawn[i].CtlType, static_cast<UINT>(ODT_COMBOBOX));
  }
  EXPECT_EQ(parent->drawn[1].itemState & ODS_SELECTED, static_cast<UINT>(ODS_SELECTED));
  // The list asks for its colours through the combo, naming itself.
  ASSERT_FALSE(parent->colourAskers.empty());
  EXPECT_EQ(parent->colourAskers.back(), list);
}

TEST_F(ComboBoxTest, TheListCanBeSubclassedAndSeesItsMessages) {
  HWND combo = makeCombo(CBS_DROPDOWNLIST, {L"one", L"two"});
  HWND list = info(combo).hwndList;
  Spy::attach(list);
  send(combo, CB_ADDSTRING, 0, text(L"three"));
  // The combo passes CB_ADDSTRING on as a real LB_ADDSTRING message through the list's window
  // procedure, which lets a subclass see or change it.
  EXPECT_TRUE(Spy::saw(LB_ADDSTRING));
  ListTest::click(combo, POINT{30, 8});
  ListTest::click(list, itemCentre(list, 2));
  EXPECT_TRUE(Spy::saw(WM_LBUTTONUP));
  // The spy forwards everything, so choosing by mouse must still work with it in place.
  EXPECT_EQ(send(combo, CB_GETCURSEL), 2);
  SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Spy::original()));
}

TEST_F(ComboBoxTest, DropDownComboHasAnEditChildThatCanBeFoundAndSubclassed) {
  HWND combo = makeCombo(CBS_DROPDOWN | CBS_AUTOHSCROLL, {L"alpha", L"beta"});
  if (!editClassExists()) {
    // Without an edit class the combo keeps its text itself.
    EXPECT_EQ(info(combo).hwndItem, combo);
    SetWindowTextW(combo, L"typed");
    EXPECT_EQ(VRQTest::windowText(combo), L"typed");
    // The skip leaves the test here, so all that follows can count on a separate edit window.
    GTEST_SKIP() << "no EDIT class yet";
  }
  HWND edit = info(combo).hwndItem;
  ASSERT_NE(edit, combo);
  EXPECT_EQ(VRQTest::windowClassName(edit), L"EDIT");
  // The edit has a fixed id of its own, by which a program can find it with GetDlgItem.
  EXPECT_EQ(GetDlgCtrlID(edit), 1001);
  EXPECT_EQ(GetWindow(combo, GW_CHILD), edit);
  std::vector<HWND> children;
  EnumChildWindows(
      combo,
      [](HWND child, LPARAM all) {
        // The lambda captures nothing, as it must to serve as a plain callback, so the vector
        // travels through the LPARAM. Returning TRUE keeps the enumeration going; the edit is the
        // only child found because the list is a pop-up.
        reinterpret_cast<std::vector<HWND>*>(all)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  EXPECT_EQ(children, std::vector<HWND>{edit});

  Spy::attach(edit);
  SetFocus(combo);
  // Focus given to the combo is handed on to its edit, yet the parent hears a single CBN_SETFOCUS
  // from the combo.
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(parent->codes(combo), std::vector<int>{CBN_SETFOCUS});
  parent->clear();
  VRQTest::typeText(L"ab");
  ListTest::settle();
  EXPECT_TRUE(Spy::saw(WM_CHAR));
  EXPECT_EQ(VRQTest::windowText(combo), L"ab");
  // Each typed character gives its own pair, CBN_EDITUPDATE first and CBN_EDITCHANGE after, so two
  // letters make four codes.
  EXPECT_EQ(parent->codes(combo),
            (std::vector<int>{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));

  // Text set by the program or by a chosen item is not an edit.
  parent->clear();
  SetWindowTextW(combo, L"set");
  EXPECT_EQ(VRQTest::windowText(combo), L"set");
  ListTest::key(VK_DOWN);
  // No item was selected while the text was free, so Down starts with the first one and replaces
  // "set".
  EXPECT_EQ(VRQTest::windowText(combo), L"alpha");
  EXPECT_EQ(parent->codes(combo), (std::vector<int>{CBN_SELENDOK, CBN_SELCHANGE}));
  // The range is packed into one parameter, start in the low word and end in the high word,
  // whereas CB_GETEDITSEL writes the two through separate pointers.
  EXPECT_EQ(send(combo, CB_SETEDITSEL, 0, MAKELPARAM(1, 3)), TRUE);
  DWORD start = 0, end = 0;
  send(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 3u);
  SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Spy::original()));
}

TEST_F(ComboBoxTest, DropDownListHasNoEditSelection) {
  HWND combo = makeCombo(CBS_DROPDOWNLIST, {L"one"});
  EXPECT_EQ(send(combo, CB_GETEDITSEL), CB_ERR);
  // A range from 0 to -1 means all the text, and it is refused as well because there is no edit to
  // select in.
  EXPECT_EQ(send(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1)), CB_ERR);
  // A text limit is accepted even without an edit, unlike the two selection messages.
  EXPECT_TRUE(send(combo, CB_LIMITTEXT, 5));
}

}  // namespace
