#include <gtest/gtest.h>

#include <algorithm>

#include "DockTestWindows.h"
#include "SkinTestParent.h"
#include "Controls/UndockFrame.h"

namespace {

using docktest::TestDockClient;
using VRQ::UI::UndockFrame;

struct UndockFrameTest : ::testing::Test {
  TestDockClient client{40, nullptr};
  UndockFrame& frame = client.getUndockFrame();

  UndockFrameTest() {
    client.create();
    frame.MoveWindow(100, 100, 300, 200);
  }
  SIZE nonClient() {
    CRect window, area;
    frame.GetWindowRect(&window);
    frame.GetClientRect(&area);
    return SIZE{window.Width() - area.Width(), window.Height() - area.Height()};
  }
  WINDOWPLACEMENT placement() {
    WINDOWPLACEMENT p = {};
    p.length = sizeof(p);
    frame.GetWindowPlacement(&p);
    return p;
  }
  void setNormal(const RECT& normal) {
    WINDOWPLACEMENT p = placement();
    p.rcNormalPosition = normal;
    p.showCmd = SW_SHOWNORMAL;
    frame.SetWindowPlacement(&p);
  }
};

TEST_F(UndockFrameTest, TrackSizesAreTheClientLimitsPlusTheFrame) {
  frame.setMinSize(SIZE{200, 150});
  frame.setMaxSize(SIZE{600, -1});
  MINMAXINFO info = {};
  frame.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  const SIZE extra = nonClient();
  EXPECT_EQ(std::max<LONG>(GetSystemMetrics(SM_CXMINTRACK), 200 + extra.cx), info.ptMinTrackSize.x);
  EXPECT_EQ(std::max<LONG>(GetSystemMetrics(SM_CYMINTRACK), 150 + extra.cy), info.ptMinTrackSize.y);
  EXPECT_EQ(std::min<LONG>(GetSystemMetrics(SM_CXMAXTRACK), 600 + extra.cx), info.ptMaxTrackSize.x);
  EXPECT_EQ(GetSystemMetrics(SM_CYMAXTRACK), info.ptMaxTrackSize.y);
}

TEST_F(UndockFrameTest, ADisplayChangeRereadsOnlyTheMaximaTheSkinDidNotGive) {
  frame.setMaxSize(SIZE{500, 400});
  frame.setMaxWidthSizeSkinDefined(true);
  EXPECT_EQ(0, frame.SendMessage(WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768)));
  EXPECT_EQ(500, frame.getMaxSize().cx);
  EXPECT_EQ(GetSystemMetrics(SM_CYMAXTRACK), frame.getMaxSize().cy);
}

TEST_F(UndockFrameTest, SetPlacementReplacesOnlyTheGivenParts) {
  setNormal(RECT{10, 20, 210, 170});
  frame.setPlacement(0, 0, 0, 0);
  EXPECT_EQ(CRect(10, 20, 210, 170), CRect(placement().rcNormalPosition));
  frame.setPlacement(-1, -1, 400, 300);
  EXPECT_EQ(CRect(10, 20, 410, 320), CRect(placement().rcNormalPosition));
  frame.setPlacement(50, 60, -1, 300);
  EXPECT_EQ(CRect(50, 60, 410, 320), CRect(placement().rcNormalPosition));
  EXPECT_TRUE(frame.IsWindowVisible());
  // The client fills the frame's client area.
  CRect area;
  frame.GetClientRect(&area);
  CRect fitted;
  client.GetClientRect(&fitted);
  EXPECT_EQ(area.Size(), fitted.Size());
}

TEST_F(UndockFrameTest, GetPlacementPullsAnOffScreenFrameBack) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  setNormal(RECT{screenWidth + 80, 100, screenWidth + 480, 400});
  int x = -1, y = -1, w = -1, h = -1;
  frame.getPlacement(x, y, w, h);
  EXPECT_EQ(0, x);
  EXPECT_EQ(100, y);
  EXPECT_EQ(screenWidth + 480, w);  // the right edge stays
  EXPECT_EQ(300, h);
  setNormal(RECT{-500, -300, -100, -20});
  frame.getPlacement(x, y, w, h);
  EXPECT_EQ(0, x);
  EXPECT_EQ(0, y);
}

TEST_F(UndockFrameTest, MaximisingOrRestoringFitsTheClientAndMinimisingDoesNot) {
  const struct {
    UINT command;
    bool fits;
  } cases[] = {{0xF032, true}, {SC_RESTORE, true}, {SC_MINIMIZE, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    frame.ShowWindow(SW_SHOWNORMAL);
    client.SetWindowPos(nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);
    frame.SendMessage(WM_SYSCOMMAND, c.command, 0);
    CRect area, fitted;
    frame.GetClientRect(&area);
    client.GetClientRect(&fitted);
    EXPECT_EQ(c.fits, area.Size() == fitted.Size() && area.Width() > 10);
  }
  frame.ShowWindow(SW_SHOWNORMAL);
}

TEST_F(UndockFrameTest, CloseAsksTheClientAndTheBackgroundIsTheClientsColour) {
  frame.SendMessage(WM_CLOSE);
  EXPECT_EQ(1, client.closeWindowCalls);
  EXPECT_TRUE(::IsWindow(frame.m_hWnd));
  client.setProperty(L"bgcolor", L"12,34,56");
  CClientDC dc(&frame);
  frame.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  CRect area;
  frame.GetClientRect(&area);
  EXPECT_EQ(RGB(12, 34, 56), dc.GetPixel(area.right - 1, area.bottom - 1));
}

TEST_F(UndockFrameTest, ACaptionPressOfAMaximisedFrameStartsNoDrag) {
  frame.ShowWindow(SW_SHOWMAXIMIZED);
  frame.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(150, 105));
  EXPECT_FALSE(frame.isDragging());
  frame.ShowWindow(SW_SHOWNORMAL);
  frame.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(150, 105));
  EXPECT_TRUE(frame.isDragging());
  EXPECT_EQ(frame.m_hWnd, ::GetCapture());
  frame.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  EXPECT_FALSE(frame.isDragging());
  EXPECT_EQ(nullptr, ::GetCapture());
}

}  // namespace
