#include "UserState.h"

#include <win/testing.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <deque>

#include "Activation.h"
#include "MessageQueue.h"
#include "Painting.h"

namespace win {
namespace detail {

namespace {

HWND makeRootWindow(UserState& s, const wchar_t* className) {
  auto cls = std::make_shared<WindowClass>();
  cls->name = className;
  cls->proc = DefWindowProcW;
  cls->registered = false;
  auto w = newWindowLocked();
  w->handle = allocHandleLocked();
  w->cls = cls;
  w->proc = DefWindowProcW;
  w->style = WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  w->life = WindowLife::Alive;
  s.windows[w->handle] = w;
  indexWindowLocked(w);
  return w->handle;
}

// The system's dialog class exists in every process, before any dialog is
// made, so programs can copy it for dialog classes of their own.
void addSystemDialogClass(UserState& s) {
  auto cls = std::make_shared<WindowClass>();
  cls->atom = s.nextAtom++;
  cls->name = L"#32770";
  cls->style = CS_DBLCLKS | CS_SAVEBITS;
  cls->proc = DefWindowProcW;
  cls->cbWndExtra = DLGWINDOWEXTRA;
  cls->background = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  s.classes.push_back(cls);
}

UserState* makeStateOnce() {
  auto* s = new UserState;
  addSystemDialogClass(*s);
  s->desktop = makeRootWindow(*s, L"#32769");
  s->messageRoot = makeRootWindow(*s, L"Message");
  // The desktop covers the screen; the metrics keep it in step afterwards.
  auto& desktop = *s->windows[s->desktop];
  desktop.rect = RECT{0, 0, 1280, 1024};
  desktop.client = RECT{0, 0, 1280, 1024};
  return s;
}

}  // namespace

namespace {

// Memory for window objects, never given back, so that a reader without the
// lock (peekUnlocked) always finds a window where it looks. Blocks are taken
// only under user().lock, so one thread at a time pops; any thread may push.
template <class T>
class WindowAllocator {
 public:
  using value_type = T;
  WindowAllocator() = default;
  template <class U>
  WindowAllocator(const WindowAllocator<U>&) {}

