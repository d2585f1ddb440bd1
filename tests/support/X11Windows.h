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

// Bottom to top, as they are stacked.
inline std::vector<::Window> shownTopLevelWindows(Display* display) {
  ::Window root, parent, *children = nullptr;
  unsigned count = 0;
  std::vector<::Window> shown;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return shown;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable) shown.push_back(children[i]);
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
