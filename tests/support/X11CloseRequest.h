#pragma once
// What a window manager sends when the user closes a window: a WM_PROTOCOLS
// client message with WM_DELETE_WINDOW. Include after gtest and the
// project's headers, as Xlib's macros clash with their names.

#include <X11/Xlib.h>

namespace VRQTest {

inline void sendCloseRequest(Display* display, ::Window window) {
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  XSendEvent(display, window, False, NoEventMask, &close);
  XSync(display, False);
}

}  // namespace VRQTest
