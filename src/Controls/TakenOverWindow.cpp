#include "Controls/TakenOverWindow.h"

#include <afxwin.h>

namespace VRQ {
namespace UI {

bool createTakenOver(CWnd& object, DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, const RECT& place,
                     CWnd* parent, UINT id) {
  HWND window = ::CreateWindowExW(exStyle, className, text, style, place.left, place.top, place.right - place.left,
                                  place.bottom - place.top, parent ? parent->GetSafeHwnd() : nullptr,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), AfxGetInstanceHandle(), nullptr);
  if (window == nullptr) return false;
  if (object.SubclassWindow(window)) return true;
  ::DestroyWindow(window);
  return false;
}

}  // namespace UI
}  // namespace VRQ
