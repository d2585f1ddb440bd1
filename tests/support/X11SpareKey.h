#pragma once
// A key the server's keyboard lacks (Xvfb's layout has no "ü" and no dead
// keys), given a free keycode as a keyboard layout with it would have it.
// Include after gtest and the project's headers, as Xlib's macros clash with
// their names.

#include <X11/Xlib.h>

namespace VRQTest {

// The keycode now carrying `keysym` on both levels; 0 when none is free.
inline KeyCode mapSpareKeycode(Display* display, KeySym keysym) {
  int first = 0, last = 0;
  XDisplayKeycodes(display, &first, &last);
  int perCode = 0;
  KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perCode);
  KeyCode spare = 0;
  for (int code = last; code >= first && spare == 0; --code) {
    bool empty = true;
    for (int i = 0; i < perCode; ++i) empty = empty && map[(code - first) * perCode + i] == NoSymbol;
    if (empty) spare = static_cast<KeyCode>(code);
  }
  XFree(map);
  if (spare == 0) return 0;
  KeySym both[2] = {keysym, keysym};
  XChangeKeyboardMapping(display, spare, 2, both, 1);
  XSync(display, False);
  return spare;
}

}  // namespace VRQTest
