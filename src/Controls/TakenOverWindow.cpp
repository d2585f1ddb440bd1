#include "Controls/TakenOverWindow.h"

#include <afxwin.h>

namespace VRQ {
namespace UI {

HWND createForTakeOver(DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, const RECT& place, CWnd* parent,
                       UINT id) {
  return ::CreateWindowExW(exStyle, className, text, style, place.left, place.top, place.right - place.left,
                           place.bottom - place.top, parent ? parent->GetSafeHwnd() : nullptr,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), AfxGetInstanceHandle(), nullptr);
}

bool takeOver(CWnd& object, HWND window) {
  if (window == nullptr) return false;
  if (object.SubclassWindow(window)) return true;
  ::DestroyWindow(window);
  return false;
}

bool createTakenOver(CWnd& object, DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, const RECT& place,
                     CWnd* parent, UINT id) {
  return takeOver(object, createForTakeOver(exStyle, className, text, style, place, parent, id));
}

}  // namespace UI
}  // namespace VRQ
