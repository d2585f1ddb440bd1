/*
 * Checks how a message finds its handler and how a window object is tied to its window from
 * creation to the end. Lookup goes through the derived class's map, then the base class's, then
 * the default procedure; the handlers return different base numbers plus wParam, so the result
 * names the one that ran. OnSize handlers write to the shared g_calls, which has to be cleared
 * before a sequence is compared. The creation tests follow successful, refused and failed
 * creations, watch them through a CBT hook, and end with a frame that deletes itself.
 */
#include <afxwin.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WindowFixtures.h"

namespace {

std::vector<std::string> g_calls;

class CBaseWindow : public CWnd {
 public:
  BOOL createTop() { return CreateEx(0, nullptr, L"base", WS_OVERLAPPED, 0, 0, 100, 80, nullptr, nullptr); }

 protected:
  // Logs the size before passing it on, so a line in g_calls shows that this handler ran even when
  // a derived object received the message.
  afx_msg void OnSize(UINT nType, int cx, int cy) {
    g_calls.push_back("Base::OnSize " + std::to_string(cx) + "x" + std::to_string(cy));
    CWnd::OnSize(nType, cx, cy);
  }
  // The tens digit tells the handlers apart: with wParam 3 this one answers 13 and OnSecond
  // answers 23.
  afx_msg LRESULT OnFirst(WPARAM wParam, LPARAM) { return 10 + static_cast<LRESULT>(wParam); }
  afx_msg LRESULT OnSecond(WPARAM wParam, LPARAM) { return 20 + static_cast<LRESULT>(wParam); }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWindow, CWnd)
  ON_WM_SIZE()
  ON_MESSAGE(WM_APP + 1, &CBaseWindow::OnFirst)
  ON_MESSAGE(WM_APP + 2, &CBaseWindow::OnSecond)
END_MESSAGE_MAP()

class CDerivedWindow : public CBaseWindow {
 public:
  std::wstring textSeenAfterDefault;

 protected:
  afx_msg LRESULT OnFirstAgain(WPARAM wParam, LPARAM) { return 100 + static_cast<LRESULT>(wParam); }
  // The default processing stores the text; the handler sees it afterwards.
  afx_msg LRESULT OnSetText(WPARAM, LPARAM) {
    // Default has to run first, because GetWindowText would otherwise still read the old text.
    LRESULT stored = Default();
    wchar_t buffer[32];
    GetWindowText(buffer, 32);
    textSeenAfterDefault = buffer;
    return stored;
  }
  // Doubles lParam, so 21 comes back as 42, which the default procedure would not answer.
  afx_msg LRESULT OnRegistered(WPARAM, LPARAM lParam) { return lParam * 2; }

  DECLARE_MESSAGE_MAP()
};

// The number is given out at run time, so the map entry below names this variable instead of a
// constant.
UINT g_registered = RegisterWindowMessageW(L"MfcTest.Registered");

BEGIN_MESSAGE_MAP(CDerivedWindow, CBaseWindow)
  ON_MESSAGE(WM_APP + 1, &CDerivedWindow::OnFirstAgain)
  ON_MESSAGE(WM_SETTEXT, &CDerivedWindow::OnSetText)
  ON_REGISTERED_MESSAGE(g_registered, &CDerivedWindow::OnRegistered)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    ASSERT_TRUE(window.createTop());
  }
  CDerivedWindow window;
};

TEST_F(MessageMapTest, DerivedMapFirstThenBaseMapThenTheDefaultProcedure) {
  // WM_APP + 1 stands in both maps, and 103 is the derived handler's 100 + 3 rather than the
  // base's 13. WM_APP + 2 is found only in the base map and gives 20 + 3.
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT expected;
  } cases[] = {
      {"the derived class's own entry", WM_APP + 1, 3, 0, 103},
      {"the base class's entry", WM_APP + 2, 3, 0, 23},
      {"a registered message", g_registered, 0, 21, 42},
      {"no entry: the default procedure", WM_APP + 3, 3, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(window.SendMessage(c.message, c.wParam, c.lParam), c.expected);
  }
}

