/*
 * Puts its own procedure in front of a tool window's, so that mouse messages reach the watching
 * tooltips first and then go on to the procedure that was there before. One map, keyed by window
 * and guarded by one mutex, holds that earlier procedure and the tooltips. An entry starts with
 * the first watch and goes with the last unwatch, if watchProc is still the window's procedure, or
 * with WM_NCDESTROY.
 */
#include "ToolTipSubclass.h"

#include <commctrl.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace controls {
namespace detail {

namespace {

struct Watched {
  WNDPROC original = nullptr;
  std::vector<HWND> tips;
};

std::mutex& watchLock() {
  static auto* m = new std::mutex;
  return *m;
}

std::unordered_map<HWND, Watched>& watched() {
  static auto* w = new std::unordered_map<HWND, Watched>;
  return *w;
}

bool isMouse(UINT m) {
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || m == WM_MOUSELEAVE || m == WM_NCMOUSEMOVE;
}

LRESULT CALLBACK watchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Copied under the lock and used after its release: a tooltip or the original procedure may call
  // back into watch or unwatch, and the mutex is not recursive.
  Watched w;
  {
    std::lock_guard<std::mutex> lock(watchLock());
    auto it = watched().find(hwnd);
    if (it == watched().end()) return DefWindowProcW(hwnd, message, wParam, lParam);
    w = it->second;
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(w.original));
      watched().erase(it);
    }
  }
  if (isMouse(message)) {
    DWORD at = GetMessagePos();
    MSG m{hwnd, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), POINT{GET_X_LPARAM(at), GET_Y_LPARAM(at)}};
    for (HWND tip : w.tips) {
      if (IsWindow(tip)) SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    }
  }
  return CallWindowProcW(w.original, hwnd, message, wParam, lParam);
}

}  // namespace

void watchToolWindow(HWND window, HWND tip) {
  if (!IsWindow(window)) return;
  std::lock_guard<std::mutex> lock(watchLock());
  auto it = watched().find(window);
  if (it == watched().end()) {
    Watched w;
    w.original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watchProc)));
    it = watched().emplace(window, w).first;
  }
  auto& tips = it->second.tips;
  if (std::find(tips.begin(), tips.end(), tip) == tips.end()) tips.push_back(tip);
}

void unwatchToolWindow(HWND window, HWND tip) {
  std::lock_guard<std::mutex> lock(watchLock());
  auto it = watched().find(window);
  if (it == watched().end()) return;
  auto& tips = it->second.tips;
  tips.erase(std::remove(tips.begin(), tips.end(), tip), tips.end());
  if (!tips.empty()) return;
  // With another procedure on top the entry stays, its list empty, because watchProc is still
  // called and needs `original`.
  if (GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(watchProc)) {
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.original));
    watched().erase(it);
  }
}

}  // namespace detail
}  // namespace controls
