// Label editing: an edit child over the item's label, begun by
// LVM_EDITLABEL and ended by Enter, Escape or the edit losing the focus,
// each end told to the parent with LVN_ENDLABELEDIT.

#include <algorithm>

#include "ControlSupport.h"
#include "ListView.h"

namespace controls {
namespace detail {

namespace {

const wchar_t kEditOwner[] = L"controls.ListView.edit";
const int kEditId = 1;

}  // namespace

HWND ListView::editLabel(int item) {
  if (edit_) endLabelEdit(false);
  if (!valid(item)) return nullptr;
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  ensureVisible(item, false);
  RECT label{};
  itemRect(item, LVIR_LABEL, label);
  std::wstring text = textOf(item, 0);
  // The edit exists before LVN_BEGINLABELEDIT, so that the parent may
  // change it; it shows only when the parent lets the edit begin.
  HWND edit = CreateWindowExW(0, L"EDIT", text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL | ES_LEFT, label.left,
                              label.top, std::max(20, static_cast<int>(label.right - label.left)),
                              label.bottom - label.top, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)),
                              nullptr, nullptr);
  if (!edit) return nullptr;
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  SetPropW(edit, kEditOwner, this);
  editBaseProc_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_WNDPROC));
  SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListView::editProc));
  edit_ = edit;
  editItem_ = item;
  NMLVDISPINFOW di{};
  di.item.mask = LVIF_TEXT | LVIF_STATE | LVIF_PARAM;
  di.item.iItem = item;
  di.item.pszText = &text[0];
  di.item.cchTextMax = static_cast<int>(text.size()) + 1;
  di.item.state = stateOf(item);
  di.item.lParam = paramOf(item);
  if (notifyParent(hwnd_, LVN_BEGINLABELEDITW, di.hdr) || !IsWindow(edit)) {
    edit_ = nullptr;
    editItem_ = -1;
    if (IsWindow(edit)) DestroyWindow(edit);
    return nullptr;
  }
  ShowWindow(edit, SW_SHOW);
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  invalidateItem(item);
  return edit;
}

void ListView::endLabelEdit(bool cancel) {
  if (!edit_ || endingEdit_) return;
  endingEdit_ = true;
  HWND edit = edit_;
  const int item = editItem_;
  std::wstring text = windowText(edit);
  NMLVDISPINFOW di{};
  di.item.mask = LVIF_TEXT | LVIF_PARAM;
  di.item.iItem = item;
  di.item.pszText = cancel ? nullptr : &text[0];
  di.item.cchTextMax = static_cast<int>(text.size()) + 1;
  di.item.lParam = paramOf(item);
  const LRESULT keep = notifyParent(hwnd_, LVN_ENDLABELEDITW, di.hdr);
  if (!IsWindow(hwnd_)) return;
  if (!cancel && keep && valid(item) && !ownerData()) setText(item, 0, text.c_str());
  edit_ = nullptr;
  editItem_ = -1;
  // The focus comes back to the list, not to nowhere.
  if (IsWindow(edit)) {
    if (GetFocus() == edit) SetFocus(hwnd_);
    DestroyWindow(edit);
  }
  invalidateItem(item);
  endingEdit_ = false;
}

LRESULT CALLBACK ListView::editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* list = static_cast<ListView*>(GetPropW(hwnd, kEditOwner));
  WNDPROC base = list ? list->editBaseProc_ : DefWindowProcW;
  if (!list || list->edit_ != hwnd) return CallWindowProcW(base, hwnd, message, wParam, lParam);
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS | CallWindowProcW(base, hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        list->endLabelEdit(wParam == VK_ESCAPE);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == L'\r' || wParam == 0x1B) return 0;
      break;
    case WM_KILLFOCUS: {
      LRESULT r = CallWindowProcW(base, hwnd, message, wParam, lParam);
      list->endLabelEdit(false);
      return r;
    }
    case WM_NCDESTROY:
      RemovePropW(hwnd, kEditOwner);
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
      return CallWindowProcW(base, hwnd, message, wParam, lParam);
    default:
      break;
  }
  return CallWindowProcW(base, hwnd, message, wParam, lParam);
}

}  // namespace detail
}  // namespace controls
