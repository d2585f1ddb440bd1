/*
 * Checks RunModalLoop: when it shows its window, what it returns, and how nested loops, a
 * destroyed window and a quit end it. Scripts given to win::ScopedModalAnswer run once a loop is
 * up and post messages to its window; kEnd carries the result in wParam, and kRunInner starts a
 * second loop inside the first. g_log records the order in which nested loops return.
 */
#include <afxwin.h>
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <string>
#include <vector>

namespace {

const UINT kEnd = WM_APP + 30;
const UINT kRunInner = WM_APP + 31;
std::vector<std::string> g_log;

class CModalWindow : public CWnd {
 public:
  explicit CModalWindow(std::string name) : name_(std::move(name)) {}
  BOOL create(HWND owner = nullptr) {
    return CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 50, 50, owner, nullptr);
  }
  CModalWindow* inner = nullptr;
  int kickIdles = 0;

 protected:
  afx_msg LRESULT OnEnd(WPARAM wParam, LPARAM) {
    EndModalLoop(static_cast<int>(wParam));
    return 0;
  }
  // Blocks in the inner loop while the outer window is still inside this handler, so the outer
  // loop cannot return before the inner one. The inner pointer must be set before kRunInner is
  // posted.
  afx_msg LRESULT OnRunInner(WPARAM, LPARAM) {
    int result = inner->RunModalLoop();
    g_log.push_back(inner->name_ + " ended with " + std::to_string(result));
    return 0;
  }
  afx_msg LRESULT OnKickIdle(WPARAM, LPARAM) {
    ++kickIdles;
    return 0;
  }
  DECLARE_MESSAGE_MAP()

 private:
  std::string name_;
};

BEGIN_MESSAGE_MAP(CModalWindow, CWnd)
  ON_MESSAGE(kEnd, &CModalWindow::OnEnd)
  ON_MESSAGE(kRunInner, &CModalWindow::OnRunInner)
  ON_MESSAGE(WM_KICKIDLE, &CModalWindow::OnKickIdle)
END_MESSAGE_MAP()

TEST(RunModalLoopTest, ShowsTheWindowOnceIdleAndEndsWithTheGivenCode) {
  CModalWindow window("dialog");
  ASSERT_TRUE(window.create());
  bool visibleWhenAnswered = false;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    visibleWhenAnswered = IsWindowVisible(loop.window()) != FALSE;
    // The 42 travels through wParam and EndModalLoop to become the result of RunModalLoop.
    PostMessageW(loop.window(), kEnd, 42, 0);
  });
  EXPECT_FALSE(window.IsWindowVisible());
  EXPECT_EQ(window.RunModalLoop(MLF_SHOWONIDLE), 42);
  EXPECT_TRUE(visibleWhenAnswered);
  EXPECT_GT(window.kickIdles, 0);
  // Once the loop has returned, the window no longer counts as modal.
  EXPECT_FALSE(window.ContinueModal());

  // Without the flag the window stays as it is.
  CModalWindow hidden("hidden");
  ASSERT_TRUE(hidden.create());
  // The same script is still in force and posts 42 here too, while the flag keeps WM_KICKIDLE from
  // being sent.
  EXPECT_EQ(hidden.RunModalLoop(MLF_NOKICKIDLE), 42);
  EXPECT_FALSE(hidden.IsWindowVisible());
  EXPECT_EQ(hidden.kickIdles, 0);
}

TEST(RunModalLoopTest, NestedLoopsEndInnermostFirst) {
  g_log.clear();
  CModalWindow outer("outer"), inner("inner");
  ASSERT_TRUE(outer.create());
  ASSERT_TRUE(inner.create(outer.m_hWnd));
  outer.inner = &inner;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    if (loop.window() == outer.m_hWnd) {
      PostMessageW(outer.m_hWnd, kRunInner, 0, 0);
    } else {
      // The outer loop is told to end first, yet it waits for the inner one.
      PostMessageW(outer.m_hWnd, kEnd, 1, 0);
      PostMessageW(inner.m_hWnd, kEnd, 2, 0);
    }
  });
  int outerResult = outer.RunModalLoop();
  g_log.push_back("outer ended with " + std::to_string(outerResult));
  EXPECT_EQ(g_log, (std::vector<std::string>{"inner ended with 2", "outer ended with 1"}));
}

TEST(RunModalLoopTest, TheLoopEndsWhenItsWindowGoesOrTheApplicationQuits) {
  CModalWindow destroyed("destroyed");
  ASSERT_TRUE(destroyed.create());
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) { PostMessageW(loop.window(), WM_CLOSE, 0, 0); });
  // A window that closes without EndModalLoop gives -1, and the object has already lost its
  // handle.
  EXPECT_EQ(destroyed.RunModalLoop(), -1);
  EXPECT_EQ(destroyed.m_hWnd, nullptr);

  CModalWindow quitting("quitting");
  ASSERT_TRUE(quitting.create());
  win::ScopedModalAnswer quit([&](win::ModalLoop&) { PostQuitMessage(3); });
  EXPECT_EQ(quitting.RunModalLoop(), -1);
  // The quit is left for the loop outside.
  MSG msg;
  // Takes the quit message out of the queue, with its code 3, so it does not end a loop in a later
  // test.
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace
