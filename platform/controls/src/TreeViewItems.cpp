// The tree view's items: inserting and deleting them, reading and writing
// their fields, walking the tree, expanding and collapsing, and the caret.

#include <algorithm>
#include <cwctype>

#include "ControlSupport.h"
#include "TreeView.h"

namespace controls {
namespace detail {

namespace {

// Holds the item tree and the operations on it. nodes_ owns each node under its handle, while
// child lists, parent links, caret_ and dropHighlight_ are plain pointers that must let go of a
// node before it is erased. Callers come in with handles, which find resolves; select and expand
// ask the parent first, make the change and then tell it. Since a notification runs the parent's
// code, an item may be gone on return, which is why handles are looked up again. Changes to the
// number of rows end by refreshing the scroll bar and repainting.
bool lessNoCase(const std::wstring& a, const std::wstring& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](wchar_t x, wchar_t y) {
    return towlower(static_cast<wint_t>(x)) < towlower(static_cast<wint_t>(y));
  });
}

}  // namespace

TreeView::Node* TreeView::find(HTREEITEM item) const {
  auto it = nodes_.find(item);
  return it == nodes_.end() ? nullptr : it->second.get();
}

// Null and TVI_ROOT both stand for root_, the unseen parent of the top-level items, which is a
// member and not an entry of nodes_. An unknown handle gives null.
TreeView::Node* TreeView::nodeOrRoot(HTREEITEM item) const {
  if (!item || item == TVI_ROOT) return const_cast<Node*>(&root_);
  return find(item);
}

HTREEITEM TreeView::insert(const TVINSERTSTRUCTW& in) {
  Node* parent = nodeOrRoot(in.hParent);
  if (!parent) return nullptr;
  auto owned = std::make_unique<Node>();
  Node* node = owned.get();
  // Handles come from a counter, not from the node's address, so memory reused for a new node does
  // not bring an old handle back to life.
  node->handle = reinterpret_cast<HTREEITEM>(nextHandle_++);
  node->parent = parent;
  const TVITEMW& item = in.item;
  if (item.mask & TVIF_TEXT) {
    node->callbackText = item.pszText == LPSTR_TEXTCALLBACKW;
    if (item.pszText && !node->callbackText) node->text = item.pszText;
  }
  if (item.mask & TVIF_IMAGE) node->image = item.iImage;
  if (item.mask & TVIF_SELECTEDIMAGE) node->selectedImage = item.iSelectedImage;
  if (item.mask & TVIF_PARAM) node->lParam = item.lParam;
  // The selected bit is dropped, so that a new item can't show as selected without being the
  // caret.
  if (item.mask & TVIF_STATE) node->state = item.state & item.stateMask & ~static_cast<UINT>(TVIS_SELECTED);
  if (item.mask & TVIF_CHILDREN) node->childrenFlag = item.cChildren;
  auto& siblings = parent->children;
  auto at = siblings.end();
  if (in.hInsertAfter == TVI_FIRST) {
    at = siblings.begin();
  } else if (in.hInsertAfter == TVI_SORT) {
    // Stops at the first sibling that sorts after the new text, so equal texts keep their order of
    // insertion: a new "b" among a, b, c goes in before c. This relies on the siblings being in
    // order already.
    at = std::find_if(siblings.begin(), siblings.end(), [&](Node* s) { return lessNoCase(node->text, textOf(s)); });
  } else if (in.hInsertAfter && in.hInsertAfter != TVI_LAST) {
    auto after = std::find_if(siblings.begin(), siblings.end(), [&](Node* s) { return s->handle == in.hInsertAfter; });
    // If hInsertAfter names no sibling, the item stays last.
    if (after != siblings.end()) at = after + 1;
  }
  siblings.insert(at, node);
  nodes_.emplace(node->handle, std::move(owned));
  updateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return node->handle;
}

