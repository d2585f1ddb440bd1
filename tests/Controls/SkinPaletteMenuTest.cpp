// The palette menu: entry sizes from the colour names, the swatch and the
// name's place, and the colours it keeps from its making.

#include <gtest/gtest.h>

#include <afxwin.h>
#include <gdi/TestFont.h>

#include <string>

#include "MenuTestSurface.h"
#include "Controls/SkinPaletteMenu.h"
#include "support/CaptureLogger.h"

namespace {

using VRQ::UI::SkinPaletteMenu;

const COLORREF kTeal = RGB(0, 128, 128);

class SkinPaletteMenuTest : public ::testing::Test {
 protected:
  SkinPaletteMenuTest() { menu.createPopup(); }

  // The width GetTextExtentPoint32 gives for the name where the menu measures it.
  static LONG textWidth(const std::wstring& name) {
    HWND active = GetActiveWindow();
    HDC dc = GetDC(active);
    SIZE size{};
    GetTextExtentPoint32W(dc, name.c_str(), static_cast<int>(name.size()), &size);
    ReleaseDC(active, dc);
    return size.cx;
  }

  gdi::ScopedTestFontEverywhere testFont;
  SkinPaletteMenu menu;
};

TEST_F(SkinPaletteMenuTest, EntriesAreAtLeast75WideAndAsHighAsAMenuEntry) {
  SkinPaletteMenu::PaletteItem red{RGB(255, 0, 0), L"Red"};
  SkinPaletteMenu::PaletteItem long_{kTeal, L"A rather long colour name"};
  ASSERT_LE(textWidth(red.name), 62);
  ASSERT_GT(textWidth(long_.name), 62);
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = ODT_MENU;
  mis.itemData = reinterpret_cast<ULONG_PTR>(&red);
  menu.MeasureItem(&mis);
  EXPECT_EQ(75u, mis.itemWidth);
  EXPECT_EQ(static_cast<UINT>(GetSystemMetrics(SM_CYMENUSIZE)), mis.itemHeight);
  mis.itemData = reinterpret_cast<ULONG_PTR>(&long_);
  menu.MeasureItem(&mis);
  EXPECT_EQ(static_cast<UINT>(textWidth(long_.name) + 13), mis.itemWidth);

  VRQTest::ScopedCapture capture;
  mis.itemWidth = 33;
  mis.itemData = 0;
  menu.MeasureItem(&mis);
  EXPECT_EQ(33u, mis.itemWidth) << "left as the platform gave it";
  menu.MeasureItem(nullptr);
  EXPECT_TRUE(capture.logger().contains("Could not get palette item info from measure structure."));
  EXPECT_TRUE(capture.logger().contains("Could not set measure item structure info."));
}

TEST_F(SkinPaletteMenuTest, TheSwatchIsA13SquareAndTheNameStartsAt21) {
  SkinPaletteMenu::PaletteItem teal{kTeal, L"Teal"};
  const COLORREF menuColour = GetSysColor(COLOR_MENU);
  for (UINT state : {0u, static_cast<UINT>(ODS_GRAYED), static_cast<UINT>(ODS_CHECKED)}) {
    VRQTest::MenuTestSurface surface(80, 19);
    DRAWITEMSTRUCT dis = surface.entry(reinterpret_cast<ULONG_PTR>(&teal), state);
    menu.DrawItem(&dis);
    EXPECT_EQ(kTeal, surface.pixel(4, 3)) << "left 4, top 9 - 6";
    EXPECT_EQ(kTeal, surface.pixel(16, 15));
    EXPECT_EQ(menuColour, surface.pixel(3, 3));
    EXPECT_EQ(menuColour, surface.pixel(17, 9));
    EXPECT_EQ(menuColour, surface.pixel(4, 16));
    EXPECT_EQ(menuColour, surface.pixel(20, 9));
    EXPECT_EQ(GetSysColor(COLOR_MENUTEXT), surface.pixel(21, 9)) << "disabled and checked look the same";
    // Text centre (11 / 2 = 5) one row under the swatch's (9): text from row 5,
    // its glyphs from row 6.
    EXPECT_EQ(menuColour, surface.pixel(21, 5));
    EXPECT_EQ(GetSysColor(COLOR_MENUTEXT), surface.pixel(21, 6));
  }
}

TEST_F(SkinPaletteMenuTest, HighlightedEntriesUseTheColoursCapturedAtConstruction) {
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  SkinPaletteMenu::PaletteItem teal{kTeal, L"Teal"};
  const INT index = COLOR_HIGHLIGHT;
  const COLORREF changed = RGB(1, 2, 3);
  SetSysColors(1, &index, &changed);
  VRQTest::MenuTestSurface surface(80, 19);
  DRAWITEMSTRUCT dis = surface.entry(reinterpret_cast<ULONG_PTR>(&teal), ODS_SELECTED, ODA_SELECT);
  menu.DrawItem(&dis);
  SetSysColors(1, &index, &highlight);
  EXPECT_EQ(highlight, surface.pixel(1, 1));
  EXPECT_EQ(kTeal, surface.pixel(10, 9));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHTTEXT), surface.pixel(21, 9));
}

TEST_F(SkinPaletteMenuTest, PaletteItemsAreOwnerDrawnEntriesWithTheirIds) {
  SkinPaletteMenu::PaletteItem black{RGB(0, 0, 0), L"Black"};
  menu.appendPaletteItem(3001, &black);
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_ID;
  menu.GetMenuItemInfo(0, &info, TRUE);
  EXPECT_EQ(3001u, info.wID);
  EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(&black), info.dwItemData);
}

}  // namespace
