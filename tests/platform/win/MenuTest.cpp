// Menu objects and their items: handles, by-command and by-position lookups,
// states, item records, defaults, and a window's menu bar and system menu.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "MenuFixtures.h"
#include "RecordingWindow.h"

using WinTest::FileMenu;
using WinTest::RecordingWindow;

namespace {

// The menu functions are called directly on the test's own thread, with no menu tracked, and their
// return values, last errors and later queries are compared. Most tests start from the shared file
// menu, change it and read it back through a second function. Lookups by command go down into
// sub-menus while lookups by position stay in the given menu, and many expectations turn on that
// difference. Destroying a menu takes its attached sub-menus with it, so a handle must not be used
// after its parent is gone. The constant is the value the UINT-returning calls give for a missing
// item.
const UINT kNone = static_cast<UINT>(-1);

// The mask decides which fields a call reads or writes, and the rest stay zero. The size has to be
// set, as a record with a wrong one is refused.
MENUITEMINFOW infoWith(UINT mask) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = mask;
  return info;
}

std::wstring stringOf(HMENU menu, UINT item, UINT flags) {
  // The result is built from the returned count, so a missing item gives an empty string and not
  // the initial "?". The terminator takes one place, which leaves room for 63 characters.
  wchar_t buffer[64] = L"?";
  int n = GetMenuStringW(menu, item, buffer, 64, flags);
  return std::wstring(buffer, static_cast<size_t>(n));
}

TEST(MenuTest, HandlesAreFreshAndDestroyingGoesDownIntoSubMenus) {
  HMENU first;
  {
    FileMenu m;
    first = m.top;
    EXPECT_TRUE(IsMenu(m.top));
    EXPECT_TRUE(IsMenu(m.recent));
    EXPECT_TRUE(DestroyMenu(m.top));
    EXPECT_FALSE(IsMenu(m.top));
    EXPECT_FALSE(IsMenu(m.recent));
    // The menu is already destroyed, so the fixture's destructor must not be left with the old
    // handle.
    m.top = nullptr;
  }
  HMENU again = CreateMenu();
  // A new menu must not get the number of one just destroyed, or a stale handle would quietly
  // refer to it.
  EXPECT_NE(first, again);
  EXPECT_TRUE(DestroyMenu(again));

  SetLastError(0);
  EXPECT_FALSE(DestroyMenu(again));
  EXPECT_EQ(ERROR_INVALID_MENU_HANDLE, static_cast<long>(GetLastError()));
  EXPECT_EQ(-1, GetMenuItemCount(again));
  EXPECT_EQ(kNone, EnableMenuItem(again, 1, MF_GRAYED));
  EXPECT_FALSE(IsMenu(nullptr));
  EXPECT_EQ(nullptr, LoadMenuW(nullptr, MAKEINTRESOURCEW(1)));
}

