// The list view's columns (kept by its header), the places of rows and
// cells in report and list views, hit testing and scrolling.

#include <algorithm>

#include "ControlSupport.h"
#include "ListView.h"

namespace controls {
namespace detail {

namespace {

const int kCellMargin = 6;

// Rounds down for negative a too, where plain division rounds toward zero: floorDiv(-1, 20) is -1,
// not 0, so a point just before the first row or column is not taken for being in it. b must be
// positive.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The header item that holds what a column description gives.
HDITEMW headerItemOf(const LVCOLUMNW& in) {
  HDITEMW h{};
  if (in.mask & LVCF_FMT) {
    h.mask |= HDI_FORMAT;
    // The alignment bits have the same values in LVCFMT_ and HDF_ formats, so they are copied as
    // they are; the image flag is translated.
    h.fmt = HDF_STRING | (in.fmt & HDF_JUSTIFYMASK) | ((in.fmt & LVCFMT_IMAGE) ? HDF_IMAGE : 0);
  }
  if (in.mask & LVCF_WIDTH) {
    h.mask |= HDI_WIDTH;
    // Negative widths end as 0, the automatic ones among them: only setColumnWidth works those
    // out.
    h.cxy = std::max(0, in.cx);
  }
  if (in.mask & LVCF_TEXT) {
    h.mask |= HDI_TEXT;
    h.pszText = in.pszText;
  }
  if (in.mask & LVCF_IMAGE) {
    h.mask |= HDI_IMAGE;
    h.iImage = in.iImage;
  }
  if (in.mask & LVCF_ORDER) {
    h.mask |= HDI_ORDER;
    h.iOrder = in.iOrder;
  }
  return h;
}

}  // namespace

// The header holds the columns, and without one the count is 0. The range checks against this
// count therefore also keep the other column methods from sending to a null header_.
int ListView::columnCount() const {
  return header_ ? static_cast<int>(SendMessageW(header_, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int ListView::insertColumn(int column, const LVCOLUMNW& in) {
  if (!header_ || column < 0) return -1;
  HDITEMW h = headerItemOf(in);
  // A new column is a left-aligned string of no width unless told otherwise.
  h.mask |= HDI_FORMAT | HDI_WIDTH;
  if (!(in.mask & LVCF_FMT)) h.fmt = HDF_STRING;
  const int at = static_cast<int>(
      SendMessageW(header_, HDM_INSERTITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&h)));
  if (at < 0) return -1;
  // subItems_ runs parallel to the header's items and says which subitem each column shows. It
  // uses the index the header answered, which can be lower than the one asked for.
  subItems_.insert(subItems_.begin() + at, (in.mask & LVCF_SUBITEM) ? in.iSubItem : at);
  layoutHeader();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return at;
}

// Only the column goes. The rows keep their texts, and the remaining columns still find theirs
// through subItems_.
BOOL ListView::deleteColumn(int column) {
  if (column < 0 || column >= columnCount()) return FALSE;
  if (edit_.active()) endLabelEdit(true);
  SendMessageW(header_, HDM_DELETEITEM, static_cast<WPARAM>(column), 0);
  subItems_.erase(subItems_.begin() + column);
  layoutHeader();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

BOOL ListView::getColumn(int column, LVCOLUMNW& out) const {
  if (column < 0 || column >= columnCount()) return FALSE;
  HDITEMW h{};
  h.mask = HDI_FORMAT | HDI_WIDTH | HDI_ORDER | HDI_IMAGE;
  // The header writes the title straight into the caller's buffer, so it is asked for only when
  // there is one.
  if ((out.mask & LVCF_TEXT) && out.pszText && out.cchTextMax > 0) {
    h.mask |= HDI_TEXT;
    h.pszText = out.pszText;
    h.cchTextMax = out.cchTextMax;
  }
  SendMessageW(header_, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&h));
  if (out.mask & LVCF_FMT) out.fmt = (h.fmt & HDF_JUSTIFYMASK) | ((h.fmt & HDF_IMAGE) ? LVCFMT_IMAGE : 0);
  if (out.mask & LVCF_WIDTH) out.cx = h.cxy;
  if (out.mask & LVCF_SUBITEM) out.iSubItem = subItems_[static_cast<size_t>(column)];
  if (out.mask & LVCF_ORDER) out.iOrder = h.iOrder;
  if (out.mask & LVCF_IMAGE) out.iImage = h.iImage;
  return TRUE;
}

BOOL ListView::setColumn(int column, const LVCOLUMNW& in) {
  if (column < 0 || column >= columnCount()) return FALSE;
  HDITEMW h = headerItemOf(in);
  if (in.mask & LVCF_SUBITEM) subItems_[static_cast<size_t>(column)] = in.iSubItem;
  // The subitem is kept in subItems_ and not by the header, so a call that sets nothing else has
  // nothing to send.
  if (h.mask) SendMessageW(header_, HDM_SETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&h));
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

int ListView::columnWidth(int column) const {
  if (!report()) return listColumnWidth();
  if (column < 0 || column >= columnCount()) return 0;
  HDITEMW h{};
  h.mask = HDI_WIDTH;
  SendMessageW(header_, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&h));
  return h.cxy;
}

// Measures the column's text in every row, which for callback cells means asking the parent each
// time. The column must be valid, as setColumnWidth has checked.
int ListView::autoWidth(int column, bool withHeader) {
  const int sub = subItems_[static_cast<size_t>(column)];
  int width = 0;
  for (int i = 0; i < count(); ++i) width = std::max(width, stringWidth(textOf(i, sub)));
  width += 2 * kCellMargin;
  if (column == 0) width += imageSize(images_[LVSIL_SMALL]).cx;
  if (withHeader) {
    wchar_t title[260] = {};
    HDITEMW h{};
    h.mask = HDI_TEXT;
    h.pszText = title;
    h.cchTextMax = 260;
    SendMessageW(header_, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&h));
    width = std::max(width, stringWidth(title) + 2 * kCellMargin);
    // The last column takes what is left of the client area.
    const std::vector<int> order = columnOrder();
    if (!order.empty() && order.back() == column) {
      int left = 0, right = 0;
      columnSpan(column, left, right);
      // A last column that starts at 150 in a client area 400 wide gets at least 250.
      width = std::max(width, clientArea().right - left);
    }
  }
  return width;
}

BOOL ListView::setColumnWidth(int column, int width) {
  if (!report()) {
    if (column != 0 && column != -1) return FALSE;
    // A width of 0 or less is stored as 0, which listColumnWidth takes as the order to measure the
    // texts.
    listWidth_ = std::max(0, width);
    updateScrollBars();
    InvalidateRect(hwnd_, nullptr, TRUE);
    return TRUE;
  }
  if (column < 0 || column >= columnCount()) return FALSE;
  // The automatic sizes are negative codes, so they must be turned into pixels before the clamp
  // below makes them 0.
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER)
    width = autoWidth(column, width == LVSCW_AUTOSIZE_USEHEADER);
  HDITEMW h{};
  h.mask = HDI_WIDTH;
  h.cxy = std::max(0, width);
  // The header's HDN_ITEMCHANGED brings the rows in line.
  return static_cast<BOOL>(
      SendMessageW(header_, HDM_SETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&h)));
}

