// The owner-drawn menu: entry sizes, where the check mark, image and text
// land, the image list, and entries made, cleared and tracked.

#include <gtest/gtest.h>

#include <afxwin.h>
#include <gdi/TestFont.h>
#include <win/testing.h>

#include <string>
#include <vector>

#include "MenuTestSurface.h"
#include "SkinTestParent.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinMenu.h"
#include "support/CaptureLogger.h"
#include "support/ScratchFolder.h"

namespace {

using VRQ::UI::SkinMenu;
using Item = SkinMenu::SkinMenuItem;

constexpr int kCheck = 13;  // SM_CXMENUCHECK
const COLORREF kRed = RGB(220, 0, 0);

class SkinMenuTest : public ::testing::Test {
 protected:
  SkinMenuTest() {
    menu.createPopup();
    image = VRQTest::writeSolidPng(folder, "red.png", 16, 16, kRed);
  }

  MEASUREITEMSTRUCT measure(Item* item) {
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_MENU;
    mis.itemData = reinterpret_cast<ULONG_PTR>(item);
    menu.MeasureItem(&mis);
    return mis;
  }

  gdi::ScopedTestFontEverywhere testFont;
  VRQTest::ScratchFolder folder;
  std::wstring image;
  SkinMenu menu;
};

TEST_F(SkinMenuTest, EntriesMeasureTheirTextInTheMessageFontAndKeepTheirMinimum) {
  Item plain(1, L"Call", -1, 10, 5);
  MEASUREITEMSTRUCT mis = measure(&plain);
  EXPECT_EQ(13u, mis.itemHeight) << "text height + 2 above the item's own";
  EXPECT_EQ(static_cast<UINT>(kCheck + 3 + 20), mis.itemWidth);

  Item large(2, L"Call", 0, 100, 30);
  mis = measure(&large);
  EXPECT_EQ(30u, mis.itemHeight);
  EXPECT_EQ(100u, mis.itemWidth);

  menu.setProperty(L"imagelist", image);
  Item pictured(3, L"Call", 0, 10, 5);
  EXPECT_EQ(static_cast<UINT>(kCheck + 3 + 20 + 16), measure(&pictured).itemWidth);
  Item beyond(4, L"Call", 1, 10, 5);
  EXPECT_EQ(static_cast<UINT>(kCheck + 3 + 20), measure(&beyond).itemWidth) << "index equal to the list's size";

  mis = measure(nullptr);
  EXPECT_EQ(static_cast<UINT>(GetSystemMetrics(SM_CXMENUSIZE)), mis.itemHeight);
  EXPECT_EQ(static_cast<UINT>(GetSystemMetrics(SM_CYMENUSIZE)), mis.itemWidth);
  EXPECT_EQ(SkinMenu::defaultItemWidth(), static_cast<unsigned>(GetSystemMetrics(SM_CYMENUSIZE)));
}

TEST_F(SkinMenuTest, TextFollowsTheCheckColumnOrTheImage) {
  const COLORREF menuColour = GetSysColor(COLOR_MENU);
  const COLORREF textColour = GetSysColor(COLOR_MENUTEXT);
  {
    VRQTest::MenuTestSurface surface(80, 20);
    Item plain(1, L"Call", -1, 10, 10);
    DRAWITEMSTRUCT dis = surface.entry(reinterpret_cast<ULONG_PTR>(&plain), 0);
    menu.DrawItem(&dis);
    EXPECT_EQ(menuColour, surface.pixel(0, 0));
    EXPECT_EQ(menuColour, surface.pixel(kCheck + 3, 10));
    EXPECT_EQ(textColour, surface.pixel(kCheck + 4, 10)) << "text at CX + 4";
    EXPECT_EQ(textColour, surface.pixel(kCheck + 4 + 18, 10)) << "four characters of 5, each glyph 4 wide";
    EXPECT_EQ(menuColour, surface.pixel(kCheck + 4 + 19, 10));
    // Centred: the 11 rows of the text from row 5; a glyph starts a row under its top.
    EXPECT_EQ(menuColour, surface.pixel(kCheck + 4, 5));
    EXPECT_EQ(textColour, surface.pixel(kCheck + 4, 6));
  }
  menu.setProperty(L"imagelist", image);
  {
    VRQTest::MenuTestSurface surface(80, 20);
    Item pictured(1, L"Call", 0, 10, 10);
    DRAWITEMSTRUCT dis = surface.entry(reinterpret_cast<ULONG_PTR>(&pictured), 0);
    menu.DrawItem(&dis);
    EXPECT_EQ(menuColour, surface.pixel(kCheck, 10));
    EXPECT_EQ(kRed, surface.pixel(kCheck + 1, 2)) << "16 square, centred: rows 2 to 17";
    EXPECT_EQ(kRed, surface.pixel(kCheck + 16, 17));
    EXPECT_EQ(menuColour, surface.pixel(kCheck + 1, 1));
    EXPECT_EQ(menuColour, surface.pixel(kCheck + 17, 10));
    EXPECT_EQ(menuColour, surface.pixel(kCheck + 19, 10));
    EXPECT_EQ(textColour, surface.pixel(kCheck + 20, 10)) << "text at CX + 20";
  }
}

TEST_F(SkinMenuTest, CheckedHighlightedAndDisabledEntries) {
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  menu.setProperty(L"imagelist", image);
  {
    VRQTest::MenuTestSurface surface(80, 20);
    Item item(1, L"Call", -1, 10, 10);
    DRAWITEMSTRUCT dis = surface.entry(reinterpret_cast<ULONG_PTR>(&item), ODS_SELECTED | ODS_CHECKED);
    menu.DrawItem(&dis);
    int black = 0;
    for (int x = 0; x < 30; ++x) {
      for (int y = 0; y < 20; ++y) {
        const COLORREF c = surface.pixel(x, y);
        if (c == RGB(0, 0, 0)) {
          ++black;
          EXPECT_LT(x, kCheck) << "the mark stays in its column";
        } else if (x < kCheck + 4) {
          EXPECT_EQ(highlight, c) << x << "," << y;
        }
      }
      }
    EXPECT_GT(black, 0);
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHTTEXT), surface.pixel(kCheck + 4, 10));
  }
  {
    VRQTest::MenuTestSurface surface(80, 20);
    Item item(1, L"Call", 0, 10, 10);
    DRAWITEMSTRUCT dis = surface.entry(reinterpret_cast<ULONG_PTR>(&item), ODS_SELECTED | ODS_GRAYED);
    menu.DrawItem(&dis);
    EXPECT_EQ(GetSysColor(COLOR_MENU), surface.pixel(0, 0)) << "never highlighted";
    const COLORREF grey = surface.pixel(kCheck + 5, 5);
    EXPECT_TRUE(GetRValue(grey) == GetGValue(grey) && GetGValue(grey) == GetBValue(grey)) << "image greyed";
    bool embossed = false;
    for (int x = kCheck + 20; x < kCheck + 41; ++x)
      if (surface.pixel(x, 10) != GetSysColor(COLOR_MENU) && surface.pixel(x, 10) != GetSysColor(COLOR_MENUTEXT))
        embossed = true;
    EXPECT_TRUE(embossed) << "disabled text is drawn by DrawState";
  }
  {
    VRQTest::MenuTestSurface surface(40, 20);
    Item unusable(-1, L"Call", -1, 10, 10);
    DRAWITEMSTRUCT dis = surface.entry(reinterpret_cast<ULONG_PTR>(&unusable), 0);
    menu.DrawItem(&dis);
    EXPECT_EQ(RGB(255, 255, 255), surface.pixel(5, 5)) << "id -1 is never drawn";
  }
}

