// The "SysTreeView32" class: the window procedure and the TVM_ messages.

#include <algorithm>

#include "ControlSupport.h"
#include "Registration.h"
#include "TreeView.h"

namespace controls {
namespace detail {

// root_ is a member beside nodes_ rather than an entry in it, so TVM_GETCOUNT, which returns the
// size of nodes_, leaves it out.
TreeView::TreeView(HWND hwnd, const CREATESTRUCTW& cs) : hwnd_(hwnd), style_(static_cast<DWORD>(cs.style)) {
  root_.state = TVIS_EXPANDED;
}

// Tree messages are tried first; handleTreeMessage clears `handled` only for a message it does not
// know, and the switch here then takes the general window messages. A case that breaks instead of
// returning ends in DefWindowProcW.
LRESULT TreeView::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  bool handled = true;
  LRESULT result = handleTreeMessage(message, wParam, lParam, handled);
  if (handled) return result;
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_CREATE:
      measureDefault();
      if (style_ & TVS_INFOTIP) createToolTip();
      return 0;
    case WM_MOUSEMOVE:
      onMouseMove(pt);
      return 0;
    case WM_NOTIFY: {
      auto* hdr = param<NMHDR>(lParam);
      // Only the tooltip's request for text is answered; other notifications go on to
      // DefWindowProcW.
      if (hdr && hdr->hwndFrom == toolTip_ && hdr->code == TTN_GETDISPINFOW) {
        answerToolTip(*param<NMTTDISPINFOW>(lParam));
        return 0;
      }
      break;
    }
    case WM_DESTROY:
      edit_.close();
      // Whichever tooltip is held now is destroyed, including one handed over with
      // TVM_SETTOOLTIPS.
      if (toolTip_) DestroyWindow(toolTip_);
      toolTip_ = nullptr;
      // Items go without a word to a parent that is going too.
      caret_ = nullptr;
      // caret_, dropHighlight_ and the root's children are plain pointers to nodes owned by
      // nodes_, so they are dropped before the nodes are freed.
      dropHighlight_ = nullptr;
      root_.children.clear();
      nodes_.clear();
      return 0;
    case WM_STYLECHANGED:
      // A change of the extended style arrives here as well and must not overwrite style_; it only
      // repaints.
      if (wParam == static_cast<WPARAM>(GWL_STYLE)) style_ = param<STYLESTRUCT>(lParam)->styleNew;
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_SIZE:
      scrollTo(top_);
      updateScrollBar();
      return 0;
    case WM_SETFONT:
      font_ = reinterpret_cast<HFONT>(wParam);
      measureDefault();
      // Widths measured with the old font no longer hold; -1 marks them as unknown.
      for (auto& entry : nodes_) entry.second->labelWidth = -1;
      if (LOWORD(lParam)) InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_SETREDRAW:
      redraw_ = wParam != 0;
      // DefWindowProcW has to see it too, since it is what turns the window's own drawing off and
      // on; redraw_ only remembers the state.
      return DefWindowProcW(hwnd_, message, wParam, lParam);
    case WM_ERASEBKGND:
      // CLR_DEFAULT is resolved at each erase, so a changed system colour shows at the next one.
      fillClient(hwnd_, reinterpret_cast<HDC>(wParam),
                 background_ == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : background_);
      return 1;
    case WM_PAINT:
      paintControl(hwnd_, wParam, [this](HDC dc) { paint(dc); });
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      focused_ = message == WM_SETFOCUS;
      NMHDR hdr{};
      notifyParent(hwnd_, focused_ ? NM_SETFOCUS : NM_KILLFOCUS, hdr);
      // Read after the notification, because the parent may select or delete items while handling
      // it.
      if (caret_) invalidateNode(caret_);
      return 0;
    }
    case WM_GETDLGCODE:
      // The arrows are wanted for onKeyDown and the characters for onChar; in a dialog both would
      // otherwise serve its navigation.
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
      onButtonDown(pt, message == WM_LBUTTONDBLCLK, message == WM_RBUTTONDOWN);
      return 0;
    case WM_VSCROLL:
      onScroll(LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      // Three rows a notch, with a turn away from the user scrolling up: a delta of 240 takes 6
      // from top_, and -120 adds 3.
      scrollTo(top_ - 3 * (GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA));
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

// Handles from the caller go through find, and an unknown one gives 0 or FALSE in the cases that
// test the node. Such a failure still counts as handled and does not reach DefWindowProcW.
LRESULT TreeView::handleTreeMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case TVM_INSERTITEMW:
      return reinterpret_cast<LRESULT>(lParam ? insert(*param<TVINSERTSTRUCTW>(lParam)) : nullptr);
    case TVM_DELETEITEM:
      return remove(reinterpret_cast<HTREEITEM>(lParam));
    case TVM_GETITEMW:
      return lParam ? getItem(*param<TVITEMW>(lParam)) : FALSE;
    case TVM_SETITEMW:
      return lParam ? setItem(*param<TVITEMW>(lParam)) : FALSE;
    case TVM_GETCOUNT:
      return static_cast<LRESULT>(nodes_.size());
    case TVM_GETITEMSTATE: {
      Node* node = find(reinterpret_cast<HTREEITEM>(wParam));
      return node ? static_cast<LRESULT>(node->state & static_cast<UINT>(lParam)) : 0;
    }
    case TVM_EXPAND: {
      Node* node = find(reinterpret_cast<HTREEITEM>(lParam));
      // `user` is false because a program asks, which limits the notifications to an item not yet
      // expanded once.
      return node ? expand(node, static_cast<UINT>(wParam), false) : FALSE;
    }
    case TVM_GETNEXTITEM:
      return reinterpret_cast<LRESULT>(nextItem(reinterpret_cast<HTREEITEM>(lParam), static_cast<UINT>(wParam)));
    case TVM_SELECTITEM: {
      HTREEITEM item = reinterpret_cast<HTREEITEM>(lParam);
      Node* node = find(item);
      // A null item is a valid request and goes on; a handle that is not null but unknown is
      // refused.
      if (item && !node) return FALSE;
      switch (wParam) {
        case TVGN_CARET:
          return select(node, TVC_UNKNOWN);
        case TVGN_DROPHILITE:
          setDropHighlight(node);
          return TRUE;
        case TVGN_FIRSTVISIBLE:
          if (node) {
            // Has to come before rowOf, which gives -1 for an item hidden under a collapsed
            // parent.
            ensureVisible(node);
            scrollTo(rowOf(node));
          }
          return TRUE;
        default:
          return FALSE;
      }
    }
    case TVM_GETITEMRECT: {
      auto* rect = param<RECT>(lParam);
      if (!rect) return FALSE;
      // The caller's RECT works both ways: it arrives with the item's handle in its first bytes,
      // which must be read before itemRect writes the result over them.
      Node* node = find(*reinterpret_cast<HTREEITEM*>(rect));
      return node && itemRect(node, wParam != 0, *rect);
    }
    case TVM_HITTEST: {
      auto* info = param<TVHITTESTINFO>(lParam);
      if (!info) return 0;
      // hitTest writes the flags straight into the caller's structure; hItem becomes null when no
      // item is hit.
      Node* node = hitTest(info->pt, info->flags);
      info->hItem = node ? node->handle : nullptr;
      return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_ENSUREVISIBLE: {
      Node* node = find(reinterpret_cast<HTREEITEM>(lParam));
      if (!node) return FALSE;
      ensureVisible(node);
      return TRUE;
    }
    case TVM_GETVISIBLECOUNT:
      return visibleCount();
    case TVM_SETITEMHEIGHT: {
      const int old = itemHeight_;
      // A signed word: 0xFFFF is -1 and brings back the measured height, while 0 or another
      // negative value gives a height of 1.
      const int height = static_cast<int>(static_cast<short>(LOWORD(wParam)));
      if (height == -1) {
        customHeight_ = false;
        measureDefault();
      } else {
        customHeight_ = true;
        itemHeight_ = std::max(1, height);
      }
      scrollTo(top_);
      updateScrollBar();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return old;
    }
    case TVM_GETITEMHEIGHT:
      return itemHeight_;
    case TVM_GETINDENT:
      return indent_;
    case TVM_SETINDENT:
      indent_ = std::max(0, static_cast<int>(wParam));
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case TVM_SETIMAGELIST: {
      // Each wParam other than TVSIL_STATE means the normal images. The previous list is returned
      // and not destroyed, so it remains the caller's to deal with.
      HIMAGELIST& slot = wParam == TVSIL_STATE ? stateImages_ : images_;
      HIMAGELIST old = slot;
      slot = reinterpret_cast<HIMAGELIST>(lParam);
      // Images can change the measured row height, but a height set by the owner stays.
      if (!customHeight_) measureDefault();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? stateImages_ : images_);
    case TVM_SORTCHILDREN:
      return sortChildren(reinterpret_cast<HTREEITEM>(lParam), nullptr, 0, true);
    case TVM_SORTCHILDRENCB: {
      auto* sort = param<TVSORTCB>(lParam);
      return sort ? sortChildren(sort->hParent, sort->lpfnCompare, sort->lParam, false) : FALSE;
    }
    case TVM_SETBKCOLOR:
    case TVM_SETTEXTCOLOR: {
      // The stored value is returned as it is, so CLR_DEFAULT comes back as CLR_DEFAULT and not as
      // the system colour it stands for.
      COLORREF& slot = message == TVM_SETBKCOLOR ? background_ : text_;
      const COLORREF old = slot;
      slot = static_cast<COLORREF>(lParam);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return static_cast<LRESULT>(old);
    }
    case TVM_GETBKCOLOR:
      return static_cast<LRESULT>(background_);
    case TVM_GETTEXTCOLOR:
      return static_cast<LRESULT>(text_);
    case TVM_EDITLABELW:
      return reinterpret_cast<LRESULT>(editLabel(find(reinterpret_cast<HTREEITEM>(lParam))));
    case TVM_GETEDITCONTROL:
      return reinterpret_cast<LRESULT>(edit_.hwnd());
    case TVM_ENDEDITLABELNOW:
      if (!edit_.active()) return FALSE;
      // A nonzero wParam cancels the edit.
      endLabelEdit(wParam != 0);
      return TRUE;
    case TVM_GETTOOLTIPS:
      return reinterpret_cast<LRESULT>(toolTip_);
    case TVM_SETTOOLTIPS: {
      HWND old = toolTip_;
      // The old tooltip is not destroyed but returned, and WM_DESTROY will no longer reach it.
      toolTip_ = reinterpret_cast<HWND>(wParam);
      return reinterpret_cast<LRESULT>(old);
    }
    default:
      handled = false;
      return 0;
  }
}

// Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, only a second WM_LBUTTONDOWN.
void registerTreeViewClass() { registerControlClass(WC_TREEVIEWW, &controlProc<TreeView>, 0, CS_DBLCLKS); }

}  // namespace detail
}  // namespace controls
