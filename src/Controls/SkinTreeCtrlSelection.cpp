// The multiple selection of the skinned tree control: mouse, keys, ranges
// and the notifications the parent gets for them.

#include "Controls/SkinNotify.h"
#include "Controls/SkinTreeCtrl.h"

namespace VRQ {
namespace UI {

namespace {

const UINT kItemParts = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
const UINT kItemFields = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
// Set in a key message's data while Alt is held.
const LPARAM kContextBit = 1 << 29;

bool isDown(int virtualKey) { return ::GetKeyState(virtualKey) < 0; }

}  // namespace

bool SkinTreeCtrl::isSelected(HTREEITEM item) const {
  return item != nullptr && (GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED) != 0;
}

void SkinTreeCtrl::setSelected(HTREEITEM item, bool selected) {
  if (item == nullptr || isSelected(item) == selected) return;
  SetItemState(item, selected ? TVIS_SELECTED : 0, TVIS_SELECTED);
}

void SkinTreeCtrl::clearSelection() {
  if (!multipleSelection_) {
    SelectItem(nullptr);
    return;
  }
  for (HTREEITEM item = GetRootItem(); item != nullptr; item = GetNextVisibleItem(item)) setSelected(item, false);
}

void SkinTreeCtrl::selectAll() {
  if (!multipleSelection_) return;
  for (HTREEITEM item = GetRootItem(); item != nullptr; item = GetNextVisibleItem(item)) setSelected(item, true);
}

unsigned int SkinTreeCtrl::getSelectedCount() {
  if (!multipleSelection_) return GetSelectedItem() != nullptr ? 1 : 0;
  unsigned int count = 0;
  for (HTREEITEM item = GetRootItem(); item != nullptr; item = GetNextVisibleItem(item))
    if (isSelected(item)) ++count;
  return count;
}

bool SkinTreeCtrl::selectRange(HTREEITEM anchor, HTREEITEM target) {
  if (!multipleSelection_) return false;
  HTREEITEM start = nullptr;
  HTREEITEM end = nullptr;
  for (HTREEITEM item = GetRootItem(); item != nullptr; item = GetNextVisibleItem(item)) {
    if (item == anchor || item == target) {
      start = item;
      end = item == anchor ? target : anchor;
      break;
    }
  }
  if (start == nullptr) return false;
  SelectItem(target);
  bool inside = false;
  for (HTREEITEM item = GetRootItem(); item != nullptr; item = GetNextVisibleItem(item)) {
    if (item == start) inside = true;
    setSelected(item, inside);
    if (item == end) inside = false;
  }
  return true;
}

void SkinTreeCtrl::selectItemByMouse(HTREEITEM item, UINT keyFlags, int x, int y) {
  const HTREEITEM caret = GetSelectedItem();
  TVITEMW before{};
  if (caret != nullptr) {
    before.mask = kItemFields;
    before.hItem = caret;
    before.state = GetItemState(caret, 0xFFFFFFFF);
    before.lParam = static_cast<LPARAM>(GetItemData(caret));
  }
  const TVITEMW* itemOld = &before;
  selectionNotifications_ = 0;
  if ((keyFlags & MK_SHIFT) != 0) {
    if (anchorItem_ == nullptr) anchorItem_ = caret;
    selectRange(anchorItem_, item);
  } else if ((keyFlags & MK_CONTROL) != 0) {
    const bool itemWasSelected = isSelected(item);
    const bool caretWasSelected = isSelected(caret);
    NMTREEVIEW changing{};
    changing.hdr.code = TVN_SELCHANGINGW;
    changing.action = TVC_BYMOUSE;
    changing.ptDrag = POINT{x, y};
    sendTreeNotify(&changing, item);
    if (caretWasSelected) setSelected(caret, true);
    if (itemWasSelected) {
      setSelected(item, false);
    } else {
      SelectItem(item);
      setSelected(item, true);
      if (caretWasSelected && caret != item) setSelected(caret, true);
    }
    if (anchorItem_ == nullptr) anchorItem_ = item;
    itemOld = nullptr;
  } else {
    clearSelection();
    SelectItem(item);
    setSelected(item, true);
    anchorItem_ = item;
  }
  selectionNotifications_ = 1;
  notifySelChanged(item, itemOld, POINT{x, y});
}

void SkinTreeCtrl::notifySelChanged(HTREEITEM item, const TVITEMW* itemOld, POINT point) {
  NMTREEVIEW changed{};
  changed.hdr.code = TVN_SELCHANGEDW;
  if (itemOld != nullptr) changed.itemOld = *itemOld;
  changed.itemNew.mask = kItemFields;
  changed.ptDrag = point;
  sendTreeNotify(&changed, item);
}

LRESULT SkinTreeCtrl::sendTreeNotify(NMTREEVIEW* notify, HTREEITEM item) {
  notify->hdr.hwndFrom = m_hWnd;
  notify->hdr.idFrom = static_cast<UINT_PTR>(::GetWindowLongW(m_hWnd, GWL_ID));
  notify->itemNew.hItem = item;
  notify->itemNew.state = item != nullptr ? GetItemState(item, 0xFFFFFFFF) : 0;
  notify->itemNew.lParam = item != nullptr ? static_cast<LPARAM>(GetItemData(item)) : 0;
  CWnd* parent = GetParent();
  if (parent == nullptr) return 0;
  return parent->SendMessage(WM_NOTIFY, notify->hdr.idFrom, reinterpret_cast<LPARAM>(notify));
}

void SkinTreeCtrl::notifyParent(UINT code) {
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  NMHDR header{};
  header.hwndFrom = m_hWnd;
  header.idFrom = static_cast<UINT_PTR>(getID());
  header.code = code;
  parent->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

HTREEITEM SkinTreeCtrl::itemAt(CPoint point) const {
  UINT flags = 0;
  const HTREEITEM item = HitTest(point, &flags);
  return (flags & kItemParts) != 0 ? item : nullptr;
}

BOOL SkinTreeCtrl::PreTranslateMessage(MSG* pMsg) {
  if (multipleSelection_ && pMsg->message == WM_KEYDOWN && pMsg->wParam == 'A' && isDown(VK_CONTROL) &&
      (pMsg->lParam & kContextBit) == 0) {
    selectAll();
    return TRUE;
  }
  return CTreeCtrl::PreTranslateMessage(pMsg);
}

void SkinTreeCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  const HTREEITEM item = multipleSelection_ ? itemAt(point) : nullptr;
  if (item == nullptr) {
    Default();
    return;
  }
  SetFocus();
  if (isSelected(item)) {
    pressedItem_ = item;
  } else {
    selectItemByMouse(item, nFlags, point.x, point.y);
    pressedItem_ = nullptr;
  }
}

void SkinTreeCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
  if (multipleSelection_ && pressedItem_ != nullptr) {
    const HTREEITEM pressed = pressedItem_;
    pressedItem_ = nullptr;
    if (itemAt(point) == pressed) selectItemByMouse(pressed, nFlags, point.x, point.y);
  }
  notifyParent(NM_CLICK);
  Default();
}

void SkinTreeCtrl::OnRButtonDown(UINT nFlags, CPoint point) {
  if (!multipleSelection_) {
    Default();
    return;
  }
  const HTREEITEM item = itemAt(point);
  if (item != nullptr && !isSelected(item))
    selectItemByMouse(item, nFlags & ~(MK_SHIFT | MK_CONTROL), point.x, point.y);
  notifyParent(NM_RCLICK);
}

void SkinTreeCtrl::OnKeyDown(UINT nChar, UINT, UINT) {
  const bool moves = nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_UP || nChar == VK_DOWN;
  if (moves || nChar == VK_END || nChar == VK_HOME) invalidateForWatermark();
  if (!multipleSelection_ || !moves) {
    Default();
  } else if (nChar == VK_UP || nChar == VK_DOWN) {
    onVerticalKey(nChar);
  } else {
    onPageKey(nChar);
  }
}

void SkinTreeCtrl::onVerticalKey(UINT nChar) {
  const HTREEITEM caret = GetSelectedItem();
  HTREEITEM next = nullptr;
  if (caret != nullptr) next = nChar == VK_UP ? GetPrevVisibleItem(caret) : GetNextVisibleItem(caret);
  if (!isDown(VK_SHIFT)) {
    if (getSelectedCount() > 1) clearSelection();
    if (next != nullptr) Default();
    anchorItem_ = GetSelectedItem();
    return;
  }
  if (next != nullptr) {
    selectionNotifications_ = 0;
    const bool nextWasSelected = isSelected(next);
    const bool caretWasSelected = isSelected(caret);
    SelectItem(next);
    if (!nextWasSelected || !caretWasSelected) selectRange(anchorItem_, next);
    selectionNotifications_ = 1;
    notifySelChanged(next, nullptr, POINT{0, 0});
  }
  NMTVKEYDOWN key{};
  key.hdr.hwndFrom = m_hWnd;
  key.hdr.idFrom = static_cast<UINT_PTR>(getID());
  key.hdr.code = TVN_KEYDOWN;
  key.wVKey = static_cast<WORD>(nChar);
  key.flags = 0;
  CWnd* parent = GetParent();
  if (parent != nullptr) parent->SendMessage(WM_NOTIFY, key.hdr.idFrom, reinterpret_cast<LPARAM>(&key));
}

void SkinTreeCtrl::onPageKey(UINT) {
  if (!isDown(VK_SHIFT)) {
    if (getSelectedCount() > 1) clearSelection();
    Default();
    anchorItem_ = GetSelectedItem();
    return;
  }
  selectionNotifications_ = 0;
  Default();
  const HTREEITEM caret = GetSelectedItem();
  selectRange(anchorItem_, caret);
  selectionNotifications_ = 1;
  notifySelChanged(caret, nullptr, POINT{0, 0});
}

BOOL SkinTreeCtrl::OnSelChanged(NMHDR*, LRESULT*) { return multipleSelection_ && selectionNotifications_ == 0; }

void SkinTreeCtrl::deselectDescendants(HTREEITEM item) {
  for (HTREEITEM child = GetChildItem(item); child != nullptr; child = GetNextSiblingItem(child)) {
    setSelected(child, false);
    deselectDescendants(child);
  }
}

BOOL SkinTreeCtrl::OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult) {
  const NMTREEVIEW* expanding = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
  if (multipleSelection_ && (expanding->action & TVE_COLLAPSE) != 0) deselectDescendants(expanding->itemNew.hItem);
  invalidateForWatermark();
  *pResult = 0;
  return FALSE;
}

BOOL SkinTreeCtrl::OnFocusChange(NMHDR*, LRESULT* pResult) {
  if (multipleSelection_) InvalidateRect(nullptr, FALSE);
  *pResult = 0;
  return FALSE;
}

}  // namespace UI
}  // namespace VRQ