TEST_F(SkinMenuTest, TheImageListIsTheOnlyPropertyAndKeepsWhatLoadedBeforeAFailure) {
  VRQTest::ScopedCapture capture;
  EXPECT_THROW(menu.setProperty(L"textcolor", L"1,2,3"), VRQ::UI::InvalidPropertyNameException);
  EXPECT_TRUE(capture.logger().contains("Invalid property not handled by SkinMenu"));
  EXPECT_THROW(menu.setProperty(L"imagelist", image + L"\n" + folder.wfile("missing.png") + L"\n" + image),
               VRQ::UI::InvalidPropertyValueException);
  Item second(1, L"x", 1, 0, 0), first(2, L"x", 0, 0, 0);
  EXPECT_EQ(static_cast<UINT>(kCheck + 3 + 5 + 16), measure(&first).itemWidth);
  EXPECT_EQ(static_cast<UINT>(kCheck + 3 + 5), measure(&second).itemWidth);
  menu.setProperty(L"imagelist", L"");
  EXPECT_EQ(static_cast<UINT>(kCheck + 3 + 5), measure(&first).itemWidth);
  EXPECT_THROW(menu.setLayoutProperty(L"anchor", L"left", 1), VRQ::UI::NotAContainerException);
  EXPECT_EQ(GetSysColor(COLOR_MENU), menu.getBackgroundColor());
  menu.getID();
  EXPECT_TRUE(capture.logger().contains("We don't want to be calling this."));
}

