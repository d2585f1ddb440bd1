// Parents, owners, siblings in z-order, and searching the tree.

#include <win/crossprocess.h>

#include <algorithm>

#include "UserState.h"

using namespace win::detail;

namespace {

// Answers questions about the window tree and changes it: parents, owners, siblings and
// descendants, reparenting, enumeration, and searches by class or text. The tree lives in the
// shared state behind user().lock, where each window holds its parent's handle and a children list
// whose order is the z-order, front first. Several frequent queries try a read without the lock
// and ask again under it when that read cannot tell. Work that calls out, to an enumeration
// callback or to RedrawWindow, first gathers what it needs under the lock and runs after its
// release.
bool isRoot(HWND hwnd) { return isDesktopLocked(hwnd); }

// What IsChild answers: `hwnd` is a child window below `parent`.
bool isChildLocked(HWND parent, HWND hwnd) {
  Window* w = peekWindowLocked(hwnd);
  // The root test comes before the comparison, so nothing counts as a child of the desktop. For a
  // button in a child pane of a frame, the climb goes from the button to the pane, whose parent is
  // the frame: true.
  while (w && (w->style & WS_CHILD) && !isRoot(w->parent)) {
    if (w->parent == parent) return true;
    w = peekWindowLocked(w->parent);
  }
  return false;
}

// The same without the lock (see readUnlocked): false when the walk cannot
// tell, and the caller asks under the lock.
// `w` is hwnd's window as peekUnlocked found it, or null.
bool isChildUnlocked(HWND parent, const Window* w, bool& answer) {
  // The roots are made once, before any window: read once for the walk.
  const UserState& s = user();
  const HWND desktop = s.desktop, messageRoot = s.messageRoot;
  // Links may change during a walk without the lock, so its length is bounded. Running out of
  // steps returns false, which means "cannot tell", not "no child"; the verdict itself travels in
  // `answer`.
  for (int depth = 0; depth < kUnlockedWalk; ++depth) {
    if (!w || readField(w->life) == WindowLife::Gone) return false;
    HWND up = readField(w->parent);
    if (!(readField(w->style) & WS_CHILD) || up == desktop || up == messageRoot) {
      answer = false;
      return true;
    }
    if (up == parent) {
      answer = true;
      return true;
    }
    w = peekUnlocked(up);
  }
  return false;
}

// What GetParent answers: a child its parent, a pop-up its owner, anything
// else nothing. Also read without the lock.
HWND parentAnswerLocked(const Window& w) {
  DWORD style = readField(w.style);
  // WS_CHILD is tested first, so a window with both styles answers its parent and not its owner.
  if (style & WS_CHILD) {
    HWND parent = readField(w.parent);
    return isRoot(parent) ? nullptr : parent;
  }
  if (style & WS_POPUP) return readField(w.owner);
  return nullptr;
}

// Each child comes before its own descendants, and siblings go front to back: children A (holding
// A1) and B give A, A1, B.
void collectDescendantsLocked(const Window& w, std::vector<HWND>& out) {
  for (HWND c : w.children) {
    auto child = findWindowLocked(c);
    if (!child) continue;
    out.push_back(c);
    collectDescendantsLocked(*child, out);
  }
}

bool matches(const Window& w, LPCWSTR className, LPCWSTR windowName) {
  if (className) {
    // A class name may be an atom carried in the pointer value; it is then compared as a number
    // and must not be read as text.
    if (isAtomName(className) ? w.cls->atom != reinterpret_cast<ULONG_PTR>(className)
                              : !equalsNoCase(w.cls->name, className))
      return false;
  }
  return !windowName || equalsNoCase(w.text, windowName);
}

// Works on a copied list with the lock released, so the callback may create or destroy windows.
// Those destroyed meanwhile are skipped, and new ones are not visited. FALSE means the callback
// stopped the walk; an empty list gives TRUE.
BOOL enumerate(const std::vector<HWND>& list, WNDENUMPROC proc, LPARAM lParam) {
  for (HWND h : list) {
    if (!IsWindow(h)) continue;
    if (!proc(h, lParam)) return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND GetDesktopWindow() { return user().desktop; }

HWND GetParent(HWND hwnd) {
  HWND answer = nullptr;
  // Success is told by the lambda's result, not by the answer, because null is a valid answer for
  // a window without a parent.
  if (readWindowUnlocked(hwnd, [&](const Window& w) {
        answer = parentAnswerLocked(w);
        return true;
      }))
    return answer;
  Lock lock(user().lock);
  Window* w = peekOrFailLocked(hwnd);
  return w ? parentAnswerLocked(*w) : nullptr;
}

BOOL win::IsChildWithId(HWND parent, HWND hwnd, int id) {
  bool answer = false;
  if (readWindowUnlocked(hwnd, [&](const Window& w) {
        answer = parentAnswerLocked(w) == parent && static_cast<int>(readField(w.id)) == id;
        return true;
      }))
    return answer ? TRUE : FALSE;
  Lock lock(user().lock);
  Window* w = peekOrFailLocked(hwnd);
  // Without a window, GetParent would give null and GetDlgCtrlID 0, so the combined test holds for
  // just that pair.
  if (!w) return parent == nullptr && id == 0;
  return parentAnswerLocked(*w) == parent && static_cast<int>(w->id) == id;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  Lock lock(user().lock);
  Window* w = peekOrFailLocked(hwnd);
  if (!w || isRoot(hwnd)) return nullptr;
  switch (flags) {
    case GA_PARENT:
      // Unlike GetParent, this gives the desktop for a top-level window.
      return w->parent;
    case GA_ROOT:
    case GA_ROOTOWNER: {
      while (!isRoot(w->parent)) {
        Window* p = peekWindowLocked(w->parent);
        if (!p) break;
        w = p;
      }
      if (flags == GA_ROOTOWNER) {
        // From the root on, only owner links are followed. For a button in a dialog owned by a
        // frame, GA_ROOT stops at the dialog and GA_ROOTOWNER goes on to the frame.
        while (w->owner) {
          Window* o = peekWindowLocked(w->owner);
          if (!o) break;
          w = o;
        }
      }
      return w->handle;
    }
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

HWND SetParent(HWND child, HWND newParent) {
  HWND old = nullptr;
  RECT left{};
  bool leftVisible = false, nowVisible = false;
  {
    Lock lock(user().lock);
    auto w = windowOrFailLocked(child);
    if (!w || isRoot(child)) return nullptr;
    HWND target = newParent ? newParent : user().desktop;
    if (newParent == HWND_MESSAGE) target = user().messageRoot;
    auto p = windowOrFailLocked(target);
    if (!p) return nullptr;
    // A window cannot move under itself or one of its own descendants.
    for (auto cur = p; cur; cur = isRoot(cur->handle) ? nullptr : findWindowLocked(cur->parent)) {
      // The climb starts at the target itself, so a window cannot become its own parent either. If
      // A holds B, moving A under B meets A on the second step and fails before anything is
      // unlinked.
      if (cur->handle == child) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
    }
    // The old parent, visibility and rectangle are taken before the move, since the repaint of the
    // vacated place needs them afterwards.
    old = w->parent;
    leftVisible = !isRoot(old) && isVisibleLocked(*w);
    left = w->rect;
    unlinkLocked(*w);
    w->parent = target;
    w->messageOnly = target == user().messageRoot;
    // The moved window becomes the front one among its new siblings.
    p->children.insert(p->children.begin(), child);
    // A visible child popped out to the desktop shows as a top-level of its
    // own, with no picture yet on its new surface.
    nowVisible = !w->messageOnly && isVisibleLocked(*w);
  }
  // As a visible window that moves away: the old parent paints the place it
  // left, and the window paints itself where it now shows.
  if (leftVisible) RedrawWindow(old, &left, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  if (nowVisible) RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  // A former top-level window gives the desktop's handle here, so null is left for failure.
  return old;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  Lock lock(user().lock);
  Window* w = peekOrFailLocked(hwnd);
  if (!w) return nullptr;
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (cmd == GW_OWNER) return w->owner;
  if (cmd == GW_ENABLEDPOPUP) return nullptr;
  // The remaining commands look through the parent's children. With siblings A, B, C, the next
  // after B is C, the previous is A, and the next after C is null.
  Window* p = peekWindowLocked(w->parent);
  if (!p) return nullptr;
  const auto& sib = p->children;
  auto it = std::find(sib.begin(), sib.end(), hwnd);
  switch (cmd) {
    case GW_HWNDFIRST: return sib.empty() ? nullptr : sib.front();
    case GW_HWNDLAST: return sib.empty() ? nullptr : sib.back();
    case GW_HWNDNEXT: return (it == sib.end() || it + 1 == sib.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == sib.end() || it == sib.begin()) ? nullptr : *(it - 1);
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

BOOL win::GetChildWindows(HWND parent, std::vector<HWND>& children) {
  // Cleared before the lookup, so a failed call leaves no stale handles with the caller.
  children.clear();
  Lock lock(user().lock);
  Window* w = peekOrFailLocked(parent);
  if (!w) return FALSE;
  children.assign(w->children.begin(), w->children.end());
  return TRUE;
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : user().desktop, GW_CHILD); }

BOOL IsChild(HWND parent, HWND hwnd) {
  bool answer = false;
  if (readUnlocked([&] { return isChildUnlocked(parent, peekUnlocked(hwnd), answer); })) return answer ? TRUE : FALSE;
  Lock lock(user().lock);
  return isChildLocked(parent, hwnd) ? TRUE : FALSE;
}

BOOL win::IsDescendantWithId(HWND ancestor, HWND hwnd, int id) {
  bool answer = false;
  if (readUnlocked([&] {
        const Window* w = peekUnlocked(hwnd);
        if (!isChildUnlocked(ancestor, w, answer)) return false;
        // `w` is not null here: isChildUnlocked returns true only after reading a window.
        answer = answer && static_cast<int>(readField(w->id)) == id;
        return true;
      }))
    return answer ? TRUE : FALSE;
  Lock lock(user().lock);
  if (!isChildLocked(ancestor, hwnd)) return FALSE;
  Window* w = peekOrFailLocked(hwnd);
  return w && static_cast<int>(w->id) == id ? TRUE : FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
  Lock lock(user().lock);
  auto w = windowOrFailLocked(dialog);
  if (!w) return nullptr;
  // Only direct children are searched; when ids repeat, the frontmost child wins.
  for (HWND c : w->children) {
    auto child = findWindowLocked(c);
    if (child && static_cast<int>(child->id) == id) return c;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  int id = 0;
  if (readWindowUnlocked(hwnd, [&](const Window& w) {
        id = static_cast<int>(readField(w.id));
        return true;
      }))
    return id;
  Lock lock(user().lock);
  Window* w = peekOrFailLocked(hwnd);
  // 0 stands both for a failed lookup and for a window whose id is 0.
  return w ? static_cast<int>(w->id) : 0;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  // A null parent lists the top-level windows only, without their descendants.
  if (!parent) return EnumWindows(proc, lParam);
  std::vector<HWND> list;
  {
    Lock lock(user().lock);
    auto w = windowOrFailLocked(parent);
    if (!w) return FALSE;
    collectDescendantsLocked(*w, list);
  }
  return enumerate(list, proc, lParam);
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> list;
  {
    Lock lock(user().lock);
    list = findWindowLocked(user().desktop)->children;
  }
  return enumerate(list, proc, lParam);
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> list;
  {
    Lock lock(user().lock);
    for (HWND h : findWindowLocked(user().desktop)->children) {
      auto w = findWindowLocked(h);
      // The thread is matched while the list is gathered, so the callback sees just that thread's
      // top-level windows.
      if (w && w->threadId == threadId) list.push_back(h);
    }
  }
  return enumerate(list, proc, lParam);
}

HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName) {
  Lock lock(user().lock);
  HWND root = parent == HWND_MESSAGE ? user().messageRoot : (parent ? parent : user().desktop);
  auto p = windowOrFailLocked(root);
  if (!p) return nullptr;
  const auto& list = p->children;
  auto it = list.begin();
  if (childAfter) {
    it = std::find(list.begin(), list.end(), childAfter);
    // A `childAfter` that is not a direct child of the root ends the search instead of restarting
    // it from the front.
    if (it == list.end()) return nullptr;
    ++it;
  }
  // The search begins behind `childAfter`, so passing each result back in steps through all
  // matches. The lock stays held, as `list` refers to the parent's own vector.
  for (; it != list.end(); ++it) {
    auto w = findWindowLocked(*it);
    if (w && matches(*w, className, windowName)) return *it;
  }
  return nullptr;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  HWND found = FindWindowExW(nullptr, nullptr, className, windowName);
  // A window another process published, looked for by class alone.
  if (found == nullptr && windowName == nullptr) found = win::detail::findRemoteWindow(className);
  return found;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  Lock lock(user().lock);
  auto w = windowOrFailLocked(hwnd);
  if (!w) return 0;
  // Written only once the window is found; on failure the caller's variable keeps its value.
  if (processId) *processId = GetCurrentProcessId();
  return w->threadId;
}
