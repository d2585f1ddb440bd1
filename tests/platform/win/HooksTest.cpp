// Thread-local hooks: window creation, keyboard, mouse and message filters.

#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>
#include <windows.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "RecordingWindow.h"
#include "support/Gate.h"
#include "support/MessagePump.h"
#include "support/UiThread.h"

namespace hookstest {
namespace {

using WinTest::RecordingWindow;

struct HookLog {
  std::vector<std::string> events;
};
HookLog g_log;
HHOOK g_hook = nullptr;
HHOOK g_older = nullptr;
DWORD g_mainThread = 0;
LRESULT g_answer = 0;

LRESULT CALLBACK cbtProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    auto* cbt = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
    g_log.events.push_back("create " + std::to_string(cbt->lpcs->cx));
    EXPECT_TRUE(IsWindow(reinterpret_cast<HWND>(wParam))) << "the window exists before its first message";
    EXPECT_TRUE(RecordingWindow::messagesOf(reinterpret_cast<HWND>(wParam)).empty());
    if (g_answer) return g_answer;
  }
  return CallNextHookEx(g_hook, code, wParam, lParam);
}

LRESULT CALLBACK olderCbtProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) g_log.events.push_back("older");
  return CallNextHookEx(g_older, code, wParam, lParam);
}

class HooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = HookLog{};
    g_answer = 0;
  }
  void TearDown() override {
    if (g_hook) UnhookWindowsHookEx(g_hook);
    if (g_older) UnhookWindowsHookEx(g_older);
    g_hook = g_older = nullptr;
    VRQTest::pumpUntilIdle();
  }
};

TEST_F(HooksTest, CbtHookSeesTheNextWindowCreatedOnItsThreadOnly) {
  g_older = SetWindowsHookExW(WH_CBT, olderCbtProc, nullptr, GetCurrentThreadId());
  g_hook = SetWindowsHookExW(WH_CBT, cbtProc, nullptr, GetCurrentThreadId());
  ASSERT_NE(nullptr, g_hook);

  std::thread([] { DestroyWindow(RecordingWindow::createTop()); }).join();
  EXPECT_TRUE(g_log.events.empty()) << "a window of another thread is not seen";

  HWND hwnd = RecordingWindow::createTop();
  EXPECT_EQ((std::vector<std::string>{"create 200", "older"}), g_log.events) << "newest hook first, then the chain";
  auto first = RecordingWindow::messagesOf(hwnd);
  first.resize(2);
  EXPECT_EQ((std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE}), first) << "the hook comes before any message";
  DestroyWindow(hwnd);

  g_answer = 1;
  g_log.events.clear();
  RecordingWindow::forgetSoFar();
  EXPECT_EQ(nullptr, RecordingWindow::createTop()) << "a hook may refuse the creation";
  EXPECT_TRUE(RecordingWindow::log().empty()) << "a refused window never gets a message";

  EXPECT_TRUE(UnhookWindowsHookEx(g_hook));
  g_hook = nullptr;
  g_log.events.clear();
  DestroyWindow(RecordingWindow::createTop());
  EXPECT_EQ((std::vector<std::string>{"older"}), g_log.events);
  EXPECT_FALSE(UnhookWindowsHookEx(reinterpret_cast<HHOOK>(0x1)));
}

// A thread's own hook unhooked by another thread is neither called again
// nor unhooked twice; a hook set for every thread takes its place in the
// chain by age among the thread's own.
std::atomic<int> g_otherThreadCalls{0};
HHOOK g_otherThreadHook = nullptr;
LRESULT CALLBACK otherThreadCbtProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) ++g_otherThreadCalls;
  return CallNextHookEx(g_otherThreadHook, code, wParam, lParam);
}

HHOOK g_everyThreadHook = nullptr;
LRESULT CALLBACK everyThreadCbtProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && GetCurrentThreadId() == g_mainThread) g_log.events.push_back("every thread");
  return CallNextHookEx(g_everyThreadHook, code, wParam, lParam);
}

