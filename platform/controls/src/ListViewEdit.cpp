// Label editing: an edit child over the item's label, begun by
// LVM_EDITLABEL and ended by Enter, Escape or the edit losing the focus,
// each end told to the parent with LVN_ENDLABELEDIT.

#include <algorithm>

#include "ControlSupport.h"
#include "ListView.h"

namespace controls {
namespace detail {

HWND ListView::editLabel(int item) {
  if (edit_.active()) endLabelEdit(false);
  if (!valid(item)) return nullptr;
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  ensureVisible(item, false);
  RECT label{};
  itemRect(item, LVIR_LABEL, label);
  std::wstring text = textOf(item, 0);
  if (!edit_.create(hwnd_, label, text, font_, [this](bool cancel) { endLabelEdit(cancel); })) return nullptr;
  editItem_ = item;
  NMLVDISPINFOW di{};
  di.item.mask = LVIF_TEXT | LVIF_STATE | LVIF_PARAM;
  di.item.iItem = item;
  di.item.pszText = &text[0];
  di.item.cchTextMax = static_cast<int>(text.size()) + 1;
  di.item.state = stateOf(item);
  di.item.lParam = paramOf(item);
  if (notifyParent(hwnd_, LVN_BEGINLABELEDITW, di.hdr) || !edit_.active()) {
    editItem_ = -1;
    edit_.close();
    return nullptr;
  }
  edit_.show();
  invalidateItem(item);
  return edit_.hwnd();
}

void ListView::endLabelEdit(bool cancel) {
  if (!edit_.active() || endingEdit_) return;
  endingEdit_ = true;
  const int item = editItem_;
  std::wstring text = edit_.text();
  NMLVDISPINFOW di{};
  di.item.mask = LVIF_TEXT | LVIF_PARAM;
  di.item.iItem = item;
  di.item.pszText = cancel ? nullptr : &text[0];
  di.item.cchTextMax = static_cast<int>(text.size()) + 1;
  di.item.lParam = paramOf(item);
  const LRESULT keep = notifyParent(hwnd_, LVN_ENDLABELEDITW, di.hdr);
  if (!IsWindow(hwnd_)) return;
  if (!cancel && keep && valid(item) && !ownerData()) setText(item, 0, text.c_str());
  editItem_ = -1;
  // Ended by Enter or Escape, the keyboard goes back to the list, where F2
  // edits again; ended by the focus moving on, it stays where it went.
  const bool hadFocus = GetFocus() == edit_.hwnd();
  edit_.close();
  if (hadFocus) SetFocus(hwnd_);
  invalidateItem(item);
  endingEdit_ = false;
}

}  // namespace detail
}  // namespace controls
