/*
 * Runs real message loops to check the order in which a posted message is offered to windows and
 * the application, when idle work runs, and how a loop ends. Windows and application write their
 * names to the shared g_log, which therefore has to be cleared before a run whose log is compared.
 * A kProbe message is traced, and a kFinish message queued behind it ends the loop with its wParam
 * as the exit code.
 */
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const UINT kProbe = WM_APP + 20;
const UINT kFinish = WM_APP + 21;
std::vector<std::string> g_log;

class CChainWindow : public CWnd {
 public:
  explicit CChainWindow(std::string name) : name_(std::move(name)) {}
  bool eats = false;

  // Messages other than kProbe pass even when eats is set, so kFinish still reaches its handler
  // and the loop can end.
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message != kProbe) return FALSE;
    g_log.push_back(name_);
    return eats;
  }

 protected:
  afx_msg LRESULT OnProbe(WPARAM, LPARAM) {
    g_log.push_back("dispatched to " + name_);
    return 0;
  }
  afx_msg LRESULT OnFinish(WPARAM wParam, LPARAM) {
    AfxPostQuitMessage(static_cast<int>(wParam));
    return 0;
  }
  DECLARE_MESSAGE_MAP()

 private:
  std::string name_;
};

BEGIN_MESSAGE_MAP(CChainWindow, CWnd)
  ON_MESSAGE(kProbe, &CChainWindow::OnProbe)
  ON_MESSAGE(kFinish, &CChainWindow::OnFinish)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
 public:
  bool eats = false;
  std::vector<LONG> idleCounts;
  LONG idleCallsWanted = 0;
  std::function<void(int)> onIdlePeriodEnd;

  BOOL PreTranslateMessage(MSG* pMsg) override {
    // The base class asks the windows first; a TRUE from one of them returns here before "app" is
    // logged.
    if (CWinApp::PreTranslateMessage(pMsg)) return TRUE;
    if (pMsg->message != kProbe) return FALSE;
    g_log.push_back("app");
    return eats;
  }
  BOOL OnIdle(LONG lCount) override {
    CWinApp::OnIdle(lCount);
    idleCounts.push_back(lCount);
    // lCount starts at 0, so with 3 calls wanted, counts 0 and 1 ask for more and 2 ends the
    // period. With the default of 0, one call ends it.
    const bool more = lCount + 1 < idleCallsWanted;
    // The callback has to post something, or the loop would wait for a message with nothing left
    // to wake it.
    if (!more && onIdlePeriodEnd) onIdlePeriodEnd(++periods_);
    return more;
  }

 private:
  int periods_ = 0;
};

// The main window with a child and a grandchild, run by an application.
class AppRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"top", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 50, 50), &top, 1));
    ASSERT_TRUE(grandchild.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 20, 20), &child, 2));
    app.m_pMainWnd = &top;
  }
  void TearDown() override {
    // Not the main window any more, so closing it posts no quit.
    app.m_pMainWnd = nullptr;
  }
  int runWith(UINT message, HWND target) {
    PostMessageW(target, message, 0, 0);
    // Posted after the tested message to the same thread, so it is handled second; 7 is what Run
    // returns.
    PostMessageW(top.m_hWnd, kFinish, 7, 0);
    return app.Run();
  }

  // Declared before the windows, so it is destroyed after them.
  CTestApp app;
  CChainWindow top{"top"}, child{"child"}, grandchild{"grandchild"};
};

TEST_F(AppRunTest, PreTranslationWalksFromTheTargetUpToTheApplicationAndATrueAnswerStopsIt) {
  struct Case {
    const char* eater;
    std::vector<std::string> log;
  } cases[] = {
      {"nobody", {"grandchild", "child", "top", "app", "dispatched to grandchild"}},
      {"child", {"grandchild", "child"}},
      {"app", {"grandchild", "child", "top", "app"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.eater);
    g_log.clear();
    // Both flags are set anew in every round because the fixture's objects live through the whole
    // table.
    child.eats = std::string(c.eater) == "child";
    app.eats = std::string(c.eater) == "app";
    EXPECT_EQ(runWith(kProbe, grandchild.m_hWnd), 7);
    EXPECT_EQ(g_log, c.log);
  }
}

TEST_F(AppRunTest, IdleRunsWhenTheQueueIsEmptyAndStartsAgainAfterActivity) {
  app.idleCallsWanted = 3;
  app.onIdlePeriodEnd = [&](int period) {
    if (period == 1)
      PostMessageW(grandchild.m_hWnd, kProbe, 0, 0);
    else
      PostMessageW(top.m_hWnd, kFinish, 3, 0);
  };
  EXPECT_EQ(app.Run(), 3);
  // Counts 0, 1, 2 end the first period, which posts a probe; handling it starts the count again
  // at 0, and the second period posts the finish.
  EXPECT_EQ(app.idleCounts, (std::vector<LONG>{0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(g_log.back(), "dispatched to grandchild");
}

TEST_F(AppRunTest, ClosingTheMainWindowEndsTheApplication) {
  PostMessageW(top.m_hWnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_EQ(top.m_hWnd, nullptr);
}

TEST(AppTest, TheApplicationIsFoundFromAnywhereOnItsThread) {
  EXPECT_EQ(AfxGetApp(), nullptr);
  {
    CTestApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(AfxGetThread(), &app);
    CChainWindow main{"main"};
    ASSERT_TRUE(main.CreateEx(0, nullptr, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    app.m_pMainWnd = &main;
    EXPECT_EQ(AfxGetMainWnd(), &main);
    // main is destroyed before app, so it must stop being the main window first; otherwise its
    // closing would leave a quit in this thread's queue for a later test.
    app.m_pMainWnd = nullptr;
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST(AppTest, MessagesPassTheApplicationBeforeThereIsAMainWindow) {
  // As in a program that asks for something before its main window exists.
  CTestApp app;
  CChainWindow lone{"lone"};
  ASSERT_TRUE(lone.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  g_log.clear();
  PostMessageW(lone.m_hWnd, kProbe, 0, 0);
  PostMessageW(lone.m_hWnd, kFinish, 4, 0);
  // CWinThread's loop is named explicitly because CWinApp::Run in MFC posts a quit when there is
  // no main window.
  EXPECT_EQ(app.CWinThread::Run(), 4);
  EXPECT_EQ((std::vector<std::string>{"lone", "app", "dispatched to lone"}), g_log);
}

}  // namespace
