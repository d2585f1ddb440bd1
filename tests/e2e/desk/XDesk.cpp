#include "XDesk.h"

#include <gdi/ImageCodec.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <thread>

#include "desk/ClientRun.h"

// Xlib last: its macros would clash with the names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "support/X11SpareKey.h"
#include "support/X11Windows.h"

namespace VRQTest {

namespace {

using Clock = std::chrono::steady_clock;

// A window may go between listing it and asking about it; that is no fault
// of the desk's, and Xlib's default handler would end the test program.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// Waits at least this long are guards against a window that does not come.
constexpr double kLongWait = 60;

// Looking again is cheap; this only keeps the loop from spinning.
void breathe() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

Clock::time_point deadline(double seconds) {
  return Clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

std::wstring wide(const std::string& path) { return std::wstring(path.begin(), path.end()); }

}  // namespace

bool loadPicture(const std::string& path, Picture& picture) {
  gdi::DecodedImage image;
  if (!gdi::decodeImageFile(wide(path), image)) return false;
  picture.width = image.width;
  picture.height = image.height;
  picture.pixels = image.pixels;
  for (std::uint32_t& p : picture.pixels) p &= 0xFFFFFF;
  return true;
}

bool savePicture(const Picture& picture, const std::string& path) {
  gdi::DecodedImage image;
  image.width = picture.width;
  image.height = picture.height;
  image.pixels = picture.pixels;
  for (std::uint32_t& p : image.pixels) p |= 0xFF000000u;
  std::vector<std::uint8_t> bytes;
  if (!gdi::encodePng(image, false, bytes)) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

XDesk::XDesk(const char* screen, Desktop desktop) : server_(screen), desktop_(desktop) {
  if (server_.name().empty()) {
    why_ = "Xvfb could not start here";
    return;
  }
  XSetErrorHandler(&ignoreErrors);
  display_ = XOpenDisplay(server_.name().c_str());
  if (display_ == nullptr) {
    why_ = "the X server " + server_.name() + " does not answer";
    return;
  }
  int event = 0, error = 0, major = 0, minor = 0;
  xtest_ = XTestQueryExtension(display_, &event, &error, &major, &minor);
  if (!xtest_) {
    why_ = "the X server has no test extension";
    return;
  }
  if (desktop_ == Desktop::WindowManager) managed_ = startWindowManager();
}

XDesk::~XDesk() {
  windowManager_.reset();
  if (display_) XCloseDisplay(display_);
}

void XDesk::endServer() {
  if (display_) XCloseDisplay(display_);
  display_ = nullptr;
  server_.stop();
  serverEnded_ = true;
}

bool XDesk::windowManagerLost() const {
  return windowManager_ && managed_ && !serverEnded_ && !windowManager_->running();
}

bool XDesk::gaveUp(std::chrono::steady_clock::time_point end) const {
  return Clock::now() > end || windowManagerLost();
}

std::string XDesk::windowManagerEnded() const {
  if (!windowManagerLost()) return std::string();
  return "the window manager ended during the road (status " + std::to_string(windowManager_->waitForExit(0)) +
         "); it said:\n" + windowManager_->output();
}

bool XDesk::startWindowManager() {
  std::string program;
  std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin");
  for (std::string folder; std::getline(path, folder, ':');) {
    if (!folder.empty() && ::access((folder + "/openbox").c_str(), X_OK) == 0) {
      program = folder + "/openbox";
      break;
    }
  }
  if (program.empty()) {
    why_ = "no window manager: openbox is not installed (scripts/install-deps.sh installs it)";
    return false;
  }
  // Its own folders, so that no one's desktop settings reach the road; the
  // system's configuration is what a new user gets.
  ClientStart start;
  start.program = program;
  start.arguments = {"--sm-disable"};
  start.outputFile = wmFolder_.file("openbox.txt");
  start.environment = {{"DISPLAY", server_.name()},
                       {"HOME", wmFolder_.path()},
                       {"XDG_CONFIG_HOME", wmFolder_.file("config")},
                       {"XDG_CACHE_HOME", wmFolder_.file("cache")},
                       {"XDG_DATA_HOME", wmFolder_.file("data")}};
  windowManager_ = std::make_unique<ClientRun>(start);
  // It manages the screen once it owns the screen's manager selection.
  const Atom selection = XInternAtom(display_, "WM_S0", False);
  const auto end = deadline(60);
  while (XGetSelectionOwner(display_, selection) == None) {
    if (!windowManager_->running() || Clock::now() > end) {
      why_ = "openbox did not take the screen: " + windowManager_->output();
      return false;
    }
    breathe();
  }
  if (!waitUntilManaging(end)) {
    why_ = "openbox took the screen but frames no window: " + windowManager_->output();
    return false;
  }
  return true;
}

int XDesk::screenWidth() const { return display_ ? DisplayWidth(display_, DefaultScreen(display_)) : 0; }
int XDesk::screenHeight() const { return display_ ? DisplayHeight(display_, DefaultScreen(display_)) : 0; }

unsigned long XDesk::findWindow(const std::string& title) const {
  if (!display_) return 0;
  return findShownWindow(display_, title);
}

unsigned long XDesk::waitForWindow(const std::string& title, double seconds) const {
  const auto end = deadline(seconds);
  for (;;) {
    if (unsigned long w = findWindow(title)) return w;
    if (gaveUp(end)) {
      // What the caller's message cannot tell, after a wait as long as a
      // guard (a short look for a window that may not come says nothing):
      // a road failed now and then here, and the next time says where the
      // window stood.
      if (seconds >= kLongWait) std::fprintf(stderr, "%s\n", whyNotShown(title).c_str());
      return 0;
    }
    breathe();
  }
}

std::string XDesk::whyNotShown(const std::string& title) const {
  std::ostringstream why;
  why << "\"" << title << "\" is not shown;";
  if (windowManager_) why << " the window manager " << (windowManager_->running() ? "runs" : "has ended") << ";";
  if (!display_) return why.str();
  const Atom wmState = XInternAtom(display_, "WM_STATE", False);
  ::Window root, parent, *children = nullptr;
  unsigned count = 0;
  int found = 0;
  if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) {
      const ::Window inside = clientInside(display_, children[i]);
      if (windowTitle(display_, inside) != title) continue;
      ++found;
      XWindowAttributes outer{}, own{};
      XGetWindowAttributes(display_, children[i], &outer);
      XGetWindowAttributes(display_, inside, &own);
      Atom type = None;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      long state = -1;
      if (XGetWindowProperty(display_, inside, wmState, 0, 1, False, wmState, &type, &format, &items, &after, &data) ==
              Success &&
          format == 32 && items == 1)
        state = reinterpret_cast<const long*>(data)[0];
      if (data) XFree(data);
      why << " window 0x" << std::hex << inside << std::dec << (inside != children[i] ? " framed" : " unframed")
          << ", map state " << own.map_state << " (frame " << outer.map_state << "), WM_STATE "
          << (state < 0 ? std::string("none") : std::to_string(state)) << ";";
    }
    if (children) XFree(children);
  }
  if (found == 0) why << " the server has no window of that title;";
  if (windowManager_) why << " the window manager said:\n" << windowManager_->output();
  return why.str();
}

unsigned long XDesk::waitForWindowOver(unsigned long other, const std::string& title, double seconds) const {
  const auto end = deadline(seconds);
  for (;;) {
    const unsigned long w = findWindow(title);
    if (w != 0 && w != other) return w;
    if (gaveUp(end)) return 0;
    breathe();
  }
}

namespace {

bool viewable(Display* display, ::Window window) {
  XWindowAttributes a;
  return XGetWindowAttributes(display, window, &a) && a.map_state == IsViewable;
}

// The root's child that holds the window: under a window manager its frame,
// else the window itself; 0 when it is gone.
::Window topLevelOf(Display* display, ::Window window) {
  for (;;) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    if (parent == root || parent == 0) return window;
    window = parent;
  }
}

}  // namespace

