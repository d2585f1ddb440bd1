// Window data: the GWL_ values, extra bytes, text and properties.

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "Surfaces.h"
#include "UserState.h"

using namespace win::detail;

namespace {

// The whole value must fit: with 8 extra bytes, a 4-byte value may start at 4 but not at 5, since
// 9 > 8.
bool extraInRange(const Window& w, int index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) + size <= w.extra.size();
}

// Reads and, when `value` is given, replaces a value in the extra bytes;
// returns the old value.
template <class T>
T exchangeExtra(HWND hwnd, int index, const T* value) {
  // Takes the lock itself and the lock is not recursive, so callers must have let go of it first.
  // The read and the write happen under this one hold, which makes the exchange atomic for other
  // threads.
  Lock lock(user().lock);
  Window* w = peekOrFailLocked(hwnd);
  if (!w) return 0;
  if (!extraInRange(*w, index, sizeof(T))) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  // Copied bytewise because the index may be any offset, aligned or not.
  T old;
  std::memcpy(&old, w->extra.data() + index, sizeof old);
  if (value) std::memcpy(w->extra.data() + index, value, sizeof *value);
  return old;
}

// An atom becomes "#" and its decimal number, so atom 49152 is kept as "#49152" and lives in the
// same list as the string names.
std::wstring propKey(LPCWSTR name) {
  if (isAtomName(name)) return L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name));
  return name;
}

// The one copy of a property name, under the window table's lock. Callers
// name their properties with constants, so the text asked last is most often
// asked again (a skin marks every control it places).
const std::wstring* internedPropName(LPCWSTR name) {
  // Never destroyed, and nothing is removed from it: windows hold bare pointers to these strings,
  // which stay put in an unordered_set even when it rehashes.
  static auto* const names = new std::unordered_set<std::wstring>;
  static const wchar_t* lastAsked = nullptr;
  static const std::wstring* lastFound = nullptr;
  // The same address may hold other text by now, so the text is compared as well. The atom test
  // must come before the comparison, which reads through the pointer.
  if (name == lastAsked && !isAtomName(name) && lastFound->compare(name) == 0) return lastFound;
  const std::wstring* found = &*names->insert(propKey(name)).first;
  lastAsked = name;
  lastFound = found;
  return found;
}

// The entry of a property, found without making its key for a name given as
// a string (the usual case).
WindowProps::Entry* findProp(Window& w, LPCWSTR name) {
  // Both searches return end(), not null, when nothing matches. The entry points into the window's
  // own storage, so it holds only under the lock and until a property is added or erased.
  if (isAtomName(name)) {
    const std::wstring key = propKey(name);
    return std::find_if(w.props.begin(), w.props.end(), [&](const auto& p) { return equalsNoCase(*p.first, key); });
  }
  return std::find_if(w.props.begin(), w.props.end(), [&](const auto& p) { return equalsNoCase(*p.first, name); });
}

// Answers false for a window that is not there. The unlocked read may fail merely because a writer
// was busy, so its failure says nothing and the question is asked again under the lock; `same`
// counts only when the read succeeded.
bool sameThread(HWND hwnd) {
  const DWORD me = GetCurrentThreadId();
  bool same = false;
  if (readWindowUnlocked(hwnd, [&](const Window& w) {
        same = readField(w.threadId) == me;
        return true;
      }))
    return same;
  Lock lock(user().lock);
  Window* w = peekWindowLocked(hwnd);
  return w && w->threadId == me;
}