TEST(MenuTest, ItemsByPositionAndByCommandReachIntoSubMenus) {
  FileMenu m;
  EXPECT_EQ(5, GetMenuItemCount(m.top));
  EXPECT_EQ(10u, GetMenuItemID(m.top, 0));
  EXPECT_EQ(0u, GetMenuItemID(m.top, 2));      // separator
  EXPECT_EQ(kNone, GetMenuItemID(m.top, 3));   // sub-menu entry
  EXPECT_EQ(kNone, GetMenuItemID(m.top, 9));
  EXPECT_EQ(m.recent, GetSubMenu(m.top, 3));
  EXPECT_EQ(nullptr, GetSubMenu(m.top, 0));

  EXPECT_EQ(L"&Open\tCtrl+O", stringOf(m.top, 10, MF_BYCOMMAND));
  EXPECT_EQ(L"&Two", stringOf(m.top, 21, MF_BYCOMMAND));  // found in the sub-menu
  EXPECT_EQ(L"&Recent", stringOf(m.top, 3, MF_BYPOSITION));
  EXPECT_EQ(L"", stringOf(m.top, 99, MF_BYCOMMAND));
  // With no buffer the call returns the length, 5 for "E&xit". With room for 3 it copies 2
  // characters and the terminator, and returns 2.
  EXPECT_EQ(5, GetMenuStringW(m.top, 12, nullptr, 0, MF_BYCOMMAND));
  wchar_t small[3];
  EXPECT_EQ(2, GetMenuStringW(m.top, 12, small, 3, MF_BYCOMMAND));
  EXPECT_EQ(std::wstring(L"E&"), small);

  // Inserting by command puts the item before the found one, in its own menu.
  EXPECT_TRUE(InsertMenuW(m.top, 21, MF_BYCOMMAND | MF_STRING, 22, L"One and a half"));
  // Item 21 lives in Recent, so the new item goes there although the top menu was passed. Recent
  // now holds 20, 22, 21.
  EXPECT_EQ(3, GetMenuItemCount(m.recent));
  EXPECT_EQ(22u, GetMenuItemID(m.recent, 1));
  EXPECT_TRUE(InsertMenuW(m.top, 0, MF_BYPOSITION | MF_STRING, 9, L"New"));
  EXPECT_TRUE(InsertMenuW(m.top, kNone, MF_BYPOSITION | MF_STRING, 13, L"Last"));
  EXPECT_EQ(9u, GetMenuItemID(m.top, 0));
  // One item went in at the front and, with position -1, one at the end. The top menu is now 9,
  // 10, 11, separator, Recent, 12, 13, so the last is at position 6.
  EXPECT_EQ(13u, GetMenuItemID(m.top, 6));
  SetLastError(0);
  EXPECT_FALSE(InsertMenuW(m.top, 77, MF_BYCOMMAND | MF_STRING, 1, L"x"));
  EXPECT_EQ(ERROR_MENU_ITEM_NOT_FOUND, static_cast<long>(GetLastError()));
}

