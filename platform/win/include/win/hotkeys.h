#pragma once
// System-wide hot keys: a key with modifiers that reaches its window as
// WM_HOTKEY (wParam the hot key's id, lParam the modifiers in the low word
// and the virtual key in the high word), whichever window has the focus.
// A screen that can grab keys for the whole desktop (X11) is asked to; a
// key another program holds is refused.

#include <kernel/base.h>

#define MOD_ALT 0x0001
#define MOD_CONTROL 0x0002
#define MOD_SHIFT 0x0004
#define MOD_WIN 0x0008
#define MOD_NOREPEAT 0x4000

#define ERROR_HOTKEY_ALREADY_REGISTERED 1409L
#define ERROR_HOTKEY_NOT_REGISTERED 1419L

BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT virtualKey);
BOOL UnregisterHotKey(HWND hwnd, int id);

namespace win {

// A screen reports a grabbed key here; true when a hot key took it.
bool InjectHotKey(UINT modifiers, UINT virtualKey);

}  // namespace win