BOOL TreeView::remove(HTREEITEM item) {
  if (!item || item == TVI_ROOT) {
    while (!root_.children.empty()) removeNode(root_.children.back());
  } else {
    Node* node = find(item);
    if (!node) return FALSE;
    removeNode(node);
  }
  // Fewer rows may leave top_ beyond the end, and scrollTo pulls it back. It returns early when
  // top_ holds, so the scroll bar's range is still updated separately.
  scrollTo(top_);
  updateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

// Deletes a node with all below it, children first, so that each item's TVN_DELETEITEM is sent
// while its parent still exists. The caret is moved away before that, while the subtree is whole.
void TreeView::removeNode(Node* node) {
  // The caret leaves the items that go: to a sibling, or else the parent.
  for (Node* c = caret_; c; c = c->parent) {
    // Walking up from the caret meets node only if the caret is node or lies below it.
    if (c != node) continue;
    Node* parent = node->parent;
    auto& siblings = parent->children;
    auto at = std::find(siblings.begin(), siblings.end(), node);
    Node* next = nullptr;
    if (at != siblings.end() && at + 1 != siblings.end())
      next = *(at + 1);
    else if (at != siblings.begin() && at != siblings.end())
      next = *(at - 1);
    else if (parent != &root_)
      next = parent;
    // The parent may refuse the move, but the caret can't stay on an item that goes, so it is then
    // cleared without asking.
    if (!select(next, TVC_UNKNOWN)) {
      if (caret_) caret_->state &= ~static_cast<UINT>(TVIS_SELECTED);
      caret_ = nullptr;
    }
    break;
  }
  while (!node->children.empty()) removeNode(node->children.back());
  if (dropHighlight_ == node) dropHighlight_ = nullptr;
  if (editItem_ == node->handle) endLabelEdit(true);
  NMTREEVIEWW nm{};
  nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
  nm.itemOld.hItem = node->handle;
  nm.itemOld.lParam = node->lParam;
  notifyParent(hwnd_, TVN_DELETEITEMW, nm.hdr);
  // The handle is read from nm because node itself may no longer exist.
  if (!find(nm.itemOld.hItem)) return;  // deleted meanwhile by the parent
  auto& siblings = node->parent->children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
  if (caret_ == node) caret_ = nullptr;
  // Erasing the entry destroys the node, so it comes after the unlinking.
  nodes_.erase(node->handle);
}

// A callback item stores no text and the parent is asked each time. It may fill the buffer or
// point pszText at a string of its own; either way the result is copied before returning.
std::wstring TreeView::textOf(Node* node) {
  if (!node) return std::wstring();
  if (!node->callbackText) return node->text;
  wchar_t buffer[512] = {};
  NMTVDISPINFOW di{};
  di.item.mask = TVIF_TEXT;
  di.item.hItem = node->handle;
  di.item.pszText = buffer;
  di.item.cchTextMax = 512;
  di.item.lParam = node->lParam;
  notifyParent(hwnd_, TVN_GETDISPINFOW, di.hdr);
  return di.item.pszText && di.item.pszText != LPSTR_TEXTCALLBACKW ? std::wstring(di.item.pszText) : std::wstring();
}

// Real children settle the matter; without them the flag decides, or the parent if the flag is
// I_CHILDRENCALLBACK. An item can thus have a button before its children are inserted.
bool TreeView::hasChildren(Node* node) {
  if (!node->children.empty()) return true;
  if (node->childrenFlag != I_CHILDRENCALLBACK) return node->childrenFlag > 0;
  NMTVDISPINFOW di{};
  di.item.mask = TVIF_CHILDREN;
  di.item.hItem = node->handle;
  di.item.lParam = node->lParam;
  notifyParent(hwnd_, TVN_GETDISPINFOW, di.hdr);
  return di.item.cChildren > 0;
}

// Top-level items are level 0 and their children level 1; root_ and null give -1.
int TreeView::level(const Node* node) const {
  int depth = -1;
  for (const Node* n = node; n && n != &root_; n = n->parent) ++depth;
  return depth;
}

void TreeView::fillItem(TVITEMW& out, Node* node) const {
  // Without a node the item stays all zero, which is how a notification shows that there is no old
  // or new item.
  out = TVITEMW{};
  if (!node) return;
  out.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
  out.hItem = node->handle;
  out.state = node->state;
  out.stateMask = 0xFFFF;
  out.lParam = node->lParam;
}

BOOL TreeView::getItem(TVITEMW& out) {
  Node* node = find(out.hItem);
  if (!node) return FALSE;
  if ((out.mask & TVIF_TEXT) && out.pszText && out.cchTextMax > 0) {
    const std::wstring text = textOf(node);
    // One place is kept for the terminator: with cchTextMax 5, "Folder" is copied as "Fold".
    const size_t n = std::min(text.size(), static_cast<size_t>(out.cchTextMax - 1));
    std::copy_n(text.c_str(), n, out.pszText);
    out.pszText[n] = L'\0';
  }
  if (out.mask & TVIF_IMAGE) out.iImage = node->image;
  if (out.mask & TVIF_SELECTEDIMAGE) out.iSelectedImage = node->selectedImage;
  if (out.mask & TVIF_PARAM) out.lParam = node->lParam;
  if (out.mask & TVIF_STATE) out.state = node->state & out.stateMask;
  if (out.mask & TVIF_CHILDREN)
    out.cChildren = node->childrenFlag ? node->childrenFlag : (node->children.empty() ? 0 : 1);
  return TRUE;
}

BOOL TreeView::setItem(const TVITEMW& in) {
  Node* node = find(in.hItem);
  if (!node) return FALSE;
  if (in.mask & TVIF_TEXT) {
    node->callbackText = in.pszText == LPSTR_TEXTCALLBACKW;
    node->text = in.pszText && !node->callbackText ? in.pszText : L"";
    // -1 marks the width as unknown; labelWidth then measures on demand until drawNode stores a
    // new one.
    node->labelWidth = -1;
  }
  if (in.mask & TVIF_IMAGE) node->image = in.iImage;
  if (in.mask & TVIF_SELECTEDIMAGE) node->selectedImage = in.iSelectedImage;
  if (in.mask & TVIF_PARAM) node->lParam = in.lParam;
  if (in.mask & TVIF_CHILDREN) node->childrenFlag = in.cChildren;
  if (in.mask & TVIF_STATE) {
    // Owners may mark any item selected; the caret stays where it is.
    const UINT before = node->state;
    // Only bits in stateMask change: state 0x22 with mask 0x20 and new bits 0 becomes 0x02.
    node->state = (node->state & ~in.stateMask) | (in.state & in.stateMask);
    if (node->state & TVIS_BOLD) node->labelWidth = -1;
    // The exclusive or leaves the bits that changed. A flipped expanded bit alters the number of
    // rows, so scrolling has to be worked out again.
    if ((before ^ node->state) & TVIS_EXPANDED) {
      if (node->state & TVIS_EXPANDED) node->state |= TVIS_EXPANDEDONCE;
      scrollTo(top_);
      updateScrollBar();
      InvalidateRect(hwnd_, nullptr, TRUE);
    }
  }
  invalidateNode(node);
  return TRUE;
}

HTREEITEM TreeView::nextItem(HTREEITEM item, UINT code) const {
  Node* node = find(item);
  auto handleOf = [](const Node* n) { return n ? n->handle : nullptr; };
  auto sibling = [](const Node* n, int step) -> Node* {
    if (!n || !n->parent) return nullptr;
    const auto& s = n->parent->children;
    auto at = std::find(s.begin(), s.end(), n);
    if (at == s.end()) return nullptr;
    const auto index = (at - s.begin()) + step;
    return index >= 0 && index < static_cast<long>(s.size()) ? s[static_cast<size_t>(index)] : nullptr;
  };
  switch (code) {
    case TVGN_ROOT:
      return root_.children.empty() ? nullptr : root_.children.front()->handle;
    case TVGN_NEXT:
      return handleOf(sibling(node, 1));
    case TVGN_PREVIOUS:
      return handleOf(sibling(node, -1));
    case TVGN_PARENT:
      // root_ is not shown to callers: a top-level item has no parent.
      return node && node->parent != &root_ ? handleOf(node->parent) : nullptr;
    case TVGN_CHILD: {
      // A handle that is given but unknown leaves node null and yields null, not the first
      // top-level item.
      const Node* from = item && item != TVI_ROOT ? node : &root_;
      return from && !from->children.empty() ? from->children.front()->handle : nullptr;
    }
    case TVGN_CARET:
      return handleOf(caret_);
    case TVGN_DROPHILITE:
      return handleOf(dropHighlight_);
    case TVGN_FIRSTVISIBLE:
    case TVGN_LASTVISIBLE:
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
      const std::vector<Node*> rows = visibleNodes();
      if (rows.empty()) return nullptr;
      // The first visible item is the one at the top of the window, whereas the last is the final
      // row of the expanded tree, even if scrolled out of view.
      if (code == TVGN_FIRSTVISIBLE)
        return top_ < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(top_)]->handle : nullptr;
      if (code == TVGN_LASTVISIBLE) return rows.back()->handle;
      auto at = std::find(rows.begin(), rows.end(), node);
      if (at == rows.end()) return nullptr;
      if (code == TVGN_NEXTVISIBLE) return at + 1 == rows.end() ? nullptr : (*(at + 1))->handle;
      return at == rows.begin() ? nullptr : (*(at - 1))->handle;
    }
    default:
      return nullptr;
  }
}