// openbox owns the manager selection, and even names itself on the root,
// before it handles a map request: one it gets while it starts is never
// answered, and that window stays unmapped for good. A window of the desk's
// own is mapped until openbox frames it (asked again while no answer came,
// since the lost request is never answered); a program started after that
// is managed.
bool XDesk::waitUntilManaging(std::chrono::steady_clock::time_point end) {
  const ::Window probe = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
  bool framed = false;
  while (!framed && windowManager_->running() && Clock::now() <= end) {
    XMapWindow(display_, probe);
    XFlush(display_);
    const auto askAgain = deadline(0.5);
    while (!(framed = topLevelOf(display_, probe) != probe && viewable(display_, probe)) &&
           Clock::now() <= askAgain)
      breathe();
  }
  XDestroyWindow(display_, probe);
  XSync(display_, False);
  return framed;
}

namespace {

// The frames of the shown windows of that title (the windows themselves on
// a bare screen).
std::vector<::Window> topLevelsOf(Display* display, const std::string& title) {
  std::vector<::Window> frames;
  for (::Window w : shownTopLevelWindows(display))
    if (windowTitle(display, w) == title)
      if (const ::Window frame = topLevelOf(display, w)) frames.push_back(frame);
  return frames;
}

}  // namespace

// A window manager takes the frame round a window away only once it has
// heard the window went: a click meanwhile, where the frame covered another
// window, lands on the empty frame and is lost (a box answered, the click
// after it into the window under it). Gone means the frame too.
bool XDesk::waitUntilGone(const std::string& title, double seconds) const {
  const auto end = deadline(seconds);
  const std::vector<::Window> frames = display_ ? topLevelsOf(display_, title) : std::vector<::Window>{};
  auto framed = [&] {
    return std::any_of(frames.begin(), frames.end(), [&](::Window f) { return viewable(display_, f); });
  };
  while (findWindow(title) != 0 || framed()) {
    if (gaveUp(end)) return false;
    breathe();
  }
  return true;
}

