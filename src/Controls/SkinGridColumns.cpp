// The grid's columns: building them from the skin, widths, order, hidden
// columns, proportional resizing, the header's sort arrows and sorting.

#include <algorithm>
#include <cwctype>

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/VRQException.h"
#include "Controls/SkinComponentUtils.h"
#include "Controls/SkinGrid.h"

namespace VRQ {
namespace UI {

namespace {

// The lower-cased texts compared character by character, as comparing
// lower-cased copies would, without making the copies: a sort makes
// n log n of these.
std::wint_t loweredChar(wchar_t c) {
  // ASCII, the bulk of names and addresses, without the locale's table.
  if (c < 0x80)
    return c >= L'A' && c <= L'Z' ? static_cast<std::wint_t>(c + (L'a' - L'A')) : static_cast<std::wint_t>(c);
  return std::towlower(static_cast<std::wint_t>(c));
}

bool greaterIgnoringCase(const std::wstring& a, const std::wstring& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    const std::wint_t x = loweredChar(a[i]);
    const std::wint_t y = loweredChar(b[i]);
    if (x != y) return x > y;
  }
  return a.size() > b.size();
}

// The columns' widths as they stand, and their sum.
float readColumnWidths(const CListCtrl& grid, int count, std::vector<float>& widths) {
  float sum = 0;
  for (int i = 0; i < count; ++i) {
    const float width = static_cast<float>(grid.GetColumnWidth(i));
    widths.push_back(width);
    sum += width;
  }
  return sum;
}

}  // namespace

int SkinGrid::getColumnIndexFromHeader(int headerColumn) const {
  if (headerColumn < 0 || headerColumn >= static_cast<int>(displayed_.size())) return -1;
  return displayed_[static_cast<size_t>(headerColumn)];
}

int SkinGrid::getHeaderIndexFromColumn(int column) const {
  const auto found = std::find(displayed_.begin(), displayed_.end(), column);
  return found == displayed_.end() ? -1 : static_cast<int>(found - displayed_.begin());
}

bool SkinGrid::isHidden(int column) const {
  for (const auto& entry : hidden_)
    if (entry.first == column) return true;
  return false;
}

int SkinGrid::clientWidth() {
  RECT client;
  GetClientRect(&client);
  return client.right - client.left;
}

void SkinGrid::setHeaderWidth(int headerColumn, int width) { SetColumnWidth(headerColumn, width & 0xFFFF); }

void SkinGrid::repaint() { InvalidateRect(nullptr, FALSE); }

void SkinGrid::readColumnOrder() {
  CHeaderCtrl* header = GetHeaderCtrl();
  const int count = header != nullptr ? header->GetItemCount() : 0;
  if (count <= 0) return;
  if (static_cast<int>(columnOrder_.size()) < count) columnOrder_.resize(static_cast<size_t>(count));
  GetColumnOrderArray(columnOrder_.data(), count);
}

std::vector<int> SkinGrid::getColumnOrder() const {
  CHeaderCtrl* header = GetHeaderCtrl();
  const size_t count =
      std::min(columnOrder_.size(), header != nullptr ? static_cast<size_t>(header->GetItemCount()) : 0);
  return std::vector<int>(columnOrder_.begin(), columnOrder_.begin() + static_cast<std::ptrdiff_t>(count));
}

bool SkinGrid::setColumnOrder(std::vector<int> order) {
  CHeaderCtrl* header = GetHeaderCtrl();
  if (header == nullptr || static_cast<int>(order.size()) != header->GetItemCount()) return false;
  if (columnOrder_.size() < order.size()) columnOrder_.resize(order.size());
  std::copy(order.begin(), order.end(), columnOrder_.begin());
  SetColumnOrderArray(static_cast<int>(order.size()), order.data());
  updateSubComponents();
  updateColumnAutoResize();
  repaint();
  return true;
}

void SkinGrid::buildColumns() {
  // Turning drawing back on would show a grid its window keeps hidden.
  ScopedPaintDisabler noPaint(this, true);
  if (!displayed_.empty()) {
    if (displayed_.size() > columnCount_) {
      VRQ_THROW_INFO(InvalidPropertyValueException("Too many columns specified"), "count=" << displayed_.size());
    }
    std::vector<bool> seen(columnCount_, false);
    for (int column : displayed_) {
      if (column < 0 || column >= static_cast<int>(columnCount_)) {
        VRQ_THROW_INFO(InvalidPropertyValueException("Column index out of bounds"), "column=" << column);
      }
      if (seen[static_cast<size_t>(column)]) {
        VRQ_THROW_INFO(InvalidPropertyValueException("You cannot use the same column twice"), "column=" << column);
      }
      seen[static_cast<size_t>(column)] = true;
    }
  } else {
    for (unsigned int column = 0; column < columnCount_; ++column) displayed_.push_back(static_cast<int>(column));
  }
  if (widths_.size() > displayed_.size()) {
    VRQ_THROW_INFO(InvalidPropertyValueException("Too many column widths specified"), "count=" << widths_.size());
  }
  if (titles_.size() > displayed_.size()) {
    VRQ_THROW_INFO(InvalidPropertyValueException("Too many column titles specified"), "count=" << titles_.size());
  }
  for (size_t i = 0; i < displayed_.size(); ++i) {
    const int width = i < widths_.size() ? widths_[i] : 0;
    const std::wstring title = i < titles_.size() ? Data::ResourcesManager::instance().getString(titles_[i]) : L"";
    InsertColumn(static_cast<int>(i), title.c_str(), LVCFMT_LEFT, width, -1);
  }
  if (columnAutoResize_) takeSkinShares();
  readColumnOrder();
  Invalidate();
}

void SkinGrid::takeSkinShares() {
  // Measured against the grid's client as it was when skinned (often none
  // yet, or a size the skin's widths were not meant for), the shares came
  // out even or overflowed the grid.
  CHeaderCtrl* header = GetHeaderCtrl();
  if (header == nullptr) {
    VRQ_TRACE_ERROR("Could not retrieve header.");
    return;
  }
  std::vector<float> shares;
  const int count = header->GetItemCount();
  const float sum = readColumnWidths(*this, count, shares);
  if (sum <= 0) return;
  for (float& share : shares) share /= sum;
  proportions_ = shares;
  proportionsRelativeToClient_ = true;
  const int width = clientWidth();
  if (width <= 0) return;
  for (int i = 0; i < count; ++i)
    setHeaderWidth(i, std::max(1, static_cast<int>(static_cast<float>(width) * shares[static_cast<size_t>(i)])));
  updateSubComponents();
}

void SkinGrid::updateColumnAutoResize() {
  CHeaderCtrl* header = GetHeaderCtrl();
  if (header == nullptr) {
    VRQ_TRACE_ERROR("Could not retrieve header.");
    return;
  }
  RECT client;
  GetClientRect(&client);
  if (client.right <= client.left || client.bottom <= client.top) return;
  proportions_.clear();
  float base = readColumnWidths(*this, header->GetItemCount(), proportions_);
  if (proportionsRelativeToClient_)
    base = static_cast<float>(client.right - client.left);
  else
    proportionsRelativeToClient_ = true;
  if (base > 0)
    for (float& proportion : proportions_) proportion /= base;
}

void SkinGrid::OnSize(UINT nType, int cx, int cy) {
  Default();
  PostMessage(WM_SKINGRID_SIZE, nType, MAKELPARAM(cx & 0xFFFF, cy & 0xFFFF));
}

LRESULT SkinGrid::onPostSize(WPARAM, LPARAM lParam) {
  RECT window;
  GetWindowRect(&window);
  const int windowWidth = window.right - window.left;
  if (!columnAutoResize_ || tracking_ || LOWORD(lParam) == 0 || HIWORD(lParam) == 0 ||
      windowWidth == lastWindowWidth_) {
    return 0;
  }
  lastWindowWidth_ = windowWidth;
  if (GetHeaderCtrl() == nullptr) {
    VRQ_TRACE_ERROR("Could not retrieve header.");
  } else {
    ScopedPaintDisabler noPaint(this, false);
    const int n = static_cast<int>(displayed_.size());
    if (n > 0) {
      const int width = clientWidth();
      const int even = width / n;
      const bool proportional = static_cast<int>(proportions_.size()) == n;
      for (int i = 0; i < n; ++i) {
        if (isHidden(displayed_[static_cast<size_t>(i)])) continue;
        int columnWidth = even;
        if (proportional) columnWidth = std::max(1, static_cast<int>(width * proportions_[static_cast<size_t>(i)]));
        setHeaderWidth(i, columnWidth);
      }
    }
  }
  updateSubComponents();
  return 0;
}

void SkinGrid::setColumnWidth(int headerColumn, int width, int gridWidth) {
  if (headerColumn >= 0 && headerColumn < static_cast<int>(widths_.size()))
    widths_[static_cast<size_t>(headerColumn)] = width;
  CHeaderCtrl* header = GetHeaderCtrl();
  if (header == nullptr || headerColumn < 0 || headerColumn >= header->GetItemCount()) return;
  int newWidth = width;
  if (columnAutoResize_) {
    if (gridWidth < 1) {
      VRQ_TRACE_ERROR("gridWidth was supplied with a value of 0 for an autosizing grid");
    } else {
      newWidth = (width * clientWidth() + gridWidth / 2) / gridWidth;
    }
  }
  setHeaderWidth(headerColumn, newWidth);
  proportionsRelativeToClient_ = true;
  updateSubComponents();
  updateColumnAutoResize();
  repaint();
}

void SkinGrid::setColumnVisible(int column, bool visible) {
  const int headerColumn = getHeaderIndexFromColumn(column);
  if (headerColumn == -1) return;
  const auto found = std::find_if(hidden_.begin(), hidden_.end(),
                                  [column](const std::pair<int, int>& entry) { return entry.first == column; });
  if (!visible) {
    if (found != hidden_.end()) return;
    hidden_.emplace_back(column, GetColumnWidth(headerColumn));
    setHeaderWidth(headerColumn, 1);
  } else if (found != hidden_.end()) {
    setHeaderWidth(headerColumn, found->second);
    hidden_.erase(found);
  }
}

void SkinGrid::ResizeColumns(bool distributeEvenly) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "ResizeColumns");
  if (GetHeaderCtrl() == nullptr) {
    VRQ_TRACE_ERROR("Could not retrieve header.");
    return;
  }
  const int n = static_cast<int>(widths_.size());
  const int h = static_cast<int>(hidden_.size());
  const int width = clientWidth();
  if (n <= 0 || n - h <= 0 || width <= 0) return;
  const int even = std::max(1, width / (n - h) - 1);
  const bool fewerDisplayed = static_cast<int>(displayed_.size()) < n;
  const int shown = std::min(n, static_cast<int>(displayed_.size()));
  std::vector<int> wanted(static_cast<size_t>(shown), 0);
  float sum = 0;
  for (int i = 0; i < shown; ++i) {
    if (isHidden(displayed_[static_cast<size_t>(i)])) continue;
    int columnWidth = even;
    if (!distributeEvenly) columnWidth = fewerDisplayed ? GetColumnWidth(i) : widths_[static_cast<size_t>(i)];
    wanted[static_cast<size_t>(i)] = columnWidth;
    sum += static_cast<float>(columnWidth);
  }
  // The stored widths of an autosizing grid are shares of its width (the
  // skin's are not even meant for the grid's size): they are spread over the
  // grid now, as its next size change would, so that the columns fit however
  // late the owner asks.
  const bool spread = columnAutoResize_ && !distributeEvenly && sum > 0;
  for (int i = 0; i < shown; ++i) {
    if (isHidden(displayed_[static_cast<size_t>(i)])) continue;
    int columnWidth = wanted[static_cast<size_t>(i)];
    if (spread) columnWidth = std::max(1, static_cast<int>(width * (static_cast<float>(columnWidth) / sum)));
    setHeaderWidth(i, columnWidth);
  }
  updateSubComponents();
  updateColumnAutoResize();
}

