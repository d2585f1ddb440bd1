// The tree view's mouse and keys: buttons expand and collapse, clicks and
// keys move the caret (told as by mouse or by keyboard), drags begin.

#include <algorithm>

#include "ControlSupport.h"
#include "TreeView.h"

namespace controls {
namespace detail {

void TreeView::onButtonDown(POINT pt, bool doubleClick, bool right) {
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  if (!IsWindow(hwnd_)) return;
  UINT flags = 0;
  Node* node = hitTest(pt, flags);
  const HTREEITEM handle = node ? node->handle : nullptr;
  const bool onItem = node && ((flags & TVHT_ONITEM) || ((style_ & TVS_FULLROWSELECT) && (flags & TVHT_ONITEMRIGHT)));
  NMHDR hdr{};
  if (right) {
    const Press press = followPress(hwnd_, pt, WM_RBUTTONUP, VK_RBUTTON);
    if (press == Press::Drag && onItem && !(style_ & TVS_DISABLEDRAGDROP)) {
      notifyTree(TVN_BEGINRDRAGW, 0, nullptr, node, pt);
      return;
    }
    if (!notifyParent(hwnd_, NM_RCLICK, hdr) && IsWindow(hwnd_)) {
      POINT screen = pt;
      ClientToScreen(hwnd_, &screen);
      SendMessageW(hwnd_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd_), MAKELPARAM(screen.x, screen.y));
    }
    return;
  }
  if (doubleClick) {
    if (!notifyParent(hwnd_, NM_DBLCLK, hdr) && onItem && find(handle)) expand(node, TVE_TOGGLE, true);
    return;
  }
  if (node && (flags & TVHT_ONITEMBUTTON)) {
    expand(node, TVE_TOGGLE, true);
    return;
  }
  // As the platform's tree does it: the press is followed to its release
  // first; NM_CLICK comes before the caret moves.
  const Press press = followPress(hwnd_, pt, WM_LBUTTONUP, VK_LBUTTON);
  if (press == Press::Drag) {
    if (onItem && !(style_ & TVS_DISABLEDRAGDROP)) notifyTree(TVN_BEGINDRAGW, 0, nullptr, node, pt);
    return;
  }
  if (notifyParent(hwnd_, NM_CLICK, hdr) || !IsWindow(hwnd_)) return;
  if (onItem && find(handle)) select(node, TVC_BYMOUSE);
}

void TreeView::onKeyDown(UINT vk) {
  NMTVKEYDOWN kd{};
  kd.wVKey = static_cast<WORD>(vk);
  notifyParent(hwnd_, TVN_KEYDOWN, kd.hdr);
  if (!IsWindow(hwnd_)) return;
  const std::vector<Node*> rows = visibleNodes();
  if (rows.empty()) return;
  const int last = static_cast<int>(rows.size()) - 1;
  const auto at = std::find(rows.begin(), rows.end(), caret_);
  const int current = at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
  const int page = std::max(1, visibleCount() - 1);
  int target = -2;
  switch (vk) {
    case VK_UP: target = current < 0 ? 0 : std::max(0, current - 1); break;
    case VK_DOWN: target = current < 0 ? 0 : std::min(last, current + 1); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = last; break;
    case VK_PRIOR: target = std::max(0, current - page); break;
    case VK_NEXT: target = std::min(last, std::max(0, current) + page); break;
    case VK_LEFT:
      if (!caret_) break;
      if (caret_->state & TVIS_EXPANDED)
        expand(caret_, TVE_COLLAPSE, true);
      else if (caret_->parent != &root_)
        select(caret_->parent, TVC_BYKEYBOARD);
      return;
    case VK_RIGHT:
      if (!caret_ || !hasChildren(caret_)) return;
      if (!(caret_->state & TVIS_EXPANDED))
        expand(caret_, TVE_EXPAND, true);
      else if (!caret_->children.empty())
        select(caret_->children.front(), TVC_BYKEYBOARD);
      return;
    case VK_ADD:
    case VK_SUBTRACT:
      if (caret_) expand(caret_, vk == VK_ADD ? TVE_EXPAND : TVE_COLLAPSE, true);
      return;
    case VK_RETURN: {
      NMHDR hdr{};
      notifyParent(hwnd_, NM_RETURN, hdr);
      return;
    }
    default: return;
  }
  if (target >= 0 && target <= last) select(rows[static_cast<size_t>(target)], TVC_BYKEYBOARD);
}

}  // namespace detail
}  // namespace controls