bool XDesk::waitUntilGone(unsigned long window, double seconds) const {
  const auto end = deadline(seconds);
  const ::Window frame = display_ ? topLevelOf(display_, window) : 0;
  for (;;) {
    if (!display_ || (!viewable(display_, window) && (frame == 0 || !viewable(display_, frame)))) return true;
    if (gaveUp(end)) return false;
    breathe();
  }
}

std::vector<unsigned long> XDesk::shownWindows() const {
  std::vector<unsigned long> windows;
  if (!display_) return windows;
  for (::Window w : shownTopLevelWindows(display_)) windows.push_back(w);
  return windows;
}

bool XDesk::waitForNewWindow(const std::vector<unsigned long>& before, double seconds) const {
  const auto end = deadline(seconds);
  while (windowsSince(before).empty()) {
    if (gaveUp(end)) return false;
    breathe();
  }
  return true;
}

std::vector<unsigned long> XDesk::windowsSince(const std::vector<unsigned long>& before) const {
  std::vector<unsigned long> opened;
  for (unsigned long w : shownWindows())
    if (std::find(before.begin(), before.end(), w) == before.end()) opened.push_back(w);
  return opened;
}

bool XDesk::waitUntilGone(const std::vector<unsigned long>& windows, double seconds) const {
  for (unsigned long w : windows)
    if (!waitUntilGone(w, seconds)) return false;
  return true;
}

std::vector<std::string> XDesk::shownTitles() const {
  std::vector<std::string> titles;
  for (unsigned long w : shownWindows()) titles.push_back(windowTitle(display_, w));
  return titles;
}