// A class of its own map with no registered entries, so its lookups are kept.
class COtherDerivedWindow : public CBaseWindow {
 protected:
  afx_msg LRESULT OnSecondAgain(WPARAM wParam, LPARAM) { return 200 + static_cast<LRESULT>(wParam); }
  // Does not call the base handler, so a size message to this class leaves a single line with the
  // width alone.
  afx_msg void OnSize(UINT, int cx, int) { g_calls.push_back("Other::OnSize " + std::to_string(cx)); }
  // Handles WM_USER - 1, the last number below WM_USER and so the upper edge of the system message
  // range.
  afx_msg LRESULT OnLastSystem(WPARAM wParam, LPARAM) { return 300 + static_cast<LRESULT>(wParam); }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COtherDerivedWindow, CBaseWindow)
  ON_MESSAGE(WM_APP + 2, &COtherDerivedWindow::OnSecondAgain)
  ON_WM_SIZE()
  ON_MESSAGE(WM_USER - 1, &COtherDerivedWindow::OnLastSystem)
END_MESSAGE_MAP()

TEST_F(MessageMapTest, LookupsKeptForOneClassNeverAnswerForAnother) {
  // With the fixture's CDerivedWindow there are three classes that answer the same messages
  // differently, two of them derived from the first.
  CBaseWindow base;
  COtherDerivedWindow other;
  ASSERT_TRUE(base.createTop());
  ASSERT_TRUE(other.createTop());
  // Each class asked in turn, twice over: a kept lookup must still be its own class's.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // For wParam 1 the base handler gives 11, also for the class that does not replace it, while
    // CDerivedWindow gives 101.
    EXPECT_EQ(base.SendMessage(WM_APP + 1, 1), 11);
    EXPECT_EQ(other.SendMessage(WM_APP + 1, 1), 11);  // the base class's entry
    EXPECT_EQ(window.SendMessage(WM_APP + 1, 1), 101);
    EXPECT_EQ(base.SendMessage(WM_APP + 2, 1), 21);
    EXPECT_EQ(other.SendMessage(WM_APP + 2, 1), 201);
    EXPECT_EQ(window.SendMessage(WM_APP + 2, 1), 21);
    EXPECT_EQ(other.SendMessage(WM_APP + 3, 1), 0);  // no entry anywhere
    // System messages: the derived class's entry before the base class's.
    g_calls.clear();
    // The low word is the width and the high word the height. The widths 31, 32 and 33 differ, so
    // each line in the log can be matched to its window.
    base.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(31, 7));
    other.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(32, 7));
    window.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(33, 7));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Base::OnSize 31x7", "Other::OnSize 32", "Base::OnSize 33x7"}));
    EXPECT_EQ(other.SendMessage(WM_USER - 1, 1), 301);
    // The base class has no entry for this message, so the lookup kept for the derived class must
    // not leak into its answer of 0.
    EXPECT_EQ(base.SendMessage(WM_USER - 1, 1), 0);
  }
  base.DestroyWindow();
  other.DestroyWindow();
}

