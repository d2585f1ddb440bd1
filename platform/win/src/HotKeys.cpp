// Hot keys: one table for the process, keyed by modifiers and key. A key
// pressed in any of the process's windows, or reported by a screen that
// grabbed it for the whole desktop, is posted to its window as WM_HOTKEY
// instead of reaching the focus.

#include <kernel/errors.h>
#include <kernel/thread.h>
#include <win/display.h>
#include <win/hotkeys.h>
#include <win/messages.h>
#include <win/queue.h>
#include <win/window.h>

#include <mutex>

#include "UserState.h"
#include <vector>

namespace {

// RegisterHotKey refuses an entry that repeats either the modifiers and key of one in the table,
// or its hwnd and id.
struct HotKey {
  HWND hwnd;
  int id;
  UINT modifiers;  // without MOD_NOREPEAT
  UINT key;
};

// Guards the table only: it is let go before the display sink is called or a message is posted.
std::mutex g_hotKeysLock;
std::vector<HotKey>& hotKeys() {
  static std::vector<HotKey> all;
  return all;
}

// Drops MOD_NOREPEAT and other bits, so that MOD_CONTROL | MOD_NOREPEAT (0x4002) is kept and
// compared as 0x0002.
const UINT kModifierMask = MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN;

}  // namespace

BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT virtualKey) {
  if (hwnd != nullptr && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const UINT mods = modifiers & kModifierMask;
  const UINT key = virtualKey & 0xFF;
  {
    std::lock_guard<std::mutex> lock(g_hotKeysLock);
    for (const HotKey& each : hotKeys()) {
      // The second test refuses a window's id that is in use even when the new keys differ.
      if ((each.modifiers == mods && each.key == key) || (each.hwnd == hwnd && each.id == id)) {
        SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED);
        return FALSE;
      }
    }
  }
  std::shared_ptr<win::DisplaySink> sink = win::GetDisplaySink();
  // The screen is asked before the table changes, so a refusal leaves nothing to undo. With no
  // sink the key is still registered, and InjectKey finds it.
  if (sink && !sink->grabHotKey(mods, key)) {
    SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(g_hotKeysLock);
  hotKeys().push_back(HotKey{hwnd, id, mods, key});
  return TRUE;
}

BOOL UnregisterHotKey(HWND hwnd, int id) {
  HotKey removed{};
  {
    std::lock_guard<std::mutex> lock(g_hotKeysLock);
    std::vector<HotKey>& all = hotKeys();
    auto it = all.begin();
    while (it != all.end() && !(it->hwnd == hwnd && it->id == id)) ++it;
    if (it == all.end()) {
      SetLastError(ERROR_HOTKEY_NOT_REGISTERED);
      return FALSE;
    }
    // Copied because the erase ends the entry, while the sink needs its modifiers and key after
    // the lock is let go.
    removed = *it;
    all.erase(it);
  }
  if (std::shared_ptr<win::DisplaySink> sink = win::GetDisplaySink()) sink->releaseHotKey(removed.modifiers, removed.key);
  return TRUE;
}

namespace win {
namespace detail {

void releaseHotKeys(HWND hwnd) {
  std::vector<HotKey> released;
  {
    std::lock_guard<std::mutex> lock(g_hotKeysLock);
    std::vector<HotKey>& all = hotKeys();
    for (auto it = all.begin(); it != all.end();) {
      if (it->hwnd == hwnd) {
        released.push_back(*it);
        // erase returns the entry after the removed one, so only the other branch steps on.
        it = all.erase(it);
      } else {
        ++it;
      }
    }
  }
  std::shared_ptr<DisplaySink> sink = GetDisplaySink();
  if (sink)
    for (const HotKey& each : released) sink->releaseHotKey(each.modifiers, each.key);
}

}  // namespace detail

// True tells InjectKey to drop the press. Modifiers must match exactly: Ctrl+Shift+K does not set
// off a hot key for Ctrl+K.
bool InjectHotKey(UINT modifiers, UINT virtualKey) {
  const UINT mods = modifiers & kModifierMask;
  const UINT key = virtualKey & 0xFF;
  HotKey found{};
  bool matched = false;
  {
    std::lock_guard<std::mutex> lock(g_hotKeysLock);
    for (const HotKey& each : hotKeys()) {
      if (each.modifiers == mods && each.key == key) {
        found = each;
        matched = true;
        break;
      }
    }
  }
  if (!matched) return false;
  // The id travels in wParam; lParam has the modifiers low and the key high, so Ctrl+K gives
  // 0x004B0002.
  if (found.hwnd != nullptr)
    PostMessageW(found.hwnd, WM_HOTKEY, static_cast<WPARAM>(found.id), MAKELPARAM(mods, key));
  else
    PostThreadMessageW(GetCurrentThreadId(), WM_HOTKEY, static_cast<WPARAM>(found.id), MAKELPARAM(mods, key));
  return true;
}

}  // namespace win