ScreenRect XDesk::geometry(unsigned long window) const {
  ScreenRect r;
  XWindowAttributes a;
  if (!display_ || !XGetWindowAttributes(display_, window, &a)) return r;
  ::Window child;
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &r.x, &r.y, &child);
  r.width = a.width;
  r.height = a.height;
  return r;
}

namespace {
// A message about `window`: to the window manager (through the root), or to
// the window itself.
enum class To { WindowManager, Window };
void sendMessage(_XDisplay* display, ::Window window, const char* type, To to, std::initializer_list<long> data) {
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = window;
  request.xclient.message_type = XInternAtom(display, type, False);
  request.xclient.format = 32;
  int at = 0;
  for (const long value : data) request.xclient.data.l[at++] = value;
  if (to == To::WindowManager)
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
  else
    XSendEvent(display, window, False, NoEventMask, &request);
  XSync(display, False);
}
// Asked from a pager or a task bar: the user's own request.
constexpr long kByTheUser = 2;
}  // namespace

void XDesk::maximize(unsigned long window) const {
  if (!display_) return;
  sendMessage(display_, window, "_NET_WM_STATE", To::WindowManager,
              {1 /* add */, static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
               static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), kByTheUser});
}

void XDesk::askToClose(unsigned long window) const {
  if (!display_) return;
  sendMessage(display_, window, "WM_PROTOCOLS", To::Window,
              {static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False)), CurrentTime});
}

std::vector<unsigned long> XDesk::windowStates(unsigned long window) const {
  std::vector<unsigned long> states;
  if (!display_) return states;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type,
                         &format, &count, &after, &data) == Success &&
      type == XA_ATOM && format == 32) {
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    states.assign(atoms, atoms + count);
  }
  if (data) XFree(data);
  return states;
}

bool XDesk::maximized(unsigned long window) const {
  if (!display_) return false;
  const std::vector<unsigned long> states = windowStates(window);
  const auto holds = [&](const char* name) {
    return std::count(states.begin(), states.end(), XInternAtom(display_, name, False)) != 0;
  };
  return holds("_NET_WM_STATE_MAXIMIZED_VERT") && holds("_NET_WM_STATE_MAXIMIZED_HORZ");
}

bool XDesk::demandsAttention(unsigned long window) const {
  if (!display_) return false;
  const std::vector<unsigned long> states = windowStates(window);
  return std::count(states.begin(), states.end(), XInternAtom(display_, "_NET_WM_STATE_DEMANDS_ATTENTION", False)) !=
         0;
}

void XDesk::activate(unsigned long window) const {
  if (!display_) return;
  sendMessage(display_, window, "_NET_ACTIVE_WINDOW", To::WindowManager, {kByTheUser, CurrentTime});
}

bool XDesk::waitUntilAttended(unsigned long window, double seconds) const {
  // A bare screen shows no call for attention, and its keyboard follows the
  // pointer.
  if (!managed_) return true;
  const auto end = deadline(seconds);
  const auto attended = [&] { return hasKeyboard(window) && !demandsAttention(window); };
  if (!attended()) activate(window);
  while (!attended()) {
    if (gaveUp(end)) return false;
    breathe();
  }
  // openbox flashes on a timer of its own, which runs one more tick after
  // the call is answered (and ticks on a freed frame if the window is closed
  // before it). Nothing on the screen marks that tick: its period is waited
  // out from when the answer was seen, and then the window manager is made
  // to read its events once more, so that the tick, due by then, has run.
  std::this_thread::sleep_for(kWindowManagerFlashPeriod);
  return windowManagerCaughtUp(end);
}

