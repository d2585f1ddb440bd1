#pragma once
// A window class for message-order tests: every window of it appends what it
// receives to one log, and a test may answer any message itself. The log and
// the answers are the run's: each test starts with none.

#include <windows.h>

#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

namespace WinTest {

struct Received {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD threadId = 0;
  // Equal when window, message and parameters are; the thread is not compared.
  bool operator==(const Received& o) const {
    return hwnd == o.hwnd && message == o.message && wParam == o.wParam && lParam == o.lParam;
  }
};
std::ostream& operator<<(std::ostream& os, const Received& r);

class RecordingWindow {
 public:
  using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

  static LPCWSTR className();
  // The same recording, for a class without CS_DBLCLKS.
  static LPCWSTR singleClickClassName();
  // Forgets what was logged so far, and the handler: what the test checks
  // next is what comes after.
  static void forgetSoFar();
  // Answers messages before the default handling; nullopt lets
  // DefWindowProc answer.
  static void setHandler(Handler handler);

  static HWND createTop(LPCWSTR text = L"top", DWORD style = WS_OVERLAPPEDWINDOW, HWND owner = nullptr);
  static HWND createChild(HWND parent, int id, LPCWSTR text = L"child", DWORD style = WS_CHILD | WS_VISIBLE);

  static std::vector<Received> log();
  // The messages one window received, in order, leaving out those in `ignore`.
  static std::vector<UINT> messagesOf(HWND hwnd, const std::vector<UINT>& ignore = {});
  // The messages one window received that are among `only`, in order.
  static std::vector<UINT> messagesAmong(HWND hwnd, const std::vector<UINT>& only);
  // The whole log, for the given messages only.
  static std::vector<Received> among(const std::vector<UINT>& only);
  // (window, message) pairs of the whole log for the given messages only.
  static std::vector<std::pair<HWND, UINT>> sequence(const std::vector<UINT>& only);
};

}  // namespace WinTest