TEST_F(SkinMenuTest, EntriesAreOwnerDrawnWithTheirItemAndClearingDetachesSubMenus) {
  Item call(100, L"Call", -1, 10, 10), chat(101, L"Chat", -1, 10, 10), more(102, L"More", -1, 10, 10);
  SkinMenu sub;
  sub.createPopup();
  menu.appendSkinMenuItem(&call);
  menu.insertSkinMenuItem(0, &chat);
  menu.appendSeparator();
  menu.appendPopupSkinMenu(&sub, &more);
  ASSERT_EQ(4, menu.GetMenuItemCount());
  std::vector<ULONG_PTR> data;
  std::vector<UINT> types;
  for (UINT i = 0; i < 4; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_SUBMENU;
    menu.GetMenuItemInfo(i, &info, TRUE);
    data.push_back(info.dwItemData);
    types.push_back(info.fType & (MFT_OWNERDRAW | MFT_SEPARATOR));
    if (i == 3) {
      EXPECT_EQ(sub.GetSafeHmenu(), info.hSubMenu);
    }
  }
  EXPECT_EQ((std::vector<ULONG_PTR>{reinterpret_cast<ULONG_PTR>(&chat), reinterpret_cast<ULONG_PTR>(&call), 0,
                                    reinterpret_cast<ULONG_PTR>(&more)}),
            data);
  EXPECT_EQ((std::vector<UINT>{MFT_OWNERDRAW, MFT_OWNERDRAW, MFT_SEPARATOR, MFT_OWNERDRAW}), types);

  menu.clear();
  EXPECT_EQ(0, menu.GetMenuItemCount());
  EXPECT_TRUE(IsMenu(sub.GetSafeHmenu())) << "detached, not destroyed";
  SkinMenu never;
  never.clear();
}

TEST_F(SkinMenuTest, CancelTrackingClosesTheMenuOnlyWhileItIsTracked) {
  VRQTest::ComponentParent owner;
  Item call(100, L"Call", -1, 10, 10);
  menu.appendSkinMenuItem(&call);
  menu.cancelTracking();
  MSG m;
  EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_CANCELMODE, WM_CANCELMODE, PM_NOREMOVE)) << "nothing tracked";

  bool shown = false;
  {
    win::ScopedMenuAnswer answer([&](win::MenuLoopControl& loop) {
      shown = !loop.popupWindows().empty();
      menu.cancelTracking();
    });
    EXPECT_TRUE(menu.trackPopup(TPM_LEFTALIGN, 60, 60, &owner)) << "a cancelled menu is no failure";
  }
  EXPECT_TRUE(shown);
  VRQTest::pump();
  EXPECT_TRUE(owner.commands.empty());

  win::ScopedMenuAnswer choose(win::ChooseMenuCommand(100));
  EXPECT_TRUE(menu.trackPopup(TPM_LEFTALIGN, 60, 60, &owner));
  VRQTest::pump();
  ASSERT_EQ(1u, owner.commands.size());
  EXPECT_EQ(100, owner.commands[0].id);
}

TEST(SkinMenuCreateTest, EachObjectGetsOneMenu) {
  SkinMenu bar;
  bar.create();
  EXPECT_TRUE(IsMenu(bar.GetSafeHmenu()));
}

}  // namespace
