#pragma once
// What a "BUTTON" window keeps in its extra bytes, shared by its behaviour
// and its painting.

#include <windows.h>

namespace controls {
namespace detail {

namespace button {

const int kStateSlot = 0;
const int kFontSlot = sizeof(LONG_PTR);
const int kImageSlot = 2 * sizeof(LONG_PTR);
const int kImageTypeSlot = 3 * sizeof(LONG_PTR);
const int kExtraBytes = 4 * sizeof(LONG_PTR);

// State bits beside BST_CHECKED/BST_INDETERMINATE, BST_PUSHED and BST_FOCUS.
const LONG_PTR kCheckMask = 0x0003;
const LONG_PTR kMouseDown = 0x1000;  // pressed with the mouse, which it holds
const LONG_PTR kSpaceDown = 0x2000;  // pressed with the space bar
const LONG_PTR kClicking = 0x4000;   // BM_CLICK is pressing it

inline LONG_PTR state(HWND hwnd) { return GetWindowLongPtrW(hwnd, kStateSlot); }
inline void setState(HWND hwnd, LONG_PTR s) { SetWindowLongPtrW(hwnd, kStateSlot, s); }
inline DWORD style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
inline DWORD kind(DWORD style) { return style & BS_TYPEMASK; }
inline HFONT font(HWND hwnd) { return reinterpret_cast<HFONT>(GetWindowLongPtrW(hwnd, kFontSlot)); }
inline HANDLE image(HWND hwnd) { return reinterpret_cast<HANDLE>(GetWindowLongPtrW(hwnd, kImageSlot)); }
inline WPARAM imageType(HWND hwnd) { return static_cast<WPARAM>(GetWindowLongPtrW(hwnd, kImageTypeSlot)); }

inline bool isCheckKind(DWORD k) {
  return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE;
}
inline bool isRadioKind(DWORD k) { return k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON; }
inline bool isPushKind(DWORD k) { return k == BS_PUSHBUTTON || k == BS_DEFPUSHBUTTON || k == BS_USERBUTTON || k == BS_PUSHBOX; }

// Paints the button in its current state.
void paint(HWND hwnd, HDC dc);

}  // namespace button

}  // namespace detail
}  // namespace controls
