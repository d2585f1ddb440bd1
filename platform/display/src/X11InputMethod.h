#pragma once
// Typed text on the X11 screen: an X input method with one input context per
// window, so that keys arrive as the characters the user's keyboard layout,
// dead keys and compose sequences make, in UTF-8 whatever the locale.

#include <map>
#include <string>

struct _XDisplay;
struct _XIM;
struct _XIC;
union _XEvent;

namespace display {

class X11InputMethod {
 public:
  explicit X11InputMethod(_XDisplay* display);
  ~X11InputMethod();
  X11InputMethod(const X11InputMethod&) = delete;
  X11InputMethod& operator=(const X11InputMethod&) = delete;

  // The events the method needs of a new window, beside the window's own.
  long attach(unsigned long window);
  void detach(unsigned long window);
  void focus(unsigned long window, bool focused);
  // True when the method took the event (a dead key waiting for its letter).
  bool filter(_XEvent& event);
  // The text and the key of a key press; the key alone for a release.
  std::wstring lookup(_XEvent& event, unsigned long& keysym);

 private:
  _XDisplay* display_;
  _XIM* im_ = nullptr;
  std::map<unsigned long, _XIC*> contexts_;
};

}  // namespace display
