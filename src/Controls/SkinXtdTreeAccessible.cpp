// What the extended tree answers accessibility clients: an outline whose
// children are all its rows, hidden ones included, in display order; and
// what their selection and default actions do to the rows.

#include <commctrl.h>
#include <oleacc.h>

#include <string>

#include "Controls/AccessibleGeometry.h"
#include "Controls/SkinNotify.h"
#include "Controls/SkinXtdTree.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Texts.h"

namespace VRQ {
namespace UI {

namespace {

using VRQ::Data::text;

}  // namespace

int SkinXtdTree::accIndexOf(TreeNodeID node) {
  ensureOrder();
  const auto it = allIndex_.find(node);
  return it == allIndex_.end() ? -1 : it->second;
}

TreeNodeID SkinXtdTree::nodeAtAccIndex(int index) {
  ensureOrder();
  if (index < 0 || index >= static_cast<int>(allRows_.size())) return InvalidTreeNodeID;
  return allRows_[static_cast<std::size_t>(index)];
}

std::wstring SkinXtdTree::getAccName(int child) {
  const TreeNodeID row = nodeAtAccIndex(child);
  return row != InvalidTreeNodeID && getNode(row) != nullptr ? getNode(row)->getAccessibleName() : std::wstring();
}

int SkinXtdTree::getAccRole(int child) { return child == -1 ? AccessibleRole::Outline : AccessibleRole::OutlineItem; }

int SkinXtdTree::getAccState(int child) {
  if (child == -1) return AccessibleState::Normal;
  const TreeNodeID row = nodeAtAccIndex(child);
  if (row == InvalidTreeNodeID || getNode(row) == nullptr) return AccessibleState::Unavailable;
  const bool treeFocused = ::GetFocus() == m_hWnd && m_hWnd != nullptr;
  int state = AccessibleState::Selectable;
  if (treeFocused) state |= AccessibleState::Focusable;
  if (isSelected(row)) state |= AccessibleState::Selected;
  if (treeFocused && row == focusNode_) state |= AccessibleState::Focused;
  if (hasChildren(row)) state |= getNode(row)->isCollapsed() ? AccessibleState::Collapsed : AccessibleState::Expanded;
  if (!isVisibleOnScreen(row)) state |= AccessibleState::OffScreen | AccessibleState::Invisible;
  return state;
}

void SkinXtdTree::accLocation(int child, RECT& rect) {
  rect = RECT{0, 0, 0, 0};
  if (child == -1) {
    GetClientRect(&rect);
    clientToScreen(*this, rect);
    return;
  }
  const TreeNodeID row = nodeAtAccIndex(child);
  if (row == InvalidTreeNodeID) return;
  const RECT item = getItemRect(row);
  if (IsRectEmpty(&item)) return;
  rect = item;
  clientToScreen(*this, rect);
}

bool SkinXtdTree::accHitTest(int x, int y, int& child) {
  POINT point;
  if (!clientPointOf(*this, x, y, point)) return false;
  const TreeNodeID row = hitTest(point, false);
  child = row == InvalidTreeNodeID ? -1 : accIndexOf(row);
  return true;
}

bool SkinXtdTree::accNavigate(int direction, int start, int& end) {
  ensureOrder();
  const int count = static_cast<int>(allRows_.size());
  if (count == 0) return false;
  if (start == -1) return navigateFromControl(direction, count, end);
  TreeNodeID target = InvalidTreeNodeID;
  const TreeNodeID row = nodeAtAccIndex(start);
  switch (direction) {
    case AccessibleNavDir::Up: target = getPrevSibling(row); break;
    case AccessibleNavDir::Down: target = getNextSibling(row); break;
    case AccessibleNavDir::Left: target = getParent(row); break;
    case AccessibleNavDir::Right: target = row != InvalidTreeNodeID ? getFirstChild(row) : InvalidTreeNodeID; break;
    case AccessibleNavDir::Next:
      if (start + 1 >= count) return false;
      end = start + 1;
      return true;
    case AccessibleNavDir::Previous:
      if (start < 1) return false;
      end = start - 1;
      return true;
    default: return false;
  }
  if (target == InvalidTreeNodeID) return false;
  end = accIndexOf(target);
  return true;
}

bool SkinXtdTree::getAccKeyboardShortcut(int, std::wstring&) { return false; }

bool SkinXtdTree::getAccDefaultAction(int child, std::wstring& action) {
  const TreeNodeID row = nodeAtAccIndex(child);
  if (row == InvalidTreeNodeID || getNode(row) == nullptr) return false;
  if (hasChildren(row))
    action = text(getNode(row)->isCollapsed() ? L"ACCESSIBILITY_EXPAND" : L"ACCESSIBILITY_COLLAPSE");
  else
    action = text(L"ACCESSIBILITY_DOUBLECLICK");
  return true;
}

bool SkinXtdTree::accDoDefaultAction(int child) {
  const TreeNodeID row = nodeAtAccIndex(child);
  if (row == InvalidTreeNodeID || getNode(row) == nullptr || !isVisibleOnScreen(row)) return false;
  if (hasChildren(row)) {
    if (getNode(row)->isCollapsed()) {
      setCollapsed(row, false);
    } else {
      setCollapsed(row, true);
      raise(AccessibleEvent::SelectionWithin, InvalidTreeNodeID);
    }
    return true;
  }
  bool noSuchElement = false;
  accSelect(child, SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, noSuchElement);
  if (!noSuchElement) {
    // The owner's double-click handling may look at the mouse, so it is
    // put on the row for the notification and back afterwards.
    ensureVisible(row);
    RECT rect = getItemRect(row);
    clientToScreen(*this, rect);
    POINT saved = {0, 0};
    GetCursorPos(&saved);
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    sendOwnerNotify(NM_DBLCLK);
    SetCursorPos(saved.x, saved.y);
  }
  return true;
}

bool SkinXtdTree::getAccValue(int child, std::wstring& value) {
  if (child == -1) return false;
  const TreeNodeID row = nodeAtAccIndex(child);
  value = row != InvalidTreeNodeID ? std::to_wstring(getDepth(row)) : std::wstring();
  return true;
}

bool SkinXtdTree::getAccChildCount(int& count) {
  count = static_cast<int>(getNodeCount());
  return true;
}

bool SkinXtdTree::getAccFocus(bool& focused, int& child) {
  focused = m_hWnd != nullptr && ::GetFocus() == m_hWnd;
  child = focused && focusNode_ != InvalidTreeNodeID ? accIndexOf(focusNode_) : -1;
  return true;
}

bool SkinXtdTree::getAccSelection(std::set<LONG>& children) {
  for (TreeNodeID row : selection_) {
    const int index = accIndexOf(row);
    if (index >= 0) children.insert(index + 1);
  }
  return true;
}

bool SkinXtdTree::accSelectRange(TreeNodeID from, TreeNodeID to, bool add) {
  int a = displayIndexOf(from);
  int b = displayIndexOf(to);
  if (a < 0 || b < 0) return false;
  if (a > b) std::swap(a, b);
  for (int i = a; i <= b; ++i) {
    const TreeNodeID id = display_[static_cast<std::size_t>(i)].id;
    if (add) {
      if (!isSelected(id)) selection_.push_back(id);
    } else {
      removeFromSelection(id);
    }
  }
  return true;
}

bool SkinXtdTree::accSelect(int child, long flags, bool& noSuchElement) {
  noSuchElement = false;
  if (flags == 0 || child < 0) return true;
  const TreeNodeID row = nodeAtAccIndex(child);
  if (row == InvalidTreeNodeID) {
    noSuchElement = true;
    return true;
  }
  if ((flags & (SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION)) != 0) {
    for (TreeNodeID parent = getParent(row); parent != InvalidTreeNodeID; parent = getParent(parent))
      if (getNode(parent) != nullptr && getNode(parent)->isCollapsed()) setCollapsed(parent, false);
    ensureVisible(row);
  }
  if ((flags & SELFLAG_TAKEFOCUS) != 0) focusNode_ = row;
  if ((flags & SELFLAG_TAKESELECTION) != 0) {
    selectOnly(row);
    anchorNode_ = row;
    if (multiSelect_)
      raise(AccessibleEvent::SelectionWithin, InvalidTreeNodeID);
    else
      raise(AccessibleEvent::Selection, row);
  } else {
    if (!multiSelect_ || !isDisplayed(row)) {
      Invalidate(FALSE);
      return true;
    }
    bool removedHere = false;
    if ((flags & SELFLAG_REMOVESELECTION) != 0) {
      removedHere = removeFromSelection(row);
      if ((flags & SELFLAG_EXTENDSELECTION) == 0) raise(AccessibleEvent::SelectionRemove, row);
    }
    if ((flags & SELFLAG_ADDSELECTION) != 0) {
      if (!isSelected(row)) selection_.push_back(row);
      if ((flags & SELFLAG_EXTENDSELECTION) == 0) raise(AccessibleEvent::SelectionAdd, row);
    }
    if ((flags & SELFLAG_EXTENDSELECTION) != 0 && focusNode_ != InvalidTreeNodeID) {
      const bool add = !removedHere && isSelected(anchorNode_);
      accSelectRange(focusNode_, row, add);
      raise(AccessibleEvent::SelectionWithin, InvalidTreeNodeID);
    }
  }
  notifyOwner(NOTIFY_EXTTREE_ITEM);
  Invalidate(FALSE);
  return true;
}

bool SkinXtdTree::getAccDescription(int child, std::wstring& description) {
  const TreeNodeID row = nodeAtAccIndex(child);
  description = row != InvalidTreeNodeID && getNode(row) != nullptr ? getNode(row)->getAccessibleName() : std::wstring();
  return true;
}

bool SkinXtdTree::getAccHelp(int, std::wstring&) { return false; }

bool SkinXtdTree::putAccValue(int, std::wstring) { return false; }

HWND SkinXtdTree::getWindowHwnd() { return m_hWnd; }

}  // namespace UI
}  // namespace VRQ