void SkinGrid::setCompareSubItemsHandler(ICompareSubItemsHandler* handler) {
  VRQ_ASSERT(handler != NULL);
  compareHandler_ = handler;
}

void SkinGrid::setResizeColumnsHandler(IResizeColumnsHandler* handler) {
  VRQ_ASSERT(handler != NULL);
  resizeHandler_ = handler;
}

BOOL SkinGrid::onHeaderClicked(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  const NMHEADERW* click = reinterpret_cast<NMHEADERW*>(pNMHDR);
  *pResult = 0;
  if (click->iButton != 0 || click->iItem < 0 || click->iItem >= static_cast<int>(displayed_.size())) return TRUE;
  const int column = getColumnIndexFromHeader(click->iItem);
  if (column == -1) {
    VRQ_TRACE_ERROR("Invalid header index");
    return TRUE;
  }
  const bool ascending = column == sortedColumn_ ? !ascending_ : true;
  sortColumn(column, ascending);
  return TRUE;
}

BOOL SkinGrid::onBeginTrack(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  const NMHEADERW* track = reinterpret_cast<NMHEADERW*>(pNMHDR);
  if (isHidden(getColumnIndexFromHeader(track->iItem))) {
    *pResult = 1;
    return TRUE;
  }
  tracking_ = true;
  *pResult = 0;
  return TRUE;
}

