#include "DefaultButton.h"

#include <win/dialogs.h>

#include <cwchar>

namespace controls {
namespace detail {

namespace {

bool inDialog(HWND control) {
  HWND parent = GetParent(control);
  wchar_t name[16] = {};
  return parent && GetClassNameW(parent, name, 16) && std::wcscmp(name, L"#32770") == 0;
}

LRESULT codeOf(HWND h) { return SendMessageW(h, WM_GETDLGCODE, 0, 0); }
bool isPushButton(HWND h) { return h && (codeOf(h) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)); }

void setLook(HWND h, bool asDefault) {
  const LRESULT code = codeOf(h);
  if (asDefault && (code & DLGC_UNDEFPUSHBUTTON)) SendMessageW(h, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  if (!asDefault && (code & DLGC_DEFPUSHBUTTON)) SendMessageW(h, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
}

HWND defaultOf(HWND dialog) {
  const LRESULT id = SendMessageW(dialog, DM_GETDEFID, 0, 0);
  return HIWORD(id) == DC_HASDEFID ? GetDlgItem(dialog, LOWORD(id)) : nullptr;
}

}  // namespace

void focusArrived(HWND button) {
  if (!inDialog(button) || !isPushButton(button)) return;
  HWND dialog = GetParent(button);
  for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    if (h != button) setLook(h, false);
  setLook(button, true);
}

void focusLeft(HWND button, HWND next) {
  if (!inDialog(button) || !isPushButton(button)) return;
  HWND dialog = GetParent(button);
  // A push button of the same dialog takes the look itself.
  if (next && GetParent(next) == dialog && isPushButton(next)) return;
  HWND fallback = defaultOf(dialog);
  if (fallback != button) setLook(button, false);
  if (fallback) setLook(fallback, true);
}

}  // namespace detail
}  // namespace controls
