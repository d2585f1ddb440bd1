#pragma once
// The caret: one per thread, shown in one window at a time. The platform
// draws it by inverting its rectangle on the window's pixels and makes it
// blink with a timer on that window; painting the window takes it off and
// puts it back around the paint.

#include <kernel/base.h>

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
// Hiding is counted: a caret shows after as many ShowCaret calls as it had
// HideCaret calls, and a new caret starts hidden once.
BOOL ShowCaret(HWND hwnd);
BOOL HideCaret(HWND hwnd);
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(LPPOINT point);
// Process-wide; INFINITE (0xFFFFFFFF) stops the blinking.
BOOL SetCaretBlinkTime(UINT milliseconds);
UINT GetCaretBlinkTime();

namespace win {

// The calling thread's caret, for tests and diagnostics. `visible` says it
// is shown (created and not hidden), whatever the blink; `drawn` says it is
// on the window's pixels at this moment.
struct CaretState {
  HWND hwnd = nullptr;
  RECT rect{};  // client coordinates of hwnd
  bool visible = false;
  bool drawn = false;
};
CaretState GetCaretState();

}  // namespace win