TEST_F(MessageMapTest, HandlersGetTheFrameworksArgumentsAndDefaultDoesTheRest) {
  // Arrives as WM_SETTEXT, so it runs through OnSetText before the text is compared.
  window.SetWindowText(L"hello");
  EXPECT_EQ(window.textSeenAfterDefault, L"hello");

  window.SetWindowPos(nullptr, 0, 0, 120, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_FALSE(g_calls.empty());
  CRect client;
  // The handler is given the client size, which a frame can make smaller than 120 by 90, so the
  // expected text is built from the real client area.
  window.GetClientRect(&client);
  EXPECT_EQ(g_calls.back(), "Base::OnSize " + std::to_string(client.Width()) + "x" + std::to_string(client.Height()));
}

// ---- Creation ----

class CCreationWindow : public CWnd {
 public:
  explicit CCreationWindow(bool refuse) : refuse_(refuse) {}
  HWND seenInCreate = nullptr;
  DWORD styleAdded = WS_CLIPCHILDREN;
  bool postNcDestroyCalled = false;

  // Runs before the window exists, so the style added here is already part of it when it is made;
  // the test reads it back with GetStyle.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    cs.style |= static_cast<LONG>(styleAdded);
    return CWnd::PreCreateWindow(cs);
  }
  void PostNcDestroy() override { postNcDestroyCalled = true; }

 protected:
  // Returning -1 refuses the creation. That also happens if the object is not yet the permanent
  // owner of the handle, so a late attachment makes CreateEx fail in the test.
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    seenInCreate = m_hWnd;
    if (FromHandlePermanent(m_hWnd) != this) return -1;
    return refuse_ ? -1 : CWnd::OnCreate(cs);
  }
  DECLARE_MESSAGE_MAP()

 private:
  bool refuse_;
};