// One procedure set twice, passing on with the one handle it keeps (the
// newest): the chain still goes on from the hook being called, to the older
// one and then to its end, as the system's does whatever handle is passed.
int g_sameProcCalls = 0;
LRESULT CALLBACK sameProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && ++g_sameProcCalls > 10) return 1;  // a loop: refuse, so the test ends
  return CallNextHookEx(g_hook, code, wParam, lParam);
}

TEST_F(HooksTest, AHookPassingAnotherHooksHandleGoesOnFromItselfToTheChainsEnd) {
  g_older = SetWindowsHookExW(WH_CBT, sameProc, nullptr, GetCurrentThreadId());
  g_hook = SetWindowsHookExW(WH_CBT, sameProc, nullptr, GetCurrentThreadId());
  g_sameProcCalls = 0;
  HWND hwnd = RecordingWindow::createTop();
  EXPECT_NE(nullptr, hwnd) << "the chain called itself until it refused the window";
  EXPECT_EQ(2, g_sameProcCalls) << "each of the two hooks once";
  DestroyWindow(hwnd);
}

TEST_F(HooksTest, AThreadsOwnHookCanBeUnhookedFromAnotherThread) {
  VRQTest::UiThread ui;
  g_otherThreadCalls = 0;
  g_otherThreadHook = ui.call([] { return SetWindowsHookExW(WH_CBT, otherThreadCbtProc, nullptr, GetCurrentThreadId()); });
  ASSERT_NE(nullptr, g_otherThreadHook);
  ui.call([] { DestroyWindow(RecordingWindow::createTop()); });
  EXPECT_EQ(1, g_otherThreadCalls.load());

  EXPECT_TRUE(UnhookWindowsHookEx(g_otherThreadHook));
  EXPECT_FALSE(UnhookWindowsHookEx(g_otherThreadHook)) << "gone for every thread";
  ui.call([] { DestroyWindow(RecordingWindow::createTop()); });
  EXPECT_EQ(1, g_otherThreadCalls.load()) << "never called again";
  // The thread sets and removes its hooks as before.
  HHOOK again = ui.call([] { return SetWindowsHookExW(WH_CBT, otherThreadCbtProc, nullptr, GetCurrentThreadId()); });
  g_otherThreadHook = again;
  ui.call([] { DestroyWindow(RecordingWindow::createTop()); });
  EXPECT_EQ(2, g_otherThreadCalls.load());
  EXPECT_TRUE(ui.call([again] { return UnhookWindowsHookEx(again); }));
  g_otherThreadHook = nullptr;

  g_mainThread = GetCurrentThreadId();
  g_older = SetWindowsHookExW(WH_CBT, olderCbtProc, nullptr, GetCurrentThreadId());
  g_everyThreadHook = SetWindowsHookExW(WH_CBT, everyThreadCbtProc, nullptr, 0);
  g_hook = SetWindowsHookExW(WH_CBT, cbtProc, nullptr, GetCurrentThreadId());
  DestroyWindow(RecordingWindow::createTop());
  EXPECT_EQ((std::vector<std::string>{"create 200", "every thread", "older"}), g_log.events);
  EXPECT_TRUE(UnhookWindowsHookEx(g_everyThreadHook));
  g_everyThreadHook = nullptr;
}

// Hooks numbered by their proc, for chains longer than a thread's first few.
HHOOK g_numbered[10] = {};
template <int N>
LRESULT CALLBACK numberedCbtProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) g_log.events.push_back(std::to_string(N));
  return CallNextHookEx(g_numbered[N], code, wParam, lParam);
}
template <int... N>
HOOKPROC numberedProc(int n, std::integer_sequence<int, N...>) {
  const HOOKPROC procs[] = {&numberedCbtProc<N>...};
  return procs[n];
}

