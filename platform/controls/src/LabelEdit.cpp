#include "LabelEdit.h"

#include <algorithm>

#include "ControlSupport.h"

namespace controls {
namespace detail {

namespace {

const wchar_t kObject[] = L"controls.LabelEdit";
const int kLabelEditId = 1;

}  // namespace

bool LabelEdit::create(HWND owner, const RECT& label, const std::wstring& text, HFONT font, Ended ended) {
  close();
  HWND edit =
      CreateWindowExW(0, L"EDIT", text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL | ES_LEFT, label.left, label.top,
                      std::max(20, static_cast<int>(label.right - label.left)), label.bottom - label.top, owner,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLabelEditId)), nullptr, nullptr);
  if (!edit) return false;
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SetPropW(edit, kObject, this);
  base_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_WNDPROC));
  SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LabelEdit::proc));
  hwnd_ = edit;
  owner_ = owner;
  ended_ = std::move(ended);
  return true;
}

void LabelEdit::show() {
  if (!hwnd_) return;
  ShowWindow(hwnd_, SW_SHOW);
  SetFocus(hwnd_);
  SendMessageW(hwnd_, EM_SETSEL, 0, -1);
}

std::wstring LabelEdit::text() const { return hwnd_ ? windowText(hwnd_) : std::wstring(); }

void LabelEdit::close() {
  HWND edit = hwnd_;
  if (!edit) return;
  hwnd_ = nullptr;
  if (!IsWindow(edit)) return;
  // Its end was told already; nothing the edit does now is told again.
  RemovePropW(edit, kObject);
  SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base_));
  if (GetFocus() == edit && IsWindow(owner_)) SetFocus(owner_);
  DestroyWindow(edit);
}

LRESULT CALLBACK LabelEdit::proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<LabelEdit*>(GetPropW(hwnd, kObject));
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  WNDPROC base = self->base_;
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS | CallWindowProcW(base, hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        if (self->ended_) self->ended_(wParam == VK_ESCAPE);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == L'\r' || wParam == 0x1B) return 0;
      break;
    case WM_KILLFOCUS: {
      const LRESULT r = CallWindowProcW(base, hwnd, message, wParam, lParam);
      if (self->ended_) self->ended_(false);
      return r;
    }
    case WM_NCDESTROY:
      RemovePropW(hwnd, kObject);
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
      if (self->hwnd_ == hwnd) self->hwnd_ = nullptr;
      break;
    default:
      break;
  }
  return CallWindowProcW(base, hwnd, message, wParam, lParam);
}

}  // namespace detail
}  // namespace controls
