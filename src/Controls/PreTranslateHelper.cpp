/*
 * Moves the keyboard focus among a window's descendants, on Tab, the arrows and activation, and
 * turns Return into the default command. The searches work from a list of descendants, parents
 * before their children and without collapsed branches, and take the first entry that passes their
 * tests. preTranslateMessage returns true only when it has acted on the key; false leaves the
 * message to the caller. The one value kept between calls is the remembered focus, which the
 * caller holds and passes to onActivate.
 */
#include "Controls/PreTranslateHelper.h"

#include <algorithm>

#include <afxwin.h>

#include "Controls/ICollapsible.h"
#include "Controls/SkinOrder.h"

namespace VRQ {
namespace UI {

namespace {

bool hasStyle(HWND window, LONG style) { return (::GetWindowLongW(window, GWL_STYLE) & style) != 0; }

// FromHandlePermanent gives null for a window without a permanent CWnd; the cast passes null on,
// and such a window counts as not collapsed.
bool isCollapsed(HWND window) {
  ICollapsible* collapsible = dynamic_cast<ICollapsible*>(CWnd::FromHandlePermanent(window));
  return collapsible != nullptr && collapsible->getCollapsedState() != 0;
}

// In the order the skin placed the children (Tab and the arrows), or in
// z-order (the control a window first gives the keyboard to).
void collectInto(HWND window, std::vector<HWND>& out, bool skinOrder = true) {
  std::vector<HWND> children;
  if (skinOrder) {
    children = childrenInSkinOrder(window);
  } else {
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
      children.push_back(child);
  }
  for (HWND child : children) {
    // Skipping here leaves out the whole branch, not just the collapsed window.
    if (isCollapsed(child)) continue;
    out.push_back(child);
    collectInto(child, out, skinOrder);
  }
}

bool contains(const std::vector<HWND>& list, HWND window) {
  return std::find(list.begin(), list.end(), window) != list.end();
}

bool isInside(HWND window, HWND candidate) {
  return candidate != nullptr && (candidate == window || ::IsChild(window, candidate));
}

// Big enough to be seen (two pixels along one side), enabled, visible and,
// for Tab, a tab stop.
bool canTake(HWND window, HWND candidate, bool tabMode) {
  RECT r;
  ::GetWindowRect(candidate, &r);
  if (r.right - r.left < 2 && r.bottom - r.top < 2) return false;
  if (!::IsWindowEnabled(candidate) || !::IsWindowVisible(candidate)) return false;
  if (tabMode && !hasStyle(candidate, WS_TABSTOP)) return false;
  return !PreTranslateHelper::isCovered(window, candidate);
}

}  // namespace

std::vector<HWND> PreTranslateHelper::collectDescendants(HWND window) {
  std::vector<HWND> out;
  if (window != nullptr) collectInto(window, out);
  return out;
}

// Looks at one point, the candidate's centre, and goes down from window one level at a time
// through the child found there. Meeting the candidate means it is reachable; a sibling lying over
// it leads the walk into that sibling, which ends without meeting it. Disabled and hidden windows
// are passed over, so they cover nothing, and a disabled candidate counts as covered itself.
bool PreTranslateHelper::isCovered(HWND window, HWND candidate) {
  RECT r;
  ::GetWindowRect(candidate, &r);
  const POINT centre = {r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
  HWND parent = window;
  for (;;) {
    POINT point = centre;
    ::ScreenToClient(parent, &point);
    HWND hit = ::ChildWindowFromPointEx(parent, point, CWP_SKIPDISABLED | CWP_SKIPINVISIBLE);
    if (hit == nullptr || hit == parent) return true;
    if (hit == candidate) return false;
    parent = hit;
  }
}

// IsWindow is asked before the other tests because the handle may have outlived its control; a
// control in a collapsed branch fails the list test.
bool PreTranslateHelper::canTakeAgain(HWND window, HWND control) {
  return control != nullptr && ::IsWindow(control) && ::IsWindowEnabled(control) && ::IsWindowVisible(control) &&
         contains(collectDescendants(window), control);
}

HWND PreTranslateHelper::findFirstTabStop(HWND window) {
  std::vector<HWND> candidates;
  if (window != nullptr) collectInto(window, candidates, false);
  for (HWND candidate : candidates) {
    if (::IsWindowEnabled(candidate) && ::IsWindowVisible(candidate) && hasStyle(candidate, WS_TABSTOP) &&
        !isCovered(window, candidate)) {
      return candidate;
    }
  }
  return nullptr;
}

HWND PreTranslateHelper::findFirstField(HWND window, int defaultCommandId) {
  const std::vector<HWND> candidates = collectDescendants(window);
  for (HWND candidate : candidates) {
    if (!canTake(window, candidate, true)) continue;
    const LRESULT code = ::SendMessageW(candidate, WM_GETDLGCODE, 0, 0);
    // Takes a control that has selectable text or wants characters, and passes over buttons.
    if ((code & (DLGC_HASSETSEL | DLGC_WANTCHARS)) != 0 && (code & DLGC_BUTTON) == 0) return candidate;
  }
  // A focused button takes Return itself: with nothing to type into, the
  // keyboard starts on the default button.
  for (HWND candidate : candidates)
    if (defaultCommandId != 0 && ::GetDlgCtrlID(candidate) == defaultCommandId && canTake(window, candidate, false))
      return candidate;
  return findFirstTabStop(window);
}

// Cuts the list to the run that holds current: back to the nearest WS_GROUP window, then forward
// up to the next one, wrapping at both ends. With A and D opening groups in A B C D E, current C
// leaves A B C and current E leaves D E.
void PreTranslateHelper::restrictToGroup(std::vector<HWND>& list, HWND current) {
  if (list.empty()) return;
  const std::size_t n = list.size();
  std::size_t start = 0;
  auto found = std::find(list.begin(), list.end(), current);
  if (current != nullptr && found != list.end()) {
    start = static_cast<std::size_t>(found - list.begin());
  } else {
    for (std::size_t i = 0; i < n; ++i) {
      if (::IsWindowEnabled(list[i]) || ::IsWindowVisible(list[i])) {
        start = i;
        break;
      }
    }
  }
  // Back from the start (itself included) to the window that opens the group.
  std::size_t first = n;
  for (std::size_t step = 0; step < n; ++step) {
    const std::size_t i = (start + n - step) % n;
    if (hasStyle(list[i], WS_GROUP)) {
      first = i;
      break;
    }
  }
  // Without a WS_GROUP window the arrows go through the whole list.
  if (first == n) return;
  std::vector<HWND> group{list[first]};
  for (std::size_t step = 1; step < n; ++step) {
    HWND next = list[(first + step) % n];
    if (hasStyle(next, WS_GROUP)) break;
    group.push_back(next);
  }
  list.swap(group);
}

bool PreTranslateHelper::preTranslateMessage(HWND window, int defaultCommandId, const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  HWND focus = ::GetFocus();
  if (!isInside(window, focus)) return false;
  const WPARAM key = msg.wParam;

  if (key == VK_RETURN) {
    if (defaultCommandId == 0) return false;
    const LRESULT code = ::SendMessageW(focus, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&msg));
    if ((code & DLGC_WANTALLKEYS) != 0) return false;
    // The command is sent only if a control with that id is enabled and can be reached; otherwise
    // Return is not consumed.
    for (HWND candidate : collectDescendants(window)) {
      if (::GetDlgCtrlID(candidate) == defaultCommandId && ::IsWindowEnabled(candidate) &&
          !isCovered(window, candidate)) {
        ::SendMessageW(window, WM_COMMAND, static_cast<WPARAM>(defaultCommandId), 0);
        return true;
      }
    }
    return false;
  }

  if (key != VK_TAB && key != VK_LEFT && key != VK_UP && key != VK_RIGHT && key != VK_DOWN) return false;
  // With the focus on the window itself the arrows act as Tab: the list is not cut to a group, and
  // only Shift gives the direction.
  const bool tabMode = focus == window || key == VK_TAB;
  HWND current = focus;
  const LRESULT code = ::SendMessageW(current, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&msg));
  if ((code & (tabMode ? DLGC_WANTTAB : DLGC_WANTARROWS)) != 0) return false;
  // Shift as it was when the key came: keys typed quickly (a paste, a
  // remote desktop) have Shift up again by the time the Tab is read.
  const bool backwards = tabMode ? ::GetKeyState(VK_SHIFT) < 0 : (key == VK_LEFT || key == VK_UP);

