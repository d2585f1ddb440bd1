// Another thread reading windows while their thread changes and destroys
// them sees whole states: every answer is one the window really had, and a
// window that has gone never answers again.

#include <gtest/gtest.h>
#include <windows.h>
#include <win/window.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "RecordingWindow.h"
#include "support/Gate.h"

using WinTest::RecordingWindow;

namespace {

const RECT kPlaces[] = {{0, 0, 10, 20}, {30, 40, 70, 100}};
constexpr LONG_PTR kId = 7;
constexpr LONG_PTR kData[] = {0x1111111111111111, 0x2222222222222222};

bool isPlace(const RECT& r) {
  for (const RECT& p : kPlaces) {
    if (r.left == p.left && r.top == p.top && r.right == p.right && r.bottom == p.bottom) return true;
  }
  return false;
}

bool isClientOfPlace(const RECT& r) {
  for (const RECT& p : kPlaces) {
    if (r.left == 0 && r.top == 0 && r.right == p.right - p.left && r.bottom == p.bottom - p.top) return true;
  }
  return false;
}

// What the reader found wrong, kept as text so the reader never asserts off
// the test's thread.
struct Findings {
  std::vector<std::string> faults;
  int reads = 0;
  void fault(const std::string& what) {
    if (faults.size() < 10) faults.push_back(what);
  }
};

void readWindow(HWND top, HWND first, HWND second, HWND hwnd, Findings& found) {
  ++found.reads;
  const bool wasAlive = IsWindow(hwnd) != FALSE;
  RECT r{};
  if (win::GetChildWindowRect(hwnd, &r) && !isPlace(r)) found.fault("a window rectangle it never had");
  if (GetClientRect(hwnd, &r) && !isClientOfPlace(r)) found.fault("a client rectangle it never had");
  LONG_PTR id = GetWindowLongPtrW(hwnd, GWLP_ID);
  if (id != kId && id != 0) found.fault("an id it never had");
  LONG_PTR data = GetWindowLongPtrW(hwnd, GWLP_USERDATA);
  if (data != kData[0] && data != kData[1] && data != 0) found.fault("user data it never had");
  HWND parent = GetParent(hwnd);
  if (parent != first && parent != second && parent != nullptr) found.fault("a parent it never had");
  const bool child = IsChild(top, hwnd) != FALSE;
  const bool descendant = win::IsDescendantWithId(top, hwnd, static_cast<int>(kId)) != FALSE;
  if (parent && win::IsChildWithId(parent, hwnd, static_cast<int>(kId) + 1)) found.fault("an id it never had");
  const bool stillAlive = IsWindow(hwnd) != FALSE;
  if (stillAlive && !wasAlive) found.fault("a window that came back after it had gone");
  // Answers that say "gone" must be true afterwards.
  if ((!child || !descendant || !parent || id == 0) && stillAlive) found.fault("a live window answered as gone");
}

}  // namespace

TEST(ConcurrentReads, AnotherThreadSeesOnlyWholeStatesOfWindowsThatChangeAndGo) {
  HWND top = RecordingWindow::createTop(L"top", WS_POPUP);
  HWND first = RecordingWindow::createChild(top, 1, L"first", WS_CHILD);
  HWND second = RecordingWindow::createChild(top, 2, L"second", WS_CHILD);
  ASSERT_TRUE(top && first && second);

  std::atomic<HWND> current{nullptr};
  std::atomic<HWND> seen{nullptr};
  std::atomic<bool> done{false};
  Findings found;
  std::thread reader([&] {
    std::vector<HWND> gone;
    while (!done.load()) {
      HWND hwnd = current.load();
      if (hwnd) readWindow(top, first, second, hwnd, found);
      seen.store(hwnd);
      // Windows that went earlier stay gone.
      if (!gone.empty() && IsWindow(gone[found.reads % gone.size()])) found.fault("a destroyed window answered");
      if (hwnd && gone.size() < 64 && (gone.empty() || gone.back() != hwnd) && !IsWindow(hwnd)) gone.push_back(hwnd);
    }
  });

  for (int round = 0; round < 300; ++round) {
    HWND hwnd = RecordingWindow::createChild(first, static_cast<int>(kId), L"child", WS_CHILD);
    ASSERT_NE(nullptr, hwnd);
    SetWindowPos(hwnd, nullptr, kPlaces[0].left, kPlaces[0].top, kPlaces[0].right - kPlaces[0].left,
                 kPlaces[0].bottom - kPlaces[0].top, SWP_NOZORDER | SWP_NOACTIVATE);
    current.store(hwnd);
    // Each window is read at least once while it changes.
    while (seen.load() != hwnd) std::this_thread::yield();
    for (int step = 0; step < 20; ++step) {
      const RECT& p = kPlaces[(step + 1) % 2];
      SetWindowPos(hwnd, nullptr, p.left, p.top, p.right - p.left, p.bottom - p.top, SWP_NOZORDER | SWP_NOACTIVATE);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, kData[step % 2]);
      SetParent(hwnd, step % 2 ? first : second);
    }
    DestroyWindow(hwnd);
  }
  done.store(true);
  reader.join();
  DestroyWindow(top);
  RecordingWindow::forgetSoFar();

  EXPECT_GT(found.reads, 0);
  for (const std::string& fault : found.faults) ADD_FAILURE() << fault;
}

