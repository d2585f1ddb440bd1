/*
 * Exchanges text with the X CLIPBOARD selection through one hidden window, which both owns the
 * offered text and receives fetched text. Offering only claims the selection; the bytes leave
 * later, when handle() passes another program's request to answer(). Fetching goes the other way:
 * fetchText() reuses a recent result or has convert() ask the owner and wait for its reply. After
 * close() the public calls do nothing, because window_ is zero.
 */
#include "X11Clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <kernel/utf8.h>
#include <poll.h>

#include <chrono>

namespace display {

X11Clipboard::X11Clipboard(_XDisplay* display) : display_(display) {
  // Never mapped: the window serves only as the selection's owner and as the place where answers
  // are delivered.
  window_ = XCreateWindow(display_, DefaultRootWindow(display_), -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, 0,
                          nullptr);
  clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
  utf8_ = XInternAtom(display_, "UTF8_STRING", False);
  string_ = XA_STRING;
  text_ = XInternAtom(display_, "TEXT", False);
  targets_ = XInternAtom(display_, "TARGETS", False);
  property_ = XInternAtom(display_, "QUENBY_CLIPBOARD", False);
}

X11Clipboard::~X11Clipboard() { close(); }

void X11Clipboard::close() {
  // X11Display::close() calls this before closing the connection and the destructor calls it again
  // later, when display_ must no longer be touched.
  if (!window_) return;
  XDestroyWindow(display_, window_);
  window_ = 0;
  owned_ = false;
}

void X11Clipboard::offerText(const std::string& utf8) {
  if (!window_) return;
  offered_ = utf8;
  if (!utf8.empty()) {
    XSetSelectionOwner(display_, clipboard_, window_, CurrentTime);
    // The server can turn a claim down, so ownership is read back rather than assumed.
    owned_ = XGetSelectionOwner(display_, clipboard_) == window_;
  } else if (owned_) {
    // Nothing to offer any more: the desktop's clipboard is left empty.
    XSetSelectionOwner(display_, clipboard_, None, CurrentTime);
    owned_ = false;
  }
  XFlush(display_);
}

namespace {
long long nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

bool X11Clipboard::fetchText(std::string& utf8) {
  if (!window_) return false;
  const ::Window owner = XGetSelectionOwner(display_, clipboard_);
  // Asking our own window would wait in vain, since convert() does not run the handler that would
  // answer.
  if (owner == None || owner == window_) return false;
  const long long now = nowMs();
  const long long age = now - lastReadMs_;
  const bool sameOwner = owner == lastOwner_;
  // With the same owner 300 ms after the last read, an answered read is repeated, but one that
  // timed out still returns false until 5000 ms have passed.
  if (sameOwner && (age < kReuseMs || (!lastAnswered_ && age < kSilentOwnerMs))) {
    if (lastGot_) utf8 = lastText_;
    return lastGot_;
  }
  lastGot_ = convert(lastText_, lastAnswered_);
  lastOwner_ = owner;
  // Read again because convert() may have blocked for up to kAnswerMs; the age counts from its
  // end.
  lastReadMs_ = nowMs();
  if (lastGot_) utf8 = lastText_;
  return lastGot_;
}

bool X11Clipboard::convert(std::string& utf8, bool& answered) {
  answered = false;
  // Removes what an earlier transfer left, so it cannot be taken for this answer.
  XDeleteProperty(display_, window_, property_);
  XConvertSelection(display_, clipboard_, utf8_, property_, window_, CurrentTime);
  XFlush(display_);
  // Other events read meanwhile stay in Xlib's queue for the screen's loop.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerMs);
  XEvent e;
  // The check does not block; poll() sleeps for the time left. Unrelated traffic also wakes it,
  // hence the loop and the recomputed remainder.
  while (!XCheckTypedWindowEvent(display_, window_, SelectionNotify, &e)) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd p{ConnectionNumber(display_), POLLIN, 0};
    poll(&p, 1, static_cast<int>(left));
  }
  answered = true;
  // The owner refused the conversion. That still counts as answered, so only the short reuse time
  // applies.
  if (e.xselection.property == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // The length is in 32-bit units, so up to 64 MiB is read; True deletes the property once it has
  // been read to its end.
  if (XGetWindowProperty(display_, window_, property_, 0, 0x1000000, True, AnyPropertyType, &type, &format, &count,
                         &after, &data) != Success) {
    return false;
  }
  bool got = false;
  // Text sent in pieces (INCR) is more than a clipboard transfer needs.
  if (data != nullptr && format == 8 && (type == utf8_ || type == string_)) {
    // STRING is Latin-1: each byte is its own code point.
    utf8 = type == utf8_ ? std::string(reinterpret_cast<const char*>(data), count)
                         : win::toUtf8(std::wstring(data, data + count));
    got = true;
  }
  if (data != nullptr) XFree(data);
  return got;
}

bool X11Clipboard::handle(void* raw) {
  XEvent& e = *static_cast<XEvent*>(raw);
  if (!window_) return false;
  if (e.type == SelectionClear && e.xselectionclear.window == window_) {
    // offered_ keeps its text, but answer() refuses requests from here on.
    owned_ = false;
    return true;
  }
  if (e.type == SelectionRequest && e.xselectionrequest.owner == window_) {
    answer(raw);
    return true;
  }
  // Also swallows an answer that came after convert() had given up.
  return e.type == SelectionNotify && e.xselection.requestor == window_;
}

void X11Clipboard::answer(void* raw) {
  const XSelectionRequestEvent& r = static_cast<XEvent*>(raw)->xselectionrequest;
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = display_;
  reply.xselection.requestor = r.requestor;
  reply.xselection.selection = r.selection;
  reply.xselection.target = r.target;
  reply.xselection.time = r.time;
  // None tells the requestor it was refused; it stays unless a branch below stores data.
  reply.xselection.property = None;
  // Old clients name no property: the target's name serves.
  const Atom property = r.property != None ? r.property : r.target;
  if (owned_ && r.selection == clipboard_) {
    if (r.target == targets_) {
      const Atom offered[] = {targets_, utf8_, string_, text_};
      XChangeProperty(display_, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), 4);
      reply.xselection.property = property;
    } else if (r.target == utf8_ || r.target == text_) {
      XChangeProperty(display_, r.requestor, property, utf8_, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered_.data()), static_cast<int>(offered_.size()));
      reply.xselection.property = property;
    } else if (r.target == string_) {
      // Latin-1: what it cannot hold becomes "?".
      std::string latin;
      // For example, U+00E9 becomes the byte E9, while U+20AC becomes "?".
      for (wchar_t ch : win::fromUtf8(offered_)) latin += ch < 0x100 ? static_cast<char>(ch) : '?';
      XChangeProperty(display_, r.requestor, property, string_, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(latin.data()), static_cast<int>(latin.size()));
      reply.xselection.property = property;
    }
  }
  // Sent last, refusal or not: the data must be in the property before the requestor is told to
  // read it.
  XSendEvent(display_, r.requestor, False, NoEventMask, &reply);
  XFlush(display_);
}

}  // namespace display
