// The rows of the tree view: which items show, where their buttons, icons
// and labels lie, hit testing and scrolling.

#include <algorithm>

#include "ControlSupport.h"
#include "TreeView.h"

namespace controls {
namespace detail {

// Turns the tree into rows and rows into pixels. visibleNodes flattens the expanded part of the
// tree from top to bottom, and a node's index in that list is its row; top_ is the row at the
// upper edge of the window. parts derives the rectangles of a row, and hit testing and drawing
// share it so that they agree. The list is built anew on each call, so callers that change it must
// bring top_ and the scroll bar up to date.
std::vector<TreeView::Node*> TreeView::visibleNodes() const {
  std::vector<Node*> rows;
  // Pushed in reverse, so that the first child comes off the stack first: with A open over A1 and
  // B after it, the rows are A, A1, B.
  std::vector<Node*> stack(root_.children.rbegin(), root_.children.rend());
  while (!stack.empty()) {
    Node* node = stack.back();
    stack.pop_back();
    rows.push_back(node);
    if (node->state & TVIS_EXPANDED) stack.insert(stack.end(), node->children.rbegin(), node->children.rend());
  }
  return rows;
}

int TreeView::rowOf(const Node* node) const {
  if (!isVisible(node)) return -1;
  const std::vector<Node*> rows = visibleNodes();
  auto at = std::find(rows.begin(), rows.end(), node);
  return at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
}

// Visible means that all ancestors are expanded; the row may still be scrolled out of the window.
bool TreeView::isVisible(const Node* node) const {
  if (!node || node == &root_) return false;
  for (const Node* p = node->parent; p && p != &root_; p = p->parent)
    if (!(p->state & TVIS_EXPANDED)) return false;
  return true;
}

int TreeView::itemIndent(const Node* node) const {
  const bool rootLines = (style_ & TVS_LINESATROOT) && (style_ & (TVS_HASLINES | TVS_HASBUTTONS));
  return (level(node) + (rootLines ? 1 : 0)) * indent_;
}

int TreeView::labelWidth(Node* node) {
  // The stored width comes from drawNode, which may have used a font set by the parent. The
  // measurement below uses the control's own font and is not stored.
  if (node->labelWidth >= 0) return node->labelWidth;
  const std::wstring text = textOf(node);
  HDC dc = GetDC(hwnd_);
  SIZE size{0, 0};
  {
    SelectedFont font(dc, font_);
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  }
  ReleaseDC(hwnd_, dc);
  return size.cx + 2 * kLabelPadding;
}

void TreeView::parts(Node* node, RECT& button, RECT& icon, RECT& label, int row) {
  if (row < 0) row = rowOf(node);
  const int top = (row - top_) * itemHeight_, bottom = top + itemHeight_;
  const int x = itemIndent(node);
  const bool buttons = (style_ & TVS_HASBUTTONS) && x >= indent_;
  // With indent_ 20, an item at x = 40 has its button from 20 to 40. Without a button the
  // rectangle is empty, and no point falls in it.
  button = buttons ? RECT{x - indent_, top, x, bottom} : RECT{x, top, x, bottom};
  int left = x;
  if (stateImages_) left += imageSize(stateImages_).cx;
  const int iconWidth = images_ ? imageSize(images_).cx : 0;
  icon = RECT{left, top, left + iconWidth, bottom};
  label = RECT{icon.right, top, icon.right + labelWidth(node), bottom};
}

bool TreeView::itemRect(Node* node, bool textOnly, RECT& out) {
  if (!isVisible(node)) return false;
  RECT button{}, icon{}, label{};
  parts(node, button, icon, label);
  if (textOnly) {
    out = label;
  } else {
    RECT client{};
    GetClientRect(hwnd_, &client);
    out = RECT{0, label.top, client.right, label.bottom};
  }
  return true;
}

TreeView::Node* TreeView::hitTest(POINT pt, UINT& flags) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  flags = 0;
  if (pt.y < 0) flags |= TVHT_ABOVE;
  if (pt.y >= client.bottom) flags |= TVHT_BELOW;
  if (pt.x < 0) flags |= TVHT_TOLEFT;
  if (pt.x >= client.right) flags |= TVHT_TORIGHT;
  if (flags) return nullptr;
  const std::vector<Node*> rows = visibleNodes();
  // With top_ 3 and rows 18 high, y = 40 gives 3 + 40 / 18 = 5.
  const int row = top_ + pt.y / itemHeight_;
  if (row < 0 || row >= static_cast<int>(rows.size())) {
    flags = TVHT_NOWHERE;
    return nullptr;
  }
  Node* node = rows[static_cast<size_t>(row)];
  RECT button{}, icon{}, label{};
  parts(node, button, icon, label, row);
  // Without children there is no button to hit, and the same strip counts as indent.
  if (pt.x >= button.left && pt.x < button.right && hasChildren(node))
    flags = TVHT_ONITEMBUTTON;
  else if (pt.x < icon.left - (stateImages_ ? imageSize(stateImages_).cx : 0))
    flags = TVHT_ONITEMINDENT;
  else if (pt.x < icon.left)
    flags = TVHT_ONITEMSTATEICON;
  else if (pt.x < icon.right)
    flags = TVHT_ONITEMICON;
  else if (pt.x < label.right)
    flags = TVHT_ONITEMLABEL;
  else
    flags = TVHT_ONITEMRIGHT;
  return node;
}

int TreeView::visibleCount() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  return std::max(0, static_cast<int>(client.bottom) / itemHeight_);
}

