// The tree view's mouse and keys: buttons expand and collapse, clicks and
// keys move the caret (told as by mouse or by keyboard), drags begin.

#include <algorithm>

#include "ControlSupport.h"
#include "TreeView.h"

namespace controls {
namespace detail {

// Turns mouse and keyboard input into caret moves, expansion and notifications. Clicks are
// resolved by hitTest, while keys and typed characters work on the row list from visibleNodes, so
// neither reaches an item under a closed parent. For tooltips, onMouseMove keeps the item under
// the pointer in tipItem_ and relays events to the tooltip window, and answerToolTip later asks
// the parent for that item's text.
void TreeView::onButtonDown(POINT pt, bool doubleClick, bool right) {
  if (edit_.active()) endLabelEdit(false);
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  if (!IsWindow(hwnd_)) return;
  UINT flags = 0;
  Node* node = hitTest(pt, flags);
  // Kept because the notifications below may delete the item: find(handle) tells whether node
  // still exists before it is used again.
  const HTREEITEM handle = node ? node->handle : nullptr;
  // With full-row selection the space right of the label counts as the item too; indent and button
  // do not.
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
  // -1 means that the caret is on no row; Up and Down then go to the first one.
  const int current = at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
  // One row less than fits, so that a row of the old page stays in view: with 10 rows showing,
  // Page Down from row 4 goes to row 13, or to the last row if that comes sooner.
  const int page = std::max(1, visibleCount() - 1);
  // Left without a caret breaks out with this value, which the range test at the end turns away.
  int target = -2;
  switch (vk) {
    case VK_UP:
      target = current < 0 ? 0 : std::max(0, current - 1);
      break;
    case VK_DOWN:
      target = current < 0 ? 0 : std::min(last, current + 1);
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = last;
      break;
    case VK_PRIOR:
      target = std::max(0, current - page);
      break;
    case VK_NEXT:
      target = std::min(last, std::max(0, current) + page);
      break;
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
    default:
      return;
  }
  if (target >= 0 && target <= last) select(rows[static_cast<size_t>(target)], TVC_BYKEYBOARD);
}

void TreeView::createToolTip() {
  toolTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, nullptr, nullptr);
  if (!toolTip_) return;
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // The whole window is a single tool, so the tooltip can't tell items apart by itself;
  // onMouseMove does that for it.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = hwnd_;
  tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TreeView::onMouseMove(POINT pt) {
  if (!toolTip_) return;
  UINT flags = 0;
  Node* node = hitTest(pt, flags);
  HTREEITEM item = node && (flags & TVHT_ONITEM) ? node->handle : nullptr;
  // Another item: the tip of the last one goes (as if the mouse had left
  // the tool), and the tip starts over for the next.
  if (item == tipItem_) return;
  // Set before the events are relayed, since answerToolTip finds its item through tipItem_.
  tipItem_ = item;
  MSG leave{hwnd_, WM_MOUSELEAVE, 0, 0, 0, POINT{0, 0}};
  SendMessageW(toolTip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&leave));
  if (!item) return;
  POINT screen = pt;
  ClientToScreen(hwnd_, &screen);
  MSG move{hwnd_, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y), 0, screen};
  SendMessageW(toolTip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

void TreeView::answerToolTip(NMTTDISPINFOW& request) {
  request.lpszText = nullptr;
  request.szText[0] = L'\0';
  Node* node = find(tipItem_);
  if (!node) return;
  // A member holds the text because the tooltip reads it through the pointer after this call has
  // returned.
  tipText_.assign(1024, L'\0');
  NMTVGETINFOTIPW tip{};
  tip.pszText = &tipText_[0];
  tip.cchTextMax = static_cast<int>(tipText_.size());
  tip.hItem = node->handle;
  tip.lParam = node->lParam;
  notifyParent(hwnd_, TVN_GETINFOTIPW, tip.hdr);
  // The buffer starts as all zeros, so a parent that writes nothing leaves an empty string here,
  // and lpszText stays null.
  tipText_.resize(std::find(tipText_.begin(), tipText_.end(), L'\0') - tipText_.begin());
  if (!tipText_.empty()) request.lpszText = &tipText_[0];
}

void TreeView::onChar(wchar_t ch) {
  const std::vector<Node*> rows = visibleNodes();
  if (ch < L' ' || rows.empty()) return;
  typeAhead_.add(ch);
  const auto at = std::find(rows.begin(), rows.end(), caret_);
  const int caret = at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
  const int n = static_cast<int>(rows.size());
  // A single character searches from the row after the caret, a longer prefix from the caret
  // itself, so that the present item may go on matching. The search wraps: with 5 rows and the
  // caret on row 4, first is 5 and the first row tried is 5 % 5 = 0.
  const int first = typeAhead_.length() == 1 ? caret + 1 : std::max(caret, 0);
  for (int k = 0; k < n; ++k) {
    Node* node = rows[static_cast<size_t>((first + k) % n)];
    if (typeAhead_.matches(textOf(node))) {
      select(node, TVC_BYKEYBOARD);
      return;
    }
  }
}

}  // namespace detail
}  // namespace controls