bool XDesk::windowManagerCaughtUp(std::chrono::steady_clock::time_point end) const {
  // A window of the desk's own, never shown, asks for the frame it would
  // get; the answer is a property the window manager sets on it.
  const ::Window asker = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
  const Atom extents = XInternAtom(display_, "_NET_FRAME_EXTENTS", False);
  sendMessage(display_, asker, "_NET_REQUEST_FRAME_EXTENTS", To::WindowManager, {});
  bool answered = false;
  while (!answered && !gaveUp(end)) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    answered = XGetWindowProperty(display_, asker, extents, 0, 4, False, AnyPropertyType, &type, &format, &count,
                                  &after, &data) == Success &&
               type != None;
    if (data) XFree(data);
    if (!answered) breathe();
  }
  XDestroyWindow(display_, asker);
  XSync(display_, False);
  return answered;
}

unsigned long XDesk::waitForIconCallingForAttention(const std::string& title, double seconds) const {
  if (!display_) return 0;
  const Atom clients = XInternAtom(display_, "_NET_CLIENT_LIST", False);
  const auto end = deadline(seconds);
  for (;;) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    unsigned long found = 0;
    if (XGetWindowProperty(display_, DefaultRootWindow(display_), clients, 0, 1024, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32) {
      const ::Window* windows = reinterpret_cast<const ::Window*>(data);
      for (unsigned long i = 0; i < count && found == 0; ++i)
        if (windowTitle(display_, windows[i]) == title && demandsAttention(windows[i])) found = windows[i];
    }
    if (data) XFree(data);
    if (found != 0) return found;
    if (gaveUp(end)) return 0;
    breathe();
  }
}

bool XDesk::waitUntilStackedAbove(unsigned long window, unsigned long other, double seconds) const {
  if (!display_) return false;
  const auto end = deadline(seconds);
  for (;;) {
    const ::Window upper = topLevelOf(display_, window), lower = topLevelOf(display_, other);
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    // The root's children, bottom first.
    int upperAt = -1, lowerAt = -1;
    if (upper != 0 && lower != 0 && XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count; ++i) {
        if (children[i] == upper) upperAt = static_cast<int>(i);
        if (children[i] == lower) lowerAt = static_cast<int>(i);
      }
    }
    if (children) XFree(children);
    if (upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt) return true;
    if (gaveUp(end)) return false;
    breathe();
  }
}

unsigned long XDesk::focusWindow() const {
  if (!display_) return 0;
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  if (focus == PointerRoot || focus == DefaultRootWindow(display_)) return 0;
  return focus;
}

namespace {
// Whether `inner` is `outer` or lies inside it.
bool within(_XDisplay* display, ::Window inner, ::Window outer) {
  const ::Window rootWindow = DefaultRootWindow(display);
  for (::Window w = inner; w != 0 && w != rootWindow;) {
    if (w == outer) return true;
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, w, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    w = parent;
  }
  return false;
}
}  // namespace

bool XDesk::hasKeyboard(unsigned long window) const {
  if (!display_ || window == 0) return false;
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  if (focus == None) return false;
  if (focus == PointerRoot) {
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    if (!XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &x, &y, &mask))
      return false;
    return child != 0 && (child == window || within(display_, window, child));
  }
  // A window manager focuses the program's window or the frame round it.
  return within(display_, focus, window) || within(display_, window, focus);
}

bool XDesk::waitForKeyboard(unsigned long window, double seconds) const {
  const auto end = deadline(seconds);
  while (!hasKeyboard(window)) {
    if (gaveUp(end)) return false;
    breathe();
  }
  return true;
}

namespace {
// The pixels of a rectangle of a drawable, as the screen shows them.
Picture readPixels(_XDisplay* display, unsigned long drawable, int x, int y, int width, int height) {
  Picture picture;
  XImage* image = XGetImage(display, drawable, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            AllPlanes, ZPixmap);
  if (image == nullptr) return picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      picture.pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)] =
          static_cast<std::uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFF;
    }
  }
  XDestroyImage(image);
  return picture;
}