// Runs in three steps, with the lock released around both messages because the window procedure
// runs inside them and may call back into these functions.
LONG_PTR setStyle(HWND hwnd, int index, LONG_PTR value) {
  DWORD old;
  {
    Lock lock(user().lock);
    auto w = windowOrFailLocked(hwnd);
    if (!w) return 0;
    old = index == GWL_STYLE ? w->style : w->exStyle;
  }
  STYLESTRUCT ss{old, static_cast<DWORD>(value)};
  SendMessageW(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  {
    // The window is looked up again, since the WM_STYLECHANGING handler may have destroyed it. The
    // handler may also have edited ss, so styleNew is stored and not the value the caller passed.
    Lock lock(user().lock);
    auto w = windowOrFailLocked(hwnd);
    if (!w) return 0;
    (index == GWL_STYLE ? w->style : w->exStyle) = ss.styleNew;
    markDisplayLocked(*w);
  }
  SendMessageW(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  return static_cast<LONG_PTR>(old);
}

// The values GetWindowLongPtr keeps in the window itself; false for the
// extra bytes and unknown indices. Also read without the lock.
bool windowLong(const Window& w, int index, LONG_PTR& value) {
  // Each field goes through readField because a writer may be changing it meanwhile; under the
  // lock the same code simply reads the settled value.
  switch (index) {
    case GWLP_WNDPROC: value = reinterpret_cast<LONG_PTR>(readField(w.proc)); return true;
    case GWLP_HINSTANCE: value = reinterpret_cast<LONG_PTR>(readField(w.instance)); return true;
    case GWLP_HWNDPARENT:
      // One index, two meanings: a WS_CHILD window answers with its parent, any other with its
      // owner. GWLP_ID below splits the same way between control id and menu.
      value = reinterpret_cast<LONG_PTR>((readField(w.style) & WS_CHILD) ? readField(w.parent) : readField(w.owner));
      return true;
    case GWLP_ID:
      value = (readField(w.style) & WS_CHILD) ? readField(w.id) : reinterpret_cast<LONG_PTR>(readField(w.menu));
      return true;
    // Going through LONG extends the sign: on a 64-bit build, style 0x80000000 reads as
    // 0xFFFFFFFF80000000.
    case GWL_STYLE: value = static_cast<LONG_PTR>(static_cast<LONG>(readField(w.style))); return true;
    case GWL_EXSTYLE: value = static_cast<LONG_PTR>(static_cast<LONG>(readField(w.exStyle))); return true;
    case GWLP_USERDATA: value = readField(w.userData); return true;
    default: return false;
  }
}

}  // namespace

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  LONG_PTR value = 0;
  // Extra bytes live in a vector that may not be read without the lock, so indices from 0 up skip
  // this attempt. A failed attempt sets no error; the locked path below decides that.
  if (index < 0 && readWindowUnlocked(hwnd, [&](const Window& w) { return windowLong(w, index, value); }))
    return value;
  Lock lock(user().lock);
  Window* w = peekOrFailLocked(hwnd);
  if (!w) return 0;
  if (windowLong(*w, index, value)) return value;
  // exchangeExtra takes the lock again and would deadlock if it were still held. It also sets
  // ERROR_INVALID_INDEX for negative indices that windowLong does not know.
  lock.unlock();
  return exchangeExtra<LONG_PTR>(hwnd, index, nullptr);
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  // Must come before the lock is taken, as setStyle sends messages.
  if (index == GWL_STYLE || index == GWL_EXSTYLE) return setStyle(hwnd, index, value);
  Lock lock(user().lock);
  Window* w = peekOrFailLocked(hwnd);
  if (!w) return 0;
  LONG_PTR old;
  switch (index) {
    case GWLP_WNDPROC:
      // Only the thread that owns the window may replace its procedure.
      if (w->threadId != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
      }
      old = reinterpret_cast<LONG_PTR>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT:
      old = reinterpret_cast<LONG_PTR>(w->owner);
      // Goes through setOwnerLocked instead of a plain store, so that the owners' lists of owned
      // windows stay in step.
      if (!(w->style & WS_CHILD)) setOwnerLocked(*w, reinterpret_cast<HWND>(value));
      return old;
    case GWLP_ID:
      if (w->style & WS_CHILD) {
        old = w->id;
        w->id = value;
      } else {
        old = reinterpret_cast<LONG_PTR>(w->menu);
        w->menu = reinterpret_cast<HMENU>(value);
      }
      return old;
    case GWLP_USERDATA:
      old = w->userData;
      w->userData = value;
      return old;
    default:
      lock.unlock();
      return exchangeExtra<LONG_PTR>(hwnd, index, &value);
  }
}

LONG GetWindowLongW(HWND hwnd, int index) {
  // Extra bytes are handled here as 4-byte values, not passed to the pointer-sized call: with 4
  // extra bytes, index 0 works here, while an 8-byte read would be out of range.
  if (index >= 0) return exchangeExtra<LONG>(hwnd, index, nullptr);
  return static_cast<LONG>(GetWindowLongPtrW(hwnd, index));
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
  if (index >= 0) return exchangeExtra<LONG>(hwnd, index, &value);
  if (index == GWL_STYLE || index == GWL_EXSTYLE) return static_cast<LONG>(setStyle(hwnd, index, static_cast<DWORD>(value)));
  return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value));
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount) {
  if (!buffer || maxCount <= 0) return 0;
  // A window of another thread is read directly, so asking never blocks on
  // a busy thread.
  if (sameThread(hwnd))
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
  // Copies the stored text without running the window procedure, so a WM_GETTEXT handler has no
  // say here. For a missing window the buffer becomes an empty string and the error is set.
  Lock lock(user().lock);
  auto w = windowOrFailLocked(hwnd);
  return copyText(w ? w->text : std::wstring(), buffer, static_cast<size_t>(maxCount));
}

int GetWindowTextLengthW(HWND hwnd) {
  if (sameThread(hwnd)) return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
  Lock lock(user().lock);
  auto w = windowOrFailLocked(hwnd);
  return w ? static_cast<int>(w->text.size()) : 0;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  // A window that is not there fails the send with ERROR_INVALID_WINDOW_HANDLE.
  return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Lock lock(user().lock);
  Window* w = peekOrFailLocked(hwnd);
  if (!w) return FALSE;
  const auto found = findProp(*w, name);
  // An existing property keeps its place and the spelling it was first set with; only the data
  // changes.
  if (found != w->props.end()) {
    found->second = data;
    return TRUE;
  }
  w->props.add(internedPropName(name), data);
  return TRUE;
}

HANDLE GetPropW(HWND hwnd, LPCWSTR name) {
  if (!name) return nullptr;
  Lock lock(user().lock);
  Window* w = peekOrFailLocked(hwnd);
  if (!w) return nullptr;
  const auto found = findProp(*w, name);
  // Null can mean no such property or one stored with null data.
  return found != w->props.end() ? found->second : nullptr;
}

HANDLE RemovePropW(HWND hwnd, LPCWSTR name) {
  if (!name) return nullptr;
  Lock lock(user().lock);
  Window* w = peekOrFailLocked(hwnd);
  if (!w) return nullptr;
  const auto found = findProp(*w, name);
  if (found == w->props.end()) return nullptr;
  // Read before the erase, which moves later entries down over this one.
  HANDLE data = found->second;
  w->props.erase(found);
  return data;
}
