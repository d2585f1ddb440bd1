#include "Controls/SkinXtdTree.h"

#include <commctrl.h>

#include <algorithm>
#include <atomic>

#include "ImageEngine/UnableToLoadImageException.h"
#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Skin/SkinningException.h"
#include "Controls/ChildBounds.h"
#include "Controls/FontMessage.h"
#include "Controls/MemDC.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinNotify.h"
#include "Controls/SkinPropertyReaders.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(SkinXtdTree, CWnd)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_MESSAGE(WM_SETFONT, &SkinXtdTree::OnSetFont)
  ON_WM_DESTROY()
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_MOUSEWHEEL()
  ON_WM_GETDLGCODE()
  ON_WM_KILLFOCUS()
  ON_WM_SETFOCUS()
  ON_WM_TIMER()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFFFFFF, &SkinXtdTree::OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &SkinXtdTree::OnToolTipText)
END_MESSAGE_MAP()

SkinXtdTree::SkinXtdTree() : accessible_(this) { resetDefaultAttributes(); }

SkinXtdTree::~SkinXtdTree() {
  if (m_hWnd != nullptr) DestroyWindow();
  // Rows left here are neither deleted nor told: the collection's own clear
  // runs after this part is gone.
}

void SkinXtdTree::create(CWnd* parent, int id, bool multiSelect) {
  VRQ_TRACE_FUNCTION_ARGS("id=" << id << " multiSelect=" << multiSelect);
  if (parent == nullptr || !Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | WS_TABSTOP,
                                   RECT{0, 0, 0, 0}, parent, static_cast<UINT>(id)))
    VRQ_THROW(CreateSkinXtdTreeException("Error creating SkinXtdTree."));
  propertyHandler_.setControl(this);
  multiSelect_ = multiSelect;
  resetProperties();
}

// ---- Skin face ----

void SkinXtdTree::getProperty(const std::wstring&, std::wstring& value) { value.clear(); }

void SkinXtdTree::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  static const PropertyTable<SkinXtdTree> table{
      {L"alternatecolor",
       [](SkinXtdTree& s, PropertyValue, PropertyValue value) {
         s.alternateColor_ = readColour(value);
         s.useAlternateColor_ = true;
         s.Invalidate(FALSE);
       }},
      {L"bgcolor",
       [](SkinXtdTree& s, PropertyValue, PropertyValue value) {
         s.backgroundColor_ = readColour(value);
         s.Invalidate(FALSE);
       }},
      {L"image",
       [](SkinXtdTree& s, PropertyValue, PropertyValue value) {
         try {
           s.backgroundImage_.load(value);
         } catch (const UnableToLoadImageException&) {
           VRQ_THROW(InvalidPropertyValueException("Error loading the image file"));
         }
         s.Invalidate(FALSE);
       }},
  };
  if (!table.dispatch(*this, name, value)) propertyHandler_.setProperty(name, value);
}

void SkinXtdTree::resetDefaultAttributes() {
  indent_ = 20;
  useAlternateColor_ = false;
  alternateColor_ = 0xFFFFFF;
  backgroundColor_ = GetSysColor(COLOR_WINDOW);
  backgroundImage_.unload();
  columns_.clear();
  columns_.push_back(std::make_pair(-1, std::wstring()));
}

void SkinXtdTree::resetProperties() {
  VRQ_TRACE_FUNCTION();
  resetDefaultAttributes();
  propertyHandler_.resetProperties();
  if (m_hWnd == nullptr) return;
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  Invalidate(FALSE);
}

void SkinXtdTree::setBounds(int x, int y, int width, int height) {
  if (width < 0 || height < 0)
    VRQ_THROW_INFO(InvalidBoundsException("Invalid SkinXtdTree bounds."), "width=" << width << " height=" << height);
  moveChildIfChanged(*this, x, y, width, height);
  updateScrollBars();
}

COLORREF SkinXtdTree::getBackgroundColor() { return backgroundColor_; }

