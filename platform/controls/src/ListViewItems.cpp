// The list view's items: inserting, deleting, reading and writing them,
// texts the parent supplies, searching and sorting.

#include <algorithm>
#include <cwctype>

#include "ControlSupport.h"
#include "ListView.h"

namespace controls {
namespace detail {

namespace {

// Writes at most size - 1 characters and then the terminator, and leaves in copied the length
// without it: "Columns" into a buffer of 5 gives "Colu" and 4. With no buffer, or a size below 1,
// nothing is written and copied is 0.
void copyOut(const std::wstring& text, LPWSTR buffer, int size, int& copied) {
  copied = 0;
  if (!buffer || size <= 0) return;
  copied = static_cast<int>(std::min(text.size(), static_cast<size_t>(size - 1)));
  std::copy_n(text.c_str(), copied, buffer);
  buffer[copied] = L'\0';
}

}  // namespace

// Walks the rows from the top and stops at the first that must come after the new text. Equal
// texts do not stop it, so a new "b" among "a", "b", "c" goes to index 2, behind the old one. With
// both sort styles set the list sorts ascending.
int ListView::sortedPosition(const std::wstring& text) {
  const bool descending = (style_ & LVS_SORTDESCENDING) && !(style_ & LVS_SORTASCENDING);
  int at = 0;
  for (; at < count(); ++at) {
    const int c = compareNoCase(text, textOf(at, 0));
    if (descending ? c > 0 : c < 0) break;
  }
  return at;
}

int ListView::insertItem(const LVITEMW& in) {
  if (in.iSubItem != 0) return -1;
  Item item;
  item.texts.resize(1);
  item.callback.resize(1, false);
  if (in.mask & LVIF_TEXT) {
    if (in.pszText == LPSTR_TEXTCALLBACKW)
      item.callback[0] = true;
    else if (in.pszText)
      item.texts[0] = in.pszText;
  }
  if (in.mask & LVIF_IMAGE) item.image = in.iImage;
  if (in.mask & LVIF_PARAM) item.lParam = in.lParam;
  if (in.mask & LVIF_INDENT) item.indent = in.iIndent;
  const UINT state = (in.mask & LVIF_STATE) ? (in.state & in.stateMask) : 0;
  int at = std::clamp(in.iItem, 0, count());
  // A row whose text comes from the parent keeps the place asked for, having no stored text to
  // sort by.
  if ((style_ & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) && !ownerData() && !item.callback[0])
    at = sortedPosition(item.texts[0]);
  if (ownerData()) item = Item{};
  items_.insert(items_.begin() + at, item);
  // Marks kept as indexes move with their rows: a mark on row 3 becomes 4 when a row goes in at 2.
  // A mark of -1 stays, as at is never negative.
  if (selectionMark_ >= at) ++selectionMark_;
  if (editItem_ >= at) ++editItem_;
  if (!ownerData()) notifyItem(LVN_INSERTITEM, at, 0, 0, 0);
  // States given with the item arrive as changes, with their rules.
  if (state) changeState(at, state, state);
  updateScrollBars();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return at;
}

// Must run before the row is erased: ending the edit tells the parent with the row's lParam, which
// paramOf still has to find.
void ListView::forgetRow(int item) {
  // Rows move: an edit waiting for its timer is dropped.
  KillTimer(hwnd_, kEditTimer);
  editRow_ = -1;
  if (editItem_ == item) endLabelEdit(true);
  if (editItem_ > item) --editItem_;
  if (selectionMark_ == item) selectionMark_ = -1;
  if (selectionMark_ > item) --selectionMark_;
  if (pressItem_ == item) pressItem_ = -1;
}

BOOL ListView::deleteItem(int item) {
  if (!valid(item)) return FALSE;
  forgetRow(item);
  if (!ownerData()) notifyItem(LVN_DELETEITEM, item, 0, 0, 0);
  if (!valid(item)) return FALSE;  // the parent changed the list meanwhile
  items_.erase(items_.begin() + item);
  const int most = std::max(0, report() ? count() - rowsPerPage() : 0);
  if (top_ > most) top_ = most;
  updateScrollBars();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

// The edit ends and the notifications go out while the rows still exist; the rows and the indexes
// into them are dropped only then. The columns stay.
BOOL ListView::deleteAll() {
  if (edit_.active()) endLabelEdit(true);
  if (!ownerData() && count()) {
    // A non-zero answer spares the parent one LVN_DELETEITEM per item.
    NMLISTVIEW nm{};
    nm.iItem = -1;
    const bool each = !notifyParent(hwnd_, LVN_DELETEALLITEMS, nm.hdr);
    if (each)
      for (int i = 0; i < count(); ++i) notifyItem(LVN_DELETEITEM, i, 0, 0, 0);
  }
  items_.clear();
  selectionMark_ = -1;
  pressItem_ = -1;
  top_ = 0;
  scrollX_ = 0;
  updateScrollBars();
  layoutHeader();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

// For a list that stores its items this only reserves memory, and the count stays as it is. With
// owner data the rows are made or cut to n, and those below n keep their state.
BOOL ListView::setCount(int n) {
  if (n < 0) return FALSE;
  if (!ownerData()) {
    items_.reserve(static_cast<size_t>(n));
    return TRUE;
  }
  if (edit_.active() && editItem_ >= n) endLabelEdit(true);
  items_.resize(static_cast<size_t>(n));
  if (selectionMark_ >= n) selectionMark_ = -1;
  if (pressItem_ >= n) pressItem_ = -1;
  const int most = std::max(0, report() ? n - rowsPerPage() : 0);
  if (top_ > most) top_ = most;
  updateScrollBars();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

// Gives a cell's text from the store or, for callback cells and owner data, by asking the parent.
// That runs the parent's code, so a loop over the rows sends it one message per such cell. A bad
// index gives an empty string.
std::wstring ListView::textOf(int item, int subItem) {
  if (!valid(item) || subItem < 0) return std::wstring();
  const Item& it = items_[static_cast<size_t>(item)];
  const size_t sub = static_cast<size_t>(subItem);
  const bool callback = ownerData() || (sub < it.callback.size() && it.callback[sub]);
  if (!callback) return sub < it.texts.size() ? it.texts[sub] : std::wstring();
  wchar_t buffer[1024] = {};
  NMLVDISPINFOW di{};
  di.item.mask = LVIF_TEXT;
  di.item.iItem = item;
  di.item.iSubItem = subItem;
  di.item.pszText = buffer;
  di.item.cchTextMax = 1024;
  di.item.lParam = paramOf(item);
  notifyParent(hwnd_, LVN_GETDISPINFOW, di.hdr);
  // The parent may answer in the buffer or with a text of its own.
  return di.item.pszText && di.item.pszText != LPSTR_TEXTCALLBACKW ? std::wstring(di.item.pszText) : std::wstring();
}

int ListView::imageOf(int item) {
  if (!valid(item)) return -1;
  const int image = items_[static_cast<size_t>(item)].image;
  if (!ownerData() && image != I_IMAGECALLBACK) return image;
  NMLVDISPINFOW di{};
  di.item.mask = LVIF_IMAGE;
  di.item.iItem = item;
  di.item.lParam = paramOf(item);
  notifyParent(hwnd_, LVN_GETDISPINFOW, di.hdr);
  return di.item.iImage;
}

// Gives 0 for a row that does not exist, so a click notification with item -1 can use it
// unchecked.
LPARAM ListView::paramOf(int item) const { return valid(item) ? items_[static_cast<size_t>(item)].lParam : 0; }

int ListView::copyText(int item, int subItem, LPWSTR buffer, int size) {
  int copied = 0;
  copyOut(textOf(item, subItem), buffer, size, copied);
  return copied;
}

BOOL ListView::setText(int item, int subItem, LPCWSTR text) {
  if (!valid(item) || subItem < 0 || ownerData()) return FALSE;
  Item& it = items_[static_cast<size_t>(item)];
  const size_t sub = static_cast<size_t>(subItem);
  // Both arrays grow together: setting subitem 3 of a row with one text makes four entries, with 1
  // and 2 empty and not callbacks.
  if (it.texts.size() <= sub) {
    it.texts.resize(sub + 1);
    it.callback.resize(sub + 1, false);
  }
  it.callback[sub] = text == LPSTR_TEXTCALLBACKW;
  // LPSTR_TEXTCALLBACKW is a marker, not an address to read, so it is tested before the text is
  // copied. A null text empties the cell.
  it.texts[sub] = text && text != LPSTR_TEXTCALLBACKW ? text : L"";
  invalidateItem(item);
  return TRUE;
}

BOOL ListView::getItem(LVITEMW& out) {
  if (!valid(out.iItem)) return FALSE;
  const Item& it = items_[static_cast<size_t>(out.iItem)];
  if (out.mask & LVIF_TEXT) {
    int copied = 0;
    copyOut(textOf(out.iItem, out.iSubItem), out.pszText, out.cchTextMax, copied);
  }
  if (out.mask & LVIF_IMAGE) out.iImage = imageOf(out.iItem);
  if (out.mask & LVIF_PARAM) out.lParam = it.lParam;
  if (out.mask & LVIF_STATE) out.state = it.state & out.stateMask;
  if (out.mask & LVIF_INDENT) out.iIndent = it.indent;
  return TRUE;
}

// A subitem takes only text here; image, lParam, indent and state belong to the row and are passed
// over when iSubItem is not 0.
BOOL ListView::setItem(const LVITEMW& in) {
  if (!valid(in.iItem) || in.iSubItem < 0) return FALSE;
  if ((in.mask & LVIF_TEXT) && !ownerData()) setText(in.iItem, in.iSubItem, in.pszText);
  if (in.iSubItem == 0) {
    Item& it = items_[static_cast<size_t>(in.iItem)];
    if (in.mask & LVIF_IMAGE) it.image = in.iImage;
    if (in.mask & LVIF_PARAM) it.lParam = in.lParam;
    if (in.mask & LVIF_INDENT) it.indent = in.iIndent;
    if ((in.mask & LVIF_STATE) && !changeState(in.iItem, in.stateMask, in.state)) return FALSE;
  }
  invalidateItem(in.iItem);
  return TRUE;
}

int ListView::findItem(int start, const LVFINDINFOW& find) {
  const int n = count();
  if (n == 0) return -1;
  // With LVFI_WRAP the row given as start comes last: 5 rows and start 3 give 4, 0, 1, 2, 3.
  // Without it only row 4 is tried.
  const int first = start < 0 ? 0 : start + 1;
  const int steps = (find.flags & LVFI_WRAP) ? n : n - first;
  for (int k = 0; k < steps; ++k) {
    const int i = (first + k) % n;
    if (find.flags & LVFI_PARAM) {
      if (paramOf(i) == find.lParam) return i;
      continue;
    }
    if (!(find.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.psz) continue;
    const std::wstring wanted = find.psz;
    std::wstring text = textOf(i, 0);
    // Cut to the length of the wanted text, so that the full comparison below tests a prefix.
    if (find.flags & LVFI_PARTIAL) text = text.substr(0, wanted.size());
    if (compareNoCase(text, wanted) == 0) return i;
  }
  return -1;
}

// The callback is given the two lParams, not indexes or texts. Rows it calls equal keep their
// order, and each row's state moves with it.
BOOL ListView::sortItems(PFNLVCOMPARE compare, LPARAM sortParam) {
  if (!compare || ownerData()) return FALSE;
  // editItem_ is an index and could name another row after the sort.
  if (edit_.active()) endLabelEdit(true);
  std::stable_sort(items_.begin(), items_.end(),
                   [&](const Item& a, const Item& b) { return compare(a.lParam, b.lParam, sortParam) < 0; });
  // The mark follows no item through a sort.
  selectionMark_ = -1;
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

}  // namespace detail
}  // namespace controls
