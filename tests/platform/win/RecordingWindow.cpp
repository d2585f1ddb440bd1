/*
 * Both window classes here use one window procedure, which appends each message to a log held by
 * the current Runtime and only then lets the test's handler answer it. DefWindowProcW takes over
 * when no handler is set or the handler returns nullopt. The queries filter a copy of that log and
 * keep its order, so a test usually calls forgetSoFar, sets its handler, acts, and then asks.
 */
#include "RecordingWindow.h"

#include <algorithm>
#include <mutex>

#include "Misc/Runtime.h"

namespace WinTest {

namespace {

// What the recording windows of a run received, and how the run answers.
// Windows of several threads write to it.
struct Recording {
  // Guards both the log and the handler.
  std::mutex lock;
  std::vector<Received> log;
  RecordingWindow::Handler handler;
};

Recording& recording() { return VRQ::Misc::Runtime::current().object<Recording>([] { return new Recording; }); }

LRESULT CALLBACK recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The handler is copied under the lock and called after it is released. A handler that sends a
  // message re-enters this procedure on the same thread, and std::mutex cannot be locked twice
  // there.
  RecordingWindow::Handler handler;
  {
    Recording& r = recording();
    std::lock_guard<std::mutex> lock(r.lock);
    r.log.push_back(Received{hwnd, message, wParam, lParam, GetCurrentThreadId()});
    handler = r.handler;
  }
  if (handler) {
    // Any value, 0 included, ends the processing here.
    if (auto answer = handler(hwnd, message, wParam, lParam)) return *answer;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

LPCWSTR RecordingWindow::className() {
  // The static's initializer runs once even with several threads, so the class is registered a
  // single time.
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = recordingProc;
    wc.lpszClassName = L"WinTest.Recording";
    // With this style a quick second press arrives as a double-click message, without it as
    // another button-down.
    wc.style = CS_DBLCLKS;
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
  return L"WinTest.Recording";
}

LPCWSTR RecordingWindow::singleClickClassName() {
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = recordingProc;
    wc.lpszClassName = L"WinTest.Recording.SingleClick";
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
  return L"WinTest.Recording.SingleClick";
}

void RecordingWindow::forgetSoFar() {
  Recording& r = recording();
  std::lock_guard<std::mutex> lock(r.lock);
  r.log.clear();
  // Because the handler goes too, a test must call setHandler after this, not before.
  r.handler = nullptr;
}

void RecordingWindow::setHandler(Handler handler) {
  Recording& r = recording();
  std::lock_guard<std::mutex> lock(r.lock);
  r.handler = std::move(handler);
}

HWND RecordingWindow::createTop(LPCWSTR text, DWORD style, HWND owner) {
  return CreateWindowExW(0, className(), text, style, 10, 20, 200, 100, owner, nullptr, nullptr, nullptr);
}

HWND RecordingWindow::createChild(HWND parent, int id, LPCWSTR text, DWORD style) {
  // For a child window the menu argument carries the control's id.
  return CreateWindowExW(0, className(), text, style, 1, 2, 50, 30, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

std::vector<Received> RecordingWindow::log() {
  Recording& r = recording();
  std::lock_guard<std::mutex> lock(r.lock);
  return r.log;
}

std::vector<UINT> RecordingWindow::messagesOf(HWND hwnd, const std::vector<UINT>& ignore) {
  std::vector<UINT> out;
  // The loop runs over a copy, so messages arriving meanwhile do not disturb it.
  for (auto& r : log()) {
    if (r.hwnd == hwnd && std::find(ignore.begin(), ignore.end(), r.message) == ignore.end()) out.push_back(r.message);
  }
  return out;
}

std::vector<UINT> RecordingWindow::messagesAmong(HWND hwnd, const std::vector<UINT>& only) {
  std::vector<UINT> out;
  for (UINT m : messagesOf(hwnd)) {
    if (std::find(only.begin(), only.end(), m) != only.end()) out.push_back(m);
  }
  return out;
}

std::ostream& operator<<(std::ostream& os, const Received& r) {
  // The stream returns to decimal so that numbers printed later are not in hex.
  return os << "{" << r.hwnd << " 0x" << std::hex << r.message << " " << r.wParam << " " << r.lParam << std::dec << "}";
}

std::vector<Received> RecordingWindow::among(const std::vector<UINT>& only) {
  std::vector<Received> out;
  for (auto& r : log()) {
    if (std::find(only.begin(), only.end(), r.message) != only.end()) out.push_back(r);
  }
  return out;
}

std::vector<std::pair<HWND, UINT>> RecordingWindow::sequence(const std::vector<UINT>& only) {
  std::vector<std::pair<HWND, UINT>> out;
  for (auto& r : log()) {
    if (std::find(only.begin(), only.end(), r.message) != only.end()) out.emplace_back(r.hwnd, r.message);
  }
  return out;
}

}  // namespace WinTest
