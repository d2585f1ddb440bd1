#include <gtest/gtest.h>

#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

#include "Controls/ComponentExceptions.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinNotify.h"
#include "Controls/SkinUtils.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"

namespace VRQ {
namespace UI {
namespace {

// A feature window as subclasses make them: WM_CREATE reaches the frame.
class TestFrame : public SkinFrameWnd {
 public:
  std::vector<int> commands;
  using SkinFrameWnd::setClientSize;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs) { return SkinFrameWnd::OnCreate(cs); }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(LOWORD(wParam));
    return SkinFrameWnd::OnCommand(wParam, lParam);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestFrame, SkinFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

// A frame that names itself while it is made.
class TitledFrame : public SkinFrameWnd {
 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    const int result = SkinFrameWnd::OnCreate(cs);
    SetWindowText(L"Made titled");
    return result;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TitledFrame, SkinFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

std::wstring titleOf(CWnd& window) {
  wchar_t text[256] = {};
  window.GetWindowText(text, 256);
  return text;
}

class SkinFrameWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_.create();
    frame_.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    frame_.setClientSize(300, 200);
    frame_.ShowWindow(SW_SHOW);
    VRQTest::pumpUntilIdle();
  }
  void TearDown() override {
    if (frame_.m_hWnd) frame_.DestroyWindow();
    VRQTest::pumpUntilIdle();
  }
  CRect windowRect() {
    CRect r;
    frame_.GetWindowRect(&r);
    return r;
  }
  CRect clientRect() {
    CRect r;
    frame_.GetClientRect(&r);
    return r;
  }
  void sizeRequest(int dx, int dy, int dMinW = 0, int dMinH = 0, int dMaxW = 0, int dMaxH = 0) {
    notifySizeChange request = {{nullptr, 0, NOTIFY_SIZE_CHANGE}, dx, dy, dMinW, dMinH, dMaxW, dMaxH};
    frame_.SendMessage(WM_VRQNOTIFY, reinterpret_cast<WPARAM>(&request), 0);
  }

  TestFrame frame_;
};

TEST_F(SkinFrameWndTest, CaptionButtonsFollowTheStyle) {
  CWnd* close = frame_.GetDlgItem(SkinFrameWnd::CLOSE_BUTTON_ID);
  CWnd* minimize = frame_.GetDlgItem(SkinFrameWnd::MINIMIZE_BUTTON_ID);
  CWnd* maximize = frame_.GetDlgItem(SkinFrameWnd::MAXIMIZE_BUTTON_ID);
  ASSERT_TRUE(close && minimize && maximize);
  EXPECT_TRUE(close->IsWindowVisible());
  EXPECT_TRUE(minimize->IsWindowVisible());

  // Without the minimise box the button stays hidden, also when the size
  // handling shows the buttons again.
  frame_.ModifyStyle(WS_MINIMIZEBOX, 0);
  minimize->ShowWindow(SW_HIDE);
  frame_.setProperty(L"colorkey", L"255,0,255");
  frame_.setClientSize(320, 210);
  VRQTest::pumpUntilIdle();
  EXPECT_FALSE(minimize->IsWindowVisible());

  frame_.SendMessage(WM_COMMAND, MAKEWPARAM(SkinFrameWnd::MAXIMIZE_BUTTON_ID, BN_CLICKED),
                     reinterpret_cast<LPARAM>(maximize->m_hWnd));
  EXPECT_TRUE(frame_.isMaximized());
  frame_.SendMessage(WM_COMMAND, MAKEWPARAM(SkinFrameWnd::MAXIMIZE_BUTTON_ID, BN_CLICKED),
                     reinterpret_cast<LPARAM>(maximize->m_hWnd));
  EXPECT_FALSE(frame_.isMaximized());
}

TEST_F(SkinFrameWndTest, WithoutAThickFrameTheSystemMenuCannotSizeOrMaximise) {
  auto greyed = [&](UINT command) {
    return (::GetMenuState(::GetSystemMenu(frame_.m_hWnd, FALSE), command, MF_BYCOMMAND) & MF_GRAYED) != 0;
  };
  frame_.ModifyStyle(0, WS_THICKFRAME);
  frame_.doneSkinning();
  EXPECT_FALSE(greyed(SC_SIZE));
  EXPECT_FALSE(greyed(SC_MAXIMIZE));
  frame_.ModifyStyle(WS_THICKFRAME, 0);
  frame_.doneSkinning();
  EXPECT_TRUE(greyed(SC_SIZE));
  EXPECT_TRUE(greyed(SC_MAXIMIZE));
  EXPECT_FALSE(greyed(SC_CLOSE));
}

// A frame whose own creation names it keeps that title through the reset
// that create gives it; one made without a title has none.
TEST(SkinFrameWndCreate, ATitleGivenAtCreationOutlivesTheReset) {
  TitledFrame titled;
  titled.create();
  EXPECT_EQ(L"Made titled", titleOf(titled));
  titled.DestroyWindow();

  SkinFrameWnd plain;
  plain.create();
  EXPECT_EQ(L"", titleOf(plain));
  plain.DestroyWindow();
}

TEST_F(SkinFrameWndTest, LookPropertiesAndTheirDefaults) {
  frame_.setProperty(L"bgcolor", L"10,20,30");
  EXPECT_EQ(RGB(10, 20, 30), frame_.getBackgroundColor());
  frame_.setProperty(L"title", L"NO_SUCH_TEXT_KEY");
  EXPECT_EQ(L"NO_SUCH_TEXT_KEY", titleOf(frame_));
  frame_.setProperty(L"moverects", L"(0,0,-1,20)");
  frame_.setProperty(L"maxrects", L"(0,0,-1,20)");
  frame_.setProperty(L"resizerects", L"[(0,0,5,5),TOP-LEFT]");
  frame_.setProperty(L"moverects", L"(1,1,2,2)");
  ASSERT_EQ(4u, frame_.getResizeRects().size());
  EXPECT_EQ(HIT_MOVE, frame_.getResizeRects()[0].kind);
  EXPECT_EQ(HIT_MAXIMIZE, frame_.getResizeRects()[1].kind);
  EXPECT_EQ(HIT_TOP_LEFT, frame_.getResizeRects()[2].kind);
  EXPECT_THROW(frame_.setProperty(L"resizerects", L"[(0,0,5,5),middle]"), InvalidPropertyValueException);
  EXPECT_THROW(frame_.setProperty(L"resizerects", L"[(0,0,5,5)]"), InvalidPropertyValueException);
  EXPECT_THROW(frame_.setProperty(L"size", L"1,1"), InvalidPropertyNameException);
  EXPECT_THROW(frame_.setLayoutProperty(L"bgcolor", L"1,1", -1), InvalidPropertyNameException);

  frame_.resetProperties();
  EXPECT_TRUE(frame_.getResizeRects().empty());
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), frame_.getBackgroundColor());
  EXPECT_EQ(L"", titleOf(frame_));
  EXPECT_EQ(0, frame_.getID());
}