void TreeView::ensureVisible(Node* node) {
  for (Node* p = node->parent; p && p != &root_; p = p->parent)
    if (!(p->state & TVIS_EXPANDED)) expand(p, TVE_EXPAND, false);
  const int row = rowOf(node);
  // An ancestor stayed closed, for instance because the parent refused to expand it.
  if (row < 0) return;
  // Scrolls no further than needed: with a page of 10 and top_ 0, row 12 makes the top 12 - 10 + 1
  // = 3, which puts it last on the page.
  const int page = std::max(1, visibleCount());
  if (row < top_)
    scrollTo(row);
  else if (row >= top_ + page)
    scrollTo(row - page + 1);
}

void TreeView::scrollTo(int top) {
  const int total = static_cast<int>(visibleNodes().size());
  // Keeps the last page full: with 30 rows and 10 showing, top is at most 20. Callers rely on this
  // and may pass positions out of range.
  top = std::clamp(top, 0, std::max(0, total - std::max(1, visibleCount())));
  if (top == top_) return;
  top_ = top;
  updateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void TreeView::onScroll(int code) {
  const int page = std::max(1, visibleCount());
  switch (code) {
    case SB_LINEUP:
      scrollTo(top_ - 1);
      break;
    case SB_LINEDOWN:
      scrollTo(top_ + 1);
      break;
    case SB_PAGEUP:
      scrollTo(top_ - page);
      break;
    case SB_PAGEDOWN:
      scrollTo(top_ + page);
      break;
    case SB_TOP:
      scrollTo(0);
      break;
    case SB_BOTTOM:
      scrollTo(1 << 30);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The position is read from the scroll bar because the scroll message carries only 16 bits
      // of it.
      SCROLLINFO si{sizeof(si), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(hwnd_, SB_VERT, &si);
      scrollTo(si.nTrackPos);
      break;
    }
    default:
      break;
  }
}

void TreeView::updateScrollBar() {
  if (style_ & TVS_NOSCROLL) return;
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  // nMax is the last row's index, not the count. With 30 rows and a page of 10 the thumb stops at
  // 29 - 10 + 1 = 20, the same limit as in scrollTo.
  si.nMax = std::max(0, static_cast<int>(visibleNodes().size()) - 1);
  si.nPage = static_cast<UINT>(visibleCount());
  si.nPos = top_;
  SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
}

void TreeView::invalidateNode(Node* node) {
  RECT line{};
  // An item under a closed parent has no rectangle, so nothing is repainted for it.
  if (node && itemRect(node, false, line)) InvalidateRect(hwnd_, &line, TRUE);
}

void TreeView::measureDefault() {
  if (customHeight_) return;
  itemHeight_ = std::max(fontHeight(hwnd_, font_) + 2, static_cast<int>(imageSize(images_).cy));
}

}  // namespace detail
}  // namespace controls
