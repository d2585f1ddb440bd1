#include "Hooks.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "UserState.h"

using namespace win::detail;

namespace {

struct Hook {
  HHOOK handle;
  int id;
  HOOKPROC proc;
  DWORD threadId;  // 0: every thread
};

// Newest first; guarded by user().lock.
std::vector<Hook>& hooks() {
  static auto* list = new std::vector<Hook>;
  return *list;
}

bool appliesHere(const Hook& h, int id, DWORD tid) { return h.id == id && (h.threadId == 0 || h.threadId == tid); }

bool supported(int id) {
  switch (id) {
    case WH_MSGFILTER:
    case WH_KEYBOARD:
    case WH_GETMESSAGE:
    case WH_CBT:
    case WH_MOUSE:
      return true;
    default:
      return false;
  }
}

}  // namespace

namespace win {
namespace detail {

LRESULT callHooks(int id, int code, WPARAM wParam, LPARAM lParam) {
  HOOKPROC proc = nullptr;
  {
    Lock lock(user().lock);
    DWORD tid = GetCurrentThreadId();
    for (auto& h : hooks()) {
      if (appliesHere(h, id, tid)) {
        proc = h.proc;
        break;
      }
    }
  }
  return proc ? proc(code, wParam, lParam) : 0;
}

bool hasHooks(int id) {
  Lock lock(user().lock);
  DWORD tid = GetCurrentThreadId();
  return std::any_of(hooks().begin(), hooks().end(), [&](const Hook& h) { return appliesHere(h, id, tid); });
}

void removeThreadHooksLocked(DWORD threadId) {
  auto& list = hooks();
  list.erase(std::remove_if(list.begin(), list.end(), [threadId](const Hook& h) { return h.threadId == threadId; }),
             list.end());
}

}  // namespace detail
}  // namespace win

HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId) {
  if (!supported(idHook)) {
    SetLastError(ERROR_INVALID_HOOK_FILTER);
    return nullptr;
  }
  if (!proc) {
    SetLastError(ERROR_INVALID_FILTER_PROC);
    return nullptr;
  }
  static ULONG_PTR next = 0x20010;
  Lock lock(user().lock);
  HHOOK handle = reinterpret_cast<HHOOK>(next);
  next += 2;
  auto& list = hooks();
  list.insert(list.begin(), Hook{handle, idHook, proc, threadId});
  return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  Lock lock(user().lock);
  auto& list = hooks();
  auto it = std::find_if(list.begin(), list.end(), [hook](const Hook& h) { return h.handle == hook; });
  if (it == list.end()) {
    SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return FALSE;
  }
  list.erase(it);
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  HOOKPROC proc = nullptr;
  {
    Lock lock(user().lock);
    auto& list = hooks();
    auto it = std::find_if(list.begin(), list.end(), [hook](const Hook& h) { return h.handle == hook; });
    if (it == list.end()) return 0;
    int id = it->id;
    DWORD tid = GetCurrentThreadId();
    for (++it; it != list.end(); ++it) {
      if (appliesHere(*it, id, tid)) {
        proc = it->proc;
        break;
      }
    }
  }
  return proc ? proc(code, wParam, lParam) : 0;
}

BOOL CallMsgFilterW(LPMSG msg, int code) {
  if (!msg) return FALSE;
  return callHooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg)) != 0 ? TRUE : FALSE;
}