void SkinXtdTree::doneSkinning() {
  ensureOrder();
  // A copy: a row's reload may tell the tree of its change.
  const std::vector<TreeNodeID> rows = allRows_;
  for (TreeNodeID id : rows)
    if (isValidNode(id)) getNode(id)->resetProperties();
}

LRESULT SkinXtdTree::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (AccessibleCOMWrapper::isClientObjectRequest(message, lParam)) return accessible_.prepareObject(wParam);
  return CWnd::DefWindowProc(message, wParam, lParam);
}

// ---- The collection's hooks ----

void SkinXtdTree::onInsert(SkinXtdTreeItem*& node) {
  if (node == nullptr) return;
  SkinXtdTreeItem::LookInfo look;
  node->getLookInfo(look);
  if (font_.GetSafeHandle() != nullptr && font_.GetLogFont(&look.font) != 0) look.fontValid = true;
  look.backgroundColor = backgroundColor_;
  node->setLookInfo(look);
  node->setTree(this);
  structureChanged();
  raise(AccessibleEvent::Reorder, InvalidTreeNodeID);
  if (m_hWnd != nullptr) Invalidate(FALSE);
}

void SkinXtdTree::onErase(SkinXtdTreeItem*& node) {
  structureChanged();
  // Only the focus row, the anchor and the selection hold ids; the row is
  // found among them by its value. The collection erases children before
  // their parent and has taken the subtree out of its parent's list, so the
  // candidates for the new focus row are live unless already erased.
  auto holds = [this, node](TreeNodeID id) { return id != InvalidTreeNodeID && isValidNode(id) && getNode(id) == node; };
  if (holds(focusNode_)) {
    const TreeNodeID self = focusNode_;
    TreeNodeID next = getPrevSibling(self);
    if (!isValidNode(next)) next = getParent(self);
    if (!isValidNode(next)) next = getFirstChild(InvalidTreeNodeID);
    if (next == self || !isValidNode(next)) next = InvalidTreeNodeID;
    focusNode_ = next;
    raise(AccessibleEvent::Focus, focusNode_);
  }
  if (holds(anchorNode_)) anchorNode_ = focusNode_;
  if (node != nullptr) node->setTree(nullptr);
  selection_.remove_if(holds);
  raise(AccessibleEvent::Reorder, InvalidTreeNodeID);
  if (m_hWnd != nullptr) Invalidate(FALSE);
  if (autoDeleteItems_) {
    delete node;
    node = nullptr;
  }
}

const SkinXtdTree::DisplayRow* SkinXtdTree::placedRow(const SkinXtdTreeItem* item) const {
  if (item->shownRow_ < 0) return nullptr;
  return &display_[static_cast<std::size_t>(item->shownRow_)];
}

bool SkinXtdTree::layoutStillHolds(SkinXtdTreeItem* item) {
  // A row the layout now built did not place (new, moved, or in another
  // tree) needs a new one.
  if (layoutDirty_ || orderDirty_ || item->layout_ != layout_) return false;
  const DisplayRow* row = placedRow(item);
  // Nothing of a row hidden in a folded group shows.
  if (row == nullptr) return true;
  return item->getItemHeight() == row->height && item->isCollapsed() == row->collapsed;
}

void SkinXtdTree::onItemChanged(SkinXtdTreeItem* item) {
  // A presence change keeps the row's height: the layout stays, and only
  // the row is repainted, or nothing when it is out of sight.
  if (!layoutStillHolds(item)) {
    layoutChanged();
    if (m_hWnd != nullptr) Invalidate(FALSE);
  } else if (m_hWnd != nullptr) {
    invalidateRowOf(item);
  }
  if (!accessible_.isHeard(AccessibleEvent::StateChange) && !accessible_.isHeard(AccessibleEvent::NameChange)) return;
  ensureOrder();
  const auto found = itemNodes_.find(item);
  if (found == itemNodes_.end()) return;
  raise(AccessibleEvent::StateChange, found->second);
  raise(AccessibleEvent::NameChange, found->second);
}