// Column indexes from left to right as displayed, which differs from index order once columns have
// been rearranged.
std::vector<int> ListView::columnOrder() const {
  std::vector<int> order(static_cast<size_t>(columnCount()));
  if (!order.empty()) SendMessageW(header_, HDM_GETORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
  return order;
}

// Adds up widths in display order from -scrollX_, giving client coordinates. With widths 100 and
// 50 and a scroll of 30, the second column shown runs from 70 to 120. A column that is not found
// gets an empty span at the right end.
void ListView::columnSpan(int column, int& left, int& right) const {
  left = -scrollX_;
  for (int c : columnOrder()) {
    const int width = columnWidth(c);
    if (c == column) {
      right = left + width;
      return;
    }
    left += width;
  }
  right = left;
}

int ListView::totalWidth() const {
  int total = 0;
  for (int c = 0; c < columnCount(); ++c) total += columnWidth(c);
  return total;
}

int ListView::headerHeight() const {
  // The header's own flag: a list laid out while its parent is hidden keeps
  // the room for a header that shows, and none for one that does not.
  if (!header_ || !(GetWindowLongW(header_, GWL_STYLE) & WS_VISIBLE)) return 0;
  RECT r{};
  GetWindowRect(header_, &r);
  return r.bottom - r.top;
}

RECT ListView::clientArea() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  // In a window lower than its header the area becomes empty, not negative.
  client.top = std::min(client.bottom, client.top + headerHeight());
  return client;
}

