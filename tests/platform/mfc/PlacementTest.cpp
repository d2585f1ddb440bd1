/*
 * Creates windows of known size, calls CenterWindow and compares the resulting rectangles, for a
 * pop-up against its owner or the work area and for a child against its parent.
 */
#include <afxwin.h>
#include <gtest/gtest.h>

namespace {

CRect windowRect(const CWnd& w) {
  CRect r;
  w.GetWindowRect(&r);
  return r;
}

TEST(CenterWindowTest, APopUpCentresOverItsOwnerAndStaysInTheWorkArea) {
  CRect work;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  CWnd owner, popup;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, work.left + 100, work.top + 100, 300, 200,
                             nullptr, nullptr));
  ASSERT_TRUE(popup.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 100, 50, owner.m_hWnd, nullptr));
  popup.CenterWindow();
  // Left is 100 + (300 - 100) / 2 = 200 and top is 100 + (200 - 50) / 2 = 175, both from the work
  // area's corner.
  EXPECT_EQ(windowRect(popup), CRect(work.left + 200, work.top + 175, work.left + 300, work.top + 225));

  // An owner hanging over the work area's corner: the pop-up is kept inside.
  owner.MoveWindow(work.right - 50, work.bottom - 20, 300, 200);
  popup.CenterWindow();
  // Plain centring would put the left edge at right - 50 + 100, beyond the work area, so it is
  // pulled back to right - 100.
  EXPECT_EQ(windowRect(popup), CRect(work.right - 100, work.bottom - 50, work.right, work.bottom));

  // A hidden owner does not count: the work area's centre.
  owner.ShowWindow(SW_HIDE);
  popup.CenterWindow();
  EXPECT_EQ(windowRect(popup).TopLeft(), CPoint(work.left + work.Width() / 2 - 50, work.top + work.Height() / 2 - 25));
}

TEST(CenterWindowTest, AChildCentresInItsParent) {
  CWnd parent, child;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
  ASSERT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 40, 20), &parent, 1));
  child.CenterWindow();
  CRect r = windowRect(child);
  // GetWindowRect gives screen coordinates; in the parent's own, the child starts at (200 - 40) /
  // 2 = 80 and (100 - 20) / 2 = 40.
  parent.ScreenToClient(&r);
  EXPECT_EQ(r, CRect(80, 40, 120, 60));
}

}  // namespace