void SkinXtdTree::invalidateRowOf(const SkinXtdTreeItem* item) {
  if (item->layout_ != layout_) return;
  const DisplayRow* row = placedRow(item);
  if (row == nullptr) return;
  const int top = row->top - scrollPosition();
  if (top >= clientHeight() || top + row->height <= 0) return;
  const RECT rect{0, top, clientWidth(), top + row->height};
  InvalidateRect(&rect, FALSE);
}

// ---- Caches ----

void SkinXtdTree::structureChanged() {
  orderDirty_ = true;
  layoutDirty_ = true;
}

void SkinXtdTree::layoutChanged() { layoutDirty_ = true; }

void SkinXtdTree::appendSubtree(const NodeList& list, int depth, bool hidden) {
  for (TreeNodeID id : list) {
    if (!isValidNode(id)) continue;
    SkinXtdTreeItem* item = getNode(id);
    allIndex_[id] = static_cast<int>(allRows_.size());
    allRows_.push_back(id);
    if (item != nullptr) {
      itemNodes_[item] = id;
      item->layout_ = layout_;
      item->shownRow_ = hidden ? -1 : static_cast<int>(display_.size());
    }
    if (!hidden) {
      const int height = item != nullptr ? item->getItemHeight() : 0;
      displayIndex_[id] = static_cast<int>(display_.size());
      display_.push_back(DisplayRow{id, depth, totalHeight_, height, item != nullptr && item->isCollapsed()});
      totalHeight_ += height;
    }
    const NodeList* children = getChildList(id);
    if (children != nullptr && !children->empty())
      appendSubtree(*children, depth + 1, hidden || item == nullptr || item->isCollapsed());
  }
}

void SkinXtdTree::ensureLayout() {
  if (!layoutDirty_ && !orderDirty_) return;
  // One walk fills both caches; the order is rebuilt with the layout.
  allRows_.clear();
  allIndex_.clear();
  itemNodes_.clear();
  display_.clear();
  displayIndex_.clear();
  totalHeight_ = 0;
  // Numbered from one count for every tree: a row carried from one tree to
  // another never takes the other's number for its own.
  static std::atomic<std::uint64_t> layouts{0};
  layout_ = ++layouts;
  appendSubtree(*getChildList(InvalidTreeNodeID), 0, false);
  layoutDirty_ = false;
  orderDirty_ = false;
}

void SkinXtdTree::ensureOrder() {
  if (orderDirty_) ensureLayout();
}

int SkinXtdTree::displayIndexOf(TreeNodeID node) {
  ensureLayout();
  const auto it = displayIndex_.find(node);
  return it == displayIndex_.end() ? -1 : it->second;
}

int SkinXtdTree::displayIndexAt(int y) {
  ensureLayout();
  if (y < 0 || y >= totalHeight_) return -1;
  const auto after = std::upper_bound(display_.begin(), display_.end(), y,
                                      [](int value, const DisplayRow& row) { return value < row.top; });
  if (after == display_.begin()) return -1;
  auto row = std::prev(after);
  // Rows of no height share a top with the row after them.
  while (row != display_.begin() && row->height == 0) --row;
  return y < row->top + row->height ? static_cast<int>(row - display_.begin()) : -1;
}

int SkinXtdTree::totalHeight() {
  ensureLayout();
  return totalHeight_;
}

bool SkinXtdTree::isDisplayed(TreeNodeID node) { return displayIndexOf(node) >= 0; }

int SkinXtdTree::scrollPosition() const { return m_hWnd != nullptr ? GetScrollPos(SB_VERT) : 0; }

int SkinXtdTree::clientHeight() const {
  if (m_hWnd == nullptr) return 0;
  RECT client;
  GetClientRect(&client);
  return client.bottom;
}

int SkinXtdTree::clientWidth() const {
  if (m_hWnd == nullptr) return 0;
  RECT client;
  GetClientRect(&client);
  return client.right;
}

int SkinXtdTree::getDepth(TreeNodeID node) const {
  int depth = 0;
  for (TreeNodeID parent = getParent(node); parent != InvalidTreeNodeID; parent = getParent(parent)) ++depth;
  return depth;
}

bool SkinXtdTree::hasChildren(TreeNodeID node) const {
  const NodeList* children = getChildList(node);
  return node != InvalidTreeNodeID && children != nullptr && !children->empty();
}