TEST_F(SkinFrameWndTest, MaximumSizeFromTheSkinPerDimension) {
  const SIZE sysMax = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  frame_.setLayoutProperty(L"maxsize", L"-1,150", -1);
  EXPECT_EQ(sysMax.cx, frame_.getMaxSize().cx);
  EXPECT_EQ(150, frame_.getMaxSize().cy);
  EXPECT_FALSE(frame_.isMaxWidthFromSkin());
  EXPECT_TRUE(frame_.isMaxHeightFromSkin());
  // The client area shrank to the new maximum.
  EXPECT_EQ(300, clientRect().Width());
  EXPECT_EQ(150, clientRect().Height());

  // A minimum above the maximum pulls the maximum up with it.
  frame_.setLayoutProperty(L"minsize", L"100,180", -1);
  EXPECT_EQ(180, frame_.getMaxSize().cy);
  EXPECT_EQ(180, clientRect().Height());

  frame_.setLayoutProperty(L"size", L"250,120", -1);
  EXPECT_EQ(250, clientRect().Width());
  frame_.setLayoutProperty(L"location", L"30,40", -1);
  EXPECT_EQ(CPoint(30, 40), windowRect().TopLeft());
}

TEST_F(SkinFrameWndTest, TheMainContainerFillsTheClientAreaFromItsStart) {
  frame_.setLayoutProperty(L"size", L"320,180", -1);
  frame_.createMainContainer();
  ASSERT_NE(frame_.getMainContainer(), nullptr);
  int x = -1, y = -1, width = 0, height = 0;
  frame_.getMainContainer()->getBounds(x, y, width, height);
  EXPECT_EQ(0, x);
  EXPECT_EQ(0, y);
  EXPECT_EQ(320, width);
  EXPECT_EQ(180, height);
}

