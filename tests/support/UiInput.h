#pragma once
// Input for tests, aimed at a window in its client coordinates. The events
// travel like a screen's: to the thread of the window under the point (or
// of the capture, or of the foreground window for keys), which turns them
// into messages when it next takes input from its queue; pump that thread
// to see them arrive. When the input starts a nested loop on that thread (a
// caption drag, a menu), give it and pump it on that thread itself, so the
// nested loop is the one that takes the rest of it.

#include <windows.h>

#include <string>

namespace VRQTest {

void moveMouseTo(HWND hwnd, POINT client);
void clickAt(HWND hwnd, POINT client, win::MouseButton button = win::MouseButton::Left);
void doubleClickAt(HWND hwnd, POINT client);
// Press at `from`, move in `steps` steps, release at `to`.
void dragFrom(HWND hwnd, POINT from, POINT to, int steps = 4);
// Drags the thumb of the window's own vertical scroll bar, from the top of
// the bar, to far below its end: as a person takes a long list to its end.
void dragVerticalThumbToTheEnd(HWND hwnd);
// One turn of the wheel (a positive `delta` away from the person) with the
// pointer at `client`.
void wheelAt(HWND hwnd, POINT client, int delta);
// Presses and releases a key, with the modifier keys held around it.
void pressKey(UINT virtualKey, bool shift = false, bool control = false, bool alt = false);
// Types text: keys of a US keyboard where there is one (letters, digits,
// space, Enter, punctuation), the bare character otherwise.
void typeText(const std::wstring& text);

// Writes the pixels of a top-level window to a PNG file.
bool captureWindowPng(HWND top, const std::wstring& path);

}  // namespace VRQTest