TEST_F(HooksTest, ManyHooksOfOneThreadChainNewestFirstThroughRemovalsHereAndElsewhere) {
  auto set = [](int n) {
    g_numbered[n] = SetWindowsHookExW(WH_CBT, numberedProc(n, std::make_integer_sequence<int, 10>()), nullptr,
                                      GetCurrentThreadId());
    ASSERT_NE(g_numbered[n], nullptr);
  };
  auto chain = [] {
    g_log.events.clear();
    DestroyWindow(RecordingWindow::createTop());
    return g_log.events;
  };
  for (int n = 0; n < 6; ++n) set(n);
  EXPECT_EQ(chain(), (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_TRUE(UnhookWindowsHookEx(g_numbered[4]));
  EXPECT_TRUE(std::async(std::launch::async, [] { return UnhookWindowsHookEx(g_numbered[1]); }).get());
  EXPECT_FALSE(UnhookWindowsHookEx(g_numbered[1])) << "already gone";
  EXPECT_FALSE(UnhookWindowsHookEx(g_numbered[4])) << "already gone";
  EXPECT_EQ(chain(), (std::vector<std::string>{"5", "3", "2", "0"}));
  // The freed places are taken again and more are made; age still orders the chain.
  for (int n : {6, 7, 8, 9}) set(n);
  EXPECT_EQ(chain(), (std::vector<std::string>{"9", "8", "7", "6", "5", "3", "2", "0"}));
  EXPECT_TRUE(std::async(std::launch::async, [] { return UnhookWindowsHookEx(g_numbered[7]); }).get());
  EXPECT_EQ(chain(), (std::vector<std::string>{"9", "8", "6", "5", "3", "2", "0"}));
  for (int n : {0, 2, 3, 5, 6, 8, 9}) EXPECT_TRUE(UnhookWindowsHookEx(g_numbered[n])) << n;
  EXPECT_TRUE(chain().empty());
}

bool g_place = false;
HWND g_placeAfter = nullptr;
std::vector<HWND> g_toldAfter;

LRESULT CALLBACK placingCbtProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    auto* cbt = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
    g_toldAfter.push_back(cbt->hwndInsertAfter);
    if (g_place) cbt->hwndInsertAfter = g_placeAfter;
  }
  return CallNextHookEx(g_hook, code, wParam, lParam);
}

std::vector<HWND> childrenInOrder(HWND parent) {
  std::vector<HWND> order;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) order.push_back(c);
  return order;
}

TEST_F(HooksTest, CbtHookPlacesTheNewWindowAmongItsSiblingsBeforeItsFirstMessage) {
  HWND top = RecordingWindow::createTop();
  g_hook = SetWindowsHookExW(WH_CBT, placingCbtProc, nullptr, GetCurrentThreadId());
  g_toldAfter.clear();
  g_place = false;
  HWND a = RecordingWindow::createChild(top, 1);
  HWND b = RecordingWindow::createChild(top, 2);
  EXPECT_EQ((std::vector<HWND>{a, b}), childrenInOrder(top)) << "children line up behind their older siblings";
  EXPECT_EQ((std::vector<HWND>{HWND_BOTTOM, HWND_BOTTOM}), g_toldAfter) << "and the hook is told so";

  const struct {
    HWND after;
    std::vector<int> order;  // ids, top first
  } cases[] = {{HWND_TOP, {3, 1, 2}}, {a, {3, 1, 4, 2}}, {HWND_BOTTOM, {3, 1, 4, 2, 5}}};
  int id = 3;
  for (const auto& c : cases) {
    RecordingWindow::forgetSoFar();
    g_place = true;
    g_placeAfter = c.after;
    HWND made = RecordingWindow::createChild(top, id++, L"child", WS_CHILD);
    std::vector<int> ids;
    for (HWND h : childrenInOrder(top)) ids.push_back(GetDlgCtrlID(h));
    EXPECT_EQ(c.order, ids);
    for (UINT m : RecordingWindow::messagesOf(made))
      EXPECT_NE(m, static_cast<UINT>(WM_WINDOWPOSCHANGING)) << "placed without being moved";
  }
  g_place = false;
  DestroyWindow(top);
}