TEST_F(SkinFrameWndTest, TrackingSizesAreTheClientLimitsPlusTheFrame) {
  frame_.setLayoutProperty(L"minsize", L"200,150", -1);
  frame_.setLayoutProperty(L"maxsize", L"400,300", -1);
  const CRect window = windowRect();
  const CRect client = clientRect();
  const LONG ncx = window.Width() - client.Width();
  const LONG ncy = window.Height() - client.Height();
  MINMAXINFO info = {};
  frame_.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(std::max<LONG>(ncx + 200, GetSystemMetrics(SM_CXMINTRACK)), info.ptMinTrackSize.x);
  EXPECT_EQ(std::max<LONG>(ncy + 150, GetSystemMetrics(SM_CYMINTRACK)), info.ptMinTrackSize.y);
  EXPECT_EQ(std::min<LONG>(ncx + 400, GetSystemMetrics(SM_CXMAXTRACK)), info.ptMaxTrackSize.x);
  EXPECT_EQ(std::min<LONG>(ncy + 300, GetSystemMetrics(SM_CYMAXTRACK)), info.ptMaxTrackSize.y);

  // Tiny limits stop at the system's minimum tracking size.
  frame_.setLayoutProperty(L"minsize", L"0,0", -1);
  frame_.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(std::max<LONG>(ncx, GetSystemMetrics(SM_CXMINTRACK)), info.ptMinTrackSize.x);
}

