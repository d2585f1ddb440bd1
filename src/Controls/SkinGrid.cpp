#include "Controls/SkinGrid.h"

#include <algorithm>

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace UI {

namespace {

const DWORD kDefaultStyle =
    WS_VISIBLE | WS_TABSTOP | LVS_OWNERDATA | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | LVS_REPORT;
// Child ids that may be sub-components.
const UINT kFirstSubComponentId = 1;
const UINT kLastSubComponentId = 0xCA00;
// The header of a list view has control id 0.
const UINT kHeaderId = 0;

}  // namespace

BEGIN_MESSAGE_MAP(SkinGrid, CListCtrl)
ON_WM_MEASUREITEM_REFLECT()
ON_WM_ERASEBKGND()
ON_NOTIFY_EX(HDN_ITEMCLICKW, kHeaderId, &SkinGrid::onHeaderClicked)
ON_WM_SIZE()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_NOTIFY_EX(HDN_ENDTRACKW, kHeaderId, &SkinGrid::onEndTrack)
ON_NOTIFY_EX(HDN_ENDDRAG, kHeaderId, &SkinGrid::onEndDrag)
ON_NOTIFY_EX(HDN_TRACKW, kHeaderId, &SkinGrid::onTrack)
ON_NOTIFY_EX(HDN_ITEMCHANGINGW, kHeaderId, &SkinGrid::onTrack)
ON_MESSAGE(WM_SKINGRID_ENDTRACK, &SkinGrid::onPostEndTrack)
ON_MESSAGE(WM_SKINGRID_ENDDRAG, &SkinGrid::onPostEndDrag)
ON_MESSAGE(WM_SKINGRID_SIZE, &SkinGrid::onPostSize)
ON_MESSAGE(WM_SKINGRID_SCROLL, &SkinGrid::onPostScroll)
ON_NOTIFY_EX(HDN_BEGINTRACKW, kHeaderId, &SkinGrid::onBeginTrack)
ON_NOTIFY_EX(HDN_DIVIDERDBLCLICKW, kHeaderId, &SkinGrid::onDividerDblClick)
ON_CONTROL_RANGE(0, kFirstSubComponentId, kLastSubComponentId, &SkinGrid::onSubComponentClicked)
ON_WM_DESTROY()
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &SkinGrid::onToolTipNotifyA)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &SkinGrid::onToolTipNotifyW)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

// ---- SubItem ----

SkinGrid::SubItem::SubItem(Item* parent, int column)
    : column_(column),
      parent_(parent),
      textAlignment_(2, 0),
      textColor_(static_cast<COLORREF>(-1)),
      imageIndex_(-1),
      imageAlignment_(2, 0),
      userData_(0),
      bold_(false) {}

SkinGrid::SubItem::~SubItem() {
  for (BaseSubComponent* component : subComponents_) delete component;
}

CFont* SkinGrid::SubItem::getFont() { return font_.GetSafeHandle() != nullptr ? &font_ : nullptr; }

void SkinGrid::SubItem::refresh() {
  SkinGrid* grid = parent_->getParent();
  if (grid != nullptr && grid->GetSafeHwnd() != nullptr) grid->InvalidateRect(nullptr, FALSE);
}

void SkinGrid::SubItem::setText(const std::wstring& text) {
  text_ = text;
  refresh();
}

void SkinGrid::SubItem::setTextAlignment(const AlignmentPair& alignment) {
  textAlignment_ = alignment;
  refresh();
}

void SkinGrid::SubItem::setTextColor(COLORREF colour) {
  textColor_ = colour;
  refresh();
}

void SkinGrid::SubItem::setTextFont(const LOGFONTW& font) {
  font_.DeleteObject();
  font_.CreateFontIndirect(&font);
  refresh();
}

void SkinGrid::SubItem::setImageIndex(int index) {
  imageIndex_ = index;
  refresh();
}

void SkinGrid::SubItem::setImageDescription(const std::wstring& description) {
  imageDescription_ = description;
  refresh();
}

void SkinGrid::SubItem::setImageAlignment(const AlignmentPair& alignment) {
  imageAlignment_ = alignment;
  refresh();
}

void SkinGrid::SubItem::setBold(bool bold) {
  bold_ = bold;
  refresh();
}

SkinGrid::SubItem::BaseSubComponent* SkinGrid::SubItem::getSubComponent(int id) {
  if (!(id >= 0 && id < (int)getSubComponentCount())) {
    VRQ_ASSERT(id >= 0 && id < (int)getSubComponentCount());
    return nullptr;
  }
  SkinGrid* grid = parent_->getParent();
  return grid != nullptr && grid->areSubComponentsAllowed() ? subComponents_[static_cast<size_t>(id)] : nullptr;
}

// ---- Item ----

