#include <gtest/gtest.h>

#include "ContainerTestWindows.h"
#include "SkinTestParent.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinPopupContainer.h"

namespace {

using VRQ::UI::SkinPopupContainer;
using VRQTest::pump;

// A dial pad panel at (20, 30), 200 x 100, in a window's client area.
struct SkinPopupContainerTest : ::testing::Test {
  containertest::OwnerWindow window{400, 300};
  containertest::OwnerWindow other{100, 100};
  SkinPopupContainer panel;

  SkinPopupContainerTest() {
    panel.create(&window, 4500);
    panel.MoveWindow(20, 30, 200, 100);
    panel.ShowWindow(SW_SHOW);
    window.SetActiveWindow();
    pump();
  }
  ~SkinPopupContainerTest() override { panel.DestroyWindow(); }

  void expectHome() {
    EXPECT_FALSE(panel.isPoppedUp());
    EXPECT_EQ(window.m_hWnd, ::GetParent(panel.m_hWnd));
    EXPECT_EQ(4500, panel.getID());
    EXPECT_TRUE(panel.GetStyle() & WS_CHILD);
    EXPECT_FALSE(panel.GetStyle() & WS_POPUP);
    EXPECT_FALSE(panel.IsWindowVisible());
    const CRect bounds = containertest::boundsOf(&panel);
    EXPECT_EQ(CRect(20, 30, 220, 130), bounds);
    EXPECT_EQ(panel.m_hWnd, window.GetDlgItem(4500)->m_hWnd);
  }
};

TEST_F(SkinPopupContainerTest, IsMadeHiddenAsAToolWindowWithADialogFrame) {
  SkinPopupContainer fresh;
  fresh.create(&window, 4501);
  EXPECT_FALSE(fresh.GetStyle() & WS_VISIBLE);
  EXPECT_FALSE(fresh.GetStyle() & WS_BORDER);
  EXPECT_TRUE(fresh.GetStyle() & WS_DLGFRAME);
  EXPECT_TRUE(fresh.GetExStyle() & WS_EX_TOOLWINDOW);
  fresh.DestroyWindow();
}

TEST_F(SkinPopupContainerTest, FloatsExactlyWhereItWasAndLeavesAnInertPlaceholder) {
  CRect before;
  panel.GetWindowRect(&before);
  panel.popup();
  EXPECT_TRUE(panel.isPoppedUp());
  EXPECT_NE(window.m_hWnd, ::GetParent(panel.m_hWnd));
  EXPECT_TRUE(panel.GetStyle() & WS_POPUP);
  EXPECT_TRUE(panel.GetExStyle() & WS_EX_TOPMOST);
  EXPECT_TRUE(panel.IsWindowVisible());
  EXPECT_EQ(window.m_hWnd, panel.GetOwner()->m_hWnd);
  CRect floating;
  panel.GetWindowRect(&floating);
  EXPECT_EQ(before, floating);

  CWnd* found = window.GetDlgItem(4500);
  ASSERT_NE(nullptr, found);
  EXPECT_NE(panel.m_hWnd, found->m_hWnd);
  auto* placeholder = dynamic_cast<VRQ::Skin::ISkinWindow*>(CWnd::FromHandlePermanent(found->m_hWnd));
  ASSERT_NE(nullptr, placeholder);
  int x = -1, y = -1, w = -1, h = -1;
  placeholder->getBounds(x, y, w, h);
  EXPECT_EQ(0, x + y + w + h);
  std::wstring value = L"x";
  placeholder->getProperty(L"bgcolor", value);
  EXPECT_EQ(L"", value);
  EXPECT_EQ(4500, placeholder->getID());
  EXPECT_FALSE(found->IsWindowVisible());

  panel.popup();  // floating already: nothing
  panel.unpopup();
  expectHome();
  panel.unpopup();  // in place already: nothing
  expectHome();
}

TEST_F(SkinPopupContainerTest, EscapeAndLosingActivationPutItBack) {
  panel.popup();
  MSG escape = {panel.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  EXPECT_TRUE(panel.PreTranslateMessage(&escape));
  expectHome();

  panel.popup();
  ASSERT_TRUE(panel.isPoppedUp());
  other.SetActiveWindow();
  pump();
  expectHome();

  panel.popup();
  panel.SendMessage(WM_CLOSE);
  expectHome();
  EXPECT_TRUE(::IsWindow(panel.m_hWnd));
}

TEST_F(SkinPopupContainerTest, AnswersTheMaximumSizeOfItsChildrensLayouts) {
  containertest::FakeComponent withLimit(&panel, 1, RECT{0, 0, 10, 10});
  containertest::FakeComponent withoutLimit(&panel, 2, RECT{0, 0, 10, 10});
  containertest::FakeComponent withoutRecord(&panel, 3, RECT{0, 0, 10, 10});
  panel.setLayoutProperty(L"maxsize", L"120,40", 1);
  panel.setLayoutProperty(L"size", L"10,10", 2);
  int w = 0, h = 0;
  panel.getChildMaxSize(1, w, h);
  EXPECT_EQ(120, w);
  EXPECT_EQ(40, h);
  panel.getChildMaxSize(2, w, h);
  EXPECT_EQ(-1, w);
  EXPECT_EQ(-1, h);
  panel.getChildMaxSize(3, w, h);
  EXPECT_EQ(0, w);
  EXPECT_EQ(0, h);
  EXPECT_EQ("Component with childId is not a child",
            containertest::thrownMessage<VRQ::UI::NotAChildException>([&] { panel.getChildMaxSize(77, w, h); }));
}

}  // namespace
