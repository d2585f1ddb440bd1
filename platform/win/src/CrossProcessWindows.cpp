// Windows published to the user's other processes: a hand-over socket per
// class, answering "find" and posting "post" messages by their registered
// name. Stand-in handles are odd numbers, which no window of this process
// ever has.

#include <kernel/errors.h>
#include <kernel/userinstance.h>
#include <win/crossprocess.h>
#include <win/queue.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Atoms.h"

namespace win {

namespace {

constexpr DWORD kAnswerMs = 2000;
constexpr ULONG_PTR kFirstStandIn = 0x7F000001;

std::wstring socketName(const std::wstring& className) { return L"window-class." + className; }

struct Book {
  std::mutex mutex;
  std::map<HWND, std::unique_ptr<HandOverServer>> published;
  std::map<HWND, std::wstring> standIns;  // stand-in -> class
  ULONG_PTR next = kFirstStandIn;
};

Book& book() {
  static auto* b = new Book;
  return *b;
}

// An empty result means the class could not be read, and PublishWindowAcrossProcesses refuses such
// a window.
std::wstring classOf(HWND hwnd) {
  wchar_t buffer[256] = {};
  return GetClassNameW(hwnd, buffer, 256) > 0 ? buffer : L"";
}

bool answer(HWND hwnd, const std::vector<std::wstring>& args) {
  if (args.size() == 1 && args[0] == L"find") return IsWindow(hwnd) != FALSE;
  if (args.size() != 4 || args[0] != L"post") return false;
  // The message travels as its name because a registered number holds only in its own session of
  // the system; here it is turned back into a number.
  const UINT message = RegisterWindowMessageW(args[1].c_str());
  // stoull and stoll throw on text that is no number or out of range. That becomes a refusal
  // instead of an exception leaving the callback.
  try {
    const WPARAM w = static_cast<WPARAM>(std::stoull(args[2]));
    const LPARAM l = static_cast<LPARAM>(std::stoll(args[3]));
    return message != 0 && PostMessageW(hwnd, message, w, l) != FALSE;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool PublishWindowAcrossProcesses(HWND hwnd) {
  if (!IsWindow(hwnd)) return false;
  const std::wstring cls = classOf(hwnd);
  if (cls.empty()) return false;
  auto server = std::make_unique<HandOverServer>();
  std::lock_guard<std::mutex> lock(book().mutex);
  // One window per class, since the socket's name is made from the class alone.
  for (const auto& p : book().published)
    if (classOf(p.first) == cls) return false;
  if (!server->listen(socketName(cls), [hwnd](const std::vector<std::wstring>& args) { return answer(hwnd, args); }))
    return false;
  book().published[hwnd] = std::move(server);
  return true;
}

void UnpublishWindow(HWND hwnd) {
  std::unique_ptr<HandOverServer> server;
  {
    std::lock_guard<std::mutex> lock(book().mutex);
    auto it = book().published.find(hwnd);
    if (it == book().published.end()) return;
    server = std::move(it->second);
    book().published.erase(it);
  }
  // Stopped outside the lock: its thread may be answering through it.
  server.reset();
}

namespace detail {

HWND findRemoteWindow(LPCWSTR className) {
  if (className == nullptr || IS_INTRESOURCE(className) || *className == L'\0') return nullptr;
  const std::wstring cls(className);
  // Asked before the lock is taken, because the answer may take up to kAnswerMs.
  if (handOverArguments(socketName(cls), {L"find"}, kAnswerMs) != HandOverResult::Accepted) return nullptr;
  std::lock_guard<std::mutex> lock(book().mutex);
  for (const auto& s : book().standIns)
    if (s.second == cls) return s.first;
  HWND standIn = reinterpret_cast<HWND>(book().next);
  book().next += 2;
  book().standIns[standIn] = cls;
  return standIn;
}

bool isRemoteWindow(HWND hwnd) {
  // Ordinary handles are even and are turned away here without taking the lock.
  if ((reinterpret_cast<ULONG_PTR>(hwnd) & 1) == 0) return false;
  std::lock_guard<std::mutex> lock(book().mutex);
  return book().standIns.count(hwnd) != 0;
}

BOOL postRemote(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  std::wstring cls;
  {
    std::lock_guard<std::mutex> lock(book().mutex);
    auto it = book().standIns.find(hwnd);
    if (it == book().standIns.end()) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    // The class is copied so that the exchange below can wait without holding the lock.
    cls = it->second;
  }
  std::wstring name;
  // Only a message with a registered name can cross; any other fails with ERROR_INVALID_PARAMETER.
  if (!registeredName(message, name)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The signedness matches what answer() parses: an lParam of -1 is sent as "-1" and read by
  // stoll, while wParam goes unsigned through stoull.
  const HandOverResult r = handOverArguments(
      socketName(cls), {L"post", name, std::to_wstring(wParam), std::to_wstring(static_cast<long long>(lParam))},
      kAnswerMs);
  if (r != HandOverResult::Accepted) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return TRUE;
}

}  // namespace detail

}  // namespace win