// ---- Layout ----

TreeNodeID SkinXtdTree::getNextItem(TreeNodeID node, bool visibleOnly) {
  if (node == InvalidTreeNodeID) return getFirstChild(InvalidTreeNodeID);
  if (!isValidNode(node)) return InvalidTreeNodeID;
  if (visibleOnly) {
    const int index = displayIndexOf(node);
    if (index >= 0) return index + 1 < static_cast<int>(display_.size()) ? display_[index + 1].id : InvalidTreeNodeID;
  }
  SkinXtdTreeItem* item = getNode(node);
  const TreeNodeID child = getFirstChild(node);
  if (child != InvalidTreeNodeID && (!visibleOnly || (item != nullptr && !item->isCollapsed()))) return child;
  for (TreeNodeID at = node; at != InvalidTreeNodeID; at = getParent(at)) {
    const TreeNodeID next = getNextSibling(at);
    if (next != InvalidTreeNodeID) return next;
  }
  return InvalidTreeNodeID;
}

TreeNodeID SkinXtdTree::hitTest(POINT point, bool rememberRect) {
  const int width = clientWidth();
  const int bottom = clientHeight();
  const int position = scrollPosition();
  if (point.x < 0 || point.x >= width) return InvalidTreeNodeID;
  const int index = displayIndexAt(point.y + position);
  if (index < 0) return InvalidTreeNodeID;
  const DisplayRow& row = display_[static_cast<std::size_t>(index)];
  const int top = row.top - position;
  // Rows wholly below the client area are never hit.
  if (top >= bottom) return InvalidTreeNodeID;
  if (rememberRect) hitRect_ = RECT{0, top, width, top + row.height};
  return row.id;
}

RECT SkinXtdTree::getItemRect(TreeNodeID node) {
  RECT rect = {0, 0, 0, 0};
  if (getFirstChild(InvalidTreeNodeID) == InvalidTreeNodeID) return rect;
  const int position = scrollPosition();
  if (!isValidNode(node)) {
    const int end = totalHeight() - position;
    return RECT{0, end, clientWidth(), end};
  }
  const int index = displayIndexOf(node);
  if (index < 0) return rect;
  const DisplayRow& row = display_[static_cast<std::size_t>(index)];
  return RECT{indent_ * row.depth, row.top - position, clientWidth(), row.top - position + row.height};
}

bool SkinXtdTree::isVisibleOnScreen(TreeNodeID node) {
  if (!isDisplayed(node)) return false;
  const RECT rect = getItemRect(node);
  if (IsRectEmpty(&rect)) return false;
  return std::min<LONG>(rect.bottom, clientHeight()) >= std::max<LONG>(rect.top, 0);
}

void SkinXtdTree::ensureVisible(TreeNodeID node) {
  const int index = displayIndexOf(node);
  if (index >= 0 && m_hWnd != nullptr) {
    const DisplayRow& row = display_[static_cast<std::size_t>(index)];
    const int position = scrollPosition();
    const int top = row.top - position;
    const int bottom = top + row.height;
    if (top < 0)
      setScrollPosition(position + top);
    else if (bottom > clientHeight())
      setScrollPosition(position + bottom - clientHeight());
  }
  if (m_hWnd != nullptr) Invalidate(FALSE);
}

void SkinXtdTree::setScrollPosition(int position) {
  if (m_hWnd == nullptr) return;
  // Rows added since the last paint count before the position is clamped.
  updateScrollBars();
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScrollInfo(SB_VERT, &info, TRUE);
  Invalidate(FALSE);
}

void SkinXtdTree::updateScrollBars() {
  if (m_hWnd == nullptr) return;
  SCROLLINFO horizontal{};
  horizontal.cbSize = sizeof horizontal;
  horizontal.fMask = SIF_RANGE | SIF_PAGE;
  horizontal.nPage = static_cast<UINT>(clientWidth());
  SetScrollInfo(SB_HORZ, &horizontal, TRUE);
  SCROLLINFO vertical{};
  vertical.cbSize = sizeof vertical;
  vertical.fMask = SIF_RANGE | SIF_PAGE;
  // The range holds its last position: rows that just fill the client
  // scroll no pixel.
  vertical.nMax = std::max(0, totalHeight() - 1);
  vertical.nPage = static_cast<UINT>(clientHeight());
  SetScrollInfo(SB_VERT, &vertical, TRUE);
}

