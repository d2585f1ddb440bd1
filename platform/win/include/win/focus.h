#pragma once
// Activation, keyboard focus, mouse capture and flashing.

#include <kernel/base.h>

// WM_MOUSEACTIVATE answers
#define MA_ACTIVATE 1
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define MA_NOACTIVATEANDEAT 4

// LockSetForegroundWindow codes
#define LSFW_LOCK 1
#define LSFW_UNLOCK 2

#define FLASHW_STOP 0
#define FLASHW_CAPTION 0x00000001
#define FLASHW_TRAY 0x00000002
#define FLASHW_ALL (FLASHW_CAPTION | FLASHW_TRAY)
#define FLASHW_TIMER 0x00000004
#define FLASHW_TIMERNOFG 0x0000000C

struct FLASHWINFO {
  UINT cbSize;
  HWND hwnd;
  DWORD dwFlags;
  UINT uCount;
  DWORD dwTimeout;
};
typedef FLASHWINFO* PFLASHWINFO;

// Focus, activation and capture belong to the calling thread, as on Windows.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
// LSFW_LOCK: the calling thread's foreground window keeps the keyboard
// first. A window of another thread that is shown, activated or asked to the
// foreground from the code meanwhile becomes its thread's active window (its
// focus may be set) but takes neither the foreground nor a place above the
// holder; when the holder goes, the foreground passes to it. The person's
// own turn to another window (a click, the window manager's focus) ends the
// lock, as LSFW_UNLOCK does.
BOOL LockSetForegroundWindow(UINT code);
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
// Flashing is not shown; the calls answer as Windows does.
BOOL FlashWindowEx(PFLASHWINFO info);
BOOL FlashWindow(HWND hwnd, BOOL invert);
