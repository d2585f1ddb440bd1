#pragma once
// The top-level windows an X server shows, as a person sees them: mapped,
// with their titles. Include after gtest and the project's headers, as
// Xlib's macros clash with their names.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

namespace VRQTest {

inline std::string windowTitle(Display* display, ::Window window) {
  XTextProperty property{};
  std::string title;
  if (XGetWMName(display, window, &property) && property.value != nullptr) {
    title.assign(reinterpret_cast<const char*>(property.value), property.nitems);
    XFree(property.value);
  }
  return title;
}

inline bool windowHasState(Display* display, ::Window window, Atom wmState) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool read = XGetWindowProperty(display, window, wmState, 0, 0, False, AnyPropertyType, &type, &format,
                                       &count, &after, &data) == Success;
  if (data) XFree(data);
  return read && type != None;
}

// A window manager puts each top-level window into a frame of its own; the
// window the program made is the one inside that carries WM_STATE. Without
// a window manager (nobody sets WM_STATE) the frame is the window itself.
inline ::Window clientInside(Display* display, ::Window frame) {
  const Atom wmState = XInternAtom(display, "WM_STATE", True);
  if (wmState == None || windowHasState(display, frame, wmState)) return frame;
  ::Window root, parent, *children = nullptr;
  unsigned n = 0;
  ::Window found = 0;
  if (XQueryTree(display, frame, &root, &parent, &children, &n)) {
    for (unsigned i = 0; i < n && found == 0; ++i) {
      const ::Window inside = clientInside(display, children[i]);
      if (windowHasState(display, inside, wmState)) found = inside;
    }
    if (children) XFree(children);
  }
  return found != 0 ? found : frame;
}

// Whether the frame holds the window inside it whole. A window manager may
// draw a frame smaller than its window for a while: openbox grows a window
// coming back from its icon out of the icon's place, a title bar moving
// across the screen, and a click meanwhile lands where the window is not.
inline bool framedWhole(Display* display, ::Window frame, const XWindowAttributes& outer, ::Window inside) {
  if (inside == frame) return true;
  XWindowAttributes own;
  if (!XGetWindowAttributes(display, inside, &own)) return false;
  int x = 0, y = 0;
  ::Window child;
  if (!XTranslateCoordinates(display, inside, frame, 0, 0, &x, &y, &child)) return false;
  return x >= 0 && y >= 0 && x + own.width <= outer.width && y + own.height <= outer.height;
}

// Bottom to top, as they are stacked; the programs' own windows, also when
// a window manager framed them (once the frame shows them whole).
inline std::vector<::Window> shownTopLevelWindows(Display* display) {
  ::Window root, parent, *children = nullptr;
  unsigned count = 0;
  std::vector<::Window> shown;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return shown;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable) continue;
    const ::Window inside = clientInside(display, children[i]);
    if (framedWhole(display, children[i], a, inside)) shown.push_back(inside);
  }
  if (children) XFree(children);
  return shown;
}

// The shown top-level window of that title, the topmost of several (a box
// may bear its owner's title), or 0.
inline ::Window findShownWindow(Display* display, const std::string& title) {
  const std::vector<::Window> shown = shownTopLevelWindows(display);
  for (auto w = shown.rbegin(); w != shown.rend(); ++w) {
    if (windowTitle(display, *w) == title) return *w;
  }
  return 0;
}

}  // namespace VRQTest
