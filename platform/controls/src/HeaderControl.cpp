// The "SysHeader32" class: the window procedure, items and display order.

#include <algorithm>

#include "ControlSupport.h"
#include "Header.h"
#include "Registration.h"

namespace controls {
namespace detail {

namespace {

// Half the width of the zone around a divider that grabs it.
const int kDividerGrab = 4;

}  // namespace

Header::Header(HWND hwnd, const CREATESTRUCTW& cs) : hwnd_(hwnd), style_(static_cast<DWORD>(cs.style)) {}

// Messages common to the controls are tried first, and those dealt with there return at once. The
// rest are header messages, mouse input, or left to DefWindowProcW.
LRESULT Header::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT common = 0;
  if (handleCommonControlMessage(hwnd_, style_, &font_, message, wParam, lParam, [this](HDC dc) { paint(dc); }, common)) {
    return common;
  }
  // Going through the signed type keeps an index of -1 negative, so valid() turns it down.
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  // The macros keep the sign, which matters while the mouse is captured and moves left of or above
  // the window. The point has meaning only for the mouse messages.
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case HDM_GETITEMCOUNT:
      return count();
    case HDM_INSERTITEMW:
      return lParam ? insert(index, *reinterpret_cast<const HDITEMW*>(lParam)) : -1;
    case HDM_DELETEITEM:
      return remove(index);
    case HDM_GETITEMW:
      return getItem(index, reinterpret_cast<HDITEMW*>(lParam));
    case HDM_SETITEMW:
      return lParam ? setItem(index, *reinterpret_cast<const HDITEMW*>(lParam)) : FALSE;
    case HDM_GETITEMRECT:
      if (!valid(index) || !lParam) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = itemRect(index);
      return TRUE;
    case HDM_ORDERTOINDEX:
      return index >= 0 && index < count() ? order_[static_cast<size_t>(index)] : index;
    case HDM_GETORDERARRAY: {
      auto* out = reinterpret_cast<int*>(lParam);
      // The caller states its array's size in wParam, and only an exact match is accepted, so the
      // copy fills precisely that many entries.
      if (!out || index != count()) return FALSE;
      std::copy(order_.begin(), order_.end(), out);
      return TRUE;
    }
    case HDM_SETORDERARRAY: {
      const auto* in = reinterpret_cast<const int*>(lParam);
      if (!in || index != count()) return FALSE;
      std::vector<int> order(in, in + count());
      // The new order must name each item exactly once, so its sorted copy has to read 0, 1, 2 and
      // so on. {2, 0, 1} passes; {0, 0, 2} fails at the second entry and leaves the old order in
      // place.
      std::vector<int> sorted = order;
      std::sort(sorted.begin(), sorted.end());
      for (int i = 0; i < count(); ++i)
        if (sorted[static_cast<size_t>(i)] != i) return FALSE;
      order_ = order;
      InvalidateRect(hwnd_, nullptr, TRUE);
      return TRUE;
    }
    case HDM_HITTEST: {
      auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
      if (!info) return -1;
      info->iItem = hitTest(info->pt, &info->flags);
      return info->iItem;
    }
    case HDM_LAYOUT: {
      auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
      if (!layout || !layout->prc || !layout->pwpos) return FALSE;
      RECT& area = *layout->prc;
      // Nothing is moved here: the caller gets the position to apply and the area that remains. A
      // height of 22 moves the area's top from 0 to 22, while a hidden header takes nothing.
      const int height = (style_ & HDS_HIDDEN) ? 0 : heightOfFont();
      *layout->pwpos = WINDOWPOS{hwnd_, nullptr, area.left, area.top, area.right - area.left, height, SWP_NOZORDER};
      area.top += height;
      return TRUE;
    }
    case HDM_SETIMAGELIST: {
      // The previous list goes back to the caller; the header does not destroy it.
      HIMAGELIST old = images_;
      images_ = reinterpret_cast<HIMAGELIST>(lParam);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case HDM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(images_);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      onButtonDown(pt, message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE:
      onMouseMove(pt);
      return 0;
    case WM_LBUTTONUP:
      onButtonUp(pt);
      return 0;
    case WM_RBUTTONUP: {
      NMHDR hdr{};
      notifyParent(hwnd_, NM_RCLICK, hdr);
      return 0;
    }
    case WM_CANCELMODE:
      // Releasing the capture sends WM_CAPTURECHANGED, and that case ends the mode.
      if (GetCapture() == hwnd_) ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      // endMode() sets the mode to None before it releases the capture, so the message caused by
      // its own release is ignored here.
      if (mode_ != Mode::None && reinterpret_cast<HWND>(lParam) != hwnd_) endMode(false);
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        // The message carries no position, so the cursor is looked up. Returning TRUE keeps the
        // sizing cursor; elsewhere the default handling picks one.
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(hwnd_, &cursor);
        UINT flags = 0;
        hitTest(cursor, &flags);
        if (flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) {
          SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
          return TRUE;
        }
      }
      break;
    case WM_DESTROY:
      items_.clear();
      order_.clear();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

// An index out of range is clamped, so a large one appends. Existing entries of order_ are
// renumbered before the new one goes in: inserting at 1 into {1, 0, 2} first gives {2, 0, 3}, then
// {2, 1, 0, 3}.
int Header::insert(int index, const HDITEMW& in) {
  index = std::clamp(index, 0, count());
  Item item;
  applyItem(item, in);
  items_.insert(items_.begin() + index, item);
  for (int& o : order_)
    if (o >= index) ++o;
  // count() already includes the new item, so count() - 1 is the end of the order list that still
  // lacks it.
  const int position = (in.mask & HDI_ORDER) ? std::clamp(in.iOrder, 0, count() - 1) : std::min(index, count() - 1);
  order_.insert(order_.begin() + position, index);
  InvalidateRect(hwnd_, nullptr, TRUE);
  return index;
}

BOOL Header::remove(int index) {
  if (!valid(index)) return FALSE;
  items_.erase(items_.begin() + index);
  // order_ must stay a permutation of the item indexes, so the entry is dropped and the higher
  // ones move down: removing item 0 from {2, 0, 1} leaves {2, 1}, which becomes {1, 0}.
  order_.erase(std::remove(order_.begin(), order_.end(), index), order_.end());
  for (int& o : order_)
    if (o > index) --o;
  if (active_ == index && mode_ != Mode::None) endMode(false);
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

// Fills only the fields the caller's mask asks for. The display position is not stored in the item
// but found by searching order_.
BOOL Header::getItem(int index, HDITEMW* out) const {
  if (!valid(index) || !out) return FALSE;
  const Item& item = items_[static_cast<size_t>(index)];
  if (out->mask & HDI_WIDTH) out->cxy = item.width;
  if (out->mask & HDI_FORMAT) out->fmt = item.fmt;
  if (out->mask & HDI_LPARAM) out->lParam = item.lParam;
  if (out->mask & HDI_BITMAP) out->hbm = item.bitmap;
  if (out->mask & HDI_IMAGE) out->iImage = item.image;
  if (out->mask & HDI_ORDER)
    out->iOrder = static_cast<int>(std::find(order_.begin(), order_.end(), index) - order_.begin());
  if ((out->mask & HDI_TEXT) && out->pszText && out->cchTextMax > 0) {
    // One place is kept for the terminator: "Column" in a buffer of 5 comes back as "Colu".
    const size_t n = std::min(item.text.size(), static_cast<size_t>(out->cchTextMax - 1));
    std::copy_n(item.text.c_str(), n, out->pszText);
    out->pszText[n] = L'\0';
  }
  return TRUE;
}

// Copies the masked fields, with a negative width taken as 0 and a null text as empty; the
// callback marker leaves the old text alone. HDI_ORDER is left to insert() and setItem(), since
// the order lives outside the item.
void Header::applyItem(Item& item, const HDITEMW& in) {
  if (in.mask & HDI_WIDTH) item.width = std::max(0, in.cxy);
  if (in.mask & HDI_FORMAT) item.fmt = in.fmt;
  if (in.mask & HDI_LPARAM) item.lParam = in.lParam;
  if (in.mask & HDI_BITMAP) item.bitmap = in.hbm;
  if (in.mask & HDI_IMAGE) item.image = in.iImage;
  if ((in.mask & HDI_TEXT) && in.pszText != LPSTR_TEXTCALLBACKW) item.text = in.pszText ? in.pszText : L"";
}

BOOL Header::setItem(int index, const HDITEMW& in) {
  if (!valid(index)) return FALSE;
  // The parent is shown a copy, so whatever it writes there does not reach the item, which is
  // filled from `in`.
  HDITEMW change = in;
  if (notify(HDN_ITEMCHANGINGW, index, 0, &change)) return FALSE;
  applyItem(items_[static_cast<size_t>(index)], in);
  if (in.mask & HDI_ORDER) moveInOrder(index, in.iOrder);
  notify(HDN_ITEMCHANGEDW, index, 0, &change);
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

// The position counts in the list without the item, so it is where the item ends up: moving 0 to
// position 2 in {0, 1, 2, 3} gives {1, 2, 0, 3}. Repainting is left to the callers.
void Header::moveInOrder(int index, int position) {
  order_.erase(std::remove(order_.begin(), order_.end(), index), order_.end());
  position = std::clamp(position, 0, static_cast<int>(order_.size()));
  order_.insert(order_.begin() + position, index);
}

int Header::heightOfFont() const { return fontHeight(hwnd_, font_) + 6; }

// Left edges are not stored but summed in display order: with widths 50 and 80 the second item
// spans 50 to 130. An index not in the order gives an empty rectangle.
RECT Header::itemRect(int index) const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  int left = 0;
  for (int i : order_) {
    const int width = items_[static_cast<size_t>(i)].width;
    if (i == index) return RECT{left, 0, left + width, client.bottom};
    left += width;
  }
  return RECT{0, 0, 0, 0};
}

int Header::hitTest(POINT pt, UINT* flags) const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  UINT f = 0;
  // Outside the window the flags can combine, such as above and to the left, and no item is looked
  // for.
  if (pt.y < 0) f |= HHT_ABOVE;
  if (pt.y >= client.bottom) f |= HHT_BELOW;
  if (pt.x < 0) f |= HHT_TOLEFT;
  if (pt.x >= client.right) f |= HHT_TORIGHT;
  int found = -1;
  if (!f) {
    // The last divider in reach wins, so that a column shrunk to nothing
    // right of another is the one grabbed.
    int left = 0;
    for (int i : order_) {
      const int right = left + items_[static_cast<size_t>(i)].width;
      // The zone reaches into both neighbours: a divider at 50 is grabbed from 46 to 53.
      if (pt.x >= right - kDividerGrab && pt.x < right + kDividerGrab) {
        found = i;
        f = items_[static_cast<size_t>(i)].width == 0 ? HHT_ONDIVOPEN : HHT_ONDIVIDER;
      }
      left = right;
    }
    // Dividers go before item bodies, so a body is tried only when no divider is in reach. A point
    // right of the last item ends as HHT_NOWHERE.
    if (found < 0) {
      left = 0;
      for (int i : order_) {
        const int right = left + items_[static_cast<size_t>(i)].width;
        if (pt.x >= left && pt.x < right) {
          found = i;
          f = HHT_ONHEADER;
          break;
        }
        left = right;
      }
    }
    if (found < 0) f = HHT_NOWHERE;
  }
  if (flags) *flags = f;
  return found;
}

// Gives the position of the item under x, with the dragged item still counted in its old place.
// For widths 50, 80 and 60, x of 60 gives 1; anything left of the header gives 0 and anything past
// the end gives the last position.
int Header::dropPosition(int x) const {
  int left = 0;
  for (size_t p = 0; p < order_.size(); ++p) {
    const int right = left + items_[static_cast<size_t>(order_[p])].width;
    if (x < right) return static_cast<int>(p);
    left = right;
  }
  return count() - 1;
}

// `hdr` is the first member, so the parent can cast the NMHDR pointer it receives to NMHEADERW.
// The structure lives only for the call, and the parent's answer is returned for the caller to act
// on.
LRESULT Header::notify(UINT code, int item, int button, HDITEMW* pitem) const {
  NMHEADERW nm{};
  nm.iItem = item;
  nm.iButton = button;
  nm.pitem = pitem;
  return notifyParent(hwnd_, code, nm.hdr);
}

LRESULT Header::notifyWidth(UINT code, int item, int width) const {
  HDITEMW change{};
  change.mask = HDI_WIDTH;
  change.cxy = width;
  return notify(code, item, 0, &change);
}

// Without CS_DBLCLKS Windows would send a second WM_LBUTTONDOWN instead of the double-click
// message that handle() expects.
void registerHeaderClass() { registerControlClass(WC_HEADERW, &controlProc<Header>, 0, CS_DBLCLKS); }

}  // namespace detail
}  // namespace controls
