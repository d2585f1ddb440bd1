// Menu objects: attaching handles, temporary wrappers, and owner-drawn items
// measured and drawn by the object of the menu that holds them.

#include <afxwin.h>
#include <gtest/gtest.h>
#include <win/testing.h>

#include <vector>

#include "support/UiInput.h"

namespace {

TEST(CMenuTest, AttachedObjectsOwnTheirMenuTemporariesOnlyPointAtIt) {
  HMENU handle;
  {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    handle = menu.GetSafeHmenu();
    EXPECT_EQ(&menu, CMenu::FromHandle(handle));
    EXPECT_EQ(&menu, CMenu::FromHandlePermanent(handle));

    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    sub.AppendMenu(MF_STRING, 20, L"Inner");
    menu.AppendMenu(MF_STRING, 10, L"&First");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), L"More");
    EXPECT_EQ(2, menu.GetMenuItemCount());
    EXPECT_EQ(10u, menu.GetMenuItemID(0));
    EXPECT_EQ(static_cast<UINT>(MF_UNCHECKED), menu.CheckMenuItem(20, MF_CHECKED));
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED), menu.GetMenuState(20, MF_BYCOMMAND));
    wchar_t text[16];
    EXPECT_EQ(6, menu.GetMenuString(0, text, 16, MF_BYPOSITION));

    CMenu* temporary = menu.GetSubMenu(1);
    ASSERT_NE(nullptr, temporary);
    HMENU inner = temporary->GetSafeHmenu();
    EXPECT_EQ(nullptr, CMenu::FromHandlePermanent(inner));
    EXPECT_EQ(temporary, CMenu::FromHandle(inner));
    CMenu::DeleteTempMap();
    EXPECT_TRUE(IsMenu(inner));  // the wrapper went, the menu stays
    EXPECT_EQ(nullptr, menu.GetSubMenu(0));
  }
  EXPECT_FALSE(IsMenu(handle));  // the object destroyed its menu

  CMenu* none = nullptr;
  EXPECT_EQ(nullptr, mfc::safeHmenu(none));
  CMenu empty;
  EXPECT_FALSE(empty.Attach(nullptr));
  EXPECT_FALSE(empty.DestroyMenu());
  EXPECT_FALSE(empty.LoadMenu(1));
}

// A menu whose items draw themselves; each notes what it was asked.
class COwnerMenu : public CMenu {
 public:
  std::vector<UINT> measured;
  std::vector<UINT> drawn;
  void MeasureItem(MEASUREITEMSTRUCT* mis) override {
    measured.push_back(mis->itemID);
    mis->itemWidth = 70;
    mis->itemHeight = 21;
  }
  void DrawItem(DRAWITEMSTRUCT* dis) override {
    drawn.push_back(dis->itemID);
    if (dis->itemID == closeOnSelected && (dis->itemState & ODS_SELECTED)) EndMenu();
  }
  UINT closeOnSelected = 0;
};

TEST(CMenuTest, TheWindowsDefaultHandlersSendOwnerDrawnItemsToTheirMenuObjects) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  COwnerMenu top, sub;
  ASSERT_TRUE(top.CreatePopupMenu());
  ASSERT_TRUE(sub.CreatePopupMenu());
  top.AppendMenu(MF_OWNERDRAW, 60, reinterpret_cast<LPCWSTR>(1));
  top.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.GetSafeHmenu()), L"More");
  top.ModifyMenu(1, MF_BYPOSITION | MF_POPUP | MF_OWNERDRAW, reinterpret_cast<UINT_PTR>(sub.GetSafeHmenu()),
                 reinterpret_cast<LPCWSTR>(2));
  sub.AppendMenu(MF_OWNERDRAW, 70, reinterpret_cast<LPCWSTR>(3));

  // Down to the sub-menu entry and into it; once its item shows highlighted, done.
  sub.closeOnSelected = 70;
  ::SetForegroundWindow(owner.m_hWnd);
  win::ScopedMenuAnswer answer([](win::MenuLoopControl&) {
    for (UINT key : {VK_DOWN, VK_DOWN, VK_RIGHT}) VRQTest::pressKey(key);
  });
  EXPECT_EQ(0, top.TrackPopupMenuEx(TPM_RETURNCMD, 10, 10, &owner, nullptr));

  UINT subEntry = static_cast<UINT>(reinterpret_cast<UINT_PTR>(sub.GetSafeHmenu()));
  EXPECT_EQ((std::vector<UINT>{60, subEntry}), top.measured);
  EXPECT_EQ((std::vector<UINT>{70}), sub.measured);
  EXPECT_EQ(60u, top.drawn.at(0));
  EXPECT_EQ(subEntry, top.drawn.at(1));
  EXPECT_EQ(std::vector<UINT>{70}, sub.drawn);

  // The sub-menu belongs to the top menu: only one of them destroys it.
  sub.Detach();
  owner.DestroyWindow();
}

TEST(CMenuTest, TrackingPostsTheChosenCommandToTheWindow) {
  class CCommandWindow : public CWnd {
   public:
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
      commands.push_back(LOWORD(wParam));
      return CWnd::OnCommand(wParam, lParam);
    }
  } owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 14000, L"Call");
  menu.AppendMenu(MF_STRING, 14001, L"Chat");
  win::ScopedMenuAnswer answer(win::ChooseMenuCommand(14001));
  EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN, 20, 20, &owner));
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  EXPECT_EQ(std::vector<UINT>{14001}, owner.commands);
  owner.DestroyWindow();
}

}  // namespace
