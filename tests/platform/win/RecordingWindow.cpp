#include "RecordingWindow.h"

#include <algorithm>
#include <mutex>

namespace WinTest {

namespace {

std::mutex g_lock;
std::vector<Received> g_log;
RecordingWindow::Handler g_handler;

LRESULT CALLBACK recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  RecordingWindow::Handler handler;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    g_log.push_back(Received{hwnd, message, wParam, lParam, GetCurrentThreadId()});
    handler = g_handler;
  }
  if (handler) {
    if (auto answer = handler(hwnd, message, wParam, lParam)) return *answer;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

LPCWSTR RecordingWindow::className() {
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = recordingProc;
    wc.lpszClassName = L"WinTest.Recording";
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

void RecordingWindow::reset() {
  std::lock_guard<std::mutex> lock(g_lock);
  g_log.clear();
  g_handler = nullptr;
}

void RecordingWindow::setHandler(Handler handler) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_handler = std::move(handler);
}

HWND RecordingWindow::createTop(LPCWSTR text, DWORD style, HWND owner) {
  return CreateWindowExW(0, className(), text, style, 10, 20, 200, 100, owner, nullptr, nullptr, nullptr);
}

HWND RecordingWindow::createChild(HWND parent, int id, LPCWSTR text, DWORD style) {
  return CreateWindowExW(0, className(), text, style, 1, 2, 50, 30, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

std::vector<Received> RecordingWindow::log() {
  std::lock_guard<std::mutex> lock(g_lock);
  return g_log;
}

std::vector<UINT> RecordingWindow::messagesOf(HWND hwnd, const std::vector<UINT>& ignore) {
  std::vector<UINT> out;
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
