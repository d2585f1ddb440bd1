// The list view's item states: selection, focus and the selection mark,
// with LVN_ITEMCHANGING and LVN_ITEMCHANGED for every row that changes.

#include <algorithm>

#include "ControlSupport.h"
#include "ListView.h"

namespace controls {
namespace detail {

LRESULT ListView::notifyItem(UINT code, int item, UINT newState, UINT oldState, UINT changed) {
  NMLISTVIEW nm{};
  nm.iItem = item;
  nm.uNewState = newState;
  nm.uOldState = oldState;
  nm.uChanged = changed;
  nm.lParam = paramOf(item);
  return notifyParent(hwnd_, code, nm.hdr);
}

// Changes only the bits in mask: with old LVIS_FOCUSED, mask LVIS_FOCUSED | LVIS_SELECTED and
// value LVIS_SELECTED, the row ends up selected without focus. Returns true without notifying when
// nothing would change, and false for a bad index or when the parent refuses.
bool ListView::changeState(int item, UINT mask, UINT value) {
  if (!valid(item)) return false;
  const UINT old = stateOf(item);
  const UINT wanted = (old & ~mask) | (value & mask);
  if (wanted == old) return true;
  // A nonzero answer refuses the change. The parent's handler may also delete rows, so the index
  // is checked again after notifying.
  if (notifyItem(LVN_ITEMCHANGING, item, wanted, old, LVIF_STATE) || !valid(item)) return false;
  const UINT gained = wanted & ~old;
  // Only one row has the focus, and a single-selection list one selected row.
  if (gained & (LVIS_FOCUSED | LVIS_SELECTED)) {
    for (int i = 0; i < count(); ++i) {
      if (i == item) continue;
      UINT drop = 0;
      if ((gained & LVIS_FOCUSED) && (stateOf(i) & LVIS_FOCUSED)) drop |= LVIS_FOCUSED;
      if ((gained & LVIS_SELECTED) && single() && (stateOf(i) & LVIS_SELECTED)) drop |= LVIS_SELECTED;
      // This call only clears bits, so it gains nothing and does not search the rows again. The
      // other rows thus give up their state, with their own notifications, before this row takes
      // it.
      if (drop) changeState(i, drop, 0);
    }
  }
  if (!valid(item)) return false;
  items_[static_cast<size_t>(item)].state = wanted;
  invalidateItem(item);
  // The first row shows the mark while no row has the focus state.
  if ((wanted ^ old) & LVIS_FOCUSED) invalidateItem(0);
  notifyItem(LVN_ITEMCHANGED, item, wanted, old, LVIF_STATE);
  return true;
}

BOOL ListView::setItemState(int item, UINT mask, UINT value) {
  if (item == -1) {
    // Every row; a single-selection list cannot select them all.
    if (single()) value &= ~static_cast<UINT>(LVIS_SELECTED);
    // count() is read on each turn because a handler may remove rows during the loop.
    for (int i = 0; i < count(); ++i) changeState(i, mask, value);
    return TRUE;
  }
  return valid(item) && changeState(item, mask, value) ? TRUE : FALSE;
}

int ListView::focusedItem() const {
  for (int i = 0; i < count(); ++i)
    if (stateOf(i) & LVIS_FOCUSED) return i;
  return -1;
}

// The row that shows the focus mark: the focused one, else row 0, or -1 in an empty list.
int ListView::caretItem() const {
  const int focus = focusedItem();
  return focus >= 0 || count() == 0 ? focus : 0;
}

int ListView::selectedCount() const {
  return static_cast<int>(
      std::count_if(items_.begin(), items_.end(), [](const Item& it) { return (it.state & LVIS_SELECTED) != 0; }));
}

int ListView::nextItem(int start, UINT flags) const {
  const UINT wanted = flags & LVNI_STATEMASK;
  // All the wanted bits must be set; with none wanted, every row matches.
  auto matches = [&](int i) { return (stateOf(i) & wanted) == wanted; };
  if (flags & (LVNI_ABOVE | LVNI_BELOW | LVNI_TOLEFT | LVNI_TORIGHT)) {
    if (!valid(start)) return -1;
    int step = 0;
    if (report()) {
      if (flags & LVNI_ABOVE) step = -1;
      if (flags & LVNI_BELOW) step = 1;
    } else {
      if (flags & LVNI_ABOVE) step = -1;
      if (flags & LVNI_BELOW) step = 1;
      if (flags & LVNI_TOLEFT) step = -perColumn();
      if (flags & LVNI_TORIGHT) step = perColumn();
    }
    if (!step) return -1;
    // The start row itself is never returned. With 10 rows to a column, LVNI_TORIGHT from row 3
    // tries 13, then 23, until the index leaves the list.
    for (int i = start + step; valid(i); i += step)
      if (matches(i)) return i;
    return -1;
  }
  // A start of -1 searches from row 0.
  for (int i = std::max(start + 1, 0); i < count(); ++i)
    if (matches(i)) return i;
  return -1;
}

// Clears the other rows before setting this one. An invalid item such as -1 just clears every row
// and leaves the mark alone.
void ListView::selectOnly(int item) {
  for (int i = 0; i < count(); ++i)
    if (i != item && (stateOf(i) & (LVIS_SELECTED | LVIS_FOCUSED))) changeState(i, LVIS_SELECTED | LVIS_FOCUSED, 0);
  if (valid(item)) {
    changeState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    selectionMark_ = item;
  }
}

// Selects from the mark to item, and keeps a valid mark in place so that later ranges turn about
// the same row. With the mark at 3, item 6 selects 3 to 6; item 1 then selects 1 to 3 and drops 4
// to 6 unless keepOthers is set.
void ListView::selectRange(int item, bool keepOthers) {
  if (!valid(item)) return;
  const int mark = valid(selectionMark_) ? selectionMark_ : item;
  const int from = std::min(mark, item), to = std::max(mark, item);
  if (!keepOthers)
    for (int i = 0; i < count(); ++i)
      if ((i < from || i > to) && (stateOf(i) & LVIS_SELECTED)) changeState(i, LVIS_SELECTED, 0);
  for (int i = from; i <= to; ++i)
    if (i != item && !(stateOf(i) & LVIS_SELECTED)) changeState(i, LVIS_SELECTED, LVIS_SELECTED);
  // The end row comes last, as it takes the focus along with the selection.
  changeState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  if (!valid(selectionMark_)) selectionMark_ = item;
}

// Leaves the focus state and the selection mark as they are.
void ListView::clearSelection() {
  for (int i = 0; i < count(); ++i)
    if (stateOf(i) & LVIS_SELECTED) changeState(i, LVIS_SELECTED, 0);
}

}  // namespace detail
}  // namespace controls