// ---- Selection ----

TreeNodeID SkinXtdTree::getSelectedItem() const { return selection_.empty() ? InvalidTreeNodeID : selection_.front(); }

bool SkinXtdTree::isSelected(TreeNodeID node) const {
  return std::find(selection_.begin(), selection_.end(), node) != selection_.end();
}

bool SkinXtdTree::removeFromSelection(TreeNodeID node) {
  const auto it = std::find(selection_.begin(), selection_.end(), node);
  if (it == selection_.end()) return false;
  selection_.erase(it);
  return true;
}

void SkinXtdTree::selectOnly(TreeNodeID node) {
  selection_.clear();
  if (node != InvalidTreeNodeID) selection_.push_back(node);
}

void SkinXtdTree::removeDescendantsFromSelection(TreeNodeID node, bool& removed) {
  const NodeList* children = getChildList(node);
  if (children == nullptr) return;
  for (TreeNodeID child : *children) {
    if (removeFromSelection(child)) removed = true;
    removeDescendantsFromSelection(child, removed);
  }
}

void SkinXtdTree::setCollapsed(TreeNodeID node, bool collapsed) {
  if (!isValidNode(node) || getNode(node) == nullptr) return;
  getNode(node)->setCollapsed(collapsed);
  layoutChanged();
  if (!collapsed) return;
  bool removed = false;
  removeDescendantsFromSelection(node, removed);
  if (removed) tellListeners();
}

void SkinXtdTree::selectRange(TreeNodeID anchor, TreeNodeID end) {
  selection_.clear();
  if (anchor == end) {
    selection_.push_back(anchor);
  } else {
    const int a = displayIndexOf(anchor);
    const int b = displayIndexOf(end);
    if (a >= 0 && b >= 0) {
      for (int i = std::min(a, b); i <= std::max(a, b); ++i)
        if (display_[static_cast<std::size_t>(i)].id != anchor) selection_.push_back(display_[static_cast<std::size_t>(i)].id);
    }
    selection_.push_front(anchor);
  }
  tellListeners();
}

void SkinXtdTree::selectAll() {
  ensureLayout();
  selection_.clear();
  for (const DisplayRow& row : display_) selection_.push_back(row.id);
  Invalidate(FALSE);
  tellListeners();
}

void SkinXtdTree::clearSelection() {
  selection_.clear();
  if (m_hWnd != nullptr) Invalidate(FALSE);
  tellListeners();
}

void SkinXtdTree::selectFirstItem() {
  selectOnly(getFirstChild(InvalidTreeNodeID));
  if (m_hWnd != nullptr) Invalidate(FALSE);
  tellListeners();
}

void SkinXtdTree::tellListeners() { listeners_.callHandlers(&ISkinXtdTreeListener::onSelectionUpdated); }

void SkinXtdTree::notifyOwner(int code) {
  notifyHeader header;
  initNotifyHeader(header, m_hWnd, getID(), code);
  CWnd* parent = GetParent();
  sendSkinNotify(parent != nullptr ? parent->GetSafeHwnd() : nullptr, header);
}

void SkinXtdTree::sendOwnerNotify(UINT code) {
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  NMHDR header{m_hWnd, static_cast<UINT_PTR>(getID()), code};
  parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(getID()), reinterpret_cast<LPARAM>(&header));
}

void SkinXtdTree::raise(int event, TreeNodeID node) {
  if (!accessible_.isHeard(event)) return;
  accessible_.notifyEvent(event, node == InvalidTreeNodeID ? -1 : accIndexOf(node));
}

// ---- Painting ----

BOOL SkinXtdTree::OnEraseBkgnd(CDC*) { return TRUE; }

