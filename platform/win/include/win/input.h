#pragma once
// Mouse and keyboard: tracking, cursors, the asynchronous key state, and the
// entry points through which a display (or a test) delivers input.

#include <kernel/base.h>

#define TME_HOVER 0x00000001
#define TME_LEAVE 0x00000002
#define TME_NONCLIENT 0x00000010
#define TME_QUERY 0x40000000
#define TME_CANCEL 0x80000000
#define HOVER_DEFAULT 0xFFFFFFFF

struct TRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
};
typedef TRACKMOUSEEVENT* LPTRACKMOUSEEVENT;

#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_CROSS MAKEINTRESOURCEW(32515)
#define IDC_UPARROW MAKEINTRESOURCEW(32516)
#define IDC_SIZENWSE MAKEINTRESOURCEW(32642)
#define IDC_SIZENESW MAKEINTRESOURCEW(32643)
#define IDC_SIZEWE MAKEINTRESOURCEW(32644)
#define IDC_SIZENS MAKEINTRESOURCEW(32645)
#define IDC_SIZEALL MAKEINTRESOURCEW(32646)
#define IDC_NO MAKEINTRESOURCEW(32648)
#define IDC_HAND MAKEINTRESOURCEW(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEW(32650)
#define IDC_HELP MAKEINTRESOURCEW(32651)

#define MB_OK 0x00000000L
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L

#define WHEEL_DELTA 120
#define GET_WHEEL_DELTA_WPARAM(w) ((short)HIWORD(w))
#define GET_KEYSTATE_WPARAM(w) (LOWORD(w))

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);
// Key state as of the last input delivered, whatever the thread has taken
// from its queue: bit 15 set = down.
SHORT GetAsyncKeyState(int virtualKey);
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);
// System cursors only (instance null); any other resource is not found.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
int ShowCursor(BOOL show);
// There is no sound: answers as if it had beeped.
BOOL MessageBeep(UINT type);

inline HCURSOR LoadCursor(HINSTANCE i, LPCWSTR n) { return LoadCursorW(i, n); }

namespace win {

enum class MouseButton { Left, Right, Middle };

// Input as a screen delivers it. Mouse input goes to the thread of the
// capture window or of the top-level window under the point, keyboard input
// to the thread of the foreground window; that thread turns it into window
// messages when it takes it from its queue (hit testing, activation on
// click, double clicks, focus).
void InjectMouseMove(POINT screen);
void InjectMouseButton(MouseButton button, bool down, POINT screen);
void InjectMouseWheel(int delta, POINT screen);
void InjectKey(UINT virtualKey, bool down);
// A character with no key of its own (VK_PACKET).
void InjectCharacter(wchar_t character);
// A close the screen asks for (a window manager's close, often on a key it
// keeps for itself: Alt+F4): WM_CLOSE is posted to the window once its
// thread has read the input delivered before, as a close typed on the
// keyboard comes after the keys pressed before it. Posted at once, it would
// pass them, and they would reach the window that has the keyboard after
// the close.
void InjectCloseRequest(HWND window);

// The system cursor id (32512 for the arrow...) last set with SetCursor, 0 for none.
int CurrentCursorId();

}  // namespace win
