// Window classes: one process-wide table, looked up by name without regard
// to case or module handle (the process is one module here).

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "UserState.h"

using namespace win::detail;

namespace {

// WNDCLASSW and WNDCLASSEXW share these fields.
template <class T>
void fill(const WindowClass& c, T* wc) {
  wc->style = c.style;
  wc->lpfnWndProc = c.proc;
  wc->cbClsExtra = c.cbClsExtra;
  wc->cbWndExtra = c.cbWndExtra;
  wc->hInstance = c.instance;
  wc->hIcon = c.icon;
  wc->hCursor = c.cursor;
  wc->hbrBackground = c.background;
  wc->lpszMenuName = c.menuName;
  // Borrowed from the class record, not copied: the caller's pointer is good only while that
  // record lives.
  wc->lpszClassName = c.name.c_str();
}

// The caller holds user().lock. A missing window gives null with ERROR_INVALID_WINDOW_HANDLE
// already set, so callers just return 0.
std::shared_ptr<WindowClass> classOfLocked(HWND hwnd) {
  auto w = windowOrFailLocked(hwnd);
  return w ? w->cls : nullptr;
}

// The whole value must fit, not just its first byte: with 16 extra bytes and a size of 8, index 8
// is the last one accepted, and 9 fails because 17 > 16. The sign is tested first, since a
// negative index would become huge in the cast.
bool extraInRange(const WindowClass& c, int index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) + size <= c.extra.size();
}

}  // namespace

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  // The order matters: wc is tested before it is read through, and the name is tested for being an
  // atom before its first character is read, because an atom is a number and not an address.
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXW) || !wc->lpszClassName || !wc->lpfnWndProc || wc->cbClsExtra < 0 ||
      wc->cbWndExtra < 0 || isAtomName(wc->lpszClassName) || !*wc->lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Lock lock(user().lock);
  // The search and the insertion below share one hold of the lock, so two threads cannot both find
  // the name free and register it.
  if (findClassLocked(wc->lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto c = std::make_shared<WindowClass>();
  c->atom = user().nextAtom++;
  c->name = wc->lpszClassName;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->cbClsExtra = wc->cbClsExtra;
  c->cbWndExtra = wc->cbWndExtra;
  c->instance = wc->hInstance;
  c->icon = wc->hIcon;
  c->iconSmall = wc->hIconSm;
  c->cursor = wc->hCursor;
  c->background = wc->hbrBackground;
  c->menuName = wc->lpszMenuName;
  // These bytes belong to the class, so its windows share them; they start as zero and their size
  // does not change afterwards, even though the class is otherwise editable.
  c->extra.assign(static_cast<size_t>(wc->cbClsExtra), 0);
  user().classes.push_back(c);
  return c->atom;
}

ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Zeroing the structure leaves hIconSm null, as WNDCLASSW has no small icon to pass on. All
  // other checks are left to RegisterClassExW.
  WNDCLASSEXW ex{};
  ex.cbSize = sizeof ex;
  ex.style = wc->style;
  ex.lpfnWndProc = wc->lpfnWndProc;
  ex.cbClsExtra = wc->cbClsExtra;
  ex.cbWndExtra = wc->cbWndExtra;
  ex.hInstance = wc->hInstance;
  ex.hIcon = wc->hIcon;
  ex.hCursor = wc->hCursor;
  ex.hbrBackground = wc->hbrBackground;
  ex.lpszMenuName = wc->lpszMenuName;
  ex.lpszClassName = wc->lpszClassName;
  return RegisterClassExW(&ex);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  Lock lock(user().lock);
  auto c = findClassLocked(className);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // Checked under the same lock as the removal, so the count cannot change between the two.
  if (c->windowCount > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  // Removed by identity, not by name. The reference in c keeps the record alive past the erase, so
  // it can still be marked below.
  auto& list = user().classes;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it == c) {
      list.erase(it);
      break;
    }
  }
  c->registered = false;
  return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* wc) {
  Lock lock(user().lock);
  auto c = findClassLocked(className);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  if (wc) {
    fill(*c, wc);
    // Set apart from fill, which handles only the fields both structures have.
    wc->hIconSm = c->iconSmall;
  }
  // Success is reported as the class atom, not as plain TRUE; a null wc still answers whether the
  // class exists.
  return c->atom;
}

BOOL GetClassInfoW(HINSTANCE, LPCWSTR className, WNDCLASSW* wc) {
  Lock lock(user().lock);
  auto c = findClassLocked(className);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  if (wc) fill(*c, wc);
  return c->atom;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount) {
  Lock lock(user().lock);
  auto c = classOfLocked(hwnd);
  if (!c || maxCount <= 0) return 0;
  return copyText(c->name, buffer, static_cast<size_t>(maxCount));
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
  Lock lock(user().lock);
  auto c = classOfLocked(hwnd);
  if (!c) return 0;
  switch (index) {
    case GCLP_MENUNAME: return reinterpret_cast<ULONG_PTR>(c->menuName);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c->background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c->cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c->icon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(c->iconSmall);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(c->instance);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c->cbWndExtra);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(c->cbClsExtra);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c->proc);
    case GCL_STYLE: return c->style;
    case GCW_ATOM: return c->atom;
    // The named indices are negative constants; an index from 0 up is a byte offset into the
    // class's extra bytes. memcpy is used because the offset need not be aligned.
    default:
      if (extraInRange(*c, index, sizeof(ULONG_PTR))) {
        ULONG_PTR v;
        std::memcpy(&v, c->extra.data() + index, sizeof v);
        return v;
      }
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

DWORD GetClassLongW(HWND hwnd, int index) { return static_cast<DWORD>(GetClassLongPtrW(hwnd, index)); }

// Changes the record shared by the windows of the class and returns the previous value. A new
// GCLP_WNDPROC does not touch the procedure that each existing Window holds in its own proc field.
ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  Lock lock(user().lock);
  auto c = classOfLocked(hwnd);
  if (!c) return 0;
  ULONG_PTR old = 0;
  // C-style casts let one lambda serve pointers, handles and the integer style alike.
  auto swap = [&](auto& field) {
    old = (ULONG_PTR)(field);
    field = (std::remove_reference_t<decltype(field)>)(value);
  };
  switch (index) {
    case GCLP_MENUNAME: swap(c->menuName); break;
    case GCLP_HBRBACKGROUND: swap(c->background); break;
    case GCLP_HCURSOR: swap(c->cursor); break;
    case GCLP_HICON: swap(c->icon); break;
    case GCLP_HICONSM: swap(c->iconSmall); break;
    case GCLP_HMODULE: swap(c->instance); break;
    case GCLP_WNDPROC: swap(c->proc); break;
    case GCL_STYLE: swap(c->style); break;
    // The atom and the two extra-byte sizes have no case here, so attempts to set them end as
    // ERROR_INVALID_INDEX.
    default:
      if (extraInRange(*c, index, sizeof(ULONG_PTR))) {
        std::memcpy(&old, c->extra.data() + index, sizeof old);
        std::memcpy(c->extra.data() + index, &value, sizeof value);
        break;
      }
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
  return old;
}