BOOL TreeView::sortChildren(HTREEITEM parent, PFNTVCOMPARE compare, LPARAM param, bool byText) {
  Node* node = nodeOrRoot(parent);
  if (!node || (!byText && !compare)) return FALSE;
  if (byText) {
    std::vector<std::pair<std::wstring, Node*>> keyed;
    // Texts are fetched once beforehand: textOf may call the parent, and a text that changed
    // between comparisons would upset the sort.
    for (Node* c : node->children) keyed.push_back({textOf(c), c});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return lessNoCase(a.first, b.first); });
    for (size_t i = 0; i < keyed.size(); ++i) node->children[i] = keyed[i].second;
  } else {
    std::stable_sort(node->children.begin(), node->children.end(),
                     [&](Node* a, Node* b) { return compare(a->lParam, b->lParam, param) < 0; });
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

LRESULT TreeView::notifyTree(UINT code, UINT action, Node* oldNode, Node* newNode, POINT pt) {
  NMTREEVIEWW nm{};
  nm.action = action;
  fillItem(nm.itemOld, oldNode);
  fillItem(nm.itemNew, newNode);
  nm.ptDrag = pt;
  return notifyParent(hwnd_, code, nm.hdr);
}

BOOL TreeView::expand(Node* node, UINT code, bool user) {
  // TVE_TOGGLE is the collapse and expand bits together, so the mask keeps the action and drops
  // flags: TVE_COLLAPSE with TVE_COLLAPSERESET, 0x8001, gives 1.
  UINT action = code & TVE_TOGGLE;
  const bool expanded = (node->state & TVIS_EXPANDED) != 0;
  if (action == TVE_TOGGLE) action = expanded ? TVE_COLLAPSE : TVE_EXPAND;
  if (action == TVE_EXPAND && (expanded || !hasChildren(node))) return FALSE;
  // A reset goes ahead on a closed item too, as its children still have to be deleted.
  if (action == TVE_COLLAPSE && !expanded && !(code & TVE_COLLAPSERESET)) return FALSE;
  const HTREEITEM handle = node->handle;
  // Calls made by the program are told only until the item has been expanded once; the user's are
  // always told.
  const bool tell = user || !(node->state & TVIS_EXPANDEDONCE);
  if (tell && notifyTree(TVN_ITEMEXPANDINGW, action, nullptr, node)) return FALSE;
  if (!find(handle)) return FALSE;
  if (action == TVE_COLLAPSE) {
    // A caret inside what closes comes up to the item that closes.
    for (Node* c = caret_ ? caret_->parent : nullptr; c; c = c->parent)
      if (c == node) {
        select(node, TVC_UNKNOWN);
        break;
      }
    node->state &= ~static_cast<UINT>(TVIS_EXPANDED);
    if (code & TVE_COLLAPSERESET) {
      while (!node->children.empty()) removeNode(node->children.back());
      // Forgetting the first expansion makes the next one notify the parent again, which can then
      // refill the item.
      node->state &= ~static_cast<UINT>(TVIS_EXPANDEDONCE);
    }
  } else {
    node->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  }
  if (tell && find(handle)) notifyTree(TVN_ITEMEXPANDEDW, action, nullptr, node);
  scrollTo(top_);
  updateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

// Returns false only if the parent refuses the change. A null node takes the caret away.
bool TreeView::select(Node* node, UINT action) {
  // The caret is already there: nothing is announced, but the item is still brought into view.
  if (node == caret_) {
    if (node) ensureVisible(node);
    return true;
  }
  if (notifyTree(TVN_SELCHANGINGW, action, caret_, node)) return false;
  Node* old = caret_;
  if (old) {
    old->state &= ~static_cast<UINT>(TVIS_SELECTED);
    invalidateNode(old);
  }
  caret_ = node;
  if (node) {
    node->state |= TVIS_SELECTED;
    ensureVisible(node);
    invalidateNode(node);
  }
  notifyTree(TVN_SELCHANGEDW, action, old, node);
  return true;
}

// Moves the pointer and the state bit together, so that the former target loses its mark. The
// caret is not touched and the parent is not told.
void TreeView::setDropHighlight(Node* node) {
  if (dropHighlight_) {
    dropHighlight_->state &= ~static_cast<UINT>(TVIS_DROPHILITED);
    invalidateNode(dropHighlight_);
  }
  dropHighlight_ = node;
  if (node) {
    node->state |= TVIS_DROPHILITED;
    invalidateNode(node);
  }
}

}  // namespace detail
}  // namespace controls
