// The list view's mouse and keys: choosing rows with Ctrl and Shift,
// activation, and the notifications a parent gets for them.

#include <algorithm>

#include "ControlSupport.h"
#include "ListView.h"

namespace controls {
namespace detail {

namespace {

UINT keyFlags() {
  UINT flags = 0;
  if (GetKeyState(VK_MENU) < 0) flags |= LVKF_ALT;
  if (GetKeyState(VK_CONTROL) < 0) flags |= LVKF_CONTROL;
  if (GetKeyState(VK_SHIFT) < 0) flags |= LVKF_SHIFT;
  return flags;
}

}  // namespace

LRESULT ListView::notifyActivate(UINT code, int item, int subItem, POINT pt) {
  NMITEMACTIVATE nm{};
  nm.iItem = item;
  nm.iSubItem = subItem;
  nm.ptAction = pt;
  nm.lParam = paramOf(item);
  nm.uNewState = stateOf(item);
  nm.uKeyFlags = keyFlags();
  return notifyParent(hwnd_, code, nm.hdr);
}

void ListView::onButtonDown(POINT pt, WPARAM keys, bool doubleClick, bool right) {
  if (edit_.active()) endLabelEdit(false);
  KillTimer(hwnd_, kEditTimer);
  const bool hadFocus = GetFocus() == hwnd_;
  if (!hadFocus) SetFocus(hwnd_);
  if (!IsWindow(hwnd_)) return;
  LVHITTESTINFO hit{};
  hit.pt = pt;
  const int item = hitTest(hit, false);
  // A second click on the label of the row that has the focus, in a list
  // that had it, edits the label once no double click has followed.
  const bool editable = (style_ & LVS_EDITLABELS) && hadFocus && !right && !doubleClick && item >= 0 &&
                        (hit.flags & LVHT_ONITEMLABEL) &&
                        (stateOf(item) & (LVIS_SELECTED | LVIS_FOCUSED)) == (LVIS_SELECTED | LVIS_FOCUSED);
  // The cell is told with the item, from anywhere in its row.
  LVHITTESTINFO cell{};
  cell.pt = pt;
  hitTest(cell, true);
  hit.iSubItem = cell.iSubItem;
  const bool control = (keys & MK_CONTROL) != 0 && !single();
  const bool shift = (keys & MK_SHIFT) != 0 && !single();
  bool deferred = false;
  if (right) {
    // A right click chooses the row under it unless it is already chosen.
    if (item >= 0 && !(stateOf(item) & LVIS_SELECTED))
      selectOnly(item);
    else if (item >= 0)
      changeState(item, LVIS_FOCUSED, LVIS_FOCUSED);
    else if (!control && !shift)
      clearSelection();
  } else if (item < 0) {
    if (!control && !shift) clearSelection();
  } else if (control) {
    const bool was = (stateOf(item) & LVIS_SELECTED) != 0;
    changeState(item, LVIS_SELECTED | LVIS_FOCUSED, (was ? 0 : LVIS_SELECTED) | LVIS_FOCUSED);
    selectionMark_ = item;
  } else if (shift) {
    selectRange(item, false);
  } else if (!(stateOf(item) & LVIS_SELECTED) || selectedCount() < 2) {
    selectOnly(item);
  } else {
    // A press on one of several chosen rows may drag them all: the others
    // let go only when the press turns out a click.
    deferred = true;
  }
  if (!IsWindow(hwnd_)) return;
  if (doubleClick) {
    const int sub = hit.iItem >= 0 ? hit.iSubItem : -1;
    if (right) {
      notifyActivate(NM_RDBLCLK, item, sub, pt);
      return;
    }
    notifyActivate(NM_DBLCLK, item, sub, pt);
    if (IsWindow(hwnd_) && item >= 0 && !(exStyle_ & LVS_EX_ONECLICKACTIVATE))
      notifyActivate(LVN_ITEMACTIVATE, item, sub, pt);
    return;
  }
  const int sub = hit.iItem >= 0 ? hit.iSubItem : -1;
  // As the platform's list does it: the press is followed to its release or
  // to a drag before anything more is told.
  const Press press = followPress(hwnd_, pt, right ? WM_RBUTTONUP : WM_LBUTTONUP, right ? VK_RBUTTON : VK_LBUTTON);
  if (press == Press::Drag) {
    if (item >= 0) {
      NMLISTVIEW nm{};
      nm.iItem = item;
      nm.ptAction = pt;
      nm.lParam = paramOf(item);
      notifyParent(hwnd_, right ? LVN_BEGINRDRAG : LVN_BEGINDRAG, nm.hdr);
    }
    return;
  }
  if (deferred) selectOnly(item);
  if (press == Press::Click) {
    clicked(item, sub, pt, right);
    if (editable && IsWindow(hwnd_) && !(keys & (MK_CONTROL | MK_SHIFT))) {
      editRow_ = item;
      SetTimer(hwnd_, kEditTimer, GetDoubleClickTime(), nullptr);
    }
    return;
  }
  // Still held: the click is told when the button comes up.
  pressItem_ = item;
  pressSubItem_ = sub;
  pressRight_ = right;
  pressAt_ = pt;
  SetCapture(hwnd_);
}

void ListView::clicked(int item, int subItem, POINT pt, bool right) {
  if (notifyActivate(right ? NM_RCLICK : NM_CLICK, item, subItem, pt) || !IsWindow(hwnd_)) return;
  if (right) {
    POINT screen = pt;
    ClientToScreen(hwnd_, &screen);
    SendMessageW(hwnd_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd_), MAKELPARAM(screen.x, screen.y));
  } else if (item >= 0 && (exStyle_ & LVS_EX_ONECLICKACTIVATE)) {
    notifyActivate(LVN_ITEMACTIVATE, item, subItem, pt);
  }
}

void ListView::onButtonUp(POINT, bool right) {
  if (GetCapture() != hwnd_ || pressRight_ != right) return;
  const int item = pressItem_, sub = pressSubItem_;
  const POINT at = pressAt_;
  ReleaseCapture();
  clicked(item, sub, at, right);
}

int ListView::keyTarget(UINT vk) const {
  const int focus = focusedItem();
  const int last = count() - 1;
  if (last < 0) return -1;
  const int from = focus < 0 ? 0 : focus;
  const int page = std::max(1, report() ? rowsPerPage() : perColumn());
  switch (vk) {
    case VK_UP:
      return focus < 0 ? 0 : std::max(0, from - 1);
    case VK_DOWN:
      return focus < 0 ? 0 : std::min(last, from + 1);
    case VK_HOME:
      return 0;
    case VK_END:
      return last;
    case VK_PRIOR: {
      // To the top of the page first, then a page further.
      const int top = firstVisible();
      return from > top ? top : std::max(0, from - page + 1);
    }
    case VK_NEXT: {
      const int bottom = report() ? std::min(last, top_ + page - 1) : std::min(last, lastVisible());
      return from < bottom ? bottom : std::min(last, from + page - 1);
    }
    case VK_LEFT:
      return report() ? -1 : std::max(0, from - perColumn());
    case VK_RIGHT:
      return report() ? -1 : std::min(last, from + perColumn());
    default:
      return -1;
  }
}

void ListView::onKeyDown(UINT vk) {
  NMLVKEYDOWN kd{};
  kd.wVKey = static_cast<WORD>(vk);
  notifyParent(hwnd_, LVN_KEYDOWN, kd.hdr);
  if (!IsWindow(hwnd_)) return;
  const bool control = GetKeyState(VK_CONTROL) < 0 && !single();
  const bool shift = GetKeyState(VK_SHIFT) < 0 && !single();
  switch (vk) {
    case VK_RETURN: {
      NMHDR hdr{};
      const int focus = focusedItem();
      if (focus >= 0) notifyActivate(LVN_ITEMACTIVATE, focus, 0, POINT{0, 0});
      if (IsWindow(hwnd_)) notifyParent(hwnd_, NM_RETURN, hdr);
      return;
    }
    case VK_SPACE: {
      // At the row that shows the mark, which takes the focus state with it.
      const int focus = caretItem();
      if (focus < 0) return;
      const UINT selected = stateOf(focus) & LVIS_SELECTED;
      changeState(focus, LVIS_SELECTED | LVIS_FOCUSED, (control && selected ? 0 : LVIS_SELECTED) | LVIS_FOCUSED);
      selectionMark_ = focus;
      return;
    }
    case VK_LEFT:
    case VK_RIGHT:
      if (report()) {
        scrollTo(top_, scrollX_ + (vk == VK_LEFT ? -16 : 16));
        return;
      }
      break;
    default:
      break;
  }
  const int target = keyTarget(vk);
  if (target < 0) return;
  if (control) {
    changeState(target, LVIS_FOCUSED, LVIS_FOCUSED);
  } else if (shift) {
    selectRange(target, false);
  } else {
    selectOnly(target);
  }
  ensureVisible(target, false);
}

void ListView::onChar(wchar_t ch) {
  if (ch < L' ' || count() == 0) return;
  typeAhead_.add(ch);
  // A new prefix looks past the focused row; a longer one from it.
  const int focus = focusedItem();
  const int first = typeAhead_.length() == 1 ? focus + 1 : std::max(focus, 0);
  for (int k = 0; k < count(); ++k) {
    const int i = (first + k) % count();
    if (!typeAhead_.matches(textOf(i, 0))) continue;
    selectOnly(i);
    ensureVisible(i, false);
    return;
  }
}

}  // namespace detail
}  // namespace controls