// Looks until `done` accepts a picture or `seconds` pass; the last one is
// left in `last`.
bool waitForCapture(const std::function<Picture()>& look, const std::function<bool(const Picture&)>& done,
                    double seconds, Picture* last, const std::function<bool()>& lost) {
  const auto end = deadline(seconds);
  for (;;) {
    Picture picture = look();
    const bool accepted = !picture.empty() && done(picture);
    if (last) *last = std::move(picture);
    if (accepted) return true;
    if (Clock::now() > end || lost()) return false;
    breathe();
  }
}
}  // namespace

Picture XDesk::capture(unsigned long window) const {
  XWindowAttributes a;
  if (!display_ || !XGetWindowAttributes(display_, window, &a) || a.map_state != IsViewable) return Picture();
  return readPixels(display_, window, 0, 0, a.width, a.height);
}

bool XDesk::waitForPicture(const std::string& title, const std::function<bool(const Picture&)>& done, double seconds,
                           Picture* last) const {
  return waitForCapture(
      [&] {
        const unsigned long window = findWindow(title);
        return window != 0 ? capture(window) : Picture();
      },
      done, seconds, last, [this] { return windowManagerLost(); });
}

void XDesk::click(int x, int y) const {
  if (!ready()) return;
  letThePointerThrough();
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
  XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
  XSync(display_, False);
}

void XDesk::pointTo(int x, int y) const {
  if (!ready()) return;
  letThePointerThrough();
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  XSync(display_, False);
}

void XDesk::turnWheel(int x, int y, int turns) const {
  if (!ready()) return;
  letThePointerThrough();
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  // The server's buttons 4 and 5 are the wheel's notches away and towards.
  const unsigned int button = turns < 0 ? Button4 : Button5;
  for (int i = 0; i < std::abs(turns); ++i) {
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
  }
  XSync(display_, False);
}

void XDesk::rightClick(int x, int y) const {
  if (!ready()) return;
  letThePointerThrough();
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  XTestFakeButtonEvent(display_, Button3, True, CurrentTime);
  XTestFakeButtonEvent(display_, Button3, False, CurrentTime);
  XSync(display_, False);
}

void XDesk::drag(int fromX, int fromY, int toX, int toY, int steps) const {
  if (!ready()) return;
  letThePointerThrough();
  const int screen = DefaultScreen(display_);
  XTestFakeMotionEvent(display_, screen, fromX, fromY, CurrentTime);
  XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
  XSync(display_, False);
  steps = std::max(1, steps);
  for (int step = 1; step <= steps; ++step) {
    XTestFakeMotionEvent(display_, screen, fromX + (toX - fromX) * step / steps,
                         fromY + (toY - fromY) * step / steps, CurrentTime);
    XSync(display_, False);
  }
  XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
  XSync(display_, False);
}

void XDesk::pressWithControl(const std::string& keyName) const { pressWithModifier(XK_Control_L, keyName); }

void XDesk::pressWithAlt(const std::string& keyName) const { pressWithModifier(XK_Alt_L, keyName); }

void XDesk::pressWithShift(const std::string& keyName) const { pressWithModifier(XK_Shift_L, keyName); }

void XDesk::pressWithModifier(unsigned long modifierKeysym, const std::string& keyName) const {
  if (!ready()) return;
  const KeySym sym = XStringToKeysym(keyName.c_str());
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display_, sym);
  const KeyCode modifier = XKeysymToKeycode(display_, modifierKeysym);
  if (code == 0 || modifier == 0) return;
  letThePointerThrough();
  XTestFakeKeyEvent(display_, modifier, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XTestFakeKeyEvent(display_, modifier, False, CurrentTime);
  XSync(display_, False);
}

void XDesk::pressWithControlShift(const std::string& keyName) const {
  if (!ready()) return;
  const KeySym sym = XStringToKeysym(keyName.c_str());
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display_, sym);
  const KeyCode control = XKeysymToKeycode(display_, XK_Control_L);
  const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
  if (code == 0 || control == 0 || shift == 0) return;
  letThePointerThrough();
  XTestFakeKeyEvent(display_, control, True, CurrentTime);
  XTestFakeKeyEvent(display_, shift, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XTestFakeKeyEvent(display_, shift, False, CurrentTime);
  XTestFakeKeyEvent(display_, control, False, CurrentTime);
  XSync(display_, False);
}

