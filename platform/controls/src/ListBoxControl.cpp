// The "LISTBOX" class and a combo box's list ("ComboLBox"): the window
// procedure and the LB_ messages.

#include <algorithm>
#include <string>

#include "ComboBox.h"
#include "ControlSupport.h"
#include "ListBox.h"
#include "Registration.h"

namespace controls {
namespace detail {

namespace {

const wchar_t kListBoxObjectProperty[] = L"controls.ListBox";

}  // namespace

ListBox::ListBox(HWND hwnd, const CREATESTRUCTW& cs, ComboBox* combo)
    : hwnd_(hwnd), style_(static_cast<DWORD>(cs.style)), combo_(combo) {
  if (combo_) comboHwnd_ = combo_->hwnd();
  // A combo's list is never multiple-selection.
  if (combo_) style_ &= ~static_cast<DWORD>(LBS_MULTIPLESEL | LBS_EXTENDEDSEL);
  itemHeight_ = fontHeight();
}

ListBox* ListBox::from(HWND hwnd) { return static_cast<ListBox*>(GetPropW(hwnd, kListBoxObjectProperty)); }

LRESULT CALLBACK ListBox::proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    ComboBox* combo = std::wstring(name) == kComboListClass ? ComboBox::takeCreatingList() : nullptr;
    auto* list = new ListBox(hwnd, *cs, combo);
    SetPropW(hwnd, kListBoxObjectProperty, list);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  ListBox* list = from(hwnd);
  if (!list) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    RemovePropW(hwnd, kListBoxObjectProperty);
    if (list->combo_) list->combo_->listGone();
    delete list;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return list->handle(message, wParam, lParam);
}

LRESULT ListBox::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  bool handled = true;
  LRESULT result = handleListMessage(message, wParam, lParam, handled);
  if (handled) return result;
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_CREATE:
      if (ownerDrawn() && !variable()) measure(0);
      if (!(style_ & LBS_NOINTEGRALHEIGHT) && !variable() && !comboHwnd_ && itemHeight_ > 0) {
        RECT window{}, client{};
        GetWindowRect(hwnd_, &window);
        GetClientRect(hwnd_, &client);
        int extra = client.bottom % itemHeight_;
        if (client.bottom > itemHeight_ && extra)
          SetWindowPos(hwnd_, nullptr, 0, 0, window.right - window.left, window.bottom - window.top - extra,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    case WM_DESTROY:
      removeAll();
      return 0;
    case WM_WINDOWPOSCHANGING: {
      // Whole items only, unless told otherwise.
      auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
      if (!(wp->flags & SWP_NOSIZE) && !(style_ & LBS_NOINTEGRALHEIGHT) && !variable() && itemHeight_ > 0 &&
          !comboHwnd_) {
        RECT window{}, client{};
        GetWindowRect(hwnd_, &window);
        GetClientRect(hwnd_, &client);
        int frame = (window.bottom - window.top) - (client.bottom - client.top);
        int inside = wp->cy - frame;
        if (inside > itemHeight_) wp->cy = inside - inside % itemHeight_ + frame;
      }
      return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
    case WM_SIZE:
      if (top_ > maxTop()) top_ = maxTop();
      updateScrollBar();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_PAINT:
      paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painting fills the background with the owner's colour
    case WM_SETFONT:
      setFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_SETREDRAW:
      redraw_ = wParam != 0;
      return DefWindowProcW(hwnd_, message, wParam, lParam);
    case WM_ENABLE:
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_SETFOCUS:
      focused_ = true;
      redrawFocus(shownCaret());
      notify(LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      focused_ = false;
      redrawFocus(shownCaret());
      notify(LBN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      onKeyDown(static_cast<UINT>(wParam));
      return 0;
    case WM_CHAR:
      onChar(static_cast<wchar_t>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (dropTracking_)
        onDropButtonDown(pt);
      else
        onButtonDown(pt, wParam, message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE:
      onMouseMove(pt, wParam);
      return 0;
    case WM_LBUTTONUP:
      if (dropTracking_)
        onDropButtonUp(pt);
      else
        onButtonUp(pt);
      return 0;
    case WM_CAPTURECHANGED:
      if (dropTracking_ && reinterpret_cast<HWND>(lParam) != hwnd_) {
        // Someone else took the mouse: the open list gives up.
        dropTracking_ = false;
        if (combo_) combo_->listCancelled();
      } else if (tracking_) {
        tracking_ = false;
        endUserChange();
      }
      return 0;
    case WM_MOUSEACTIVATE:
      if (comboHwnd_) return MA_NOACTIVATE;
      break;
    case WM_MOUSEWHEEL:
      onWheel(GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_VSCROLL:
      onVScroll(static_cast<int>(wParam));
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT ListBox::handleListMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (message) {
    case LB_ADDSTRING:
      return insert(-1, lParam, (style_ & LBS_SORT) != 0);
    case LB_INSERTSTRING:
      return insert(index, lParam, false);
    case LB_DELETESTRING:
      return remove(index);
    case LB_RESETCONTENT:
      removeAll();
      return LB_OKAY;
    case LB_GETCOUNT:
      return count();
    case LB_GETTEXT:
      return copyText(index, reinterpret_cast<LPWSTR>(lParam));
    case LB_GETTEXTLEN:
      return textLength(index);
    case LB_SETITEMDATA:
      if (!validIndex(index)) return LB_ERR;
      items_[static_cast<size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
      return LB_OKAY;
    case LB_GETITEMDATA:
      return validIndex(index) ? static_cast<LRESULT>(items_[static_cast<size_t>(index)].data) : LB_ERR;
    case LB_FINDSTRING:
      return find(index, lParam, false);
    case LB_FINDSTRINGEXACT:
      return find(index, lParam, true);
    case LB_SELECTSTRING: {
      int found = find(index, lParam, false);
      if (found < 0) return LB_ERR;
      if (multi()) {
        setSel(true, found);
        setCaret(found, true);
      } else {
        setCurSel(found);
      }
      return found;
    }
    case LB_SETCURSEL:
      return setCurSel(index);
    case LB_GETCURSEL:
      if (multi()) return count() ? std::max(caret_, 0) : LB_ERR;
      return curSel_ >= 0 ? curSel_ : LB_ERR;
    case LB_SETSEL:
      return setSel(wParam != 0, static_cast<int>(lParam));
    case LB_GETSEL:
      return validIndex(index) ? (isSelected(index) ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT:
      return multi() ? static_cast<LRESULT>(selection().size()) : LB_ERR;
    case LB_GETSELITEMS: {
      if (!multi()) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      std::vector<int> selected = selection();
      int n = std::min(static_cast<int>(selected.size()), std::max(index, 0));
      for (int i = 0; i < n && out; ++i) out[i] = selected[static_cast<size_t>(i)];
      return out ? n : LB_ERR;
    }
    case LB_SELITEMRANGE:
      if (!multi()) return LB_ERR;
      selectRange(LOWORD(lParam), HIWORD(lParam), wParam != 0);
      return LB_OKAY;
    case LB_SELITEMRANGEEX: {
      if (!multi()) return LB_ERR;
      int last = static_cast<int>(lParam);
      if (index <= last)
        selectRange(index, last, true);
      else
        selectRange(last, index, false);
      return LB_OKAY;
    }
    case LB_SETANCHORINDEX:
      if (!validIndex(index)) return LB_ERR;
      anchor_ = index;
      return LB_OKAY;
    case LB_GETANCHORINDEX:
      return anchor_;
    case LB_SETCARETINDEX:
      if (!validIndex(index)) return LB_ERR;
      setCaret(index, LOWORD(lParam) == 0);
      return LB_OKAY;
    case LB_GETCARETINDEX:
      return std::max(caret_, 0);
    case LB_GETITEMRECT:
      return itemRect(index, reinterpret_cast<RECT*>(lParam)) ? LB_OKAY : LB_ERR;
    case LB_GETITEMHEIGHT:
      if (variable() && !validIndex(index)) return count() == 0 ? itemHeight_ : LB_ERR;
      return itemHeight(index);
    case LB_SETITEMHEIGHT: {
      int height = LOWORD(lParam);
      if (height <= 0 || height > 255) return LB_ERR;
      if (variable()) {
        if (!validIndex(index)) return LB_ERR;
        items_[static_cast<size_t>(index)].height = height;
      } else {
        itemHeight_ = height;
        for (Item& item : items_) item.height = height;
      }
      if (top_ > maxTop()) top_ = maxTop();
      updateScrollBar();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return LB_OKAY;
    }
    case LB_SETTOPINDEX:
      if (!validIndex(index) && !(index == 0 && count() == 0)) return LB_ERR;
      setTop(index);
      return LB_OKAY;
    case LB_GETTOPINDEX:
      return top_;
    case LB_ITEMFROMPOINT:
      return itemFromPoint(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case LB_GETHORIZONTALEXTENT:
      return horizontalExtent_;
    case LB_SETHORIZONTALEXTENT:
      horizontalExtent_ = std::max(index, 0);
      updateScrollBar();
      return 0;
    case LB_INITSTORAGE:
      items_.reserve(items_.size() + static_cast<size_t>(std::max(index, 0)));
      return static_cast<LRESULT>(items_.capacity());
    case LB_SETTABSTOPS:
      return TRUE;
    case LB_SETCOLUMNWIDTH:
    case LB_GETLOCALE:
    case LB_SETLOCALE:
      return 0;
    case LB_GETLISTBOXINFO:
      return fullItemsOnPage(top_);
    case LB_SETCOUNT:
    case LB_DIR:
    case LB_ADDFILE:
      return LB_ERR;
    default:
      handled = false;
      return 0;
  }
}

void registerListBoxClass() {
  registerControlClass(L"LISTBOX", &ListBox::proc, 0, CS_DBLCLKS);
  registerControlClass(kComboListClass, &ListBox::proc, 0, CS_DBLCLKS);
}

}  // namespace detail
}  // namespace controls