BOOL SkinGrid::onEndTrack(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  const int column = reinterpret_cast<NMHEADERW*>(pNMHDR)->iItem;
  if (GetColumnWidth(column) <= 0) setHeaderWidth(column, 1);
  if (resizeHandler_ != nullptr) resizeHandler_->onColumnResized(GetColumnWidth(column), clientWidth(), column);
  PostMessage(WM_SKINGRID_ENDTRACK, 0, column);
  *pResult = 0;
  // The list view sees the end of the drag as well.
  return FALSE;
}

LRESULT SkinGrid::onPostEndTrack(WPARAM, LPARAM lParam) {
  const int column = static_cast<int>(lParam);
  int width = GetColumnWidth(column);
  if (width < 1) {
    width = 1;
    setHeaderWidth(column, 1);
  }
  if (column >= 0 && column < static_cast<int>(widths_.size())) widths_[static_cast<size_t>(column)] = width;
  updateSubComponents();
  updateColumnAutoResize();
  tracking_ = false;
  proportionsRelativeToClient_ = true;
  return 0;
}

BOOL SkinGrid::onEndDrag(UINT, NMHDR*, LRESULT* pResult) {
  PostMessage(WM_SKINGRID_ENDDRAG, 0, 0);
  *pResult = 0;
  return TRUE;
}

