/*
 * Keeps one small X window for each (hwnd, id) pair and asks the client that owns the tray
 * selection to embed it. The windowing layer calls show, change and remove; handle takes the X
 * events that come back, follows the tray's coming and going, redraws icons and turns clicks into
 * window messages. A zero manager_ means there is no tray, and show then stores nothing. After
 * close, display_ is null and the calls that would reach X return early.
 */
#include "X11Tray.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <string>
#include <vector>
#include <kernel/utf8.h>

namespace display {

namespace {

constexpr long kRequestDock = 0;

// The tray may go away between our look-up and our request; Xlib's own
// handler would end the program for such a stale window.
int ignoreStaleWindow(Display*, XErrorEvent* e) {
  // Xlib ignores the value returned here; that the handler returns at all is what keeps the
  // program running. Errors other than these three are printed first.
  if (e->error_code == BadWindow || e->error_code == BadDrawable || e->error_code == BadMatch) return 0;
  char text[128];
  XGetErrorText(e->display, e->error_code, text, sizeof text);
  std::fprintf(stderr, "X error: %s (request %d)\n", text, e->request_code);
  return 0;
}


}  // namespace

X11Tray::X11Tray(_XDisplay* display) : display_(display) {
  // Xlib holds one error handler for the whole process, so errors of every display connection come
  // here from now on.
  XSetErrorHandler(ignoreStaleWindow);
  int screen = DefaultScreen(display_);
  root_ = RootWindow(display_, screen);
  std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
  // False creates the atom if nobody has yet, so it can be compared with a later announcement even
  // when no tray has run. Screen 0 gives _NET_SYSTEM_TRAY_S0.
  selection_ = XInternAtom(display_, selection.c_str(), False);
  managerAtom_ = XInternAtom(display_, "MANAGER", False);
  opcodeAtom_ = XInternAtom(display_, "_NET_SYSTEM_TRAY_OPCODE", False);
  xembedInfoAtom_ = XInternAtom(display_, "_XEMBED_INFO", False);
  // A tray that starts later announces itself to the root window.
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, root_, &attributes);
  // XSelectInput replaces this client's whole mask for the window, so the events already selected
  // on the root are added back in; without them other users of the root window in this program
  // would go deaf.
  XSelectInput(display_, root_, attributes.your_event_mask | StructureNotifyMask);
  findManager();
}

X11Tray::~X11Tray() { close(); }

// Clearing display_ makes a second call do nothing, so the destructor may follow an explicit close
// even after the connection is gone.
void X11Tray::close() {
  if (!display_) return;
  for (auto& icon : icons_) XDestroyWindow(display_, icon.second.xwindow);
  icons_.clear();
  display_ = nullptr;
}

void X11Tray::findManager() {
  // With the server grabbed, the owner cannot vanish between the query and the selection of its
  // events, so its DestroyNotify is not missed. The grab stops all other clients, hence the flush
  // right after the release.
  XGrabServer(display_);
  manager_ = XGetSelectionOwner(display_, selection_);
  if (manager_) XSelectInput(display_, manager_, StructureNotifyMask);
  XUngrabServer(display_);
  XFlush(display_);
}

// The request gets no reply. If the tray has gone meanwhile, the error arrives later and
// ignoreStaleWindow drops it.
void X11Tray::requestDock(const Icon& icon) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = manager_;
  e.xclient.message_type = opcodeAtom_;
  e.xclient.format = 32;
  e.xclient.data.l[0] = CurrentTime;
  e.xclient.data.l[1] = kRequestDock;
  e.xclient.data.l[2] = static_cast<long>(icon.xwindow);
  XSendEvent(display_, manager_, False, NoEventMask, &e);
  XFlush(display_);
}

void X11Tray::show(const win::TrayIconState& state) {
  if (!display_ || !manager_) return;
  Key key{state.hwnd, state.id};
  // Showing a key that already exists replaces its window; overwriting the map entry alone would
  // lose the old window's id and leave that window behind.
  remove(state.hwnd, state.id);
  Icon icon;
  icon.state = state;
  int screen = DefaultScreen(display_);
  icon.xwindow = XCreateSimpleWindow(display_, root_, 0, 0, static_cast<unsigned>(icon.width),
                                     static_cast<unsigned>(icon.height), 0, BlackPixel(display_, screen),
                                     WhitePixel(display_, screen));
  // Selected before docking, so that the first size and exposure after the tray maps the window
  // are seen. Nothing is painted here: handle does it on those events.
  XSelectInput(display_, icon.xwindow, ExposureMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask);
  // XEmbed version 0, mapped.
  long info[2] = {0, 1};
  XChangeProperty(display_, icon.xwindow, xembedInfoAtom_, xembedInfoAtom_, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(info), 2);
  std::string tip = win::toUtf8(state.tip);
  Xutf8SetWMProperties(display_, icon.xwindow, tip.c_str(), tip.c_str(), nullptr, 0, nullptr, nullptr, nullptr);
  auto& stored = icons_[key] = icon;
  requestDock(stored);
}

// An icon that is not stored, for instance one shown while no tray ran, is left alone rather than
// created.
void X11Tray::change(const win::TrayIconState& state) {
  auto it = icons_.find({state.hwnd, state.id});
  if (!display_ || it == icons_.end()) return;
  it->second.state = state;
  std::string tip = win::toUtf8(state.tip);
  Xutf8SetWMProperties(display_, it->second.xwindow, tip.c_str(), tip.c_str(), nullptr, 0, nullptr, nullptr, nullptr);
  draw(it->second);
  XFlush(display_);
}