TEST_F(SkinFrameWndTest, SizeRequestsGrowTheWindowWithinTheWorkArea) {
  const CRect work(VRQ::Skin::getClientMonitorWorkArea(windowRect()));
  ASSERT_GT(work.Width(), 500);

  // Only a new layout: the window keeps its place and size.
  const CRect before = windowRect();
  sizeRequest(0, 0);
  EXPECT_EQ(before, windowRect());

  // Near the right edge a growing window moves left by what it overflows,
  // when the work area has room for the width plus that overflow.
  const int width = windowRect().Width();
  frame_.SetWindowPos(nullptr, work.right - width - 10, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  sizeRequest(50, 0);
  EXPECT_EQ(width + 50, windowRect().Width());
  EXPECT_EQ(work.right, windowRect().right);

  // Without that room it stays and overflows.
  frame_.SetWindowPos(nullptr, work.left + 20, 100, work.Width() - 30, 200, SWP_NOZORDER);
  sizeRequest(40, 0);
  EXPECT_EQ(work.left + 20, windowRect().left);
  EXPECT_EQ(work.right + 30, windowRect().right);

  // Limits move with the request; a maximum never drops below its minimum.
  const SIZE minBefore = frame_.getMinSize();
  sizeRequest(0, 0, 10, 20, 0, 0);
  EXPECT_EQ(minBefore.cx + 10, frame_.getMinSize().cx);
  EXPECT_EQ(minBefore.cy + 20, frame_.getMinSize().cy);
  frame_.setLayoutProperty(L"maxsize", L"400,300", -1);
  sizeRequest(0, 0, 0, 0, -1000, 0);
  EXPECT_EQ(frame_.getMinSize().cx, frame_.getMaxSize().cx);
}

// A window minimised without the keyboard (a ringing call's, behind its
// notification) that grows meanwhile grows its normal place and stays
// minimised, leaving the keyboard to the window in use.
TEST_F(SkinFrameWndTest, ASizeRequestWhileMinimisedLeavesTheKeyboardWhereItIs) {
  CWnd inUse;
  ASSERT_TRUE(inUse.CreateEx(0, AfxRegisterWndClass(0), L"in use", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100,
                             nullptr, nullptr));
  inUse.SetForegroundWindow();
  frame_.ShowWindow(SW_SHOWMINNOACTIVE);
  VRQTest::pumpUntilIdle();
  ASSERT_EQ(inUse.m_hWnd, ::GetActiveWindow());
  WINDOWPLACEMENT before{};
  before.length = sizeof(before);
  frame_.GetWindowPlacement(&before);

  sizeRequest(0, 40);
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(frame_.IsIconic());
  EXPECT_EQ(inUse.m_hWnd, ::GetActiveWindow()) << "the minimised window took the keyboard";
  EXPECT_EQ(inUse.m_hWnd, ::GetForegroundWindow());
  WINDOWPLACEMENT after{};
  after.length = sizeof(after);
  frame_.GetWindowPlacement(&after);
  EXPECT_EQ(before.rcNormalPosition.bottom + 40, after.rcNormalPosition.bottom);
  inUse.DestroyWindow();
}

TEST_F(SkinFrameWndTest, MoveRectangleDragsTheWindow) {
  frame_.setProperty(L"moverects", L"(0,0,-1,20)");
  const CRect before = windowRect();
  VRQTest::dragFrom(frame_.m_hWnd, POINT{50, 10}, POINT{110, 40});
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(before.left + 60, windowRect().left);
  EXPECT_EQ(before.top + 30, windowRect().top);
  EXPECT_EQ(before.Size(), windowRect().Size());

  // Below the rectangle nothing moves.
  VRQTest::dragFrom(frame_.m_hWnd, POINT{50, 40}, POINT{110, 80});
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(before.left + 60, windowRect().left);
}

TEST_F(SkinFrameWndTest, ResizeRectangleSizesOnReleaseAndStopsAtTheMinimum) {
  frame_.setProperty(L"resizerects", L"[(-6,0,-1,-1),right]");
  frame_.setLayoutProperty(L"minsize", L"200,100", -1);
  const CRect before = windowRect();
  const int edge = clientRect().right - 3;
  VRQTest::dragFrom(frame_.m_hWnd, POINT{edge, 50}, POINT{edge + 40, 60});
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(before.Width() + 40, windowRect().Width());
  EXPECT_EQ(before.Height(), windowRect().Height());
  EXPECT_EQ(before.TopLeft(), windowRect().TopLeft());

  // Dragged far to the left the edge stops at the minimum; coming back
  // right does nothing until the pointer passes the grip line again.
  MINMAXINFO info = {};
  frame_.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  const int edge2 = clientRect().right - 3;
  const POINT start = {edge2, 50};
  const POINT screenStart = [&] {
    POINT p = start;
    frame_.ClientToScreen(&p);
    return p;
  }();
  win::InjectMouseMove(screenStart);
  win::InjectMouseButton(win::MouseButton::Left, true, screenStart);
  win::InjectMouseMove(POINT{screenStart.x - 400, screenStart.y});
  win::InjectMouseMove(POINT{screenStart.x - 300, screenStart.y});
  win::InjectMouseButton(win::MouseButton::Left, false, POINT{screenStart.x - 300, screenStart.y});
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(info.ptMinTrackSize.x, windowRect().Width());
  EXPECT_EQ(before.left, windowRect().left);
}

TEST_F(SkinFrameWndTest, WithoutAThickFrameOnlyMoveRectanglesWork) {
  frame_.setProperty(L"resizerects", L"[(-6,0,-1,-1),right]");
  frame_.setProperty(L"moverects", L"(0,0,-7,20)");
  frame_.ModifyStyle(WS_THICKFRAME, 0);
  const CRect before = windowRect();
  const int edge = clientRect().right - 3;
  VRQTest::dragFrom(frame_.m_hWnd, POINT{edge, 50}, POINT{edge + 40, 60});
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(before.Width(), windowRect().Width());
  VRQTest::dragFrom(frame_.m_hWnd, POINT{20, 10}, POINT{30, 15});
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(before.left + 10, windowRect().left);
  EXPECT_EQ(before.Width(), windowRect().Width());
}

TEST_F(SkinFrameWndTest, DoubleClickOnAMaximiseRectangleMaximises) {
  frame_.setProperty(L"moverects", L"(0,0,-1,20)");
  frame_.setProperty(L"maxrects", L"(0,0,-1,20)");
  VRQTest::doubleClickAt(frame_.m_hWnd, POINT{60, 40});
  VRQTest::pumpUntilIdle();
  EXPECT_FALSE(frame_.isMaximized());
  VRQTest::doubleClickAt(frame_.m_hWnd, POINT{60, 10});
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(frame_.isMaximized());
}

TEST_F(SkinFrameWndTest, ADefaultButtonInsideAContainerIsTheWindowsDefault) {
  // The skin puts a dialog's OK and Cancel into a container of their own.
  SkinContainer group;
  group.create(&frame_, 4700);
  SkinContainer row;
  row.create(&group, 4701);
  SkinButton ok;
  ok.create(&row, 4711);
  ok.setProperty(L"defpushbutton", L"true");
  EXPECT_EQ(4711, frame_.getDefaultId());
  ok.SetFocus();
  MSG enter = {ok.m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
  frame_.commands.clear();
  EXPECT_TRUE(frame_.PreTranslateMessage(&enter));
  ASSERT_FALSE(frame_.commands.empty());
  EXPECT_EQ(4711, frame_.commands.front());
}

TEST_F(SkinFrameWndTest, EnterRunsTheDefaultButtonOnlyWhenItExists) {
  SkinButton button;
  button.create(&frame_, 4711);
  button.SetFocus();
  MSG enter = {button.m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};

  frame_.SendMessage(DM_SETDEFID, 4712, 0);
  frame_.commands.clear();
  frame_.PreTranslateMessage(&enter);
  EXPECT_TRUE(frame_.commands.empty());

  frame_.SendMessage(DM_SETDEFID, 4711, 0);
  EXPECT_EQ(4711, frame_.getDefaultId());
  frame_.commands.clear();
  EXPECT_TRUE(frame_.PreTranslateMessage(&enter));
  ASSERT_FALSE(frame_.commands.empty());
  EXPECT_EQ(4711, frame_.commands.front());

  button.EnableWindow(FALSE);
  frame_.commands.clear();
  EXPECT_FALSE(frame_.doDefaultAction());
}

}  // namespace
}  // namespace UI
}  // namespace VRQ