namespace {

// Each writer's children carry an id and user data of their own, so that a
// reader can tell whose window answered.
constexpr int kWriters = 3;
constexpr int kWriterId[kWriters] = {101, 202, 303};

LPCWSTR plainClass() {
  static const LPCWSTR name = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = L"ConcurrentReadsPlain";
    RegisterClassW(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

}  // namespace

// Windows made and destroyed by several threads at once take each other's
// memory again and again; a reader on yet another thread asking about them
// meanwhile hears only the asked window's own answers, and a window gone
// stays gone.
TEST(ConcurrentReads, WindowsOfSeveralThreadsNeverAnswerForOneAnother) {
  plainClass();
  std::atomic<HWND> current[kWriters] = {};
  std::atomic<HWND> seen[kWriters] = {};
  std::atomic<HWND> tops[kWriters] = {};
  std::atomic<int> writing{kWriters};
  std::vector<std::thread> writers;
  for (int n = 0; n < kWriters; ++n) {
    writers.emplace_back([&, n] {
      HWND top = CreateWindowExW(0, plainClass(), L"top", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
      tops[n].store(top);
      for (int round = 0; round < 500 && top; ++round) {
        HWND child = CreateWindowExW(0, plainClass(), L"child", WS_CHILD, 0, 0, 10, 10, top,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(kWriterId[n])), nullptr, nullptr);
        if (!child) break;
        SetWindowLongPtrW(child, GWLP_USERDATA, kWriterId[n]);
        current[n].store(child);
        // Each window is read at least once before it goes.
        VRQTest::waitUntil([&] { return seen[n].load() == child; });
        DestroyWindow(child);
      }
      DestroyWindow(top);
      writing.fetch_sub(1);
    });
  }

  Findings found;
  std::vector<HWND> gone;
  while (writing.load() > 0) {
    for (int n = 0; n < kWriters; ++n) {
      HWND hwnd = current[n].load();
      if (!hwnd) continue;
      ++found.reads;
      const bool wasAlive = IsWindow(hwnd) != FALSE;
      const int id = GetDlgCtrlID(hwnd);
      const LONG_PTR data = GetWindowLongPtrW(hwnd, GWLP_USERDATA);
      const HWND parent = GetParent(hwnd);
      const bool stillAlive = IsWindow(hwnd) != FALSE;
      if (id != 0 && id != kWriterId[n]) found.fault("another thread's window answered for its id");
      if (data != 0 && data != kWriterId[n]) found.fault("another thread's window answered for its data");
      if (parent && parent != tops[n].load()) found.fault("another thread's window answered for its parent");
      if (stillAlive && !wasAlive) found.fault("a window that came back after it had gone");
      if (!stillAlive && gone.size() < 256) gone.push_back(hwnd);
      seen[n].store(hwnd);
    }
    if (!gone.empty()) {
      HWND old = gone[static_cast<size_t>(found.reads) % gone.size()];
      if (IsWindow(old) || GetDlgCtrlID(old) != 0 || GetParent(old)) found.fault("a destroyed window answered");
    }
  }
  for (std::thread& writer : writers) writer.join();

  EXPECT_GT(found.reads, 0);
  for (const std::string& fault : found.faults) ADD_FAILURE() << fault;
}