LRESULT SkinGrid::onPostEndDrag(WPARAM, LPARAM) {
  readColumnOrder();
  updateSubComponents();
  updateColumnAutoResize();
  repaint();
  return 0;
}

int SkinGrid::fitColumnWidth(int headerColumn) {
  wchar_t title[81] = {};
  LVCOLUMNW info{};
  info.mask = LVCF_TEXT;
  info.pszText = title;
  info.cchTextMax = 80;
  GetColumn(headerColumn, &info);
  const int titleWidth = GetStringWidth(title);
  const int column = getColumnIndexFromHeader(headerColumn);
  int textWidth = 0;
  if (column >= 0) {
    for (Item* item : items_)
      textWidth =
          std::max(textWidth, GetStringWidth(item->getSubItem(static_cast<unsigned int>(column))->text().c_str()));
  }
  return std::max(titleWidth + 42, textWidth + 2);
}

BOOL SkinGrid::onDividerDblClick(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  const int headerColumn = reinterpret_cast<NMHEADERW*>(pNMHDR)->iItem;
  if (isHidden(getColumnIndexFromHeader(headerColumn))) {
    *pResult = 1;
    return TRUE;
  }
  setHeaderWidth(headerColumn, fitColumnWidth(headerColumn));
  *pResult = 0;
  return TRUE;
}

void SkinGrid::sortColumn(int column, bool ascending) {
  sorted_ = true;
  if (sortedColumn_ != -1) {
    const int previous = getHeaderIndexFromColumn(sortedColumn_);
    if (previous != -1) setHeaderSortIndicator(previous, 0);
  }
  const int shown = getHeaderIndexFromColumn(column);
  if (shown != -1) setHeaderSortIndicator(shown, ascending ? 1 : 2);
  sortedColumn_ = column;
  ascending_ = ascending;
  std::stable_sort(items_.begin(), items_.end(), CompareItemFunctor(this));
  updateSubComponents();
  repaint();
}

void SkinGrid::reSort() {
  if (sorted_) sortColumn(sortedColumn_, ascending_);
}

bool SkinGrid::compareItems(Item* first, Item* second) {
  if (!(sortedColumn_ >= 0 && (unsigned int)sortedColumn_ < getColumnCount())) {
    VRQ_ASSERT(sortedColumn_ >= 0 && (unsigned int)sortedColumn_ < getColumnCount());
    return false;
  }
  const unsigned int column = static_cast<unsigned int>(sortedColumn_);
  SubItem* a = (ascending_ ? second : first)->getSubItem(column);
  SubItem* b = (ascending_ ? first : second)->getSubItem(column);
  if (compareHandler_ != nullptr) return compareHandler_->onCompareSubItems(a, b);
  return greaterIgnoringCase(a->text(), b->text());
}

void SkinGrid::setHeaderSortIndicator(int headerItem, int type) {
  CHeaderCtrl* header = GetHeaderCtrl();
  if (header == nullptr) {
    VRQ_TRACE_ERROR("Could not get header control");
    return;
  }
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  if (!header->GetItem(headerItem, &item)) return;
  item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
  if (type == 1) item.fmt |= HDF_SORTUP;
  if (type == 2) item.fmt |= HDF_SORTDOWN;
  header->SetItem(headerItem, &item);
}

void SkinGrid::removeHeaderBitmaps() {
  CHeaderCtrl* header = GetHeaderCtrl();
  if (header == nullptr) {
    VRQ_TRACE_ERROR("Could not get header control");
    return;
  }
  const int count = header->GetItemCount();
  for (int i = 0; i < count; ++i) setHeaderSortIndicator(i, 0);
}

// The platform's header draws the sort arrows itself (HDF_SORTUP and
// HDF_SORTDOWN), as the version 6 common controls do, so the grid never
// needs arrow bitmaps of its own.
bool SkinGrid::getIsCommCtrlVersion6() { return true; }

}  // namespace UI
}  // namespace VRQ
