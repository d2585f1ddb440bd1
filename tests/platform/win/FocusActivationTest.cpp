// Focus, activation and capture: who gets which message, in what order.

#include <gtest/gtest.h>
#include <win/input.h>
#include <win/testing.h>
#include <windows.h>

#include <vector>

#include "RecordingWindow.h"
#include "support/MessagePump.h"
#include "support/UiThread.h"

using WinTest::RecordingWindow;

namespace {

using Step = WinTest::Received;

std::vector<Step> steps(const std::vector<UINT>& only) { return RecordingWindow::among(only); }

LPARAM lp(HWND h) { return reinterpret_cast<LPARAM>(h); }
WPARAM wp(HWND h) { return reinterpret_cast<WPARAM>(h); }

class FocusActivationTest : public ::testing::Test {
 protected:
  VRQTest::UiThread ui;
};

TEST_F(FocusActivationTest, ActivationPairsAndFocusFollowTheActiveWindow) {
  ui.call([] {
    HWND a = RecordingWindow::createTop(L"a", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND a1 = RecordingWindow::createChild(a, 1);
    HWND b = RecordingWindow::createTop(L"b", WS_OVERLAPPEDWINDOW);
    SetActiveWindow(a);
    SetFocus(a1);
    VRQTest::pumpUntilIdle();
    EXPECT_EQ(a, GetActiveWindow());
    EXPECT_EQ(a1, GetFocus());

    RecordingWindow::forgetSoFar();
    ShowWindow(b, SW_SHOW);
    const std::vector<UINT> kinds = {WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS};
    std::vector<Step> expected = {
        {a, WM_NCACTIVATE, FALSE, 0},
        {a, WM_ACTIVATE, WA_INACTIVE, lp(b)},
        {a1, WM_KILLFOCUS, 0, 0},
        {b, WM_NCACTIVATE, TRUE, 0},
        {b, WM_ACTIVATE, WA_ACTIVE, lp(a)},
        {b, WM_SETFOCUS, 0, 0},
    };
    EXPECT_EQ(expected, steps(kinds));
    EXPECT_EQ(b, GetActiveWindow());
    EXPECT_EQ(b, GetFocus());
    EXPECT_EQ(b, GetForegroundWindow());
    EXPECT_EQ(b, GetWindow(a, GW_HWNDFIRST)) << "the active window comes to the front";

    // Hiding the active window hands activation on.
    RecordingWindow::forgetSoFar();
    ShowWindow(b, SW_HIDE);
    EXPECT_EQ(a, GetActiveWindow());
    DestroyWindow(b);
    DestroyWindow(a);
    EXPECT_EQ(nullptr, GetActiveWindow());
    EXPECT_EQ(nullptr, GetFocus());
  });
}

TEST_F(FocusActivationTest, FocusMovesWithKillThenSetAndSkipsDisabledWindows) {
  ui.call([] {
    HWND t = RecordingWindow::createTop(L"t", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND x = RecordingWindow::createChild(t, 1);
    HWND y = RecordingWindow::createChild(t, 2);
    SetFocus(x);
    RecordingWindow::forgetSoFar();
    EXPECT_EQ(x, SetFocus(y));
    std::vector<Step> expected = {{x, WM_KILLFOCUS, wp(y), 0}, {y, WM_SETFOCUS, wp(x), 0}};
    EXPECT_EQ(expected, steps({WM_KILLFOCUS, WM_SETFOCUS}));

    RecordingWindow::forgetSoFar();
    EXPECT_EQ(y, SetFocus(y));
    EXPECT_TRUE(steps({WM_KILLFOCUS, WM_SETFOCUS}).empty()) << "no messages when nothing changes";

    EnableWindow(y, FALSE);
    EXPECT_EQ(nullptr, GetFocus()) << "a window that is disabled loses the focus";
    EXPECT_EQ(nullptr, SetFocus(y));
    EXPECT_EQ(nullptr, GetFocus());

    SetFocus(x);
    ShowWindow(x, SW_HIDE);
    EXPECT_EQ(t, GetFocus()) << "hiding the focus window hands the focus to its parent";
    DestroyWindow(t);
  });
}

TEST_F(FocusActivationTest, CaptureChangesAreAnnouncedToTheWindowThatLosesIt) {
  ui.call([] {
    HWND t = RecordingWindow::createTop(L"t", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND x = RecordingWindow::createChild(t, 1);
    RecordingWindow::forgetSoFar();
    EXPECT_EQ(nullptr, SetCapture(t));
    EXPECT_EQ(t, SetCapture(x));
    EXPECT_EQ(x, GetCapture());
    ReleaseCapture();
    EXPECT_EQ(nullptr, GetCapture());
    std::vector<Step> expected = {{t, WM_CAPTURECHANGED, 0, lp(x)}, {x, WM_CAPTURECHANGED, 0, 0}};
    EXPECT_EQ(expected, steps({WM_CAPTURECHANGED}));
    SetCapture(x);
    DestroyWindow(t);
    EXPECT_EQ(nullptr, GetCapture()) << "capture ends with its window";
  });
}

TEST_F(FocusActivationTest, ActivationBelongsToEachThread) {
  HWND first = ui.call([] {
    HWND h = RecordingWindow::createTop(L"first", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    return h;
  });
  EXPECT_EQ(nullptr, GetActiveWindow()) << "another thread's active window is not ours";
  EXPECT_EQ(first, ui.call([] { return GetActiveWindow(); }));
  EXPECT_EQ(first, GetForegroundWindow());
  ui.call([first] { DestroyWindow(first); });
}

// A notice on a thread of its own locks the foreground: a window this thread
// opens meanwhile, asking for the keyboard and the top, becomes this
// thread's active window with its focus, behind the notice and without the
// keyboard; it has the keyboard once the notice closes, the person clicks
// it, or the lock is lifted.
TEST_F(FocusActivationTest, AWindowThatLocksTheForegroundKeepsItFirstUntilItGoesOrThePersonTurnsAway) {
  enum class End { NoticeCloses, ClickOnTheOther, Unlocked };
  const struct {
    const char* name;
    End end;
  } cases[] = {{"the notice closes", End::NoticeCloses},
               {"a click on the other window", End::ClickOnTheOther},
               {"the lock is lifted", End::Unlocked}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND notice = ui.call([] {
      HWND h = RecordingWindow::createTop(L"notice", WS_POPUP | WS_CAPTION);
      SetWindowPos(h, HWND_TOPMOST, 0, 0, 100, 50, SWP_SHOWWINDOW);
      SetForegroundWindow(h);
      LockSetForegroundWindow(LSFW_LOCK);
      return h;
    });
    ASSERT_EQ(notice, GetForegroundWindow());
    HWND other = RecordingWindow::createTop(L"sign-in", WS_POPUP | WS_CAPTION);
    HWND field = RecordingWindow::createChild(other, 1);
    SetWindowPos(other, nullptr, 200, 200, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    SetFocus(field);
    EXPECT_FALSE(SetForegroundWindow(other));
    SetWindowPos(other, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(other, SW_SHOWNORMAL);
    VRQTest::pumpUntilIdle();
    EXPECT_EQ(notice, GetForegroundWindow()) << "the keyboard left the notice";
    EXPECT_EQ(other, GetActiveWindow());
    EXPECT_EQ(field, GetFocus());
    EXPECT_EQ(notice, GetTopWindow(nullptr)) << "the notice is not in front";
    EXPECT_EQ(other, GetWindow(notice, GW_HWNDNEXT)) << "not just behind the notice";

    switch (c.end) {
      case End::NoticeCloses:
        ui.call([notice] { DestroyWindow(notice); });
        break;
      case End::ClickOnTheOther:
        win::InjectMouseButton(win::MouseButton::Left, true, POINT{250, 250});
        win::InjectMouseButton(win::MouseButton::Left, false, POINT{250, 250});
        VRQTest::pumpUntilIdle();
        break;
      case End::Unlocked:
        LockSetForegroundWindow(LSFW_UNLOCK);
        EXPECT_TRUE(SetForegroundWindow(other));
        break;
    }
    EXPECT_EQ(other, GetForegroundWindow());
    EXPECT_EQ(field, GetFocus());
    DestroyWindow(other);
    ui.call([notice] {
      if (IsWindow(notice)) DestroyWindow(notice);
    });
    LockSetForegroundWindow(LSFW_UNLOCK);
  }
}

TEST_F(FocusActivationTest, DisablingEndsCaptureAndMenuLoopsWithCancelModeBeforeEnable) {
  ui.call([] {
    HWND t = RecordingWindow::createTop(L"t", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND x = RecordingWindow::createChild(t, 1);
    const std::vector<UINT> kinds = {WM_CANCELMODE, WM_CAPTURECHANGED, WM_ENABLE};

    // A drag inside the window: its holder hears WM_CANCELMODE (which ends
    // the capture) ahead of WM_ENABLE.
    SetCapture(x);
    RecordingWindow::forgetSoFar();
    EnableWindow(t, FALSE);
    std::vector<Step> expected = {{x, WM_CANCELMODE, 0, 0}, {x, WM_CAPTURECHANGED, 0, 0}, {t, WM_ENABLE, FALSE, 0}};
    EXPECT_EQ(expected, steps(kinds));
    EXPECT_EQ(nullptr, GetCapture());

    // Nothing to cancel: only WM_ENABLE.
    EnableWindow(t, TRUE);
    RecordingWindow::forgetSoFar();
    EnableWindow(t, FALSE);
    expected = {{t, WM_ENABLE, FALSE, 0}};
    EXPECT_EQ(expected, steps(kinds));
    EnableWindow(t, TRUE);

    // A menu loop the window runs ends as it is disabled.
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 10, L"&Open");
    bool disabledInLoop = false;
    win::ScopedMenuAnswer answer([&](win::MenuLoopControl& m) {
      RecordingWindow::forgetSoFar();
      EnableWindow(m.owner(), FALSE);
      disabledInLoop = true;
    });
    EXPECT_EQ(0, TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, t, nullptr));
    EXPECT_TRUE(disabledInLoop);
    expected = {{t, WM_CANCELMODE, 0, 0}, {t, WM_ENABLE, FALSE, 0}};
    EXPECT_EQ(expected, steps({WM_CANCELMODE, WM_ENABLE}));
    EXPECT_FALSE(EndMenu()) << "the loop is over";
    DestroyMenu(menu);
    DestroyWindow(t);
  });
}

}  // namespace