  std::vector<HWND> candidates = collectDescendants(window);
  if (!tabMode) restrictToGroup(candidates, current);
  if (candidates.empty()) return false;
  const std::size_t n = candidates.size();
  HWND stop = current;
  std::size_t index = 0;
  auto found = std::find(candidates.begin(), candidates.end(), current);
  if (found != candidates.end()) {
    index = static_cast<std::size_t>(found - candidates.begin());
  } else {
    stop = candidates[0];
  }
  // The stop mark is tested before the round ends, so the current window
  // itself can be taken again after a full round.
  for (std::size_t step = 0; step < n; ++step) {
    // Adding n keeps the unsigned index from dropping below zero: backwards from 0 in a list of 5
    // gives (0 + 5 - 1) % 5 = 4.
    index = backwards ? (index + n - 1) % n : (index + 1) % n;
    HWND candidate = candidates[index];
    if (canTake(window, candidate, tabMode)) {
      ::SetFocus(candidate);
      const LRESULT reached = ::SendMessageW(candidate, WM_GETDLGCODE, 0, 0);
      // As in a dialog, a radio button the arrows move to is chosen, and a
      // one-line field Tab reaches has its whole text selected, so that
      // typing replaces it.
      if (!tabMode && (reached & DLGC_RADIOBUTTON) != 0) ::SendMessageW(candidate, BM_CLICK, 0, 0);
      if (tabMode && (reached & DLGC_HASSETSEL) != 0 && (::GetWindowLongW(candidate, GWL_STYLE) & ES_MULTILINE) == 0)
        ::SendMessageW(candidate, EM_SETSEL, 0, -1);
      ::PostMessageW(::GetParent(candidate), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(candidate), TRUE);
      return true;
    }
    if (candidate == stop) return false;
  }
  return false;
}

void PreTranslateHelper::onActivate(UINT state, BOOL minimized, HWND window, HWND& rememberedFocus,
                                    bool firstField, int defaultCommandId) {
  if (state == WA_INACTIVE) {
    // Null is stored too, and makes the next activation search afresh.
    rememberedFocus = ::GetFocus();
    return;
  }
  // A minimized window keeps the remembered control for a later activation.
  if (minimized) return;
  // The control may have been destroyed or its branch collapsed while the window was inactive.
  if (rememberedFocus != nullptr && ::IsWindow(rememberedFocus) &&
      contains(collectDescendants(window), rememberedFocus)) {
    ::SetFocus(rememberedFocus);
    return;
  }
  rememberedFocus = firstField ? findFirstField(window, defaultCommandId) : findFirstTabStop(window);
  // The focus is moved only from the window itself, so a control that already has it keeps it; the
  // control found is remembered either way.
  if (rememberedFocus != nullptr && ::GetActiveWindow() == window && ::GetFocus() == window) {
    ::SetFocus(rememberedFocus);
  }
}

void PreTranslateHelper::setFocus(HWND window, const std::vector<HWND>& others) {
  if (window == nullptr) return;
  HWND focus = ::GetFocus();
  // A focus already in window, or below in one of the others, stays where it is; with no focus at
  // all the first tab stop is taken.
  if (isInside(window, focus)) return;
  for (HWND other : others) {
    if (other != nullptr && isInside(other, focus)) return;
  }
  HWND first = findFirstTabStop(window);
  if (first != nullptr) ::SetFocus(first);
}

}  // namespace UI
}  // namespace VRQ
