// Label editing in the tree view: begun by TVM_EDITLABEL, asked for with
// TVN_BEGINLABELEDIT and told with TVN_ENDLABELEDIT, whose non-zero answer
// keeps the new text.

#include "ControlSupport.h"
#include "TreeView.h"

namespace controls {
namespace detail {

// Runs an in-place edit from start to finish: editLabel lays an edit box over the label and asks
// the parent, endLabelEdit reports the text and stores it if accepted. Both share edit_ and
// editItem_, a handle rather than a pointer, so that the node can be looked up again after the
// parent's code has run.
HWND TreeView::editLabel(Node* node) {
  if (edit_.active()) endLabelEdit(false);
  if (!node) return nullptr;
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  ensureVisible(node);
  RECT label{};
  if (!itemRect(node, true, label)) return nullptr;
  std::wstring text = textOf(node);
  if (!edit_.create(hwnd_, label, text, font_, [this](bool cancel) { endLabelEdit(cancel); })) return nullptr;
  editItem_ = node->handle;
  NMTVDISPINFOW di{};
  di.item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_STATE | TVIF_PARAM;
  di.item.hItem = node->handle;
  di.item.pszText = &text[0];
  di.item.cchTextMax = static_cast<int>(text.size()) + 1;
  di.item.state = node->state;
  di.item.lParam = node->lParam;
  // A non-zero answer refuses the edit; the second test catches a handler that ended it while
  // being asked.
  if (notifyParent(hwnd_, TVN_BEGINLABELEDITW, di.hdr) || !edit_.active()) {
    editItem_ = nullptr;
    edit_.close();
    return nullptr;
  }
  edit_.show();
  return edit_.hwnd();
}

void TreeView::endLabelEdit(bool cancel) {
  // A nested call, say from the parent's handler below, returns at once and leaves the outer call
  // to finish.
  if (!edit_.active() || endingEdit_) return;
  endingEdit_ = true;
  const HTREEITEM item = editItem_;
  std::wstring text = edit_.text();
  NMTVDISPINFOW di{};
  di.item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_PARAM;
  di.item.hItem = item;
  di.item.pszText = cancel ? nullptr : &text[0];
  di.item.cchTextMax = static_cast<int>(text.size()) + 1;
  if (Node* node = find(item)) di.item.lParam = node->lParam;
  const LRESULT keep = notifyParent(hwnd_, TVN_ENDLABELEDITW, di.hdr);
  if (!IsWindow(hwnd_)) return;
  // Looked up anew, as the handler may have deleted the item.
  if (Node* node = find(item); node && keep && !cancel) {
    node->text = text;
    node->callbackText = false;
    node->labelWidth = -1;
    invalidateNode(node);
  }
  editItem_ = nullptr;
  edit_.close();
  endingEdit_ = false;
}

}  // namespace detail
}  // namespace controls