void X11Tray::remove(HWND hwnd, UINT id) {
  auto it = icons_.find({hwnd, id});
  if (it == icons_.end()) return;
  if (display_) {
    XDestroyWindow(display_, it->second.xwindow);
    XFlush(display_);
  }
  icons_.erase(it);
}

// Finds the icon by its X window with a walk over the map, which is ordered by the other key. The
// pointer stays good until that entry is erased; key may be null.
X11Tray::Icon* X11Tray::iconOf(unsigned long xwindow, Key* key) {
  for (auto& icon : icons_) {
    if (icon.second.xwindow == xwindow) {
      if (key) *key = icon.first;
      return &icon.second;
    }
  }
  return nullptr;
}

// Paints the icon into a 32-bit DIB section, then sends those pixels to the X window. Without an
// icon or with an empty size it leaves the window as it was.
void X11Tray::draw(const Icon& icon) {
  if (!icon.state.icon || icon.width <= 0 || icon.height <= 0) return;
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = icon.width;
  bmi.bmiHeader.biHeight = -icon.height;  // top row first, as XImage wants
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib) return;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, dib);
  RECT all{0, 0, icon.width, icon.height};
  HBRUSH back = CreateSolidBrush(GetSysColor(COLOR_3DFACE));
  // The X window gets plain opaque pixels, so the button face colour shows where the icon is
  // transparent.
  FillRect(dc, &all, back);
  DeleteObject(back);
  DrawIconEx(dc, 0, 0, icon.state.icon, icon.width, icon.height, 0, nullptr, DI_NORMAL);
  // Drawing has to be finished before the pixels are read directly through bits.
  GdiFlush();
  int screen = DefaultScreen(display_);
  // The image borrows the DIB's memory. Rows are width * 4 bytes with no gap, 96 bytes for a
  // 24-pixel icon.
  XImage* image = XCreateImage(display_, DefaultVisual(display_, screen), 24, ZPixmap, 0, static_cast<char*>(bits),
                               static_cast<unsigned>(icon.width), static_cast<unsigned>(icon.height), 32, icon.width * 4);
  if (image) {
    XPutImage(display_, icon.xwindow, DefaultGC(display_, screen), image, 0, 0, 0, 0, static_cast<unsigned>(icon.width),
              static_cast<unsigned>(icon.height));
    image->data = nullptr;  // the DIB keeps its pixels
    XDestroyImage(image);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(dib);
}

bool X11Tray::handle(void* raw) {
  if (!display_) return false;
  XEvent& e = *static_cast<XEvent*>(raw);
  if (e.type == ClientMessage && e.xclient.window == root_) {
    // The announcement carries the selection's atom in l[1]; managers of other selections announce
    // themselves the same way and are left to other handlers.
    if (static_cast<unsigned long>(e.xclient.message_type) != managerAtom_ ||
        static_cast<unsigned long>(e.xclient.data.l[1]) != selection_)
      return false;
    // manager_ is set before the layer is told, so a show made from within TrayAppeared finds the
    // tray.
    findManager();
    if (manager_) win::TrayAppeared();
    return true;
  }
  if (e.type == DestroyNotify && manager_ && e.xdestroywindow.window == manager_) {
    manager_ = 0;
    // Docked windows may already have been destroyed with the tray's own; the BadWindow errors
    // that follow are dropped by the error handler.
    for (auto& icon : icons_) XDestroyWindow(display_, icon.second.xwindow);
    icons_.clear();
    win::TrayVanished();
    return true;
  }
  Key key;
  Icon* icon = iconOf(e.xany.window, &key);
  // Other events of the root window (grabbed keys) are not the tray's.
  if (!icon) return false;
  switch (e.type) {
    case Expose:
      // A count above 0 means more exposures follow, so one redraw at the last of them is enough.
      if (e.xexpose.count == 0) draw(*icon);
      break;
    case ConfigureNotify:
      // The tray decides the size; the 24 by 24 default holds only until this event.
      icon->width = e.xconfigure.width;
      icon->height = e.xconfigure.height;
      draw(*icon);
      break;
    case ButtonPress:
    case ButtonRelease: {
      bool down = e.type == ButtonPress;
      UINT message = 0;
      // Where the click was, so a menu opens there.
      win::InjectMouseMove(POINT{e.xbutton.x_root, e.xbutton.y_root});
      if (e.xbutton.button == Button1) {
        if (down) {
          // X times are in milliseconds, as is GetDoubleClickTime. With a limit of 500, presses at
          // 1000 and 1300 make a double click; the time is then reset to 0, so a third press at
          // 1500 is a plain button down.
          bool second = icon->lastPressTime && e.xbutton.time - icon->lastPressTime <= GetDoubleClickTime();
          message = second ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
          icon->lastPressTime = second ? 0 : e.xbutton.time;
        } else {
          message = WM_LBUTTONUP;
        }
      } else if (e.xbutton.button == Button3) {
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
      }
      // Other buttons, the wheel among them, leave message at 0: they move the mouse but report no
      // click. The key is a copy and stays valid if the receiver removes the icon.
      if (message) win::TrayIconMouse(key.first, key.second, message);
      break;
    }
    default:
      break;
  }
  return true;
}

}  // namespace display
