#pragma once
// Process-wide windowing state: the window table, the classes and the
// per-thread queues, all guarded by one lock. The lock is never held while
// a window procedure, a hook or a timer callback runs.

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__SANITIZE_THREAD__)
#define WIN_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define WIN_THREAD_SANITIZER 1
#endif
#endif
#ifndef WIN_THREAD_SANITIZER
#define WIN_THREAD_SANITIZER 0
#endif

namespace gdi {
class Surface;
}

namespace win {
namespace detail {

class MessageQueue;
struct ScrollBars;

struct WindowClass {
  ATOM atom = 0;
  std::wstring name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON iconSmall = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  LPCWSTR menuName = nullptr;  // kept as given: an id or a pointer
  std::vector<unsigned char> extra;
  int windowCount = 0;
  bool registered = true;
};

enum class WindowLife { Creating, Alive, Destroying, Gone };

// A window's properties, in the order they were set. Most windows have one
// or two (a skin marks every control it places): those are held in place,
// so that setting them and destroying the window allocate nothing.
class WindowProps {
 public:
  using Entry = std::pair<const std::wstring*, HANDLE>;
  Entry* begin() { return onHeap_ ? heap_.data() : inPlace_; }
  Entry* end() { return begin() + size_; }
  void add(const std::wstring* name, HANDLE data) {
    if (!onHeap_ && size_ == kInPlace) {
      heap_.assign(inPlace_, inPlace_ + size_);
      onHeap_ = true;
    }
    if (onHeap_)
      heap_.emplace_back(name, data);
    else
      inPlace_[size_] = Entry{name, data};
    ++size_;
  }
  void erase(Entry* at) {
    std::move(at + 1, end(), at);
    --size_;
    if (onHeap_) heap_.pop_back();
  }

 private:
  static constexpr std::size_t kInPlace = 2;
  Entry inPlace_[kInPlace] = {};
  std::vector<Entry> heap_;
  std::size_t size_ = 0;
  bool onHeap_ = false;
};

struct Window {
  // What almost every call reads first, together; walks up the tree read
  // only these, so they share the object's first cache line.
  HWND handle = nullptr;
  WindowLife life = WindowLife::Creating;
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG_PTR id = 0;  // control id of a child window
  HWND parent = nullptr;  // the desktop for top-level windows
  HWND owner = nullptr;
  WNDPROC proc = nullptr;
  DWORD threadId = 0;  // 0: the desktop and the message-only root, owned by no thread
  // Parent notices pass this window over while `proc` is this procedure
  // (win::PassOverParentNotices); null: they are sent to it.
  WNDPROC noticesPassedOverWith = nullptr;
  std::shared_ptr<WindowClass> cls;
  std::weak_ptr<MessageQueue> queue;

  std::vector<HWND> owned;  // the windows whose owner this is, oldest first
  std::vector<HWND> children;  // z-order, topmost first
  bool messageOnly = false;

  HMENU menu = nullptr;  // menu of a top-level window
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  std::wstring text;
  std::vector<unsigned char> extra;
  // Names are kept once for the process (as the system keeps them as
  // atoms): setting a property makes no copy of its name.
  WindowProps props;

  RECT rect{};    // window rectangle in the parent's client coordinates
  RECT client{};  // client rectangle relative to the window rectangle's origin

  // Placement: the restored rectangle (parent coordinates) and the
  // positions used when minimised and maximised (-1, -1: not set).
  RECT normal{};
  POINT minPos{-1, -1};
  POINT maxPos{-1, -1};
  bool restoreToMaximized = false;
  // An overlapped window made at the default place and not placed since:
  // its first showing centres it on its owner, or on the work area.
  bool placedByDefault = false;
  HRGN windowRegion = nullptr;  // window coordinates; owned

  bool destroySent = false;

  // What is left to paint: a region in client coordinates (owned; null when
  // nothing), whether it is to be erased first, whether the frame is to be
  // drawn again, and a paint asked for without any region.
  HRGN update = nullptr;
  bool erasePending = false;
  bool framePending = false;
  bool paintBegun = false;  // BeginPaint ran during the WM_PAINT being dispatched
  bool internalPaint = false;