BEGIN_MESSAGE_MAP(CCreationWindow, CWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(CWndCreationTest, TheObjectOwnsTheWindowBeforeItsCreateMessage) {
  CCreationWindow window(false);
  ASSERT_TRUE(window.CreateEx(0, nullptr, L"made", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_EQ(window.seenInCreate, window.m_hWnd);
  EXPECT_TRUE(window.GetStyle() & WS_CLIPCHILDREN);
  // Saved because m_hWnd becomes null once the window is destroyed.
  HWND hWnd = window.m_hWnd;
  EXPECT_TRUE(window.DestroyWindow());
  EXPECT_FALSE(IsWindow(hWnd));
  EXPECT_EQ(window.m_hWnd, nullptr);
  EXPECT_TRUE(window.postNcDestroyCalled);
}

TEST(CWndCreationTest, ARefusedCreateLeavesNoWindowAndCleansUp) {
  CCreationWindow window(true);
  EXPECT_FALSE(window.CreateEx(0, nullptr, L"refused", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // The window did exist while its create message was handled, so the handle seen there can be
  // used to check that it was destroyed again.
  EXPECT_NE(window.seenInCreate, nullptr);
  EXPECT_FALSE(IsWindow(window.seenInCreate));
  EXPECT_EQ(window.m_hWnd, nullptr);
  EXPECT_TRUE(window.postNcDestroyCalled);

  // With an unknown class no window comes into being, yet PostNcDestroy still runs, so cleanup
  // placed there covers this failure too.
  CCreationWindow noClass(false);
  EXPECT_FALSE(noClass.CreateEx(0, L"MfcTest.NoSuchClass", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
  EXPECT_TRUE(noClass.postNcDestroyCalled);
}

// Counts what the thread's CBT chain sees, and whether the framework's
// object already owned the window when this hook saw its creation.
struct CbtWatch {
  // A hook procedure gets no pointer of the caller's, so the active watch is kept here. It must be
  // set before the hook is installed, as proc uses it without a check.
  static CbtWatch*& current() {
    static CbtWatch* watch = nullptr;
    return watch;
  }
  HHOOK hook = nullptr;
  int created = 0;
  int destroyed = 0;
  static LRESULT CALLBACK proc(int code, WPARAM wParam, LPARAM lParam) {
    CbtWatch* self = current();
    if (code == HCBT_CREATEWND) ++self->created;
    if (code == HCBT_DESTROYWND) ++self->destroyed;
    // Passes the event on and returns the answer of the next hook, so counting does not change
    // whether a window may be made.
    return CallNextHookEx(self->hook, code, wParam, lParam);
  }
};

TEST(CWndCreationTest, WindowsMadeInARowAmongPlainOnesAreEachOwnedByTheirObjectAndOthersSeeEveryEvent) {
  CbtWatch watch;
  CbtWatch::current() = &watch;
  // Limited to the current thread, so windows made by other threads do not disturb the counts.
  watch.hook = SetWindowsHookExW(WH_CBT, &CbtWatch::proc, nullptr, GetCurrentThreadId());
  CCreationWindow parent(false);
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  // Pointers keep the objects in place when the vector grows; an object attached to a window must
  // not move.
  std::vector<std::unique_ptr<CCreationWindow>> made;
  std::vector<HWND> plain;
  for (int i = 0; i < 12; ++i) {
    // Framework windows in runs of three, then a plain window, now and then a plain destroy.
    made.push_back(std::make_unique<CCreationWindow>(false));
    ASSERT_TRUE(made.back()->Create(nullptr, L"", WS_CHILD, CRect(0, 0, 5, 5), &parent, 100 + i));
    EXPECT_EQ(CWnd::FromHandlePermanent(made.back()->m_hWnd), made.back().get());
    // True for i = 2, 5, 8 and 11, so four plain windows are made.
    if (i % 3 == 2) {
      plain.push_back(MfcTest::ForeignWindow::create(parent.m_hWnd, 200 + i, WS_CHILD));
      EXPECT_EQ(CWnd::FromHandlePermanent(plain.back()), nullptr) << "a plain window gets no object";
    }
    // True for i = 3, 7 and 11, so three plain windows are destroyed. By then one has been made
    // since the last destroy, so the vector is not empty, and the window from i = 8 is the one
    // left over.
    if (i % 4 == 3) {
      DestroyWindow(plain.back());
      plain.pop_back();
    }
  }
  // A creation refused in the middle of a run leaves the next one whole.
  CCreationWindow refused(true);
  EXPECT_FALSE(refused.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 5, 5), &parent, 300));
  CCreationWindow after(false);
  ASSERT_TRUE(after.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 5, 5), &parent, 301));
  EXPECT_EQ(after.seenInCreate, after.m_hWnd);
  // One parent, twelve framework windows, four plain ones, and the refused and the following one:
  // 19. The refused window counts, because the hook sees it before its create message is answered.
  EXPECT_EQ(watch.created, 1 + 12 + 4 + 2);
  EXPECT_EQ(watch.destroyed, 3 + 1) << "the plain ones, and the refused one";
  const int destroyedBefore = watch.destroyed;
  parent.DestroyWindow();
  EXPECT_EQ(watch.destroyed - destroyedBefore, 1) << "the parent, whose children go with it";
  // The objects outlive their windows, and each must have let go of its handle when the parent
  // took the children along.
  for (auto& window : made) EXPECT_EQ(window->m_hWnd, nullptr);
  // The hook is removed before the pointer is cleared, since proc would otherwise follow a null
  // pointer.
  UnhookWindowsHookEx(watch.hook);
  CbtWatch::current() = nullptr;
}

// A frame is made with new and goes away with its window.
class CTrackedFrame : public CFrameWnd {
 public:
  // Keeps a reference to the caller's flag, which therefore has to outlive the frame.
  explicit CTrackedFrame(bool& gone) : gone_(gone) {}
  ~CTrackedFrame() override { gone_ = true; }

 private:
  bool& gone_;
};

TEST(CWndCreationTest, AFrameDeletesItselfWhenItsWindowCloses) {
  bool gone = false;
  auto* frame = new CTrackedFrame(gone);
  ASSERT_TRUE(frame->Create(nullptr, L"frame"));
  // The default rectangle lets the system choose a place and a size.
  CRect window;
  frame->GetWindowRect(&window);
  EXPECT_GT(window.Width(), 0);
  EXPECT_GT(window.Height(), 0);
  // SendMessage returns only after the close has been handled, so the flag can be read at once.
  // The frame has deleted itself by then, and the pointer must not be used again.
  frame->SendMessage(WM_CLOSE);
  EXPECT_TRUE(gone);
}

}  // namespace