SkinGrid::Item::Item(SkinGrid* grid, unsigned int columns) : grid_(grid), userData_(0), checked_(false) {
  subItems_.reserve(columns);
  for (unsigned int column = 0; column < columns; ++column)
    subItems_.push_back(new SubItem(this, static_cast<int>(column)));
}

SkinGrid::Item::~Item() {
  for (SubItem* subItem : subItems_) delete subItem;
}

void SkinGrid::Item::setTextColor(COLORREF colour) {
  for (SubItem* subItem : subItems_) subItem->setTextColor(colour);
}

void SkinGrid::Item::setTextFont(const LOGFONTW& font) {
  for (SubItem* subItem : subItems_) subItem->setTextFont(font);
}

void SkinGrid::Item::setBold(bool bold) {
  for (SubItem* subItem : subItems_) subItem->setBold(bold);
}

// ---- Grid ----

SkinGrid::SkinGrid(bool allowSubComponents, bool adviseNoSelection)
    : allowSubComponents_(allowSubComponents),
      adviseNoSelection_(adviseNoSelection),
      columnCount_(0),
      style_(kDefaultStyle),
      proportionsRelativeToClient_(false),
      lastWindowWidth_(0),
      tracking_(false),
      columnAutoResize_(false),
      sorted_(false),
      sortedColumn_(-1),
      ascending_(true),
      commCtrl6_(getIsCommCtrlVersion6()),
      compareHandler_(nullptr),
      resizeHandler_(nullptr),
      clickHandler_(nullptr),
      itemHeight_(20),
      showGrid_(true),
      showHGridLines_(true),
      showVGridLines_(true),
      alternateColorSet_(false),
      alternateColor_(0),
      bgColorSet_(false),
      bgColor_(0),
      gridColorSet_(false),
      gridColor_(0),
      hScroll_(true) {}

SkinGrid::~SkinGrid() {
  for (Item* item : items_) delete item;
  items_.clear();
}

void SkinGrid::changeStyle(DWORD remove, DWORD add) {
  VRQ_ASSERT(IsWindow(m_hWnd) == FALSE);
  style_ = add | (style_ & ~remove);
}

void SkinGrid::create(CWnd* parent, int id, unsigned int columns, bool multipleSelection) {
  VRQ_TRACE_FUNCTION_ARGS("id=" << id << " columns=" << columns);
  if (!multipleSelection) changeStyle(0, LVS_SINGLESEL);
  if (parent == nullptr || !CreateEx(WS_EX_CLIENTEDGE, style_ | WS_CHILD | WS_CLIPSIBLINGS | WS_GROUP,
                                     CRect(0, 0, 0, 0), parent, static_cast<UINT>(id))) {
    VRQ_THROW_INFO(CreateSkinGridException("Error creating SkinGrid."), "parent=" << parent << " id=" << id);
  }
  columnCount_ = columns;
  columnOrder_.assign(columns, 0);
  SetExtendedStyle(GetExtendedStyle() | LVS_EX_HEADERDRAGDROP);
  propertyHandler_.setControl(this);
  static_cast<Skin::ISkinWindow*>(this)->resetProperties();
  EnableToolTips(TRUE);
  reSort();
}

SkinGrid::Item* SkinGrid::newItem() { return new Item(this, columnCount_); }

SkinGrid::Item* SkinGrid::addItem(bool append) {
  Item* item = newItem();
  int row = 0;
  if (append) {
    row = static_cast<int>(items_.size());
    items_.push_back(item);
  } else {
    items_.push_front(item);
  }
  LVITEMW record{};
  record.mask = LVIF_PARAM;
  record.iItem = row;
  if (InsertItem(&record) == -1) {
    if (append)
      items_.pop_back();
    else
      items_.pop_front();
    delete item;
    return nullptr;
  }
  updateSubComponents();
  return item;
}

SkinGrid::Item* SkinGrid::insertItem(Item* before) {
  if (GetItemCount() > 0 && before != nullptr) {
    const int nSeekIndex = indexFromItem(before);
    VRQ_ASSERT(nSeekIndex > -1);
    if (nSeekIndex == -1) return addItem(true);
    const int row = nSeekIndex;
    const auto iterFound = items_.begin() + row;
    LVITEMW record{};
    record.mask = LVIF_PARAM;
    record.iItem = row;
    if (InsertItem(&record) == -1) return nullptr;
    Item* item = newItem();
    items_.insert(iterFound, item);
    return item;
  }
  return addItem(true);
}

void SkinGrid::removeItem(Item* item) {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] != item) continue;
    if (DeleteItem(static_cast<int>(i))) {
      delete item;
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      VRQ_ASSERT(false);
      VRQ_TRACE_ERROR("Unable to Delete Item");
    }
    break;
  }
  updateSubComponents();
}

void SkinGrid::removeItems(unsigned int userData) {
  int row = 0;
  for (auto it = items_.begin(); it != items_.end();) {
    if ((*it)->getUserData() == userData && DeleteItem(row)) {
      delete *it;
      it = items_.erase(it);
    } else {
      ++it;
      ++row;
    }
  }
  updateSubComponents();
}