  // Top-level windows own the pixels of their whole window rectangle;
  // children draw into their top-level window's surface.
  std::shared_ptr<gdi::Surface> surface;
  HDC ownDC = nullptr;  // CS_OWNDC and CS_CLASSDC windows keep one DC
  // What the display has not been shown yet (top-level windows only).
  RECT surfaceDirty{};
  bool displayDirty = false;
  // Top-level windows: flashed for attention and not yet activated since.
  bool urgent = false;
  // The state of the window's own scroll bars (and of a SCROLLBAR control's
  // bar); made on first use.
  std::shared_ptr<ScrollBars> scrollBars;
};

using WindowPtr = std::shared_ptr<Window>;

// The windowing lock, counting its holders so that short reads can go
// without it: a reader notes the count, reads, and keeps its answer only if
// no one took the lock meanwhile (an odd count: someone holds it now).
// Writers change nothing outside the lock, so an unchanged even count means
// the reader saw one consistent state.
class UserLock {
 public:
  void lock() {
    mutex_.lock();
    enter();
  }
  bool try_lock() {
    if (!mutex_.try_lock()) return false;
    enter();
    return true;
  }
  void unlock() {
    holders_.store(holders_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    mutex_.unlock();
  }

  unsigned long readBegin() const { return holders_.load(std::memory_order_acquire); }
  bool readValid(unsigned long begin) const {
    std::atomic_thread_fence(std::memory_order_acquire);
    return (begin & 1) == 0 && holders_.load(std::memory_order_relaxed) == begin;
  }

 private:
  void enter() {
    holders_.store(holders_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
  }
  std::mutex mutex_;
  std::atomic<unsigned long> holders_{0};
};

using Lock = std::unique_lock<UserLock>;

struct UserState {
  UserLock lock;
  std::unordered_map<HWND, WindowPtr> windows;
  // The windows found last, by handle: calls on one window look it up many
  // times over, and the table's lookup costs a division and a chain walk.
  struct RecentWindow {
    HWND handle = nullptr;
    WindowPtr window;
  };
  static constexpr size_t kRecentWindows = 256;
  RecentWindow recent[kRecentWindows];
  std::vector<std::shared_ptr<WindowClass>> classes;
  WORD nextAtom = 0xC000;
  HWND desktop = nullptr;
  HWND messageRoot = nullptr;
  HWND foreground = nullptr;
  // LockSetForegroundWindow: the thread whose foreground window keeps the
  // keyboard against the others (0: none), and the window of another
  // thread that asked for the foreground meanwhile, which it passes to.
  DWORD foregroundLockThread = 0;
  HWND foregroundAsked = nullptr;
  std::unordered_map<DWORD, std::shared_ptr<MessageQueue>> queues;
};

// The state lives for the whole process and is never destroyed, so threads
// that end late still find it. Inline: nearly every call asks for it, often
// several times.
UserState* makeUserState();
inline UserState& user() {
  static UserState* const state = makeUserState();
  return *state;
}

// Reads without the lock. `read` looks only at plain fields of windows found
// through peekUnlocked (never at their lists or texts, which may be moving)
// and answers false to send the caller to the locked path; its results count
// only when readUnlocked answers true.
template <class Read>
bool readUnlocked(Read&& read) {
#if WIN_THREAD_SANITIZER
  // The thread checker cannot tell a read that is thrown away from a race.
  (void)read;
  return false;
#else
  const UserLock& l = user().lock;
  unsigned long begin = l.readBegin();
  if (begin & 1) return false;
  return read() && l.readValid(begin);
#endif
}
// Handle to window for readers without the lock. A handle is a slot of the
// index (in steps of two from kFirstWindowHandle, below kWindowGenerationStep)
// and the slot's generation above it: a slot is used again only after many
// others were freed since, and then under its next generation, so a handle a
// caller kept after its window went names no window for a long while (and
// the same value comes back only after every generation has gone round).
// Handles stay below 2^31, as the system's do. Entries come in blocks that
// stay once made (8 bytes for each slot, as many as windows ever lived at
// once and the free slots held back).
constexpr ULONG_PTR kFirstWindowHandle = 0x10020;
constexpr ULONG_PTR kWindowGenerationStep = ULONG_PTR{1} << 21;
constexpr ULONG_PTR kWindowGenerations = (ULONG_PTR{1} << 31) / kWindowGenerationStep;
constexpr size_t kWindowIndexBlock = 4096;
constexpr size_t kWindowIndexSlots = (kWindowGenerationStep - kFirstWindowHandle) / 2;
constexpr size_t kWindowIndexBlocks = (kWindowIndexSlots + kWindowIndexBlock - 1) / kWindowIndexBlock;
extern std::atomic<std::atomic<Window*>*> g_windowIndex[kWindowIndexBlocks];
inline bool windowIndexNumber(HWND hwnd, size_t& n) {
  const ULONG_PTR value = reinterpret_cast<ULONG_PTR>(hwnd);
  // Wraps below the first.
  const ULONG_PTR slot = (value % kWindowGenerationStep) - kFirstWindowHandle;
  n = slot >> 1;
  return value < kWindowGenerations * kWindowGenerationStep && (slot & 1) == 0 && n < kWindowIndexSlots;
}
// The window of a handle for readUnlocked, or null. Window memory is never
// given back, so the pointer is safe to read even if the window has just
// gone; whether what was read counts, readUnlocked says. A slot may hold a
// later window than the handle's. Inlined into every unlocked reader: it is
// a dozen instructions, fewer than the call's own.
[[gnu::always_inline]] inline Window* peekUnlocked(HWND hwnd) {
  size_t n;
  if (!windowIndexNumber(hwnd, n)) return nullptr;
  std::atomic<Window*>* block = g_windowIndex[n / kWindowIndexBlock].load(std::memory_order_acquire);
  Window* w = block ? block[n % kWindowIndexBlock].load(std::memory_order_relaxed) : nullptr;
  HWND named = nullptr;
  if (w) __atomic_load(&w->handle, &named, __ATOMIC_RELAXED);
  return named == hwnd ? w : nullptr;
}
// Copies a field that a writer may be changing under the lock.
template <class T>
T readField(const T& field) {
  T value;
  __atomic_load(&field, &value, __ATOMIC_RELAXED);
  return value;
}
inline RECT readField(const RECT& r) {
  return RECT{readField(r.left), readField(r.top), readField(r.right), readField(r.bottom)};
}
// Walks up at most this many parents without the lock before asking for it
// (a tree read while it changes may loop).
constexpr int kUnlockedWalk = 64;

// readUnlocked on one window that is there; `read(const Window&)` as above.
template <class Read>
bool readWindowUnlocked(HWND hwnd, Read&& read) {
  return readUnlocked([&] {
    const Window* w = peekUnlocked(hwnd);
    return w && readField(w->life) != WindowLife::Gone && read(*w);
  });
}

// A new window object, in memory kept for windows (see peekUnlocked).
WindowPtr newWindowLocked();
// Keeps the unlocked index of handles in step with the table.
void indexWindowLocked(const WindowPtr& w);

// Lookups; the caller holds user().lock. Windows that are gone are not found.
WindowPtr findWindowLocked(HWND hwnd);
// As findWindowLocked without taking a reference, for the many short looks
// (walks up the tree, getters): the pointer is good only while the lock is
// held and no window is removed.
Window* peekWindowSlowLocked(HWND hwnd);
inline Window* peekWindowLocked(HWND hwnd) {
  // Slots go up in steps of two.
  const UserState::RecentWindow& slot =
      user().recent[(reinterpret_cast<ULONG_PTR>(hwnd) >> 1) % UserState::kRecentWindows];
  if (slot.handle == hwnd && hwnd) return slot.window->life == WindowLife::Gone ? nullptr : slot.window.get();
  return peekWindowSlowLocked(hwnd);
}
// As peekWindowLocked, setting ERROR_INVALID_WINDOW_HANDLE when there is none.
Window* peekOrFailLocked(HWND hwnd);
// As findWindowLocked, setting ERROR_INVALID_WINDOW_HANDLE when there is none.
WindowPtr windowOrFailLocked(HWND hwnd);
std::shared_ptr<WindowClass> findClassLocked(LPCWSTR name);
// Allocates a window handle: a slot freed long ago under its next generation.
HWND allocHandleLocked();
// Gives the slot of a window that is gone back (discardTreeLocked).
void freeHandleLocked(HWND hwnd);
// The slots of the handle index made so far (for the tests: it stays
// bounded however many windows come and go).
size_t windowIndexSlotsLocked();
// Screen position of a window's client origin and of its window rectangle.
POINT clientOriginLocked(const Window& w);
RECT screenRectLocked(const Window& w);
inline bool isDesktopLocked(HWND hwnd) {
  const UserState& s = user();
  return hwnd == s.desktop || hwnd == s.messageRoot;
}
inline bool isTopLevelLocked(const Window& w) { return isDesktopLocked(w.parent); }
WindowPtr rootLocked(WindowPtr w);
// True when `hwnd` is `ancestor` or lies below it in the tree.
bool isSelfOrDescendantLocked(HWND ancestor, HWND hwnd);

// True when `hwnd` and every ancestor up to the desktop have WS_VISIBLE.
bool isVisibleLocked(const Window& w);
// The same for readUnlocked: false when it cannot tell without the lock.
bool isVisibleUnlocked(HWND hwnd, bool& visible);
// Unlinks a window from its parent's child list.
void unlinkLocked(Window& w);
// Gives `w` a new owner (or none), keeping the owners' lists of owned windows.
void setOwnerLocked(Window& w, HWND owner);
// Removes a window and its descendants from the table without any message
// (threads that end, creations that fail before the first message).
void discardTreeLocked(HWND hwnd);
// Moves a window among its siblings: after `after`, or HWND_TOP, HWND_BOTTOM,
// HWND_TOPMOST, HWND_NOTOPMOST.
void placeLocked(Window& w, HWND after);

// Copies as much of `text` as fits, always terminated; returns the count copied.
int copyText(const std::wstring& text, LPWSTR buffer, size_t size);

bool equalsNoCase(const std::wstring& a, const std::wstring& b);
// The same against a terminated text, which is not copied (class names are
// compared at every creation).
bool equalsNoCase(const std::wstring& a, const wchar_t* b);
bool isAtomName(LPCWSTR name);

// A destroyed window's hot keys go with it.
void releaseHotKeys(HWND hwnd);

}  // namespace detail
}  // namespace win
