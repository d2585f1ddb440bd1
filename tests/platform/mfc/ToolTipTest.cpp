// The framework's tool tips: CToolTipCtrl, and windows with EnableToolTips
// whose controls get their tips through OnToolHitTest and TTN_NEEDTEXTW.

#include <afxcmn.h>
#include <gtest/gtest.h>
#include <win/testing.h>

#include <cwchar>
#include <string>
#include <vector>

#include "support/UiInput.h"
#include "support/WindowTexts.h"

namespace {

// The framework's pump: pre-translation (where the tooltip listens) first.
void pump() {
  MSG msg;
  // Bounds the loop, so a window that keeps posting messages to itself cannot hang a test.
  int guard = 0;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) && ++guard < 10000) {
    // The quit message is posted again for the loop outside, since taking it from the queue has
    // used it up.
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    // A true result means the message was consumed during pre-translation and must not be
    // dispatched as well.
    if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

// Moving the clock only makes timers due; the pump then delivers them, so checks can follow
// straight after.
void advance(ULONGLONG ms) {
  win::AdvanceClock(ms);
  pump();
}

class CTipContainer : public CWnd {
 public:
  std::vector<UINT_PTR> asked;
  std::vector<UINT> flags;

 protected:
  afx_msg BOOL OnNeedText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    auto* di = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    // For a tool with TTF_IDISHWND this is the control's window handle rather than its id, which
    // is why the text below goes through GetDlgCtrlID.
    asked.push_back(pNMHDR->idFrom);
    flags.push_back(di->uFlags);
    if (di->uFlags & TTF_IDISHWND)
      std::swprintf(di->szText, 80, L"tip of %d", ::GetDlgCtrlID(reinterpret_cast<HWND>(pNMHDR->idFrom)));
    *pResult = 0;
    // TRUE marks the request as handled and stops the search for further handlers.
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

// The 0 is the id of the sender, the tool tip window itself; which tool is meant is told by
// idFrom.
BEGIN_MESSAGE_MAP(CTipContainer, CWnd)
  ON_NOTIFY_EX(TTN_NEEDTEXTW, 0, &CTipContainer::OnNeedText)
END_MESSAGE_MAP()

class ToolTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // From here on time passes only through advance(), which lets the tests hit a delay to the
    // millisecond.
    win::UseManualClock(13000000);
    ASSERT_TRUE(container.CreateEx(0, nullptr, L"container", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                                   nullptr, nullptr));
    ASSERT_TRUE(first.Create(nullptr, L"first", WS_CHILD | WS_VISIBLE, CRect(20, 20, 80, 50), &container, 11));
    ASSERT_TRUE(second.Create(nullptr, L"second", WS_CHILD | WS_VISIBLE, CRect(120, 20, 180, 50), &container, 12));
    container.SetForegroundWindow();
    pump();
  }
  void TearDown() override {
    container.DestroyWindow();
    // Empties the queue, so that no message is left over for the next test.
    pump();
  }
  // The tip is shared by the thread and made on demand, so the handle is null until a mouse
  // message has called for it.
  HWND threadTip() {
    CToolTipCtrl* tip = AfxGetModuleThreadState()->m_pToolTip;
    return tip ? tip->m_hWnd : nullptr;
  }

  CTipContainer container;
  CWnd first;
  CWnd second;
};

TEST_F(ToolTipTest, TheDefaultHitTestNamesTheChildUnderThePoint) {
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof(ti);
  // The point lies in the first child's rectangle, 20 to 80 across and 20 to 50 down. The result
  // is the child's id, while uId holds its window handle.
  EXPECT_EQ(11, container.OnToolHitTest(CPoint(30, 30), &ti));
  EXPECT_EQ(container.m_hWnd, ti.hwnd);
  EXPECT_EQ(reinterpret_cast<UINT_PTR>(first.m_hWnd), ti.uId);
  EXPECT_TRUE(ti.uFlags & TTF_IDISHWND);
  EXPECT_EQ(LPSTR_TEXTCALLBACKW, ti.lpszText);
  // The tool structure is optional: with null only the id is returned.
  EXPECT_EQ(12, container.OnToolHitTest(CPoint(150, 30), nullptr));
  EXPECT_EQ(-1, container.OnToolHitTest(CPoint(300, 200), nullptr));
  second.ShowWindow(SW_HIDE);
  EXPECT_EQ(-1, container.OnToolHitTest(CPoint(150, 30), nullptr)) << "hidden children are no tools";
}