void XDesk::letThePointerThrough() const {
  if (desktop_ != Desktop::WindowManager) return;
  const auto end = deadline(30);
  for (;;) {
    const int status = XGrabPointer(display_, DefaultRootWindow(display_), False, 0, GrabModeAsync, GrabModeAsync,
                                    None, None, CurrentTime);
    if (status == GrabSuccess) {
      XUngrabPointer(display_, CurrentTime);
      XSync(display_, False);
      return;
    }
    // Held by the window manager (its click, or a move or menu of its own).
    if ((status != AlreadyGrabbed && status != GrabFrozen) || Clock::now() > end) return;
    breathe();
  }
}

void XDesk::key(unsigned long keysym) const {
  letThePointerThrough();
  KeyCode code = XKeysymToKeycode(display_, keysym);
  if (code == 0) code = mapSpareKeycode(display_, keysym);
  if (code == 0) return;
  // A character on the key's second level needs Shift held.
  const bool shifted =
      XkbKeycodeToKeysym(display_, code, 0, 0) != keysym && XkbKeycodeToKeysym(display_, code, 0, 1) == keysym;
  const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
  if (shifted) XTestFakeKeyEvent(display_, shift, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  if (shifted) XTestFakeKeyEvent(display_, shift, False, CurrentTime);
  XSync(display_, False);
}

void XDesk::press(const std::string& keyName) const {
  if (!ready()) return;
  const KeySym sym = XStringToKeysym(keyName.c_str());
  if (sym != NoSymbol) key(sym);
}

namespace {

// UTF-8 to key symbols: Latin-1 characters are their own symbols, the rest of
// Unicode has its symbols above 0x1000000; a line break is Return.
template <typename Each>
void forEachKeysym(const std::string& text, Each each) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    unsigned long point = length == 1 ? lead : lead & (0xff >> (length + 1));
    for (int k = 1; k < length && i + static_cast<size_t>(k) < text.size(); ++k)
      point = (point << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3f);
    i += static_cast<size_t>(length);
    each(point == '\n' ? static_cast<unsigned long>(XK_Return) : point <= 0xff ? point : 0x1000000 + point);
  }
}

}  // namespace

void XDesk::type(const std::string& text) const {
  if (!ready()) return;
  forEachKeysym(text, [this](unsigned long keysym) { key(keysym); });
}

void XDesk::prepareKeys(const std::string& text) const {
  if (!ready()) return;
  forEachKeysym(text, [this](unsigned long keysym) {
    if (XKeysymToKeycode(display_, keysym) == 0) mapSpareKeycode(display_, keysym);
  });
}

void XDesk::doubleClick(int x, int y) const {
  if (!ready()) return;
  letThePointerThrough();
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  for (int click = 0; click < 2; ++click) {
    XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
  }
  XSync(display_, False);
}

// ---- The call roads ----

void XDesk::movePointer(int x, int y) const {
  if (!ready()) return;
  letThePointerThrough();
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  XSync(display_, False);
}

// ---- The docked video road ----

Picture XDesk::captureArea(const ScreenRect& area) const {
  if (!display_ || area.width <= 0 || area.height <= 0) return Picture();
  return readPixels(display_, DefaultRootWindow(display_), area.x, area.y, area.width, area.height);
}

bool XDesk::waitForAreaPicture(const ScreenRect& area, const std::function<bool(const Picture&)>& done,
                               double seconds, Picture* last) const {
  return waitForCapture([&] { return captureArea(area); }, done, seconds, last, [this] { return windowManagerLost(); });
}

}  // namespace VRQTest