TEST(MenuTest, EnableAndCheckAnswerThePreviousStateAndMissingItemsMinusOne) {
  FileMenu m;
  // The rows share one menu and depend on their order. Save starts greyed, is enabled, then
  // disabled, and the third row reaches the same item by position and finds it disabled.
  struct Case {
    UINT item, flags, enable;
    UINT previous;
  } cases[] = {
      {11, MF_BYCOMMAND, MF_ENABLED, MF_GRAYED},    {11, MF_BYCOMMAND, MF_DISABLED, MF_ENABLED},
      {1, MF_BYPOSITION, MF_GRAYED, MF_DISABLED},    {20, MF_BYCOMMAND, MF_GRAYED, MF_ENABLED},
      {99, MF_BYCOMMAND, MF_GRAYED, kNone},         {7, MF_BYPOSITION, MF_GRAYED, kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(c.previous, EnableMenuItem(m.top, c.item, c.flags | c.enable)) << c.item;
  // The item was greyed through the top menu, and asking Recent itself shows that the change
  // reached the sub-menu.
  EXPECT_EQ(static_cast<UINT>(MF_GRAYED), GetMenuState(m.recent, 20, MF_BYCOMMAND));

  EXPECT_EQ(static_cast<DWORD>(MF_CHECKED), CheckMenuItem(m.top, 21, MF_BYCOMMAND | MF_UNCHECKED));
  EXPECT_EQ(static_cast<DWORD>(MF_UNCHECKED), CheckMenuItem(m.top, 0, MF_BYPOSITION | MF_CHECKED));
  EXPECT_EQ(static_cast<DWORD>(-1), CheckMenuItem(m.top, 99, MF_CHECKED));
  EXPECT_EQ(static_cast<UINT>(MF_CHECKED), GetMenuState(m.top, 10, MF_BYCOMMAND));

  // A sub-menu entry: its item count in the high byte, its flags in the low one.
  EXPECT_EQ((2u << 8) | MF_POPUP, GetMenuState(m.top, 3, MF_BYPOSITION));
  EXPECT_EQ(static_cast<UINT>(MF_SEPARATOR), GetMenuState(m.top, 2, MF_BYPOSITION));
  EXPECT_EQ(kNone, GetMenuState(m.top, 99, MF_BYCOMMAND));
}

TEST(MenuTest, RadioGroupChecksOneItemOfTheMenuThatHoldsIt) {
  HMENU menu = CreatePopupMenu();
  // All four start checked, so that the items the call clears can be told from those it leaves
  // alone.
  for (UINT id = 30; id < 34; ++id) AppendMenuW(menu, MF_STRING | MF_CHECKED, id, L"r");
  EXPECT_TRUE(CheckMenuRadioItem(menu, 30, 32, 31, MF_BYCOMMAND));
  std::vector<UINT> checked;
  for (UINT id = 30; id < 34; ++id) checked.push_back(GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_EQ((std::vector<UINT>{0, MF_CHECKED, 0, MF_CHECKED}), checked);  // 33 is outside the group
  MENUITEMINFOW info = infoWith(MIIM_FTYPE);
  ASSERT_TRUE(GetMenuItemInfoW(menu, 31, FALSE, &info));
  EXPECT_TRUE(info.fType & MFT_RADIOCHECK);

  // By position the group now covers all four items, so the check on 33, which the first call left
  // alone, is included and the one on 31 is cleared.
  EXPECT_TRUE(CheckMenuRadioItem(menu, 0, 3, 3, MF_BYPOSITION));
  EXPECT_EQ(static_cast<UINT>(MF_CHECKED), GetMenuState(menu, 3, MF_BYPOSITION) & MF_CHECKED);
  EXPECT_EQ(0u, GetMenuState(menu, 1, MF_BYPOSITION) & MF_CHECKED);
  // Item 40 does not exist, so there is nothing to check and the call fails.
  EXPECT_FALSE(CheckMenuRadioItem(menu, 30, 40, 40, MF_BYCOMMAND));
  DestroyMenu(menu);
}

TEST(MenuTest, ModifyReplacesTheItemAndDestroysASubMenuItNoLongerOpens) {
  FileMenu m;
  EXPECT_TRUE(ModifyMenuW(m.top, 10, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 15, L"&Open file"));
  EXPECT_EQ(15u, GetMenuItemID(m.top, 0));
  EXPECT_EQ(L"&Open file", stringOf(m.top, 0, MF_BYPOSITION));
  EXPECT_EQ(static_cast<UINT>(MF_CHECKED), GetMenuState(m.top, 0, MF_BYPOSITION));

  // Turning a sub-menu entry into an owner-drawn one that keeps the same sub-menu.
  int marker = 0;
  EXPECT_TRUE(ModifyMenuW(m.top, 3, MF_BYPOSITION | MF_POPUP | MF_OWNERDRAW, reinterpret_cast<UINT_PTR>(m.recent),
                          reinterpret_cast<LPCWSTR>(&marker)));
  // The modified entry names the same sub-menu as before, so it must survive the change. It is
  // destroyed only further down, when a plain string takes its place.
  EXPECT_TRUE(IsMenu(m.recent));
  MENUITEMINFOW info = infoWith(MIIM_FTYPE | MIIM_DATA | MIIM_SUBMENU | MIIM_ID);
  ASSERT_TRUE(GetMenuItemInfoW(m.top, 3, TRUE, &info));
  EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(&marker), info.dwItemData);
  EXPECT_EQ(m.recent, info.hSubMenu);
  // With MF_POPUP the id argument carries the sub-menu handle, so the item's id reads back as that
  // handle cut to 32 bits.
  EXPECT_EQ(static_cast<UINT>(reinterpret_cast<UINT_PTR>(m.recent)), info.wID);

  EXPECT_TRUE(ModifyMenuW(m.top, 3, MF_BYPOSITION | MF_STRING, 16, L"Plain"));
  EXPECT_FALSE(IsMenu(m.recent));
  EXPECT_FALSE(ModifyMenuW(m.top, 99, MF_BYCOMMAND | MF_STRING, 1, L"x"));
}

TEST(MenuTest, RemoveKeepsTheSubMenuDeleteDestroysIt) {
  FileMenu m;
  EXPECT_TRUE(RemoveMenu(m.top, 3, MF_BYPOSITION));
  // After removal no menu owns Recent, so it would have to be destroyed separately. Appending it
  // again gives it an owner, and deleting that entry then destroys it.
  EXPECT_TRUE(IsMenu(m.recent));
  EXPECT_EQ(4, GetMenuItemCount(m.top));
  EXPECT_TRUE(AppendMenuW(m.top, MF_POPUP, reinterpret_cast<UINT_PTR>(m.recent), L"Again"));
  EXPECT_TRUE(DeleteMenu(m.top, 4, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(m.recent));
  EXPECT_TRUE(DeleteMenu(m.top, 12, MF_BYCOMMAND));
  EXPECT_EQ(3, GetMenuItemCount(m.top));
  EXPECT_FALSE(DeleteMenu(m.top, 12, MF_BYCOMMAND));
}

TEST(MenuTest, AMenuCannotHoldItselfOrAMissingSubMenu) {
  FileMenu m;
  SetLastError(0);
  // Recent already hangs under the top menu, so this would close a circle. Setting it through item
  // 21 further down is the same circle, reached by an id found in the sub-menu.
  EXPECT_FALSE(AppendMenuW(m.recent, MF_POPUP, reinterpret_cast<UINT_PTR>(m.top), L"loop"));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, static_cast<long>(GetLastError()));
  EXPECT_FALSE(AppendMenuW(m.top, MF_POPUP, reinterpret_cast<UINT_PTR>(m.top), L"self"));
  EXPECT_FALSE(AppendMenuW(m.top, MF_POPUP, 0x1234, L"missing"));
  MENUITEMINFOW info = infoWith(MIIM_SUBMENU);
  info.hSubMenu = m.top;
  EXPECT_FALSE(SetMenuItemInfoW(m.top, 21, FALSE, &info));
  EXPECT_EQ(5, GetMenuItemCount(m.top));
}

TEST(MenuTest, ItemRecordsReadAndWriteTheFieldsTheMaskNames) {
  HMENU menu = CreatePopupMenu();
  wchar_t text[] = L"&Call\tF5";
  MENUITEMINFOW in{};
  in.cbSize = sizeof in;
  in.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_DATA | MIIM_FTYPE;
  in.fType = MFT_STRING | MFT_RADIOCHECK;
  in.fState = MFS_CHECKED | MFS_GRAYED;
  in.wID = 40;
  in.dwItemData = 0xABCD;
  in.dwTypeData = text;
  ASSERT_TRUE(InsertMenuItemW(menu, 0, TRUE, &in));
  in.wID = 41;
  in.fState = 0;
  // FALSE makes 40 an id, not a position. Item 41 goes in front of it, so item 40 is now at
  // position 1, where it is read again below.
  ASSERT_TRUE(InsertMenuItemW(menu, 40, FALSE, &in));  // before item 40
  EXPECT_EQ(41u, GetMenuItemID(menu, 0));

  MENUITEMINFOW out{};
  out.cbSize = sizeof out;
  out.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_DATA | MIIM_FTYPE;
  ASSERT_TRUE(GetMenuItemInfoW(menu, 40, FALSE, &out));
  // The eight characters are the ampersand, the four letters of Call, the tab, F and 5.
  EXPECT_EQ(8u, out.cch);  // no buffer: the length
  EXPECT_EQ(static_cast<UINT>(MFT_RADIOCHECK), out.fType);
  EXPECT_EQ(static_cast<UINT>(MFS_CHECKED | MFS_GRAYED), out.fState);
  EXPECT_EQ(0xABCDu, out.dwItemData);
  wchar_t buffer[5];
  out.dwTypeData = buffer;
  // The field is capacity going in and characters copied coming out. It held 8 from the call
  // before, so it has to be set to the buffer's size again; 5 places give 4 characters and the
  // terminator.
  out.cch = 5;
  ASSERT_TRUE(GetMenuItemInfoW(menu, 1, TRUE, &out));
  EXPECT_EQ(std::wstring(L"&Cal"), buffer);
  EXPECT_EQ(4u, out.cch);

  MENUITEMINFOW change{};
  change.cbSize = sizeof change;
  change.fMask = MIIM_STATE;
  // The state is replaced, not added to: the item was checked and greyed and afterwards reports
  // only MF_DEFAULT. The text stays because the mask does not name it.
  change.fState = MFS_DEFAULT;
  ASSERT_TRUE(SetMenuItemInfoW(menu, 40, FALSE, &change));
  EXPECT_EQ(static_cast<UINT>(MF_DEFAULT), GetMenuState(menu, 40, MF_BYCOMMAND));
  EXPECT_EQ(L"&Call\tF5", stringOf(menu, 40, MF_BYCOMMAND));  // untouched

  MENUITEMINFOW bad = change;
  bad.cbSize = 12;
  SetLastError(0);
  EXPECT_FALSE(SetMenuItemInfoW(menu, 40, FALSE, &bad));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, static_cast<long>(GetLastError()));
  EXPECT_FALSE(GetMenuItemInfoW(menu, 99, FALSE, &out));
  DestroyMenu(menu);
}

TEST(MenuTest, OneDefaultItemPerMenu) {
  FileMenu m;
  EXPECT_EQ(kNone, GetMenuDefaultItem(m.top, FALSE, 0));
  EXPECT_TRUE(SetMenuDefaultItem(m.top, 10, FALSE));
  // Position 4 is Exit, so the same item answers as 12 by id and as 4 by position. Setting it
  // takes the default away from item 10.
  EXPECT_TRUE(SetMenuDefaultItem(m.top, 4, TRUE));
  EXPECT_EQ(12u, GetMenuDefaultItem(m.top, FALSE, 0));
  EXPECT_EQ(4u, GetMenuDefaultItem(m.top, TRUE, 0));
  EXPECT_EQ(0u, GetMenuState(m.top, 10, MF_BYCOMMAND) & MF_DEFAULT);

  // A greyed default counts only when asked for.
  EXPECT_TRUE(SetMenuDefaultItem(m.top, 11, FALSE));
  EXPECT_EQ(kNone, GetMenuDefaultItem(m.top, FALSE, 0));
  EXPECT_EQ(11u, GetMenuDefaultItem(m.top, FALSE, GMDI_USEDISABLED));

  // Into sub-menus: the default of the sub-menu the default entry opens.
  EXPECT_TRUE(SetMenuDefaultItem(m.top, 3, TRUE));
  // Recent has no default of its own yet, so the search stops at the entry that opens it. Once 21
  // is set there, the same search goes on to 21.
  EXPECT_EQ(3u, GetMenuDefaultItem(m.top, TRUE, GMDI_GOINTOPOPUPS));
  EXPECT_TRUE(SetMenuDefaultItem(m.recent, 21, FALSE));
  EXPECT_EQ(21u, GetMenuDefaultItem(m.top, FALSE, GMDI_GOINTOPOPUPS));

  EXPECT_FALSE(SetMenuDefaultItem(m.top, 21, FALSE));  // not an item of this menu itself
  EXPECT_TRUE(SetMenuDefaultItem(m.top, kNone, FALSE));
  // The flag is given so that a leftover greyed default would show as well; -1 as the item has
  // cleared it.
  EXPECT_EQ(kNone, GetMenuDefaultItem(m.top, FALSE, GMDI_USEDISABLED));
}

TEST(MenuTest, MenuBarTakesALineFromTheClientAreaAndGoesWithTheWindow) {
  HWND top = RecordingWindow::createTop(L"bar", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  RECT before, after;
  GetClientRect(top, &before);
  HMENU bar = CreateMenu();
  AppendMenuW(bar, MF_STRING, 1, L"&File");
  AppendMenuW(bar, MF_STRING, 2, L"&Help");
  EXPECT_TRUE(SetMenu(top, bar));
  EXPECT_EQ(bar, GetMenu(top));
  GetClientRect(top, &after);
  // The client area loses exactly one menu line in height, as both items fit on it.
  EXPECT_EQ(before.bottom - GetSystemMetrics(SM_CYMENU), after.bottom);
  EXPECT_TRUE(DrawMenuBar(top));

  RECT file, help, window;
  ASSERT_TRUE(GetMenuItemRect(top, bar, 0, &file));
  ASSERT_TRUE(GetMenuItemRect(top, bar, 1, &help));
  GetWindowRect(top, &window);
  EXPECT_EQ(file.right, help.left);
  EXPECT_GT(file.top, window.top);
  POINT origin{0, 0};
  ClientToScreen(top, &origin);
  // The bar lies directly above the client area, so the bottom of its items meets the client
  // origin in screen coordinates.
  EXPECT_EQ(origin.y, file.bottom);
  EXPECT_FALSE(GetMenuItemRect(top, bar, 2, &file));

  HWND child = RecordingWindow::createChild(top, 5);
  // A child window cannot have a menu bar. Neither this refusal nor the bad handle after it may
  // change the bar already set.
  EXPECT_FALSE(SetMenu(child, bar));
  EXPECT_FALSE(SetMenu(top, reinterpret_cast<HMENU>(0x4321)));
  EXPECT_EQ(bar, GetMenu(top));

  DestroyWindow(top);
  EXPECT_FALSE(IsMenu(bar));
}

TEST(MenuTest, SystemMenuIsAPerWindowCopyThatFollowsTheWindowState) {
  HWND top = RecordingWindow::createTop(L"sys", WS_OVERLAPPEDWINDOW);
  // Asking with FALSE makes the window's own copy the first time and returns the same handle
  // afterwards.
  HMENU sys = GetSystemMenu(top, FALSE);
  ASSERT_TRUE(IsMenu(sys));
  EXPECT_EQ(sys, GetSystemMenu(top, FALSE));
  std::vector<UINT> ids;
  for (int i = 0; i < GetMenuItemCount(sys); ++i) ids.push_back(GetMenuItemID(sys, i));
  // The 0 is the separator before Close, which has no id.
  EXPECT_EQ((std::vector<UINT>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE}), ids);
  EXPECT_EQ(static_cast<UINT>(SC_CLOSE), GetMenuDefaultItem(sys, FALSE, 0));
  // The window is neither minimized nor maximized, so there is nothing to restore, while
  // maximizing is possible.
  EXPECT_EQ(static_cast<UINT>(MF_GRAYED), GetMenuState(sys, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_EQ(0u, GetMenuState(sys, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED);

  // This window has no sizing frame and no maximize box, so Size and Maximize are greyed in its
  // copy.
  HWND other = RecordingWindow::createTop(L"other", WS_POPUP | WS_CAPTION | WS_SYSMENU);
  HMENU otherSys = GetSystemMenu(other, FALSE);
  EXPECT_NE(sys, otherSys);
  EXPECT_EQ(static_cast<UINT>(MF_GRAYED), GetMenuState(otherSys, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_EQ(static_cast<UINT>(MF_GRAYED), GetMenuState(otherSys, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED);

  // TRUE drops the window's copy and returns null, which makes the old handle invalid. The next
  // request with FALSE builds a new copy.
  EXPECT_EQ(nullptr, GetSystemMenu(top, TRUE));
  EXPECT_FALSE(IsMenu(sys));
  HMENU fresh = GetSystemMenu(top, FALSE);
  EXPECT_NE(sys, fresh);
  DestroyWindow(top);
  DestroyWindow(other);
  EXPECT_FALSE(IsMenu(fresh));
  EXPECT_FALSE(IsMenu(otherSys));
  EXPECT_EQ(nullptr, GetSystemMenu(top, FALSE));
}

}  // namespace