TEST_F(ToolTipTest, EnabledWindowsAskTheirHandlersForTheTextOfEachControl) {
  container.EnableToolTips(TRUE);
  // An empty spot is enough to have the tip made without asking for a text, and its delay can then
  // be set before a control is hovered.
  VRQTest::moveMouseTo(container.m_hWnd, POINT{300, 200});
  pump();
  HWND tip = threadTip();
  ASSERT_TRUE(tip) << "made on the first mouse message";
  SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 300);
  VRQTest::moveMouseTo(first.m_hWnd, POINT{10, 10});
  pump();
  // One millisecond short of the delay of 300: the text must not be asked for until the tip is
  // due.
  advance(299);
  EXPECT_TRUE(container.asked.empty());
  advance(1);
  ASSERT_EQ(1u, container.asked.size());
  EXPECT_EQ(reinterpret_cast<UINT_PTR>(first.m_hWnd), container.asked[0]);
  EXPECT_TRUE(IsWindowVisible(tip));
  EXPECT_EQ(L"tip of 11", VRQTest::windowText(tip));

  // Moving onto the other control shows its tip after the short reshow delay.
  VRQTest::moveMouseTo(second.m_hWnd, POINT{10, 10});
  pump();
  EXPECT_FALSE(IsWindowVisible(tip));
  advance(300);
  EXPECT_TRUE(IsWindowVisible(tip));
  EXPECT_EQ(L"tip of 12", VRQTest::windowText(tip));

  // Off every control: the tip goes.
  VRQTest::moveMouseTo(container.m_hWnd, POINT{300, 200});
  pump();
  EXPECT_FALSE(IsWindowVisible(tip));
  // Taken as the mark for both remaining checks: neither the empty area nor a disabled container
  // may add a request.
  size_t asked = container.asked.size();
  advance(2000);
  EXPECT_EQ(asked, container.asked.size());

  container.EnableToolTips(FALSE);
  VRQTest::moveMouseTo(first.m_hWnd, POINT{10, 10});
  pump();
  advance(2000);
  EXPECT_EQ(asked, container.asked.size()) << "no tips once disabled";
}

TEST_F(ToolTipTest, CToolTipCtrlWrapsTheControl) {
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(&container));
  EXPECT_TRUE(tip.GetExStyle() & WS_EX_TOPMOST);
  ASSERT_TRUE(tip.AddTool(&first, L"first tip"));
  RECT area{0, 0, 10, 10};
  // A tool made from a rectangle is identified by the window together with the id 3, whereas the
  // first tool is identified by its own window.
  ASSERT_TRUE(tip.AddTool(&container, LPSTR_TEXTCALLBACKW, &area, 3));
  EXPECT_EQ(2, tip.GetToolCount());

  wchar_t buffer[80] = {};
  TTTOOLINFOW ti{};
  ti.lpszText = buffer;
  ASSERT_TRUE(tip.GetToolInfo(ti, &first));
  EXPECT_STREQ(L"first tip", buffer);
  EXPECT_EQ(container.m_hWnd, ti.hwnd) << "a window tool belongs to its parent";
  EXPECT_EQ(UINT(TTF_IDISHWND | TTF_SUBCLASS), ti.uFlags);
  tip.UpdateTipText(L"changed", &first);
  // Pointed at the buffer again, so the second query fills it whatever the first one left in the
  // structure.
  ti.lpszText = buffer;
  tip.GetToolInfo(ti, &first);
  EXPECT_STREQ(L"changed", buffer);

  tip.SetDelayTime(TTDT_INITIAL, 250);
  EXPECT_EQ(250, tip.GetDelayTime(TTDT_INITIAL));
  // The form with one argument derives all the delays from a single value; the time a tip stays up
  // is ten times it, so 100 gives 1000.
  tip.SetDelayTime(100);
  EXPECT_EQ(1000, tip.GetDelayTime(TTDT_AUTOPOP));
  // The call returns the previous width, and -1 means that none had been set.
  EXPECT_EQ(-1, tip.SetMaxTipWidth(200));

  // TTF_SUBCLASS: the tool's own mouse messages reach the tooltip.
  VRQTest::moveMouseTo(first.m_hWnd, POINT{5, 5});
  pump();
  advance(100);
  EXPECT_TRUE(tip.IsWindowVisible());
  EXPECT_EQ(L"changed", VRQTest::windowText(tip.m_hWnd));
  // Pop only hides the tip and leaves it active, so the inactive case below needs its own call.
  tip.Pop();
  EXPECT_FALSE(tip.IsWindowVisible());

  tip.Activate(FALSE);
  // Leaves the tool and enters it again, which would start a new delay if the tip were active.
  VRQTest::moveMouseTo(container.m_hWnd, POINT{300, 200});
  VRQTest::moveMouseTo(first.m_hWnd, POINT{6, 6});
  pump();
  advance(1000);
  EXPECT_FALSE(tip.IsWindowVisible()) << "inactive";

  tip.DelTool(&first);
  // The rectangle tool is still there.
  EXPECT_EQ(1, tip.GetToolCount());
  tip.DestroyWindow();
}

}  // namespace
