/*
 * Turns X key events into typed text through one input method and an input context for each
 * attached window. An event goes to filter first, and one that filter did not take goes to lookup,
 * which asks the window's context for its text and key. When no method could be opened, im_ stays
 * null and the map stays empty: attach then gives 0, filter gives false, and lookup falls back to
 * the plain key symbol.
 */
#include "X11InputMethod.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <windows.h>

#include <clocale>
#include <vector>

namespace display {

namespace {

std::wstring fromUtf8(const char* text, int size) {
  if (size <= 0) return std::wstring();
  // UTF-8 never gives more wide characters than it has bytes, so the byte count is room enough.
  // The two bytes of an e with acute give a count of 1, and the string shrinks to that; a failed
  // conversion counts 0 and gives an empty string.
  std::wstring out(static_cast<size_t>(size), L'\0');
  const int count = MultiByteToWideChar(CP_UTF8, 0, text, size, &out[0], size);
  out.resize(static_cast<size_t>(count > 0 ? count : 0));
  return out;
}

// Text of a key without an input method: the key's own character. Latin-1
// keys carry their code point, and keys of the rest of Unicode carry theirs
// above 0x1000000.
std::wstring textOfKeySym(KeySym sym) {
  // The gap from 0x7f to 0x9f holds control characters, which are not text. Keys such as Return
  // (0xff0d) match neither range and give an empty string.
  if ((sym >= 0x20 && sym <= 0x7e) || (sym >= 0xa0 && sym <= 0xff)) return std::wstring(1, static_cast<wchar_t>(sym));
  // For example 0x10020ac gives 0x20ac, the euro sign.
  if (sym >= 0x1000100 && sym <= 0x110ffff) return std::wstring(1, static_cast<wchar_t>(sym - 0x1000000));
  return std::wstring();
}

}  // namespace

X11InputMethod::X11InputMethod(_XDisplay* display) : display_(display) {
  // The user's method (XMODIFIERS) where one runs, else Xlib's own, which
  // knows the dead keys and compose sequences of the locale.
  if (XSupportsLocale()) {
    if (XSetLocaleModifiers("") != nullptr) im_ = XOpenIM(display_, nullptr, nullptr, nullptr);
    // The modifiers are read when a method is opened, so they have to be changed before the second
    // XOpenIM.
    if (im_ == nullptr && XSetLocaleModifiers("@im=none") != nullptr)
      im_ = XOpenIM(display_, nullptr, nullptr, nullptr);
  }
}

X11InputMethod::~X11InputMethod() {
  // Contexts belong to the method and have to go before it is closed; both need the display
  // connection still open.
  for (auto& entry : contexts_) XDestroyIC(entry.second);
  contexts_.clear();
  if (im_ != nullptr) XCloseIM(im_);
}

long X11InputMethod::attach(unsigned long window) {
  if (im_ == nullptr) return 0;
  // This style leaves the method nothing to draw inside the window, so no preedit area, status
  // area or callbacks are supplied.
  XIC context = XCreateIC(im_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window,
                          XNFocusWindow, window, nullptr);
  if (context == nullptr) return 0;
  contexts_[window] = context;
  long mask = 0;
  XGetICValues(context, XNFilterEvents, &mask, nullptr);
  return mask;
}

void X11InputMethod::detach(unsigned long window) {
  auto it = contexts_.find(window);
  if (it == contexts_.end()) return;
  XDestroyIC(it->second);
  contexts_.erase(it);
}

void X11InputMethod::focus(unsigned long window, bool focused) {
  auto it = contexts_.find(window);
  if (it == contexts_.end()) return;
  if (focused) {
    XSetICFocus(it->second);
  } else {
    XUnsetICFocus(it->second);
  }
}

// Window 0 lets Xlib use the window named in the event itself.
bool X11InputMethod::filter(_XEvent& event) { return im_ != nullptr && XFilterEvent(&event, 0) == True; }

std::wstring X11InputMethod::lookup(_XEvent& event, unsigned long& keysym) {
  KeySym sym = NoSymbol;
  auto it = contexts_.find(event.xkey.window);
  // Xutf8LookupString is defined for key presses only, so releases take the plain look-up, as do
  // windows without a context.
  if (event.type != KeyPress || it == contexts_.end()) {
    char ignored[8];
    XLookupString(&event.xkey, ignored, sizeof ignored, &sym, nullptr);
    keysym = sym;
    return event.type == KeyPress ? textOfKeySym(sym) : std::wstring();
  }
  std::vector<char> text(64);
  Status status = 0;
  int size = Xutf8LookupString(it->second, &event.xkey, text.data(), static_cast<int>(text.size()), &sym, &status);
  if (status == XBufferOverflow) {
    // On overflow nothing usable was stored and size is the number of bytes needed: text of 100
    // bytes gets a buffer of 101 and the same event is looked up again.
    text.resize(static_cast<size_t>(size) + 1);
    size = Xutf8LookupString(it->second, &event.xkey, text.data(), static_cast<int>(text.size()), &sym, &status);
  }
  // The symbol and the text are each valid only for certain statuses. XLookupChars brings text
  // without a key, as a composed word may, so keysym becomes NoSymbol while the text is still
  // returned.
  keysym = status == XLookupKeySym || status == XLookupBoth ? sym : NoSymbol;
  return status == XLookupChars || status == XLookupBoth ? fromUtf8(text.data(), size) : std::wstring();
}

}  // namespace display