void SkinXtdTree::drawBackgroundImage(CDC& dc, const RECT& client) {
  const SIZE size = backgroundImage_.getSize();
  if (size.cx <= 0 || size.cy <= 0) return;
  int width = size.cx;
  int height = size.cy;
  const double halfWidth = client.right / 2.0;
  const double halfHeight = client.bottom / 2.0;
  if (width > halfWidth || height > halfHeight) {
    const double ratio = std::min(halfWidth / width, halfHeight / height);
    width = static_cast<int>(width * ratio);
    height = static_cast<int>(height * ratio);
  }
  const RECT target = {client.right - width, client.bottom - height, client.right, client.bottom};
  backgroundImage_.draw(&dc, &target, backgroundColor_, 16, AlignmentPair(0, 0));
}

void SkinXtdTree::OnPaint() {
  // The scroll range first: a bar that comes or goes changes the client
  // area this paint fills, and an emptied tree drops its bar.
  updateScrollBars();
  MemDC dc;
  if (!dc.create(this)) {
    VRQ_TRACE_ERROR("SkinXtdTree::OnPaint(): Could not create MemDC");
    return;
  }
  RECT client;
  GetClientRect(&client);
  if (IsWindowEnabled())
    dc.FillSolidRect(&client, backgroundColor_);
  else
    FillRect(dc.GetSafeHdc(), &client, GetSysColorBrush(COLOR_INACTIVEBORDER));
  if (backgroundImage_.isLoaded()) drawBackgroundImage(dc, client);

  ensureLayout();
  if (display_.empty()) return;
  const int position = scrollPosition();
  const bool treeFocused = ::GetFocus() == m_hWnd;
  // Only the rows that reach into the client area are walked: the first is
  // found by its top, the walk ends at the client bottom.
  int index = displayIndexAt(std::max(position, 0));
  if (index < 0) index = position < 0 ? 0 : static_cast<int>(display_.size());
  SkinXtdTreeItem::PaintContext context;
  context.dc = &dc;
  context.width = client.right;
  context.columns = columns_;
  for (; index < static_cast<int>(display_.size()); ++index) {
    const DisplayRow& row = display_[static_cast<std::size_t>(index)];
    const int y = row.top - position;
    if (y >= client.bottom) break;
    SkinXtdTreeItem* item = getNode(row.id);
    if (item == nullptr || y + row.height < 0) continue;
    context.top = y;
    context.indent = indent_ * row.depth;
    context.depth = row.depth;
    context.rowIndex = index;
    context.flags = (isSelected(row.id) ? SkinXtdTreeItem::PAINT_SELECTED : 0) |
                    (treeFocused ? SkinXtdTreeItem::PAINT_TREE_FOCUSED : 0) |
                    (row.id == focusNode_ ? SkinXtdTreeItem::PAINT_FOCUS_ROW : 0);
    if (useAlternateColor_ && index % 2 == 1) dc.FillSolidRect(0, y, client.right, row.height, alternateColor_);
    dc.SetBkColor(backgroundColor_);
    item->paintItem(context);
  }
}

LRESULT SkinXtdTree::OnSetFont(WPARAM wParam, LPARAM lParam) {
  LOGFONTW description{};
  if (!takeMessageFont(wParam, font_, &description)) return 0;
  if (LOWORD(lParam) == 1) {
    Invalidate(FALSE);
    UpdateWindow();
  }
  ensureOrder();
  const std::vector<TreeNodeID> rows = allRows_;
  for (TreeNodeID id : rows) {
    SkinXtdTreeItem* item = isValidNode(id) ? getNode(id) : nullptr;
    if (item == nullptr) continue;
    SkinXtdTreeItem::LookInfo look;
    item->getLookInfo(look);
    look.font = description;
    item->setLookInfo(look);
  }
  layoutChanged();
  return 0;
}

void SkinXtdTree::OnDestroy() {
  ensureOrder();
  for (TreeNodeID id : allRows_)
    if (isValidNode(id) && getNode(id) != nullptr) getNode(id)->setTree(nullptr);
  CWnd::OnDestroy();
}

}  // namespace UI
}  // namespace VRQ
