// The "SysListView32" class: the window procedure and the LVM_ messages.

#include <algorithm>

#include "ControlSupport.h"
#include "ListView.h"
#include "Registration.h"

namespace controls {
namespace detail {

ListView::ListView(HWND hwnd, const CREATESTRUCTW& cs)
    : hwnd_(hwnd),
      style_(static_cast<DWORD>(cs.style)),
      background_(GetSysColor(COLOR_WINDOW)),
      text_(GetSysColor(COLOR_WINDOWTEXT)),
      textBackground_(GetSysColor(COLOR_WINDOW)) {}

LRESULT ListView::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  bool handled = true;
  LRESULT result = handleListMessage(message, wParam, lParam, handled);
  if (handled) return result;
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_CREATE: {
      // The header always exists (its items are the columns); it shows in
      // report view without LVS_NOCOLUMNHEADER.
      DWORD headerStyle = WS_CHILD | HDS_HORZ | HDS_FULLDRAG;
      if (!(style_ & LVS_NOSORTHEADER)) headerStyle |= HDS_BUTTONS;
      header_ = CreateWindowExW(0, WC_HEADERW, L"", headerStyle, 0, 0, 0, 0, hwnd_, nullptr, nullptr, nullptr);
      measure();
      layoutHeader();
      return 0;
    }
    case WM_DESTROY:
      if (edit_.active()) endLabelEdit(true);
      items_.clear();
      return 0;
    case WM_STYLECHANGED:
      if (wParam == static_cast<WPARAM>(GWL_STYLE)) {
        style_ = param<STYLESTRUCT>(lParam)->styleNew;
        measure();
        top_ = 0;
        scrollX_ = 0;
        layoutHeader();
        InvalidateRect(hwnd_, nullptr, TRUE);
      }
      return 0;
    case WM_SIZE:
      layoutHeader();
      return 0;
    case WM_WINDOWPOSCHANGED: {
      // Owners change their row height and then send this to have it asked for again.
      LRESULT r = DefWindowProcW(hwnd_, message, wParam, lParam);
      if (ownerDraw()) {
        const int before = rowHeight_;
        measure();
        if (before != rowHeight_) {
          layoutHeader();
          InvalidateRect(hwnd_, nullptr, TRUE);
        }
      }
      return r;
    }
    case WM_SETFONT:
      font_ = reinterpret_cast<HFONT>(wParam);
      if (header_) SendMessageW(header_, WM_SETFONT, wParam, lParam);
      measure();
      layoutHeader();
      if (LOWORD(lParam)) InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_SETREDRAW:
      redraw_ = wParam != 0;
      return DefWindowProcW(hwnd_, message, wParam, lParam);
    case WM_ERASEBKGND:
      fillClient(hwnd_, reinterpret_cast<HDC>(wParam), background_);
      return 1;
    case WM_PAINT:
      paintControl(hwnd_, wParam, [this](HDC dc) { paint(dc); });
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_SETFOCUS: {
      focused_ = true;
      NMHDR hdr{};
      notifyParent(hwnd_, NM_SETFOCUS, hdr);
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    }
    case WM_KILLFOCUS: {
      focused_ = false;
      NMHDR hdr{};
      notifyParent(hwnd_, NM_KILLFOCUS, hdr);
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    }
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
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      onButtonDown(pt, wParam, message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK,
                   message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      onButtonUp(pt, message == WM_RBUTTONUP);
      return 0;
    case WM_TIMER:
      if (wParam == kEditTimer) {
        KillTimer(hwnd_, kEditTimer);
        if (valid(editRow_) && GetFocus() == hwnd_ && (stateOf(editRow_) & LVIS_FOCUSED)) editLabel(editRow_);
        editRow_ = -1;
        return 0;
      }
      break;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != hwnd_) pressItem_ = -1;
      return 0;
    case WM_CANCELMODE:
      if (GetCapture() == hwnd_) ReleaseCapture();
      if (edit_.active()) endLabelEdit(true);
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      if (edit_.active()) endLabelEdit(false);
      onScroll(message == WM_VSCROLL, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL: {
      const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      if (report())
        scrollTo(top_ - 3 * notches, scrollX_);
      else
        scrollTo(top_ - notches, 0);
      return 0;
    }
    case WM_NOTIFY: {
      auto* hdr = param<NMHDR>(lParam);
      if (hdr && hdr->hwndFrom == header_ && header_) return handleHeaderNotify(hdr);
      break;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

// What the header tells its list view: passed on to the list view's parent
// (whose answer counts), then acted on.
LRESULT ListView::handleHeaderNotify(NMHDR* hdr) {
  HWND parent = GetParent(hwnd_);
  const LRESULT answer =
      parent ? SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(hdr->idFrom), reinterpret_cast<LPARAM>(hdr)) : 0;
  auto* nm = reinterpret_cast<NMHEADERW*>(hdr);
  switch (hdr->code) {
    case HDN_ITEMCLICKW: {
      NMLISTVIEW click{};
      click.iItem = -1;
      click.iSubItem = nm->iItem;
      notifyParent(hwnd_, LVN_COLUMNCLICK, click.hdr);
      return 0;
    }
    case HDN_ITEMCHANGEDW:
      if (edit_.active()) endLabelEdit(false);
      updateScrollBars();
      layoutHeader();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case HDN_DIVIDERDBLCLICKW:
      if (!answer) setColumnWidth(nm->iItem, LVSCW_AUTOSIZE);
      return 0;
    default:
      return answer;
  }
}

LRESULT ListView::handleListMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (message) {
    case LVM_GETITEMCOUNT:
      return count();
    case LVM_SETITEMCOUNT:
      return setCount(index);
    case LVM_INSERTITEMW:
      return lParam ? insertItem(*param<LVITEMW>(lParam)) : -1;
    case LVM_DELETEITEM:
      return deleteItem(index);
    case LVM_DELETEALLITEMS:
      return deleteAll();
    case LVM_GETITEMW:
      return lParam ? getItem(*param<LVITEMW>(lParam)) : FALSE;
    case LVM_SETITEMW:
      return lParam ? setItem(*param<LVITEMW>(lParam)) : FALSE;
    case LVM_GETITEMTEXTW: {
      auto* item = param<LVITEMW>(lParam);
      return item ? copyText(index, item->iSubItem, item->pszText, item->cchTextMax) : 0;
    }
    case LVM_SETITEMTEXTW: {
      auto* item = param<LVITEMW>(lParam);
      return item ? setText(index, item->iSubItem, item->pszText) : FALSE;
    }
    case LVM_GETITEMSTATE:
      return stateOf(index) & static_cast<UINT>(lParam);
    case LVM_SETITEMSTATE: {
      auto* item = param<LVITEMW>(lParam);
      return item ? setItemState(index, item->stateMask, item->state) : FALSE;
    }
    case LVM_GETNEXTITEM:
      return nextItem(index, LOWORD(lParam));
    case LVM_GETSELECTEDCOUNT:
      return selectedCount();
    case LVM_GETSELECTIONMARK:
      return selectionMark_;
    case LVM_SETSELECTIONMARK: {
      const int old = selectionMark_;
      selectionMark_ = valid(static_cast<int>(lParam)) ? static_cast<int>(lParam) : -1;
      return old;
    }
    case LVM_FINDITEMW:
      return lParam ? findItem(index, *param<LVFINDINFOW>(lParam)) : -1;
    case LVM_SORTITEMS:
      return sortItems(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam));
    case LVM_GETITEMRECT: {
      auto* rect = param<RECT>(lParam);
      return rect && itemRect(index, rect->left, *rect);
    }
    case LVM_GETSUBITEMRECT: {
      auto* rect = param<RECT>(lParam);
      return rect && subItemRect(index, rect->top, rect->left, *rect);
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
      auto* info = param<LVHITTESTINFO>(lParam);
      return info ? hitTest(*info, message == LVM_SUBITEMHITTEST) : -1;
    }
    case LVM_GETTOPINDEX:
      return report() ? top_ : top_ * perColumn();
    case LVM_GETCOUNTPERPAGE:
      return rowsPerPage();
    case LVM_ENSUREVISIBLE:
      if (!valid(index)) return FALSE;
      ensureVisible(index, lParam != 0);
      return TRUE;
    case LVM_SCROLL:
      scrollBy(index, static_cast<int>(lParam));
      return TRUE;
    case LVM_GETORIGIN: {
      if (auto* origin = param<POINT>(lParam)) *origin = POINT{0, 0};
      return FALSE;
    }
    case LVM_REDRAWITEMS:
      for (int i = std::max(index, 0); i <= std::min(static_cast<int>(lParam), count() - 1); ++i) invalidateItem(i);
      return TRUE;
    case LVM_UPDATE:
      invalidateItem(index);
      return TRUE;
    case LVM_GETSTRINGWIDTHW:
      return lParam ? stringWidth(param<const wchar_t>(lParam)) : 0;
    case LVM_INSERTCOLUMNW:
      return lParam ? insertColumn(index, *param<LVCOLUMNW>(lParam)) : -1;
    case LVM_DELETECOLUMN:
      return deleteColumn(index);
    case LVM_GETCOLUMNW:
      return lParam ? getColumn(index, *param<LVCOLUMNW>(lParam)) : FALSE;
    case LVM_SETCOLUMNW:
      return lParam ? setColumn(index, *param<LVCOLUMNW>(lParam)) : FALSE;
    case LVM_GETCOLUMNWIDTH:
      return columnWidth(index);
    case LVM_SETCOLUMNWIDTH:
      return setColumnWidth(index, static_cast<int>(static_cast<short>(LOWORD(lParam))));
    case LVM_GETCOLUMNORDERARRAY:
    case LVM_SETCOLUMNORDERARRAY: {
      const BOOL ok = static_cast<BOOL>(SendMessageW(
          header_, message == LVM_GETCOLUMNORDERARRAY ? HDM_GETORDERARRAY : HDM_SETORDERARRAY, wParam, lParam));
      if (ok && message == LVM_SETCOLUMNORDERARRAY) InvalidateRect(hwnd_, nullptr, TRUE);
      return ok;
    }
    case LVM_GETHEADER:
      return reinterpret_cast<LRESULT>(header_);
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return static_cast<LRESULT>(exStyle_);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD old = exStyle_;
      const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
      exStyle_ = (exStyle_ & ~mask) | (static_cast<DWORD>(lParam) & mask);
      if (header_) {
        const LONG headerStyle = GetWindowLongW(header_, GWL_STYLE);
        const LONG wanted =
            (exStyle_ & LVS_EX_HEADERDRAGDROP) ? (headerStyle | HDS_DRAGDROP) : (headerStyle & ~HDS_DRAGDROP);
        if (wanted != headerStyle) SetWindowLongW(header_, GWL_STYLE, wanted);
      }
      InvalidateRect(hwnd_, nullptr, TRUE);
      return static_cast<LRESULT>(old);
    }
    case LVM_EDITLABELW:
      return reinterpret_cast<LRESULT>(editLabel(index));
    case LVM_GETEDITCONTROL:
      return reinterpret_cast<LRESULT>(edit_.hwnd());
    case LVM_CANCELEDITLABEL:
      if (edit_.active()) endLabelEdit(true);
      return 0;
    case LVM_SETIMAGELIST: {
      if (index < LVSIL_NORMAL || index > LVSIL_STATE) return 0;
      HIMAGELIST old = images_[index];
      images_[index] = reinterpret_cast<HIMAGELIST>(lParam);
      if (index == LVSIL_SMALL) measure();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETIMAGELIST:
      return index >= LVSIL_NORMAL && index <= LVSIL_STATE ? reinterpret_cast<LRESULT>(images_[index]) : 0;
    case LVM_GETBKCOLOR:
      return static_cast<LRESULT>(background_);
    case LVM_SETBKCOLOR:
      background_ = static_cast<COLORREF>(lParam);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return TRUE;
    case LVM_GETTEXTCOLOR:
      return static_cast<LRESULT>(text_);
    case LVM_SETTEXTCOLOR:
      text_ = static_cast<COLORREF>(lParam);
      InvalidateRect(hwnd_, nullptr, FALSE);
      return TRUE;
    case LVM_GETTEXTBKCOLOR:
      return static_cast<LRESULT>(textBackground_);
    case LVM_SETTEXTBKCOLOR:
      textBackground_ = static_cast<COLORREF>(lParam);
      InvalidateRect(hwnd_, nullptr, FALSE);
      return TRUE;
    case LVM_GETCALLBACKMASK:
      return static_cast<LRESULT>(callbackMask_);
    case LVM_SETCALLBACKMASK:
      callbackMask_ = static_cast<UINT>(wParam);
      return TRUE;
    default:
      handled = false;
      return 0;
  }
}

void registerListViewClass() { registerControlClass(WC_LISTVIEWW, &controlProc<ListView>, 0, CS_DBLCLKS); }

}  // namespace detail
}  // namespace controls