  T* allocate(size_t n) {
    if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
    FreeBlock* block = head().load(std::memory_order_acquire);
    while (block && !head().compare_exchange_weak(block, block->next, std::memory_order_acquire))
      ;
    return block ? reinterpret_cast<T*>(block) : static_cast<T*>(::operator new(sizeof(T)));
  }
  void deallocate(T* p, size_t n) {
    if (n != 1) {
      ::operator delete(p);
      return;
    }
    auto* block = reinterpret_cast<FreeBlock*>(p);
    block->next = head().load(std::memory_order_relaxed);
    while (!head().compare_exchange_weak(block->next, block, std::memory_order_release))
      ;
  }
  template <class U>
  bool operator==(const WindowAllocator<U>&) const { return true; }
  template <class U>
  bool operator!=(const WindowAllocator<U>&) const { return false; }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  static_assert(sizeof(T) >= sizeof(FreeBlock), "a block holds the free list's link");
  static std::atomic<FreeBlock*>& head() {
    static std::atomic<FreeBlock*> free{nullptr};
    return free;
  }
};

// The entry of a handle, adding its block when missing.
std::atomic<Window*>* makeIndexEntry(HWND hwnd) {
  size_t n = 0;
  if (!windowIndexNumber(hwnd, n)) return nullptr;
  std::atomic<std::atomic<Window*>*>& slot = g_windowIndex[n / kWindowIndexBlock];
  std::atomic<Window*>* block = slot.load(std::memory_order_acquire);
  if (!block) {
    block = new std::atomic<Window*>[kWindowIndexBlock];
    for (size_t i = 0; i < kWindowIndexBlock; ++i) block[i].store(nullptr, std::memory_order_relaxed);
    slot.store(block, std::memory_order_release);
  }
  return &block[n % kWindowIndexBlock];
}

}  // namespace

WindowPtr newWindowLocked() { return std::allocate_shared<Window>(WindowAllocator<Window>()); }

std::atomic<std::atomic<Window*>*> g_windowIndex[kWindowIndexBlocks];

void indexWindowLocked(const WindowPtr& w) {
  if (std::atomic<Window*>* entry = makeIndexEntry(w->handle)) entry->store(w.get(), std::memory_order_relaxed);
}

UserState* makeUserState() {
  // Deliberately leaked: threads that end during process exit still use it.
  return makeStateOnce();
}

namespace {
// Slots go up in steps of two.
UserState::RecentWindow& recentSlot(UserState& s, HWND hwnd) {
  return s.recent[(reinterpret_cast<ULONG_PTR>(hwnd) >> 1) % UserState::kRecentWindows];
}
}  // namespace

namespace {
// The slot holding the window of `hwnd`, or null when there is no such window.
UserState::RecentWindow* slotOfLocked(HWND hwnd) {
  if (!hwnd) return nullptr;
  UserState& s = user();
  UserState::RecentWindow& slot = recentSlot(s, hwnd);
  if (slot.handle != hwnd) {
    auto it = s.windows.find(hwnd);
    if (it == s.windows.end()) return nullptr;
    slot.handle = hwnd;
    slot.window = it->second;
  }
  return slot.window->life == WindowLife::Gone ? nullptr : &slot;
}
}  // namespace

WindowPtr findWindowLocked(HWND hwnd) {
  UserState::RecentWindow* slot = slotOfLocked(hwnd);
  return slot ? slot->window : nullptr;
}

Window* peekWindowSlowLocked(HWND hwnd) {
  UserState::RecentWindow* slot = slotOfLocked(hwnd);
  return slot ? slot->window.get() : nullptr;
}

Window* peekOrFailLocked(HWND hwnd) {
  Window* w = peekWindowLocked(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

WindowPtr windowOrFailLocked(HWND hwnd) {
  auto w = findWindowLocked(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

int copyText(const std::wstring& text, LPWSTR buffer, size_t size) {
  if (!buffer || size == 0) return 0;
  size_t n = std::min(text.size(), size - 1);
  std::wmemcpy(buffer, text.data(), n);
  buffer[n] = L'\0';
  return static_cast<int>(n);
}

namespace {
// The handle index's slots: each one's generation and the slots freed, the
// oldest first. A freed slot waits until kHeldBack others were freed after
// it, so that a handle kept by mistake does not soon name a new window.
// Also used while the state is being built, so it is not a member of it.
struct HandleSlots {
  static constexpr size_t kHeldBack = 1024;
  std::vector<std::uint16_t> generation;
  std::deque<std::uint32_t> freed;
};
HandleSlots& handleSlots() {
  static auto* slots = new HandleSlots;  // lives as long as the state
  return *slots;
}
HWND handleOf(size_t slot, ULONG_PTR generation) {
  return reinterpret_cast<HWND>(kFirstWindowHandle + 2 * slot + generation * kWindowGenerationStep);
}
}  // namespace

HWND allocHandleLocked() {
  HandleSlots& s = handleSlots();
  const bool full = s.generation.size() == kWindowIndexSlots;
  if (s.freed.size() > HandleSlots::kHeldBack || (full && !s.freed.empty())) {
    const size_t slot = s.freed.front();
    s.freed.pop_front();
    s.generation[slot] = static_cast<std::uint16_t>((s.generation[slot] + 1) % kWindowGenerations);
    return handleOf(slot, s.generation[slot]);
  }
  if (full) return nullptr;
  s.generation.push_back(0);
  return handleOf(s.generation.size() - 1, 0);
}

void freeHandleLocked(HWND hwnd) {
  size_t n = 0;
  if (!windowIndexNumber(hwnd, n)) return;
  HandleSlots& s = handleSlots();
  if (n < s.generation.size() && handleOf(n, s.generation[n]) == hwnd) s.freed.push_back(static_cast<std::uint32_t>(n));
}

size_t windowIndexSlotsLocked() { return handleSlots().generation.size(); }

}  // namespace detail

std::size_t WindowHandleSlots() {
  detail::Lock lock(detail::user().lock);
  return detail::windowIndexSlotsLocked();
}

namespace detail {

namespace {
// towlower without the library call for the ASCII letters names are made of.
inline wint_t foldCase(wchar_t c) {
  if (static_cast<unsigned>(c) < 0x80) return (c >= L'A' && c <= L'Z') ? c + (L'a' - L'A') : c;
  return std::towlower(c);
}
}  // namespace

bool equalsNoCase(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && foldCase(a[i]) != foldCase(b[i])) return false;
  }
  return true;
}

bool equalsNoCase(const std::wstring& a, const wchar_t* b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (b[i] == L'\0') return false;
    if (a[i] != b[i] && foldCase(a[i]) != foldCase(b[i])) return false;
  }
  return b[a.size()] == L'\0';
}

bool isAtomName(LPCWSTR name) { return IS_INTRESOURCE(name); }

std::shared_ptr<WindowClass> findClassLocked(LPCWSTR name) {
  if (!name) return nullptr;
  if (isAtomName(name)) {
    for (auto& c : user().classes) {
      if (c->atom == reinterpret_cast<ULONG_PTR>(name)) return c;
    }
    return nullptr;
  }
  // Names of one length only are compared (case folding keeps the length).
  const size_t length = std::wcslen(name);
  for (auto& c : user().classes) {
    if (c->name.size() == length && equalsNoCase(c->name, name)) return c;
  }
  return nullptr;
}


WindowPtr rootLocked(WindowPtr w) {
  while (w && !isDesktopLocked(w->handle) && !isTopLevelLocked(*w)) {
    auto p = findWindowLocked(w->parent);
    if (!p) break;
    w = p;
  }
  return w;
}

bool isSelfOrDescendantLocked(HWND ancestor, HWND hwnd) {
  for (Window* w = peekWindowLocked(hwnd); w; w = peekWindowLocked(w->parent)) {
    if (w->handle == ancestor) return true;
    if (isDesktopLocked(w->handle)) break;
  }
  return false;
}

POINT clientOriginLocked(const Window& w) {
  POINT origin{w.rect.left + w.client.left, w.rect.top + w.client.top};
  if (isDesktopLocked(w.handle)) return POINT{0, 0};
  if (!isDesktopLocked(w.parent)) {
    if (Window* p = peekWindowLocked(w.parent)) {
      POINT po = clientOriginLocked(*p);
      origin.x += po.x;
      origin.y += po.y;
    }
  }
  return origin;
}

RECT screenRectLocked(const Window& w) {
  POINT o = clientOriginLocked(w);
  LONG left = o.x - w.client.left;
  LONG top = o.y - w.client.top;
  return RECT{left, top, left + (w.rect.right - w.rect.left), top + (w.rect.bottom - w.rect.top)};
}

bool isVisibleLocked(const Window& w) {
  const Window* cur = &w;
  while (cur) {
    if (!(cur->style & WS_VISIBLE)) return false;
    if (cur->handle == user().desktop || !cur->parent) return true;
    cur = peekWindowLocked(cur->parent);
  }
  return false;
}

bool isVisibleUnlocked(HWND hwnd, bool& visible) {
  // The desktop is made once, before any window: read once for the walk.
  const HWND desktop = user().desktop;
  const Window* cur = peekUnlocked(hwnd);
  for (int depth = 0; depth < kUnlockedWalk; ++depth) {
    if (!cur || readField(cur->life) == WindowLife::Gone) return false;
    if (!(readField(cur->style) & WS_VISIBLE)) {
      visible = false;
      return true;
    }
    HWND parent = readField(cur->parent);
    if (readField(cur->handle) == desktop || !parent) {
      visible = true;
      return true;
    }
    cur = peekUnlocked(parent);
  }
  return false;
}

void setOwnerLocked(Window& w, HWND owner) {
  if (w.owner == owner) return;
  if (auto old = findWindowLocked(w.owner)) {
    auto& list = old->owned;
    list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
  }
  w.owner = owner;
  if (auto now = findWindowLocked(owner)) now->owned.push_back(w.handle);
}

void unlinkLocked(Window& w) {
  if (!w.parent) return;
  auto p = findWindowLocked(w.parent);
  if (!p) return;
  auto& c = p->children;
  for (auto it = c.begin(); it != c.end(); ++it) {
    if (*it == w.handle) {
      c.erase(it);
      break;
    }
  }
}

void discardTreeLocked(HWND hwnd) {
  auto w = findWindowLocked(hwnd);
  if (!w) return;
  auto children = w->children;
  for (HWND c : children) discardTreeLocked(c);
  unlinkLocked(*w);
  w->life = WindowLife::Gone;
  if (w->cls) --w->cls->windowCount;
  if (auto q = w->queue.lock()) forgetWindowLocked(*q, hwnd);
  forgetInputWindowLocked(hwnd);
  clearUpdateLocked(*w);
  if (w->windowRegion) DeleteObject(w->windowRegion);
  w->windowRegion = nullptr;
  if (w->ownDC) DeleteDC(w->ownDC);
  w->ownDC = nullptr;
  // Its owned windows lose their owner; its own owner forgets it.
  for (HWND owned : w->owned) {
    if (auto o = findWindowLocked(owned)) {
      if (o->owner == hwnd) o->owner = nullptr;
    }
  }
  w->owned.clear();
  setOwnerLocked(*w, nullptr);
  size_t n = 0;
  if (windowIndexNumber(hwnd, n)) {
    if (std::atomic<Window*>* block = g_windowIndex[n / kWindowIndexBlock].load(std::memory_order_relaxed))
      block[n % kWindowIndexBlock].store(nullptr, std::memory_order_relaxed);
  }
  freeHandleLocked(hwnd);
  UserState::RecentWindow& slot = recentSlot(user(), hwnd);
  if (slot.handle == hwnd) {
    slot.handle = nullptr;
    slot.window.reset();
  }
  user().windows.erase(hwnd);
}

}  // namespace detail
}  // namespace win