void SkinGrid::clear() {
  if (GetSafeHwnd() != nullptr) DeleteAllItems();
  for (Item* item : items_) delete item;
  items_.clear();
}

SkinGrid::Item* SkinGrid::getItem(int id) const {
  if (!(id >= 0 && id < (int)getItemCount())) {
    VRQ_ASSERT(id >= 0 && id < (int)getItemCount());
    return nullptr;
  }
  return items_[static_cast<size_t>(id)];
}

int SkinGrid::indexFromItem(const Item* item) const {
  if (item == nullptr) return -1;
  const auto found = std::find(items_.begin(), items_.end(), item);
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

SkinGrid::Item* SkinGrid::findItem(unsigned int userData) const {
  for (Item* item : items_)
    if (item->getUserData() == userData) return item;
  return nullptr;
}

SkinGrid::Item* SkinGrid::getFirstItem() const { return items_.empty() ? nullptr : items_.front(); }

SkinGrid::Item* SkinGrid::getSuccessor(const Item* item) const {
  const int row = indexFromItem(item);
  return row < 0 || row + 1 >= static_cast<int>(items_.size()) ? nullptr : items_[static_cast<size_t>(row) + 1];
}

SkinGrid::Item* SkinGrid::getPredecessor(const Item* item) const {
  const int row = indexFromItem(item);
  return row <= 0 ? nullptr : items_[static_cast<size_t>(row) - 1];
}

void SkinGrid::swapItems(Item* pLeft, Item* pRight) {
  VRQ_ASSERT(NULL != pLeft && NULL != pRight);
  const auto leftIter = std::find(items_.begin(), items_.end(), pLeft);
  const auto rightIter = std::find(items_.begin(), items_.end(), pRight);
  if (pLeft == nullptr || pRight == nullptr || leftIter == items_.end() || rightIter == items_.end()) {
    VRQ_ASSERT(leftIter != items_.end() && rightIter != items_.end());
    return;
  }
  std::iter_swap(leftIter, rightIter);
  InvalidateRect(nullptr, FALSE);
  UpdateWindow();
}

void SkinGrid::moveItemUp(Item* pItem) {
  VRQ_ASSERT(pItem != NULL);
  Item* other = getPredecessor(pItem);
  if (other == nullptr) return;
  swapItems(other, pItem);
  setSelected(other);
}

void SkinGrid::moveItemDn(Item* pItem) {
  VRQ_ASSERT(pItem != NULL);
  Item* other = getSuccessor(pItem);
  if (other == nullptr) return;
  swapItems(other, pItem);
  setSelected(other);
}

void SkinGrid::setSelected(int row) {
  SetSelectionMark(row);
  // The row chosen for the person is also where the keyboard stands, so the
  // focus mark and the arrow keys start from it.
  if (row >= 0) SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void SkinGrid::setSelected(Item* item) { setSelected(indexFromItem(item)); }

void SkinGrid::clearSelection() {
  for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED))
    SetItemState(row, 0, LVIS_SELECTED);
}

SkinGrid::Item* SkinGrid::getSelectedItem() const {
  const int row = GetNextItem(-1, LVNI_SELECTED);
  return row >= 0 && row < static_cast<int>(items_.size()) ? items_[static_cast<size_t>(row)] : nullptr;
}

std::deque<SkinGrid::Item*> SkinGrid::getSelectedItems() const {
  std::deque<Item*> selected;
  for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED)) {
    if (row < static_cast<int>(items_.size())) selected.push_back(items_[static_cast<size_t>(row)]);
  }
  return selected;
}

bool SkinGrid::adviseNoSelection() {
  if (GetNextItem(-1, LVNI_SELECTED) >= 0) return false;
  CWnd* owner = GetParentOwner();
  if (owner != nullptr) owner->SendMessage(WM_SKINGRID_NOSELECTION, 0, 0);
  return true;
}

BOOL SkinGrid::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 && (pMsg->lParam & (1 << 29)) == 0) {
    if (pMsg->wParam == 'A') {
      SetFocus();
      const int count = GetItemCount();
      for (int row = 0; row < count; ++row) SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
      return TRUE;
    }
    // The list view sizes every column on Ctrl+plus; the skin owns widths.
    if (pMsg->wParam == VK_ADD) return TRUE;
  }
  return CListCtrl::PreTranslateMessage(pMsg);
}

void SkinGrid::OnLButtonDown(UINT, CPoint) {
  Default();
  if (adviseNoSelection_) adviseNoSelection();
}

void SkinGrid::OnLButtonDblClk(UINT, CPoint) {
  if (adviseNoSelection_ && adviseNoSelection()) return;
  Default();
}

void SkinGrid::OnDestroy() {
  Default();
  removeHeaderBitmaps();
}

}  // namespace UI
}  // namespace VRQ