struct InputSeen {
  int code;
  WPARAM wParam;
  HWND hwnd;
};
std::vector<InputSeen> g_input;
HHOOK g_keyboard = nullptr;
HHOOK g_mouse = nullptr;

LRESULT CALLBACK keyboardProc(int code, WPARAM wParam, LPARAM lParam) {
  g_input.push_back({code, wParam, nullptr});
  if (code == HC_ACTION && wParam == VK_ESCAPE) return 1;  // swallowed
  return CallNextHookEx(g_keyboard, code, wParam, lParam);
}

LRESULT CALLBACK mouseProc(int code, WPARAM wParam, LPARAM lParam) {
  g_input.push_back({code, wParam, reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam)->hwnd});
  return CallNextHookEx(g_mouse, code, wParam, lParam);
}

TEST_F(HooksTest, KeyboardAndMouseHooksSeeInputAsItLeavesTheQueue) {
  g_input.clear();
  g_keyboard = SetWindowsHookExW(WH_KEYBOARD, keyboardProc, nullptr, GetCurrentThreadId());
  g_mouse = SetWindowsHookExW(WH_MOUSE, mouseProc, nullptr, GetCurrentThreadId());
  HWND hwnd = RecordingWindow::createTop();
  VRQTest::pumpUntilIdle();
  RecordingWindow::forgetSoFar();

  PostMessageW(hwnd, WM_KEYDOWN, 'A', 1);
  MSG m;
  ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE));
  PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 1);
  PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
  VRQTest::pumpUntilIdle();

  ASSERT_EQ(4u, g_input.size());
  EXPECT_EQ(HC_NOREMOVE, g_input[0].code);
  EXPECT_EQ(static_cast<WPARAM>('A'), g_input[0].wParam);
  EXPECT_EQ(HC_ACTION, g_input[1].code);
  EXPECT_EQ(static_cast<WPARAM>(VK_ESCAPE), g_input[2].wParam);
  EXPECT_EQ(static_cast<WPARAM>(WM_LBUTTONDOWN), g_input[3].wParam);
  EXPECT_EQ(hwnd, g_input[3].hwnd);
  EXPECT_EQ((std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_LBUTTONDOWN}), RecordingWindow::messagesOf(hwnd))
      << "the swallowed Escape never reaches the window";

  UnhookWindowsHookEx(g_keyboard);
  UnhookWindowsHookEx(g_mouse);
  DestroyWindow(hwnd);
}

std::vector<int> g_filterCodes;
HHOOK g_filter = nullptr;
LRESULT CALLBACK filterProc(int code, WPARAM wParam, LPARAM lParam) {
  auto* msg = reinterpret_cast<MSG*>(lParam);
  if (msg->message == WM_APP + 1) {
    g_filterCodes.push_back(code);
    if (code == MSGF_MENU) return 1;
  }
  return CallNextHookEx(g_filter, code, wParam, lParam);
}

TEST_F(HooksTest, MessageFilterHookSeesModalLoopMessagesWithTheLoopsCode) {
  g_filterCodes.clear();
  g_filter = SetWindowsHookExW(WH_MSGFILTER, filterProc, nullptr, GetCurrentThreadId());
  HWND hwnd = RecordingWindow::createTop();
  VRQTest::pumpUntilIdle();
  RecordingWindow::forgetSoFar();
  for (auto kind : {win::ModalKind::Dialog, win::ModalKind::Menu}) {
    win::ModalLoop loop(hwnd, kind);
    win::ScopedModalAnswer answer([hwnd](win::ModalLoop& l) {
      PostMessageW(hwnd, WM_APP + 1, 0, 0);
      PostMessageW(hwnd, WM_APP + 2, 0, 0);
      RecordingWindow::setHandler([&l](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_APP + 2) l.end(0);
        return std::nullopt;
      });
    });
    loop.run();
    RecordingWindow::setHandler(nullptr);
  }
  EXPECT_EQ((std::vector<int>{MSGF_DIALOGBOX, MSGF_MENU}), g_filterCodes);
  EXPECT_EQ((std::vector<UINT>{WM_APP + 1, WM_APP + 2, WM_APP + 2}), RecordingWindow::messagesOf(hwnd))
      << "the menu loop's filter swallowed its message";
  UnhookWindowsHookEx(g_filter);
  DestroyWindow(hwnd);
}

