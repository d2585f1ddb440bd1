// Hook chains: each thread's own hooks, and the rare ones set for every thread or for another.

#include "Hooks.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "UserState.h"

using namespace win::detail;

namespace {

// A hook set for every thread, or by one thread for another.
struct Hook {
  HHOOK handle;
  int id;
  HOOKPROC proc;
  DWORD threadId;  // 0: every thread
};

// Handles only grow, so the newer of two hooks has the greater handle.
ULONG_PTR valueOf(HHOOK h) { return reinterpret_cast<ULONG_PTR>(h); }

// The hooks a thread sets for itself: creating every window calls them, and
// some callers set and remove one around each window they make, so their
// thread sets, calls and removes them without any lock. A hook lives in a
// slot: its handle (0: free; the low bit set: unhooked by another thread,
// handles being even) is the only field another thread touches, by
// exchanging it under `lock`; the owner reads slots without the lock and
// takes it only to move them to a larger array. Newest first is handle
// order (handles only grow).
struct HookSlot {
  std::atomic<ULONG_PTR> handle{0};
  int id = 0;
  HOOKPROC proc = nullptr;
};

constexpr ULONG_PTR kUnhookedElsewhere = 1;

bool liveHandle(ULONG_PTR value) { return value != 0 && !(value & kUnhookedElsewhere); }

struct ThreadHooks {
  std::mutex lock;
  std::unique_ptr<HookSlot[]> slots;
  size_t capacity = 0;

