// The nested message loop and the answer that tests give it.

#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>
#include <windows.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "RecordingWindow.h"
#include "support/MessagePump.h"
#include "support/UiThread.h"

using WinTest::RecordingWindow;
using VRQTest::UiThread;

namespace {

class ModalLoopTest : public ::testing::Test {
 protected:
  // The test's answers end with its body: what its windows hear as the UI
  // threads end goes unanswered.
  void TearDown() override { RecordingWindow::setHandler(nullptr); }
  UiThread ui;
};

TEST_F(ModalLoopTest, AnswerEndsTheInnermostLoopAndLoopsEndInnermostFirst) {
  std::vector<std::wstring> trace;
  win::ScopedModalAnswer answer([&trace](win::ModalLoop& loop) {
    trace.push_back(L"answer " + loop.description);
    EXPECT_EQ(&loop, win::ModalLoop::innermost());
    if (loop.description == L"inner") loop.end(2);
  });
  int outerCode = ui.call([&trace] {
    HWND owner = RecordingWindow::createTop();
    win::ModalLoop outer(owner, win::ModalKind::Dialog);
    outer.description = L"outer";
    outer.onIdle = [&trace](long count) {
      if (count == 0) trace.push_back(L"idle outer");
      return false;
    };
    // Work posted before the outer loop runs starts the inner loop inside it.
    PostMessageW(owner, WM_APP, 0, 0);
    RecordingWindow::setHandler([&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (msg != WM_APP) return std::nullopt;
      win::ModalLoop inner(owner, win::ModalKind::MessageBox);
      inner.description = L"inner";
      int code = inner.run();
      trace.push_back(L"inner ended " + std::to_wstring(code));
      EXPECT_EQ(&outer, win::ModalLoop::innermost());
      outer.end(10 + code);
      return 0;
    });
    int code = outer.run();
    EXPECT_EQ(nullptr, win::ModalLoop::innermost());
    RecordingWindow::setHandler(nullptr);
    DestroyWindow(owner);
    return code;
  });
  EXPECT_EQ(12, outerCode);
  EXPECT_EQ((std::vector<std::wstring>{L"answer inner", L"inner ended 2"}), trace)
      << "the outer loop was busy in the inner one and never idle on its own";
}

TEST_F(ModalLoopTest, IdleWorkRunsBeforeTheAnswerAndPostedWorkIsDispatched) {
  std::vector<std::string> trace;
  win::ScopedModalAnswer answer([&trace](win::ModalLoop& loop) {
    trace.push_back("answer");
    loop.end(4);
  });
  int code = ui.call([&trace] {
    HWND hwnd = RecordingWindow::createTop();
    VRQTest::pumpUntilIdle();
    RecordingWindow::forgetSoFar();
    win::ModalLoop loop(hwnd, win::ModalKind::Dialog);
    loop.onIdle = [&trace](long count) {
      trace.push_back("idle " + std::to_string(count));
      return count < 1;
    };
    PostMessageW(hwnd, WM_APP, 0, 0);
    int result = loop.run();
    EXPECT_EQ((std::vector<UINT>{WM_APP}), RecordingWindow::messagesOf(hwnd));
    DestroyWindow(hwnd);
    return result;
  });
  EXPECT_EQ(4, code);
  EXPECT_EQ((std::vector<std::string>{"idle 0", "idle 1", "answer"}), trace);
}

// While a modal box is the active window, a window that opens behind it
// (a request from the network, or a window of the main window the box
// disables) neither takes the keyboard nor covers the box: it calls for
// attention instead, also when it is put on top without the keyboard; nor
// does the focus set from the code into another window take it. A window the box owns does take it.
TEST_F(ModalLoopTest, AModalBoxKeepsTheKeyboardFromAWindowThatOpensBehindIt) {
  struct Seen {
    HWND main, box, request, boxActiveAfterRequest, mainsOwn, boxActiveAfterMainsOwn, owned, activeAfterOwned;
    HWND mainControl, boxActiveAfterFocus, unasked, boxActiveAfterUnasked;
    bool requestBehindBox, boxOnTopAfterMainsOwn, focusRefused, unaskedBehindBox;
  } seen{};
  win::ScopedModalAnswer answer([&seen](win::ModalLoop& loop) {
    seen.request = RecordingWindow::createTop(L"request", WS_OVERLAPPEDWINDOW);
    SetForegroundWindow(seen.request);
    ShowWindow(seen.request, SW_SHOWNORMAL);
    seen.boxActiveAfterRequest = GetActiveWindow();
    seen.requestBehindBox = GetWindow(seen.box, GW_HWNDNEXT) == seen.request;
    // A window of the main window, which the box disables, brought forward.
    seen.mainsOwn = RecordingWindow::createTop(L"main's own", WS_OVERLAPPEDWINDOW, seen.main);
    SetForegroundWindow(seen.mainsOwn);
    ShowWindow(seen.mainsOwn, SW_SHOW);
    seen.boxActiveAfterMainsOwn = GetActiveWindow();
    seen.boxOnTopAfterMainsOwn = GetWindow(seen.box, GW_HWNDPREV) == nullptr;
    DestroyWindow(seen.mainsOwn);
    // A window that came by itself, put on top without the keyboard.
    seen.unasked = RecordingWindow::createTop(L"unasked", WS_OVERLAPPEDWINDOW);
    SetWindowPos(seen.unasked, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    seen.boxActiveAfterUnasked = GetActiveWindow();
    seen.unaskedBehindBox = GetWindow(seen.box, GW_HWNDPREV) == nullptr && GetWindow(seen.box, GW_HWNDNEXT) == seen.unasked;
    DestroyWindow(seen.unasked);
    // A control of the main window given the focus from the code.
    seen.focusRefused = SetFocus(seen.mainControl) == nullptr && GetFocus() != seen.mainControl;
    seen.boxActiveAfterFocus = GetActiveWindow();
    seen.owned = RecordingWindow::createTop(L"owned", WS_OVERLAPPEDWINDOW, seen.box);
    ShowWindow(seen.owned, SW_SHOWNORMAL);
    seen.activeAfterOwned = GetActiveWindow();
    DestroyWindow(seen.owned);
    loop.end(1);
  });
  ui.call([&seen] {
    const HWND main = seen.main = RecordingWindow::createTop(L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    seen.mainControl = RecordingWindow::createChild(main, 1, L"control");
    seen.box = RecordingWindow::createTop(L"box", WS_OVERLAPPEDWINDOW, main);
    ShowWindow(seen.box, SW_SHOWNORMAL);
    EnableWindow(main, FALSE);
    win::ModalLoop loop(seen.box, win::ModalKind::MessageBox);
    loop.run();
    EnableWindow(main, TRUE);
    DestroyWindow(seen.request);
    DestroyWindow(seen.box);
    DestroyWindow(main);
  });
  EXPECT_EQ(seen.box, seen.boxActiveAfterRequest) << "the request took the keyboard from the box";
  EXPECT_TRUE(seen.requestBehindBox) << "the request hides the box";
  EXPECT_EQ(seen.box, seen.boxActiveAfterMainsOwn) << "a window of the disabled main window took the keyboard";
  EXPECT_TRUE(seen.boxOnTopAfterMainsOwn) << "a window of the disabled main window hides the box";
  EXPECT_EQ(seen.box, seen.boxActiveAfterUnasked) << "a window shown on top without the keyboard took it";
  EXPECT_TRUE(seen.unaskedBehindBox) << "a window shown on top without the keyboard hides the box";
  EXPECT_TRUE(seen.focusRefused) << "the code moved the focus into the main window";
  EXPECT_EQ(seen.box, seen.boxActiveAfterFocus) << "a control of the main window took the keyboard";
  EXPECT_EQ(seen.owned, seen.activeAfterOwned) << "the box's own window takes it";
}

TEST_F(ModalLoopTest, QuitEndsTheLoopAndStaysForTheLoopOutside) {
  ui.call([] {
    win::ModalLoop loop(nullptr, win::ModalKind::Generic);
    PostQuitMessage(6);
    EXPECT_EQ(-1, loop.run());
    MSG m;
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(static_cast<UINT>(WM_QUIT), m.message);
    EXPECT_EQ(6u, m.wParam);
  });
}

TEST_F(ModalLoopTest, EndFromAnotherThreadWakesTheLoop) {
  std::promise<win::ModalLoop*> running;
  std::thread ender;
  win::ScopedModalAnswer answer([&running](win::ModalLoop& loop) { running.set_value(&loop); });
  auto started = running.get_future();
  ender = std::thread([&started] { started.get()->end(8); });
  int code = ui.call([] {
    win::ModalLoop loop(nullptr, win::ModalKind::Generic);
    return loop.run();
  });
  ender.join();
  EXPECT_EQ(8, code);
}

}  // namespace
