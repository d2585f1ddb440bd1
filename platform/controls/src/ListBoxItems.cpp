// A list box's items: adding in order or sorted, removing with
// WM_DELETEITEM, text and data, measuring, and the searches, which ignore
// case as the user sees no case difference in a list.

#include <cstring>
#include <cwctype>
#include <new>

#include "ControlSupport.h"
#include "ListBox.h"

namespace controls {
namespace detail {

namespace {

bool startsWithNoCase(const std::wstring& text, const std::wstring& prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::towlower(text[i]) != std::towlower(prefix[i])) return false;
  }
  return true;
}

}  // namespace

const std::wstring* ListBox::textOf(int index) const {
  return validIndex(index) && hasStrings() ? &items_[static_cast<size_t>(index)].text : nullptr;
}

ULONG_PTR ListBox::dataOf(int index) const {
  return validIndex(index) ? items_[static_cast<size_t>(index)].data : 0;
}

int ListBox::compareItems(const Item& a, int indexB) {
  const Item& b = items_[static_cast<size_t>(indexB)];
  if (hasStrings()) return compareNoCase(a.text, b.text);
  // Items without strings are ordered by the owner.
  COMPAREITEMSTRUCT cis{};
  cis.CtlType = ownerDrawType();
  cis.CtlID = ownerDrawId();
  cis.hwndItem = ownerDrawItemWindow();
  cis.itemID1 = static_cast<UINT>(-1);
  cis.itemData1 = a.data;
  cis.itemID2 = static_cast<UINT>(indexB);
  cis.itemData2 = b.data;
  return static_cast<int>(SendMessageW(ownerDrawTarget(), WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis)));
}

// After every item that sorts before or equal to the new one, so equal items
// keep the order they came in.
int ListBox::sortedPosition(const Item& item) {
  int lo = 0, hi = count();
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (compareItems(item, mid) < 0)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

int ListBox::insert(int index, LPARAM value, bool sorted) {
  if (index < -1 || index > count()) return LB_ERR;
  Item item;
  if (hasStrings()) {
    if (value) item.text = reinterpret_cast<LPCWSTR>(value);
  } else {
    item.data = static_cast<ULONG_PTR>(value);
  }
  if (sorted) index = sortedPosition(item);
  if (index == -1) index = count();
  item.height = itemHeight_;
  try {
    items_.insert(items_.begin() + index, std::move(item));
  } catch (const std::bad_alloc&) {
    // The list stays as it was; the owner hears it had no room.
    notify(LBN_ERRSPACE);
    return LB_ERRSPACE;
  }
  if (!multi()) {
    if (curSel_ >= index) ++curSel_;
  }
  if (caret_ >= index) ++caret_;
  if (anchor_ >= index) ++anchor_;
  if (variable()) measure(index);
  updateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return index;
}

void ListBox::sendDeleteItem(int index) {
  const Item& item = items_[static_cast<size_t>(index)];
  // Owners of drawn items free what they hung on them; others only hear of
  // items that carried data.
  if (!ownerDrawn() && item.data == 0) return;
  DELETEITEMSTRUCT dis{};
  dis.CtlType = ownerDrawType();
  dis.CtlID = ownerDrawId();
  dis.itemID = static_cast<UINT>(index);
  dis.hwndItem = ownerDrawItemWindow();
  dis.itemData = item.data;
  HWND target = ownerDrawTarget();
  if (target) SendMessageW(target, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

int ListBox::remove(int index) {
  if (!validIndex(index)) return LB_ERR;
  sendDeleteItem(index);
  if (!validIndex(index)) return LB_ERR;  // the owner changed the list meanwhile
  items_.erase(items_.begin() + index);
  auto shift = [index](int& i) {
    if (i == index)
      i = -1;
    else if (i > index)
      --i;
  };
  if (!multi()) shift(curSel_);
  if (caret_ > index || (caret_ == index && caret_ >= count())) --caret_;
  shift(anchor_);
  if (top_ > 0 && top_ >= count()) top_ = count() - 1;
  if (top_ > maxTop()) top_ = maxTop();
  updateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return count();
}

void ListBox::removeAll() {
  for (int i = count() - 1; i >= 0; --i) {
    if (i < count()) sendDeleteItem(i);
  }
  items_.clear();
  curSel_ = caret_ = anchor_ = -1;
  top_ = 0;
  updateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// A search from the item after `start` round to `start` itself; -1 starts at
// the top. Lists without strings look for the item data.
int ListBox::find(int start, LPARAM value, bool exact) const {
  int n = count();
  if (n == 0) return LB_ERR;
  if (start < -1 || start >= n) start = -1;
  std::wstring wanted;
  if (hasStrings()) wanted = value ? reinterpret_cast<LPCWSTR>(value) : L"";
  for (int step = 1; step <= n; ++step) {
    int i = (start + step) % n;
    const Item& item = items_[static_cast<size_t>(i)];
    bool match = hasStrings() ? (exact ? compareNoCase(item.text, wanted) == 0 : startsWithNoCase(item.text, wanted))
                              : item.data == static_cast<ULONG_PTR>(value);
    if (match) return i;
  }
  return LB_ERR;
}

int ListBox::copyText(int index, LPWSTR buffer) const {
  if (!validIndex(index) || !buffer) return LB_ERR;
  const Item& item = items_[static_cast<size_t>(index)];
  if (!hasStrings()) {
    std::memcpy(buffer, &item.data, sizeof item.data);
    return static_cast<int>(sizeof item.data);
  }
  std::memcpy(buffer, item.text.c_str(), (item.text.size() + 1) * sizeof(wchar_t));
  return static_cast<int>(item.text.size());
}

int ListBox::textLength(int index) const {
  if (!validIndex(index)) return LB_ERR;
  if (!hasStrings()) return static_cast<int>(sizeof(ULONG_PTR));
  return static_cast<int>(items_[static_cast<size_t>(index)].text.size());
}

void ListBox::measure(int index) {
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = ownerDrawType();
  mis.CtlID = ownerDrawId();
  mis.itemID = static_cast<UINT>(index);
  int width = 0, height = 0;
  clientSize(width, height);
  mis.itemWidth = static_cast<UINT>(width);
  mis.itemHeight = static_cast<UINT>(itemHeight_);
  if (validIndex(index)) mis.itemData = items_[static_cast<size_t>(index)].data;
  HWND target = ownerDrawTarget();
  if (target) SendMessageW(target, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  int measured = static_cast<int>(mis.itemHeight);
  if (validIndex(index) && variable())
    items_[static_cast<size_t>(index)].height = measured;
  else
    itemHeight_ = measured;
}

int ListBox::itemHeight(int index) const {
  if (variable() && validIndex(index)) return items_[static_cast<size_t>(index)].height;
  return itemHeight_;
}

}  // namespace detail
}  // namespace controls