  // Owner only.
  HookSlot* freeSlot() {
    for (size_t i = 0; i < capacity; ++i) {
      if (!liveHandle(slots[i].handle.load(std::memory_order_relaxed))) return &slots[i];
    }
    const size_t grown = capacity ? capacity * 2 : 4;
    std::unique_ptr<HookSlot[]> bigger(new HookSlot[grown]);
    std::lock_guard<std::mutex> guard(lock);
    for (size_t i = 0; i < capacity; ++i) {
      bigger[i].handle.store(slots[i].handle.load(std::memory_order_relaxed), std::memory_order_relaxed);
      bigger[i].id = slots[i].id;
      bigger[i].proc = slots[i].proc;
    }
    slots = std::move(bigger);
    HookSlot* first = &slots[capacity];
    capacity = grown;
    return first;
  }
  // Another thread, holding `lock`: marks `hook` unhooked if it is here.
  bool unhookElsewhereLocked(HHOOK hook) {
    const ULONG_PTR value = valueOf(hook);
    for (size_t i = 0; i < capacity; ++i) {
      ULONG_PTR expected = value;
      if (slots[i].handle.compare_exchange_strong(expected, value | kUnhookedElsewhere, std::memory_order_acq_rel))
        return true;
    }
    return false;
  }
};

// Every thread's own list by thread id, for unhooking from elsewhere;
// guarded by user().lock.
std::unordered_map<DWORD, std::weak_ptr<ThreadHooks>>& threadLists() {
  static auto* lists = new std::unordered_map<DWORD, std::weak_ptr<ThreadHooks>>;
  return *lists;
}

// Hooks for every thread, or set by one thread for another; newest first,
// guarded by user().lock. Rare: while there is none, calling a hook chain
// takes no lock at all.
std::vector<Hook>& sharedHooks() {
  static auto* list = new std::vector<Hook>;
  return *list;
}
std::atomic<int> g_sharedCount{0};

std::atomic<ULONG_PTR> g_nextHandle{0x20010};

// Trivially destructible, so they can still be read once the holder below
// is gone (windows destroyed by static destructors call hooks too).
thread_local ThreadHooks* t_hooks = nullptr;
thread_local bool t_hooksEnded = false;

struct ThreadHooksHolder {
  std::shared_ptr<ThreadHooks> hooks;
  ~ThreadHooksHolder() {
    t_hooks = nullptr;
    t_hooksEnded = true;
    if (!hooks) return;
    Lock lock(user().lock);
    auto& lists = threadLists();
    auto it = lists.find(GetCurrentThreadId());
    if (it != lists.end() && it->second.lock() == hooks) lists.erase(it);
  }
};
thread_local ThreadHooksHolder t_holder;

// The calling thread's own list, made on first use; null once the thread
// is ending.
ThreadHooks* myHooks() {
  if (t_hooks || t_hooksEnded) return t_hooks;
  t_holder.hooks = std::make_shared<ThreadHooks>();
  t_hooks = t_holder.hooks.get();
  Lock lock(user().lock);
  threadLists()[GetCurrentThreadId()] = t_holder.hooks;
  return t_hooks;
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

// A hook found in a chain: its procedure and handle.
struct FoundHook {
  HOOKPROC proc = nullptr;
  ULONG_PTR handle = 0;
};

// The newest hook of kind `id` for the calling thread older than `before`
// (0: any), or none.
FoundHook newestHook(int id, ULONG_PTR before) {
  FoundHook found;
  if (ThreadHooks* mine = t_hooks) {
    for (size_t i = 0; i < mine->capacity; ++i) {
      const HookSlot& slot = mine->slots[i];
      const ULONG_PTR handle = slot.handle.load(std::memory_order_acquire);
      if (liveHandle(handle) && slot.id == id && handle > found.handle && (before == 0 || handle < before))
        found = FoundHook{slot.proc, handle};
    }
  }
  if (g_sharedCount.load(std::memory_order_acquire) != 0) {
    Lock lock(user().lock);
    const DWORD tid = GetCurrentThreadId();
    for (const Hook& h : sharedHooks()) {
      if (appliesHere(h, id, tid) && (before == 0 || valueOf(h.handle) < before)) {
        if (valueOf(h.handle) > found.handle) found = FoundHook{h.proc, valueOf(h.handle)};
        break;
      }
    }
  }
  return found;
}

// The hook this thread is calling now, and its kind. A hook's
// CallNextHookEx goes on from the hook being called, whatever handle it
// passes (as the system's does, which ignores it): two hooks of one
// procedure that each pass the handle they keep in one place would
// otherwise call each other for ever.
thread_local ULONG_PTR t_calling = 0;
thread_local int t_callingKind = -1;

LRESULT callHook(int id, const FoundHook& hook, int code, WPARAM wParam, LPARAM lParam) {
  if (!hook.proc) return 0;
  struct Calling {
    ULONG_PTR outer = t_calling;
    int outerKind = t_callingKind;
    Calling(const FoundHook& h, int kind) {
      t_calling = h.handle;
      t_callingKind = kind;
    }
    ~Calling() {
      t_calling = outer;
      t_callingKind = outerKind;
    }
  } calling(hook, id);
  return hook.proc(code, wParam, lParam);
}

// The kind of a hook that is set, or -1.
int kindOf(HHOOK hook) {
  if (ThreadHooks* mine = t_hooks) {
    for (size_t i = 0; i < mine->capacity; ++i) {
      const HookSlot& slot = mine->slots[i];
      if (slot.handle.load(std::memory_order_acquire) == valueOf(hook)) return slot.id;
    }
  }
  if (g_sharedCount.load(std::memory_order_acquire) == 0) return -1;
  Lock lock(user().lock);
  for (const Hook& h : sharedHooks())
    if (h.handle == hook) return h.id;
  return -1;
}

}  // namespace

namespace win {
namespace detail {

LRESULT callHooks(int id, int code, WPARAM wParam, LPARAM lParam) {
  return callHook(id, newestHook(id, 0), code, wParam, lParam);
}

bool hasHooks(int id) { return newestHook(id, 0).proc != nullptr; }

void removeThreadHooksLocked(DWORD threadId) {
  auto& list = sharedHooks();
  const auto before = list.size();
  list.erase(std::remove_if(list.begin(), list.end(), [threadId](const Hook& h) { return h.threadId == threadId; }),
             list.end());
  g_sharedCount.fetch_sub(static_cast<int>(before - list.size()), std::memory_order_release);
  auto& lists = threadLists();
  auto it = lists.find(threadId);
  if (it == lists.end()) return;
  if (auto hooks = it->second.lock()) {
    std::lock_guard<std::mutex> guard(hooks->lock);
    for (size_t i = 0; i < hooks->capacity; ++i) {
      ULONG_PTR handle = hooks->slots[i].handle.load(std::memory_order_acquire);
      while (liveHandle(handle) && !hooks->slots[i].handle.compare_exchange_weak(
                                       handle, handle | kUnhookedElsewhere, std::memory_order_acq_rel)) {
      }
    }
  }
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
  HHOOK handle = reinterpret_cast<HHOOK>(g_nextHandle.fetch_add(2, std::memory_order_relaxed));
  ThreadHooks* mine = threadId != 0 && threadId == GetCurrentThreadId() ? myHooks() : nullptr;
  if (mine) {
    HookSlot* slot = mine->freeSlot();
    slot->id = idHook;
    slot->proc = proc;
    slot->handle.store(valueOf(handle), std::memory_order_release);
    return handle;
  }
  Lock lock(user().lock);
  auto& list = sharedHooks();
  // Newest first: a handle taken by another thread at the same moment may
  // be newer than this one.
  auto at = std::find_if(list.begin(), list.end(),
                         [handle](const Hook& h) { return valueOf(h.handle) < valueOf(handle); });
  list.insert(at, Hook{handle, idHook, proc, threadId});
  g_sharedCount.fetch_add(1, std::memory_order_release);
  return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  if (ThreadHooks* mine = t_hooks) {
    for (size_t i = 0; i < mine->capacity; ++i) {
      // Another thread may be marking it unhooked at this moment: one of the two wins.
      ULONG_PTR expected = valueOf(hook);
      if (mine->slots[i].handle.compare_exchange_strong(expected, 0, std::memory_order_acq_rel)) return TRUE;
    }
  }
  Lock lock(user().lock);
  auto& list = sharedHooks();
  auto it = std::find_if(list.begin(), list.end(), [hook](const Hook& h) { return h.handle == hook; });
  if (it != list.end()) {
    list.erase(it);
    g_sharedCount.fetch_sub(1, std::memory_order_release);
    return TRUE;
  }
  // A hook another thread set for itself.
  for (auto& entry : threadLists()) {
    auto hooks = entry.second.lock();
    if (!hooks || hooks.get() == t_hooks) continue;
    std::lock_guard<std::mutex> guard(hooks->lock);
    if (hooks->unhookElsewhereLocked(hook)) return TRUE;
  }
  SetLastError(ERROR_INVALID_HOOK_HANDLE);
  return FALSE;
}

bool win::IsHookSet(HHOOK hook) { return hook && kindOf(hook) >= 0; }

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  const int id = t_calling != 0 ? t_callingKind : kindOf(hook);
  if (id < 0) return 0;
  const ULONG_PTR from = t_calling != 0 ? t_calling : valueOf(hook);
  return callHook(id, newestHook(id, from), code, wParam, lParam);
}

BOOL CallMsgFilterW(LPMSG msg, int code) {
  if (!msg) return FALSE;
  return callHooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg)) != 0 ? TRUE : FALSE;
}