void ListView::layoutHeader() {
  // Showing or hiding a scroll bar resizes the client area, which can lead back here before the
  // outer call is done. layoutDepth_ is shared with updateScrollBars, so the two together stop
  // after a few rounds.
  if (layoutDepth_ > 1) return;
  ++layoutDepth_;
  const bool visible = header_ && report() && !(style_ & LVS_NOCOLUMNHEADER);
  const auto placeHeader = [this]() {
    RECT client{};
    GetClientRect(hwnd_, &client);
    WINDOWPOS pos{};
    HDLAYOUT layout{&client, &pos};
    SendMessageW(header_, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    // The header is moved left by the scroll and widened by as much, so it still reaches the right
    // edge: a scroll of 40 in a width of 300 gives x -40 and width 340.
    SetWindowPos(header_, nullptr, -scrollX_, pos.y, pos.cx + scrollX_, pos.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return pos.cx;
  };
  int spanned = 0;
  if (visible) {
    spanned = placeHeader();
  } else if (header_ && (GetWindowLongW(header_, GWL_STYLE) & WS_VISIBLE)) {
    ShowWindow(header_, SW_HIDE);
  }
  updateScrollBars();
  // A scroll bar shown or hidden just now changed the width the header spans.
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (visible && client.right - client.left != spanned) placeHeader();
  --layoutDepth_;
}

// The row height fits the font and the small icons, and an owner-drawing parent may replace it.
// The proposed height is already in the structure, so a parent that does not answer leaves it
// standing.
void ListView::measure() {
  int height = fontHeight(hwnd_, font_) + 4;
  height = std::max(height, static_cast<int>(imageSize(images_[LVSIL_SMALL]).cy) + 1);
  if (ownerDraw()) {
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_LISTVIEW;
    mis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
    mis.itemHeight = static_cast<UINT>(height);
    if (HWND parent = GetParent(hwnd_)) SendMessageW(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    if (mis.itemHeight > 0) height = static_cast<int>(mis.itemHeight);
  }
  // Never below 1, because the layout and scrolling methods divide by it.
  rowHeight_ = std::max(1, height);
}

int ListView::perColumn() const {
  const RECT area = clientArea();
  // Only whole rows count: a height of 95 with rows of 20 gives 4.
  return std::max(1, static_cast<int>(area.bottom - area.top) / rowHeight_);
}

// Without a fixed width this measures every row's text on each call, so fetch it once where a loop
// needs it. A widest text of 80 with icons of 16 gives 80 + 16 + 12 = 108; the result is at least
// 60.
int ListView::listColumnWidth() const {
  if (listWidth_ > 0) return listWidth_;
  int widest = 0;
  for (int i = 0; i < count(); ++i) widest = std::max(widest, stringWidth(const_cast<ListView*>(this)->textOf(i, 0)));
  return std::max(60, widest + imageSize(images_[LVSIL_SMALL]).cx + 2 * kCellMargin);
}

// In report view this can be 0, when the area is lower than one row; code that moves by a page
// raises it to 1.
int ListView::rowsPerPage() const {
  const RECT area = clientArea();
  if (report()) return std::max(0, static_cast<int>(area.bottom - area.top) / rowHeight_);
  const int columns = std::max(1, static_cast<int>(area.right - area.left) / listColumnWidth());
  return perColumn() * columns;
}

// Gives client coordinates, also for rows scrolled out of view. For a bad row or an unknown code
// it answers false and leaves out as it was.
bool ListView::itemRect(int item, int code, RECT& out) const {
  if (!valid(item)) return false;
  RECT bounds{};
  if (report()) {
    const RECT area = clientArea();
    const int top = area.top + (item - top_) * rowHeight_;
    bounds = RECT{-scrollX_, top, -scrollX_ + totalWidth(), top + rowHeight_};
  } else {
    const int per = perColumn(), width = listColumnWidth();
    // Here top_ counts columns. With 5 rows to a column and top_ at 2, item 17 is in column 3, row
    // 2: one column width from the left and two rows down.
    const int x = (item / per - top_) * width, y = (item % per) * rowHeight_;
    bounds = RECT{x, y, x + width, y + rowHeight_};
  }
  RECT icon{}, label{};
  iconAndLabel(item, icon, label);
  switch (code) {
    case LVIR_BOUNDS:
      out = bounds;
      return true;
    case LVIR_ICON:
      out = icon;
      return true;
    case LVIR_LABEL:
      out = label;
      return true;
    case LVIR_SELECTBOUNDS:
      if (fullRow() && report()) {
        out = bounds;
      } else {
        out = RECT{icon.left, bounds.top, label.right, bounds.bottom};
      }
      return true;
    default:
      return false;
  }
}

void ListView::iconAndLabel(int item, RECT& icon, RECT& label) const {
  int left = 0, right = 0, top = 0;
  if (report()) {
    columnSpan(0, left, right);
    top = clientArea().top + (item - top_) * rowHeight_;
  } else {
    const int per = perColumn(), width = listColumnWidth();
    left = (item / per - top_) * width;
    right = left + width;
    top = (item % per) * rowHeight_;
  }
  const SIZE size = imageSize(images_[LVSIL_SMALL]);
  // The indent is counted in icon widths, so it has no effect when the icon width is 0.
  const int indent = valid(item) ? items_[static_cast<size_t>(item)].indent * size.cx : 0;
  // Everything is cut at the column's right edge. In a column from 0 to 20 with icons of 16 and an
  // indent of 1, the icon keeps 16 to 20 and the label is empty.
  const int iconLeft = std::min(right, left + indent);
  icon = RECT{iconLeft, top, std::min(right, iconLeft + static_cast<int>(size.cx)), top + rowHeight_};
  label = RECT{icon.right, top, right, top + rowHeight_};
}

bool ListView::subItemRect(int item, int column, int code, RECT& out) const {
  // Column 0 is accepted even when the header has no columns.
  if (!valid(item) || column < 0 || column >= std::max(1, columnCount())) return false;
  // Column 0 with LVIR_BOUNDS answers for the whole row.
  if (column == 0 || !report()) return itemRect(item, code == LVIR_BOUNDS ? LVIR_BOUNDS : code, out);
  int left = 0, right = 0;
  columnSpan(column, left, right);
  const int top = clientArea().top + (item - top_) * rowHeight_;
  out = RECT{left, top, right, top + rowHeight_};
  // Columns other than 0 have no icon, so its rectangle is empty.
  if (code == LVIR_ICON) out.right = out.left;
  return true;
}

int ListView::hitTest(LVHITTESTINFO& info, bool subItems) const {
  info.flags = 0;
  info.iItem = -1;
  info.iSubItem = 0;
  RECT client{};
  GetClientRect(hwnd_, &client);
  const RECT area = clientArea();
  const POINT pt = info.pt;
  // The header's strip counts as above the list, since area starts below it. A point beyond a
  // corner gets two flags.
  if (pt.y < area.top) info.flags |= LVHT_ABOVE;
  if (pt.y >= client.bottom) info.flags |= LVHT_BELOW;
  if (pt.x < 0) info.flags |= LVHT_TOLEFT;
  if (pt.x >= client.right) info.flags |= LVHT_TORIGHT;
  if (info.flags) return -1;
  int item = -1;
  if (report()) {
    item = top_ + floorDiv(pt.y - area.top, rowHeight_);
  } else {
    const int per = perColumn(), width = listColumnWidth();
    const int row = pt.y / rowHeight_;
    // The strip under the last whole row belongs to no item: with 4 rows of 20 in a height of 95,
    // y 85 gives row 4 and item stays -1.
    if (row < per) item = (floorDiv(pt.x, width) + top_) * per + row;
  }
  if (!valid(item)) {
    info.flags = LVHT_NOWHERE;
    return -1;
  }
  RECT icon{}, label{};
  iconAndLabel(item, icon, label);
  int column = 0;
  if (report()) {
    column = -1;
    for (int c : columnOrder()) {
      int left = 0, right = 0;
      columnSpan(c, left, right);
      if (pt.x >= left && pt.x < right) column = c;
    }
    // Unless the caller wants subitems or the list selects full rows, only column 0 counts as the
    // item. Right of the last column, column is still -1 and nothing is hit.
    const bool inRow = column >= 0 && (subItems || fullRow() || column == 0);
    if (!inRow) {
      info.flags = LVHT_NOWHERE;
      return -1;
    }
  } else if (pt.x >= label.right) {
    info.flags = LVHT_NOWHERE;
    return -1;
  }
  // The indent left of the icon counts as label.
  info.flags = pt.x < icon.right && pt.x >= icon.left ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
  info.iItem = item;
  info.iSubItem = subItems ? column : 0;
  return item;
}

// top_ is a row in report view but a column in list view, so it has to be multiplied there to name
// an item.
int ListView::firstVisible() const { return report() ? top_ : top_ * perColumn(); }

int ListView::lastVisible() const {
  const RECT area = clientArea();
  if (report()) {
    // Rounded up, so a row partly shown counts: a height of 95 with rows of 20 gives 5. An empty
    // list makes the answer -1.
    const int rows = (area.bottom - area.top + rowHeight_ - 1) / rowHeight_;
    return std::min(count() - 1, top_ + rows - 1);
  }
  const int columns = (area.right - area.left + listColumnWidth() - 1) / listColumnWidth();
  return std::min(count() - 1, (top_ + columns) * perColumn() - 1);
}

// Scrolls no further than needed: with 4 rows to a page and row 0 on top, row 6 brings row 3 to
// the top and itself to the bottom. editLabel calls this before it creates its edit, because
// scrolling ends an edit that is open. partialOk matters only in report view.
void ListView::ensureVisible(int item, bool partialOk) {
  if (!valid(item)) return;
  if (report()) {
    const int page = std::max(1, rowsPerPage());
    if (partialOk && item >= top_ && item <= lastVisible()) return;
    if (item < top_)
      scrollTo(item, scrollX_);
    else if (item >= top_ + page)
      scrollTo(item - page + 1, scrollX_);
    return;
  }
  const RECT area = clientArea();
  const int column = item / perColumn();
  const int columns = std::max(1, static_cast<int>(area.right - area.left) / listColumnWidth());
  if (column < top_)
    scrollTo(column, 0);
  else if (column >= top_ + columns)
    scrollTo(column - columns + 1, 0);
}

// Both targets may lie out of range, as they are clamped here: with 10 rows and 4 to a page the
// top row is at most 6. In list view top is a column and x ends as 0.
void ListView::scrollTo(int top, int x) {
  const RECT area = clientArea();
  int mostTop = 0, mostX = 0;
  if (report()) {
    mostTop = std::max(0, count() - std::max(1, rowsPerPage()));
    mostX = std::max(0, totalWidth() - static_cast<int>(area.right - area.left));
  } else {
    // Rounded up for a last column that is not full: 11 items at 5 to a column make 3.
    const int columns = (count() + perColumn() - 1) / perColumn();
    const int shown = std::max(1, static_cast<int>(area.right - area.left) / listColumnWidth());
    mostTop = std::max(0, columns - shown);
  }
  top = std::clamp(top, 0, mostTop);
  x = std::clamp(x, 0, mostX);
  // With nothing to move, an open edit stays open and nothing is redrawn.
  if (top == top_ && x == scrollX_) return;
  // The edit sits over the label's old place, so it is ended, keeping its text if the parent
  // agrees, before the rows move.
  if (edit_.active()) endLabelEdit(false);
  const bool moved = x != scrollX_;
  top_ = top;
  scrollX_ = x;
  if (moved) layoutHeader();
  updateScrollBars();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void ListView::scrollBy(int dx, int dy) {
  if (report()) {
    // Pixels become whole rows, and any movement counts as at least one: with rows of 20, a dy of
    // 50 gives 2 and a dy of 5 gives 1.
    int rows = dy / rowHeight_;
    if (!rows && dy) rows = dy > 0 ? 1 : -1;
    scrollTo(top_ + rows, scrollX_ + dx);
    return;
  }
  int columns = dx / listColumnWidth();
  if (!columns && dx) columns = dx > 0 ? 1 : -1;
  scrollTo(top_ + columns, 0);
}

void ListView::onScroll(bool vertical, int code) {
  const bool rows = report() && vertical;
  if (!rows && vertical) return;  // list view scrolls sideways only
  // Report view scrolls by rows vertically and by pixels sideways; list view scrolls sideways by
  // columns. Position, line and page below are all in the unit that applies.
  const int pos = rows || !report() ? top_ : scrollX_;
  const RECT area = clientArea();
  const int line = rows || !report() ? 1 : 16;
  const int page = rows       ? std::max(1, rowsPerPage())
                   : report() ? std::max(1, static_cast<int>(area.right - area.left))
                              : std::max(1, static_cast<int>(area.right - area.left) / listColumnWidth());
  int target = pos;
  switch (code) {
    // The sideways codes share these values, SB_LINELEFT with SB_LINEUP and so on, so one switch
    // serves both bars.
    case SB_LINEUP:
      target = pos - line;
      break;
    case SB_LINEDOWN:
      target = pos + line;
      break;
    case SB_PAGEUP:
      target = pos - page;
      break;
    case SB_PAGEDOWN:
      target = pos + page;
      break;
    case SB_TOP:
      target = 0;
      break;
    case SB_BOTTOM:
      // Larger than any real range; scrollTo brings it down to the last position.
      target = 1 << 30;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // Read from the bar because the scroll message carries only 16 bits of the position.
      SCROLLINFO si{sizeof(si), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(hwnd_, vertical ? SB_VERT : SB_HORZ, &si);
      target = si.nTrackPos;
      break;
    }
    default:
      return;
  }
  if (rows || !report())
    scrollTo(target, scrollX_);
  else
    scrollTo(top_, target);
}

void ListView::updateScrollBars() {
  // One level deeper than layoutHeader allows, so that a nested layoutHeader can still update the
  // bars once.
  if ((style_ & LVS_NOSCROLL) || layoutDepth_ > 2) return;
  ++layoutDepth_;
  const RECT area = clientArea();
  SCROLLINFO v{sizeof(v), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  SCROLLINFO h = v;
  if (report()) {
    // nMax is the last index, not the count. With 10 rows and a page of 4 the bar's last position
    // is 9 - 4 + 1 = 6, the same limit scrollTo keeps; a page of 10 hides the bar.
    v.nMax = std::max(0, count() - 1);
    v.nPage = static_cast<UINT>(std::max(0, rowsPerPage()));
    v.nPos = top_;
    h.nMax = std::max(0, totalWidth() - 1);
    h.nPage = static_cast<UINT>(std::max(0, static_cast<int>(area.right - area.left)));
    h.nPos = scrollX_;
  } else {
    const int columns = (count() + perColumn() - 1) / perColumn();
    h.nMax = std::max(0, columns - 1);
    h.nPage = static_cast<UINT>(std::max(1, static_cast<int>(area.right - area.left) / listColumnWidth()));
    h.nPos = top_;
    // With a range of 0 to 0, a page of 1 hides the vertical bar, which list view does not use.
    v.nPage = 1;
  }
  SetScrollInfo(hwnd_, SB_VERT, &v, TRUE);
  SetScrollInfo(hwnd_, SB_HORZ, &h, TRUE);
  --layoutDepth_;
}

int ListView::stringWidth(const std::wstring& text) const {
  HDC dc = GetDC(hwnd_);
  SIZE size{0, 0};
  {
    // The inner block ends font's life before dc is released.
    SelectedFont font(dc, font_);
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  }
  ReleaseDC(hwnd_, dc);
  return size.cx;
}

void ListView::invalidateItem(int item) {
  RECT r{};
  // A row that no longer exists is passed over, so endLabelEdit can call this after its parent has
  // deleted the item.
  if (!itemRect(item, LVIR_BOUNDS, r)) return;
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (report()) {
    // The columns may end before the window does, so in report view the whole width is redrawn.
    r.left = client.left;
    r.right = client.right;
  }
  InvalidateRect(hwnd_, &r, FALSE);
}

}  // namespace detail
}  // namespace controls