// Hooks of a thread that another thread unhooks at the same moment as it.
thread_local HHOOK t_first = nullptr;
thread_local HHOOK t_second = nullptr;
std::atomic<int> g_firstCalls{0};
std::atomic<int> g_secondCalls{0};

LRESULT CALLBACK firstRacedProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) ++g_firstCalls;
  return CallNextHookEx(t_first, code, wParam, lParam);
}
LRESULT CALLBACK secondRacedProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) ++g_secondCalls;
  return CallNextHookEx(t_second, code, wParam, lParam);
}
LRESULT CALLBACK keptProc(int, WPARAM, LPARAM) { return 0; }

// A thread sets hooks, keeps more and more of them and removes one while
// another thread removes the same one: exactly one of the two removes it,
// and once removed it is never called again.
TEST_F(HooksTest, AHookRemovedHereAndElsewhereAtOnceGoesExactlyOnce) {
  constexpr int kRounds = 400;
  const HHOOK kNoMore = reinterpret_cast<HHOOK>(1);
  std::atomic<HHOOK> offered{nullptr};
  std::atomic<int> answered{0};  // rounds whose other removal has answered
  std::atomic<int> otherRemoved{0};
  std::vector<std::string> faults;  // the owner's, read after the join
  std::thread other([&] {
    for (int round = 0;; ++round) {
      HHOOK hook = nullptr;
      if (!VRQTest::waitUntil([&] { return (hook = offered.exchange(nullptr)) != nullptr; })) return;
      if (hook == kNoMore) return;
      if (UnhookWindowsHookEx(hook)) ++otherRemoved;
      answered.store(round + 1);
    }
  });
  std::thread owner([&] {
    std::vector<HHOOK> kept;
    int ownerRemoved = 0;
    for (int round = 0; round < kRounds; ++round) {
      // More and more places, some freed by the other thread, serve again.
      if (round % 8 == 0) kept.push_back(SetWindowsHookExW(WH_CBT, keptProc, nullptr, GetCurrentThreadId()));
      t_second = SetWindowsHookExW(WH_CBT, secondRacedProc, nullptr, GetCurrentThreadId());
      t_first = SetWindowsHookExW(WH_CBT, firstRacedProc, nullptr, GetCurrentThreadId());
      if (!t_first || !t_second) {
        faults.push_back("a hook could not be set");
        break;
      }
      offered.store(t_second);
      const bool removedHere = UnhookWindowsHookEx(t_second) != FALSE;
      if (removedHere) ++ownerRemoved;
      if (!VRQTest::waitUntil([&] { return answered.load() > round; })) {
        faults.push_back("the other thread never answered");
        break;
      }
      if (ownerRemoved + otherRemoved.load() != round + 1) {
        faults.push_back("round " + std::to_string(round) + ": removed " +
                         std::to_string(ownerRemoved + otherRemoved.load()) + " times in all");
        break;
      }
      const int secondBefore = g_secondCalls.load();
      const int firstBefore = g_firstCalls.load();
      HWND made = CreateWindowExW(0, RecordingWindow::className(), L"raced", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
      DestroyWindow(made);
      if (g_secondCalls.load() != secondBefore) faults.push_back("a removed hook was called");
      if (g_firstCalls.load() != firstBefore + 1) faults.push_back("the hook still set was not called once");
      if (!UnhookWindowsHookEx(t_first)) faults.push_back("the hook still set could not be removed");
      if (faults.size() > 5) break;
    }
    for (HHOOK hook : kept) {
      if (!UnhookWindowsHookEx(hook)) faults.push_back("a kept hook could not be removed");
    }
    offered.store(kNoMore);
  });
  owner.join();
  other.join();
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace hookstest
