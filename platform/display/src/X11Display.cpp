#include "X11Display.h"

#include "X11Clipboard.h"
#include "X11InputMethod.h"
#include "X11Tray.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>
#include <gdi/Surface.h>
#include <win/shownpointer.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include <kernel/utf8.h>

namespace display {

namespace {

// Requests of ours whose configure events may still be on their way.
constexpr size_t kAskedKept = 16;


bool sameShape(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(RECT)) == 0);
}

bool decorated(const win::TopLevelState& s) { return (s.style & WS_CAPTION) == WS_CAPTION; }

// A framed window without a sizing border is of fixed size for a window
// manager too; a skinned one sizes itself.
bool resizable(const win::TopLevelState& s) { return !decorated(s) || (s.style & WS_THICKFRAME) != 0; }

// The hints of a fixed-size window say its size is the least and the most.
void fixSizeHints(XSizeHints& hints, const win::TopLevelState& s, int width, int height) {
  if (resizable(s)) return;
  hints.flags |= PMinSize | PMaxSize;
  hints.min_width = hints.max_width = width;
  hints.min_height = hints.max_height = height;
}

// Menus, tooltips and drop-down lists live only while the owner's loop or
// hover lasts: a window manager must neither frame, place nor focus them,
// or the focus it gives them takes the keyboard from the owner.
bool transientPopup(const win::TopLevelState& s) {
  if (s.exStyle & WS_EX_NOACTIVATE) return true;
  return !decorated(s) && (s.exStyle & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST)) == (WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
}

struct KeyEntry {
  KeySym sym;
  UINT vk;
};
const KeyEntry kKeyTable[] = {
    {XK_Return, VK_RETURN},     {XK_KP_Enter, VK_RETURN},   {XK_Escape, VK_ESCAPE},    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},           {XK_ISO_Left_Tab, VK_TAB},  {XK_Delete, VK_DELETE},    {XK_Insert, VK_INSERT},
    {XK_Home, VK_HOME},         {XK_End, VK_END},           {XK_Prior, VK_PRIOR},      {XK_Next, VK_NEXT},
    {XK_Left, VK_LEFT},         {XK_Up, VK_UP},             {XK_Right, VK_RIGHT},      {XK_Down, VK_DOWN},
    {XK_space, VK_SPACE},       {XK_Shift_L, VK_SHIFT},     {XK_Shift_R, VK_SHIFT},    {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL}, {XK_Alt_L, VK_MENU},        {XK_Alt_R, VK_MENU},       {XK_Meta_L, VK_MENU},
    {XK_Caps_Lock, VK_CAPITAL}, {XK_semicolon, VK_OEM_1},   {XK_colon, VK_OEM_1},      {XK_equal, VK_OEM_PLUS},
    {XK_plus, VK_OEM_PLUS},     {XK_comma, VK_OEM_COMMA},   {XK_less, VK_OEM_COMMA},   {XK_minus, VK_OEM_MINUS},
    {XK_underscore, VK_OEM_MINUS}, {XK_period, VK_OEM_PERIOD}, {XK_greater, VK_OEM_PERIOD}, {XK_slash, VK_OEM_2},
    {XK_question, VK_OEM_2},    {XK_grave, VK_OEM_3},       {XK_asciitilde, VK_OEM_3}, {XK_bracketleft, VK_OEM_4},
    {XK_braceleft, VK_OEM_4},   {XK_backslash, VK_OEM_5},   {XK_bar, VK_OEM_5},        {XK_bracketright, VK_OEM_6},
    {XK_braceright, VK_OEM_6},  {XK_apostrophe, VK_OEM_7},  {XK_quotedbl, VK_OEM_7},  {XK_Menu, VK_APPS},
};

// The virtual key of an X key, 0 when it has none.
UINT virtualKey(KeySym sym) {
  if (sym >= XK_a && sym <= XK_z) return static_cast<UINT>('A' + (sym - XK_a));
  if (sym >= XK_A && sym <= XK_Z) return static_cast<UINT>('A' + (sym - XK_A));
  if (sym >= XK_0 && sym <= XK_9) return static_cast<UINT>('0' + (sym - XK_0));
  if (sym >= XK_F1 && sym <= XK_F12) return static_cast<UINT>(VK_F1 + (sym - XK_F1));
  for (const KeyEntry& e : kKeyTable) {
    if (e.sym == sym) return e.vk;
  }
  return 0;
}

// The X key of a virtual key, NoSymbol when it has none.
KeySym keySymOf(UINT vk) {
  if (vk >= 'A' && vk <= 'Z') return XK_a + (vk - 'A');
  if (vk >= '0' && vk <= '9') return XK_0 + (vk - '0');
  if (vk >= VK_F1 && vk <= VK_F12) return XK_F1 + (vk - VK_F1);
  for (const KeyEntry& e : kKeyTable) {
    if (e.vk == vk) return e.sym;
  }
  return NoSymbol;
}

unsigned int modifierMask(UINT modifiers) {
  unsigned int mask = 0;
  if (modifiers & MOD_ALT) mask |= Mod1Mask;
  if (modifiers & MOD_CONTROL) mask |= ControlMask;
  if (modifiers & MOD_SHIFT) mask |= ShiftMask;
  if (modifiers & MOD_WIN) mask |= Mod4Mask;
  return mask;
}

UINT modifiersOf(unsigned int state) {
  UINT modifiers = 0;
  if (state & Mod1Mask) modifiers |= MOD_ALT;
  if (state & ControlMask) modifiers |= MOD_CONTROL;
  if (state & ShiftMask) modifiers |= MOD_SHIFT;
  if (state & Mod4Mask) modifiers |= MOD_WIN;
  return modifiers;
}

// A modifier whose release reached no window of ours (the window with the
// keyboard closed under it: Alt+F4) would stay down here and turn every later
// letter into a menu key. Each event carries the server's modifier state: a
// key that state says is up is released before the event goes on.
void releaseStaleModifiers(unsigned int state) {
  static const struct {
    unsigned int mask;
    UINT vk;
  } kModifiers[] = {{Mod1Mask, VK_MENU}, {ControlMask, VK_CONTROL}, {ShiftMask, VK_SHIFT}};
  for (const auto& m : kModifiers) {
    if (!(state & m.mask) && (GetAsyncKeyState(static_cast<int>(m.vk)) & 0x8000)) win::InjectKey(m.vk, false);
  }
}

// Caps Lock and Num Lock must not hide a hot key: each is grabbed with them too.
const unsigned int kLockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

// Set by the error handler while a grab is checked.
bool g_grabRefused = false;
int noteGrabError(Display*, XErrorEvent* error) {
  if (error->error_code == BadAccess) g_grabRefused = true;
  return 0;
}
// The part of the screen a window manager leaves to windows (its panels
// excluded), or the whole screen when none says.
RECT workAreaOf(Display* d, const RECT& screen) {
  Atom property = XInternAtom(d, "_NET_WORKAREA", True);
  if (property == None) return screen;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  RECT work = screen;
  if (XGetWindowProperty(d, DefaultRootWindow(d), property, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_CARDINAL && format == 32 && count >= 4) {
    const long* v = reinterpret_cast<const long*>(data);
    RECT candidate{static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[0] + v[2]),
                   static_cast<LONG>(v[1] + v[3])};
    if (candidate.right > candidate.left && candidate.bottom > candidate.top) IntersectRect(&work, &candidate, &screen);
  }
  if (data) XFree(data);
  return work;
}

// Xlib's own handler for a broken connection ends the process with exit()
// from deep inside the message wait, so static destructors run while the
// windows and their controllers still live. Ours returns, and the display
// that lost its server ends the message loop instead.
int keepGoingOnIoError(Display*) { return 0; }

}  // namespace

std::shared_ptr<X11Display> X11Display::connect(const char* displayName) {
  XInitThreads();
  XSetIOErrorHandler(keepGoingOnIoError);
  Display* d = XOpenDisplay(displayName);
  if (!d) return nullptr;
  Visual* visual = DefaultVisual(d, DefaultScreen(d));
  // Surfaces are 0x00RRGGBB words; the screen must take them as they are.
  if (DefaultDepth(d, DefaultScreen(d)) < 24 || visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 ||
      visual->blue_mask != 0xFF) {
    XCloseDisplay(d);
    return nullptr;
  }
  std::shared_ptr<X11Display> x(new X11Display(d));
  XSetIOErrorExitHandler(
      d, [](Display*, void* self) { static_cast<X11Display*>(self)->connectionLost(); }, x.get());
  // Windows centre and keep themselves on the monitor, which is the X screen.
  x->previousMonitor_ = win::VirtualMonitor();
  x->previousWorkArea_ = win::VirtualWorkArea();
  const RECT screen{0, 0, DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
  win::SetVirtualMonitor(screen, workAreaOf(d, screen));
  std::weak_ptr<X11Display> weak = x;
  // Any round trip (an atom, a coordinate query, a sync) reads the events
  // queued behind its reply into Xlib's own queue; they must be served from
  // there, as the socket no longer shows them.
  win::AddQueueWaitDescriptor(
      x->fd_,
      [weak] {
        if (auto self = weak.lock()) self->serve();
      },
      [weak] {
        auto self = weak.lock();
        return self && self->usable() && XEventsQueued(self->display_, QueuedAlready) > 0;
      });
  return x;
}

X11Display::X11Display(_XDisplay* display) : display_(display) {
  fd_ = ConnectionNumber(display_);
  tray_ = std::make_shared<X11Tray>(display_);
  clipboard_ = std::make_shared<X11Clipboard>(display_);
  input_ = std::make_unique<X11InputMethod>(display_);
  deleteAtom_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
  protocolsAtom_ = XInternAtom(display_, "WM_PROTOCOLS", False);
  stateAtom_ = XInternAtom(display_, "_NET_WM_STATE", False);
  wmStateAtom_ = XInternAtom(display_, "WM_STATE", False);
  maximizedAtoms_[0] = XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False);
  maximizedAtoms_[1] = XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
  activeAtom_ = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
  userTimeAtom_ = XInternAtom(display_, "_NET_WM_USER_TIME", False);
}

X11Display::~X11Display() { close(); }

void X11Display::connectionLost() {
  if (lost_) return;
  lost_ = true;
  // The descriptor stays readable at its end of file: the wait would spin.
  win::RemoveQueueWaitDescriptor(fd_);
  // As a termination request does: the loop ends and the client cleans up.
  PostQuitMessage(kLostExitCode);
}

void X11Display::close() {
  if (!display_) return;
  if (!lost_) win::RemoveQueueWaitDescriptor(fd_);
  tray_->close();
  clipboard_->close();
  input_.reset();
  for (auto& w : windows_) XDestroyWindow(display_, w.second.xwindow);
  windows_.clear();
  XCloseDisplay(display_);
  display_ = nullptr;
  win::SetVirtualMonitor(previousMonitor_, previousWorkArea_);
}

void X11Display::sync() {
  if (usable()) XSync(display_, False);
}

HWND X11Display::pointedAt(HWND hwnd, int x, int y) {
  // Held buttons keep the pointer's events with the window pressed, wherever
  // the pointer went; only a point inside the window says what it shows.
  const RECT area = shownArea(windows_[hwnd].state);
  return x >= 0 && y >= 0 && x < area.right - area.left && y < area.bottom - area.top ? hwnd : nullptr;
}

RECT X11Display::shownArea(const win::TopLevelState& s) {
  RECT area{0, 0, s.screenRect.right - s.screenRect.left, s.screenRect.bottom - s.screenRect.top};
  if (decorated(s)) {
    // The window manager draws caption and frame; the X window is the client
    // area with the menu bar above it.
    area = RECT{s.clientRect.left - s.screenRect.left,
                std::max<LONG>(0, s.clientRect.top - s.screenRect.top - s.menuBarHeight),
                s.clientRect.right - s.screenRect.left, s.clientRect.bottom - s.screenRect.top};
  }
  return area;
}

unsigned long X11Display::createWindow(HWND top, const win::TopLevelState& s) {
  RECT area = shownArea(s);
  int x = s.screenRect.left + area.left, y = s.screenRect.top + area.top;
  unsigned w = std::max<LONG>(1, area.right - area.left), h = std::max<LONG>(1, area.bottom - area.top);
  int screen = DefaultScreen(display_);
  ::Window xw = XCreateSimpleWindow(display_, RootWindow(display_, screen), x, y, w, h, 0, BlackPixel(display_, screen),
                                    BlackPixel(display_, screen));
  if (transientPopup(s)) {
    XSetWindowAttributes unmanaged{};
    unmanaged.override_redirect = True;
    XChangeWindowAttributes(display_, xw, CWOverrideRedirect, &unmanaged);
  }
  const long events = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | LeaveWindowMask |
                      KeyPressMask | KeyReleaseMask | StructureNotifyMask | FocusChangeMask | PropertyChangeMask;
  XSelectInput(display_, xw, events);
  if (const long more = input_ ? input_->attach(xw) : 0) XSelectInput(display_, xw, events | more);
  Atom del = deleteAtom_;
  XSetWMProtocols(display_, xw, &del, 1);
  XSizeHints hints{};
  // The position is the X window's own, not its frame's: a window manager
  // puts its frame around the window where it stands, so that a place kept
  // and given back shows the window where the user saw it, instead of one
  // frame's width further each start.
  hints.flags = USPosition | USSize | PWinGravity;
  hints.win_gravity = StaticGravity;
  hints.x = x;
  hints.y = y;
  hints.width = static_cast<int>(w);
  hints.height = static_cast<int>(h);
  fixSizeHints(hints, s, static_cast<int>(w), static_cast<int>(h));
  XSetWMNormalHints(display_, xw, &hints);
  if (!transientPopup(s)) {
    // The window takes the keyboard when the window manager gives it (the
    // passive model of focus).
    if (XWMHints* wm = XAllocWMHints()) {
      wm->flags = InputHint;
      wm->input = True;
      XSetWMHints(display_, xw, wm);
      XFree(wm);
    }
  }
  // Skinned frames draw their own caption: no decorations from the window
  // manager. A framed window is offered only what its own caption offers,
  // and shown only those buttons (some window managers draw every button
  // whatever the functions allow): a dialog of fixed size has no maximise,
  // a window without the box no minimise.
  constexpr long kFunctions = 1, kDecorations = 2;
  constexpr long kResize = 2, kMove = 4, kMinimize = 8, kMaximize = 16, kClose = 32;
  constexpr long kBorder = 2, kResizeHandle = 4, kTitle = 8, kMenu = 16, kMinimizeButton = 32, kMaximizeButton = 64;
  long motif[5] = {kDecorations, 0, 0, 0, 0};
  if (decorated(s)) {
    const bool minimize = (s.style & WS_MINIMIZEBOX) != 0, maximize = (s.style & WS_MAXIMIZEBOX) != 0;
    motif[0] = kFunctions | kDecorations;
    motif[1] = kMove | kClose | (resizable(s) ? kResize : 0) | (minimize ? kMinimize : 0) | (maximize ? kMaximize : 0);
    motif[2] = kBorder | kTitle | ((s.style & WS_SYSMENU) ? kMenu : 0) | (resizable(s) ? kResizeHandle : 0) |
               (minimize ? kMinimizeButton : 0) | (maximize ? kMaximizeButton : 0);
  }
  Atom hintsAtom = XInternAtom(display_, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display_, xw, hintsAtom, hintsAtom, 32, PropModeReplace, reinterpret_cast<unsigned char*>(motif), 5);
  // A framed box of fixed size that cannot be minimised is a dialog, which
  // its type says before the map: window managers that leave the Motif
  // buttons aside frame a dialog by it, and a transient window without a
  // type is not always taken as one (openbox makes it a normal window).
  // (openbox draws a minimise and a maximise button on every captioned
  // window whatever it is told, and offers no maximise for a fixed size.)
  if (decorated(s) && !resizable(s) && !(s.style & WS_MINIMIZEBOX)) {
    Atom dialog = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display_, xw, XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&dialog), 1);
  }
  if (s.owner) {
    auto owner = windows_.find(s.owner);
    if (owner != windows_.end()) XSetTransientForHint(display_, xw, owner->second.xwindow);
  }
  setInitialWmState(xw, s);
  (void)top;
  return xw;
}

void X11Display::setTitle(unsigned long xwindow, const std::wstring& title) {
  // Window managers and task lists read the UTF-8 name; WM_NAME is for older
  // readers, as ICCCM's STRING (Latin-1), which needs no locale to decode:
  // Xlib's own conversion follows the process's locale and, in the C locale,
  // labelled raw UTF-8 as compound text.
  const std::string utf8 = win::toUtf8(title);
  const Atom utf8String = XInternAtom(display_, "UTF8_STRING", False);
  for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"})
    XChangeProperty(display_, xwindow, XInternAtom(display_, name, False), utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
  std::string latin1;
  latin1.reserve(title.size());
  for (wchar_t c : title) latin1.push_back(c > 0 && c <= 0xFF ? static_cast<char>(c) : '?');
  for (Atom name : {XA_WM_NAME, XA_WM_ICON_NAME})
    XChangeProperty(display_, xwindow, name, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
}

void X11Display::setInitialWmState(unsigned long xwindow, const win::TopLevelState& s) {
  std::vector<Atom> states;
  if (s.exStyle & WS_EX_TOPMOST) states.push_back(XInternAtom(display_, "_NET_WM_STATE_ABOVE", False));
  if (s.style & WS_MAXIMIZE) states.insert(states.end(), std::begin(maximizedAtoms_), std::end(maximizedAtoms_));
  if (states.empty()) {
    XDeleteProperty(display_, xwindow, stateAtom_);
    return;
  }
  XChangeProperty(display_, xwindow, stateAtom_, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(states.data()), static_cast<int>(states.size()));
}

win::TopLevelState X11Display::restoredState(HWND top, const win::TopLevelState& s) {
  win::TopLevelState placed = s;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (!GetWindowPlacement(top, &placement)) return placed;
  // The placement is in work-area coordinates.
  const RECT work = win::VirtualWorkArea();
  RECT normal = placement.rcNormalPosition;
  OffsetRect(&normal, work.left, work.top);
  const DWORD style = s.style & ~WS_MINIMIZE;
  RECT insets{0, 0, 0, 0};
  AdjustWindowRectEx(&insets, style, FALSE, s.exStyle);
  placed.screenRect = normal;
  placed.clientRect = RECT{normal.left - insets.left, normal.top - insets.top, normal.right - insets.right,
                           normal.bottom - insets.bottom};
  // The region belongs to the parked window's size, not to this one.
  placed.shape.clear();
  return placed;
}

void X11Display::setUserTimeBeforeMapping(unsigned long xwindow, const win::TopLevelState& s) {
  if (transientPopup(s)) return;
  // A window shown without the keyboard (a request's window, one opened
  // behind a modal box) says it came with no input of the person's: a
  // window manager then maps it without focusing it. One the desktop brought
  // to the front is left to the manager's own rules, which focus it.
  if (s.foreground) {
    XDeleteProperty(display_, xwindow, userTimeAtom_);
    return;
  }
  long never = 0;
  XChangeProperty(display_, xwindow, userTimeAtom_, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&never), 1);
}

void X11Display::setIconicHint(Shown& shown, bool iconic) {
  const unsigned long xwindow = shown.xwindow;
  shown.iconicHint = iconic;
  XWMHints* hints = XGetWMHints(display_, xwindow);
  if (hints == nullptr) hints = XAllocWMHints();
  if (hints == nullptr) return;
  hints->flags |= StateHint;
  hints->initial_state = iconic ? IconicState : NormalState;
  XSetWMHints(display_, xwindow, hints);
  XFree(hints);
}

void X11Display::askMaximized(unsigned long xwindow, bool maximized) {
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = xwindow;
  request.xclient.message_type = stateAtom_;
  request.xclient.format = 32;
  request.xclient.data.l[0] = maximized ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
  request.xclient.data.l[1] = static_cast<long>(maximizedAtoms_[0]);
  request.xclient.data.l[2] = static_cast<long>(maximizedAtoms_[1]);
  request.xclient.data.l[3] = 1;  // from an application
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &request);
}

void X11Display::followWmState(HWND hwnd, Shown& shown) {
  const unsigned long xwindow = shown.xwindow;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  int found = 0;
  if (XGetWindowProperty(display_, xwindow, stateAtom_, 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_ATOM && format == 32) {
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i)
      found += atoms[i] == maximizedAtoms_[0] || atoms[i] == maximizedAtoms_[1] ? 1 : 0;
  }
  if (data) XFree(data);
  const bool maximized = found == 2;
  // What the window manager did, the window takes as its own state, keeping
  // its normal place for the restore and for the next run.
  if (maximized && !IsZoomed(hwnd) && !IsIconic(hwnd)) {
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    if (shown.haveNormalBeforeWm) {
      WINDOWPLACEMENT placement{};
      placement.length = sizeof(placement);
      GetWindowPlacement(hwnd, &placement);
      placement.rcNormalPosition = shown.normalBeforeWm;
      SetWindowPlacement(hwnd, &placement);
    }
  }
  if (!maximized && IsZoomed(hwnd)) ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  shown.haveNormalBeforeWm = false;
}

long X11Display::wmStateOf(unsigned long xwindow) const {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long state = WithdrawnState;
  if (XGetWindowProperty(display_, xwindow, wmStateAtom_, 0, 2, False, wmStateAtom_, &type, &format, &count, &after,
                         &data) == Success &&
      type == wmStateAtom_ && format == 32 && count >= 1)
    state = reinterpret_cast<const long*>(data)[0];
  if (data) XFree(data);
  return state;
}

bool X11Display::windowManagerRuns() const {
  const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool named = XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data) == Success &&
                     type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return named;
}

void X11Display::askFocus(const Shown& shown) {
  // A bare screen's keyboard follows the pointer: nothing to ask.
  if (!shown.mapped || transientPopup(shown.state) || !windowManagerRuns()) return;
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = shown.xwindow;
  request.xclient.message_type = activeAtom_;
  request.xclient.format = 32;
  request.xclient.data.l[0] = 1;  // from an application
  request.xclient.data.l[1] = static_cast<long>(lastInputTime_ != 0 ? lastInputTime_ : CurrentTime);
  request.xclient.data.l[2] = static_cast<long>(focusedWindow());
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &request);
}

unsigned long X11Display::focusedWindow() const {
  ::Window focus = None;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  for (const auto& w : windows_) {
    if (w.second.xwindow == focus) return focus;
  }
  return None;
}

void X11Display::update(HWND top, const win::TopLevelState& s) {
  if (!usable()) return;
  auto it = windows_.find(top);
  const bool minimizedBefore = it != windows_.end() && it->second.mapped && (it->second.state.style & WS_MINIMIZE);
  const bool minimized = s.visible && (s.style & WS_MINIMIZE);
  const bool managed = (minimized || minimizedBefore) && windowManagerRuns();
  // Under a window manager a minimised window is its icon: the X window keeps
  // the normal place and size, which the icon gives back, instead of the
  // system's parking place far off the screen.
  const win::TopLevelState placed = minimized && managed ? restoredState(top, s) : s;
  if (it == windows_.end()) {
    if (!s.visible) return;
    Shown made;
    made.xwindow = createWindow(top, placed);
    made.state = placed;
    it = windows_.emplace(top, std::move(made)).first;
  }
  Shown& shown = it->second;
  // A bare screen has no task bar or icon to find a minimised window by: it
  // would stay off the screen for good. The screen restores it, as a person
  // would from the task bar, once the window's own show has run.
  if (minimized && !minimizedBefore && !managed)
    PostMessageW(top, WM_SYSCOMMAND, SC_RESTORE | (s.foreground ? 0 : win::kScreenRestore), 0);
  // A window not mapped yet tells its state as it is mapped, below.
  if (managed && minimized != minimizedBefore && shown.mapped) {
    if (minimized) {
      XIconifyWindow(display_, shown.xwindow, DefaultScreen(display_));
    } else if (s.visible) {
      // Mapping an iconic window asks its manager to show it again; an icon
      // hidden is withdrawn below instead.
      setIconicHint(shown, false);
      setUserTimeBeforeMapping(shown.xwindow, placed);
    XMapWindow(display_, shown.xwindow);
    }
  }
  const bool maximizedBefore = (shown.state.style & WS_MAXIMIZE) != 0, maximizedNow = (s.style & WS_MAXIMIZE) != 0;
  if (shown.mapped && maximizedBefore != maximizedNow) askMaximized(shown.xwindow, maximizedNow);
  if (!shown.mapped && s.visible && shown.state.style != s.style) setInitialWmState(shown.xwindow, placed);
  RECT area = shownArea(placed);
  const RECT asked{placed.screenRect.left + area.left, placed.screenRect.top + area.top,
                   placed.screenRect.left + area.left + std::max<LONG>(1, area.right - area.left),
                   placed.screenRect.top + area.top + std::max<LONG>(1, area.bottom - area.top)};
  const int width = asked.right - asked.left, height = asked.bottom - asked.top;
  if (!resizable(placed) && (width != shown.fixedWidth || height != shown.fixedHeight)) {
    // The program sized its fixed window: the window manager keeps it there.
    XSizeHints hints{};
    hints.flags = USPosition | USSize | PWinGravity;
    hints.win_gravity = StaticGravity;
    hints.x = asked.left;
    hints.y = asked.top;
    hints.width = width;
    hints.height = height;
    fixSizeHints(hints, placed, width, height);
    XSetWMNormalHints(display_, shown.xwindow, &hints);
    shown.fixedWidth = width;
    shown.fixedHeight = height;
  }
  XMoveResizeWindow(display_, shown.xwindow, asked.left, asked.top, width, height);
  // A window manager may answer a request with another place, or not at
  // all: only the last few are kept.
  shown.asked.push_back(asked);
  if (shown.asked.size() > kAskedKept) shown.asked.pop_front();
  if (!shown.shaped || !sameShape(placed.shape, shown.state.shape)) applyShape(shown.xwindow, placed, area);
  shown.shaped = true;
  if (!shown.titled || shown.state.title != s.title) setTitle(shown.xwindow, s.title);
  shown.titled = true;
  if (s.urgent != shown.urgent) {
    XWMHints* hints = XGetWMHints(display_, shown.xwindow);
    if (hints == nullptr) hints = XAllocWMHints();
    if (hints != nullptr) {
      if (s.urgent)
        hints->flags |= XUrgencyHint;
      else
        hints->flags &= ~XUrgencyHint;
      XSetWMHints(display_, shown.xwindow, hints);
      XFree(hints);
      shown.urgent = s.urgent;
    }
  }
  // A window of no size shows nothing; X has no such window and would show a
  // pixel, which a window manager would also give the keyboard to.
  const bool onScreen = s.visible && !IsRectEmpty(&area);
  const bool mapping = onScreen && !shown.mapped;
  if (mapping) {
    // Each map tells the window manager the state the window starts in: a
    // window once minimised, hidden and now shown restored must not come
    // back as an icon nobody asked for.
    const bool iconic = minimized && managed;
    if (iconic != shown.iconicHint) setIconicHint(shown, iconic);
    setUserTimeBeforeMapping(shown.xwindow, placed);
    XMapWindow(display_, shown.xwindow);
  }
  // An unmap reaches a window manager only when the window is mapped: one
  // whose map the manager has not granted yet, or which it keeps as an icon,
  // would stay its own (mapped later against the program's will, or kept as
  // an icon). Withdrawing tells the root as well, as the window manager
  // protocol asks.
  if (!onScreen && shown.mapped) XWithdrawWindow(display_, shown.xwindow, DefaultScreen(display_));
  // The window became the foreground window here (a box opened, a window
  // activated from the code): the window manager is asked for the focus,
  // which it may not give a window on its own accord.
  const bool toFront = onScreen && s.foreground && (mapping || !shown.state.foreground);
  shown.mapped = onScreen;
  shown.state = placed;
  if (mapping) {
    stackAsTheDesktop(top, shown);
    keepOwnedInFront(top);
  }
  // A window the server has just focused (the window manager's own choice,
  // which the desktop follows) is not asked for again: that echo, sent while
  // the manager gives the keyboard to another window, took it back, and two
  // windows could throw the keyboard to each other for as long as the
  // manager kept answering (the park list and the main window after a box
  // over both closed).
  if (toFront && shown.xwindow != serverFocus_) askFocus(shown);
  XFlush(display_);
}

void X11Display::stackAsTheDesktop(HWND top, const Shown& shown) {
  // A bare screen stacks a newly mapped window on top of all; the desktop
  // may have placed it lower (a window that opened behind a modal box): it
  // goes under the nearest shown window the desktop has above it. A window
  // manager does its own stacking, and is only asked to follow the desktop.
  // An owned window stands above its owner (a file dialog over the blocked
  // window that opened it), whatever the desktop's list says: the search
  // ends at the first shown owner.
  const auto owns = [top](HWND h) {
    for (HWND up = GetWindow(top, GW_OWNER); up != nullptr; up = GetWindow(up, GW_OWNER))
      if (up == h) return true;
    return false;
  };
  // The shown windows the desktop has above it, from the top.
  std::vector<const Shown*> over;
  for (HWND h = GetTopWindow(nullptr); h != nullptr && h != top; h = GetWindow(h, GW_HWNDNEXT)) {
    const auto found = windows_.find(h);
    if (found == windows_.end() || !found->second.mapped) continue;
    // An owner that is not shown (the hidden main window a box at start-up
    // belongs to) holds nothing below it.
    if (owns(h)) break;
    over.push_back(&found->second);
  }
  if (over.empty()) return;
  if (windowManagerRuns()) {
    // A window shown without the keyboard (behind a box, or behind a notice
    // that keeps it first) may still be put on top by the manager: the
    // windows the desktop has above it are raised again, lowest first, as
    // owned windows are.
    if (shown.state.foreground) return;
    for (auto it = over.rbegin(); it != over.rend(); ++it) XRaiseWindow(display_, (*it)->xwindow);
    return;
  }
  const Shown* above = over.back();
  XWindowChanges changes{};
  changes.sibling = above->xwindow;
  changes.stack_mode = Below;
  XConfigureWindow(display_, shown.xwindow, CWSibling | CWStackMode, &changes);
}

void X11Display::keepOwnedInFront(HWND owner) {
  // An owner shown after the windows it owns (a main window shown while its
  // modal box already runs) is mapped on top of them: a bare screen stacks
  // by mapping order, and the box would sit behind its disabled owner, out
  // of the person's reach. Owned windows stay in front of their owner.
  std::vector<HWND> owned;
  for (HWND h = GetTopWindow(nullptr); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    for (HWND up = GetWindow(h, GW_OWNER); up != nullptr; up = GetWindow(up, GW_OWNER)) {
      if (up != owner) continue;
      owned.push_back(h);
      break;
    }
  }
  const auto ownerShown = windows_.find(owner);
  // Bottom first, so that the topmost ends on top, as the desktop has them.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    auto found = windows_.find(*it);
    if (found == windows_.end() || !found->second.mapped) continue;
    // The owner had no X window when this one was made: a window manager
    // learns of the tie now.
    if (found->second.state.owner == owner)
      XSetTransientForHint(display_, found->second.xwindow, ownerShown->second.xwindow);
    XRaiseWindow(display_, found->second.xwindow);
  }
}

void X11Display::applyShape(unsigned long xwindow, const win::TopLevelState& s, const RECT& area) {
  int event = 0, error = 0;
  if (!XShapeQueryExtension(display_, &event, &error)) return;
  if (s.shape.empty()) {
    XShapeCombineMask(display_, xwindow, ShapeBounding, 0, 0, None, ShapeSet);
    return;
  }
  // The region is in window coordinates; the X window may show only the
  // client area.
  std::vector<XRectangle> rects;
  rects.reserve(s.shape.size());
  for (const RECT& r : s.shape) {
    if (r.right <= r.left || r.bottom <= r.top) continue;
    rects.push_back(XRectangle{static_cast<short>(r.left - area.left), static_cast<short>(r.top - area.top),
                               static_cast<unsigned short>(r.right - r.left),
                               static_cast<unsigned short>(r.bottom - r.top)});
  }
  XShapeCombineRectangles(display_, xwindow, ShapeBounding, 0, 0, rects.data(), static_cast<int>(rects.size()),
                          ShapeSet, Unsorted);
}

void X11Display::destroyed(HWND top) {
  auto it = windows_.find(top);
  if (it == windows_.end() || !usable()) return;
  if (input_) input_->detach(it->second.xwindow);
  XDestroyWindow(display_, it->second.xwindow);
  windows_.erase(it);
  XFlush(display_);
}

void X11Display::putPixels(const Shown& shown, const gdi::Surface& surface, RECT area) {
  RECT visible = shownArea(shown.state);
  area.left = std::max(area.left, visible.left);
  area.top = std::max(area.top, visible.top);
  area.right = std::min<LONG>(std::min(area.right, visible.right), surface.width());
  area.bottom = std::min<LONG>(std::min(area.bottom, visible.bottom), surface.height());
  if (area.right <= area.left || area.bottom <= area.top) return;
  int screen = DefaultScreen(display_);
  XImage* image = XCreateImage(display_, DefaultVisual(display_, screen), 24, ZPixmap, 0,
                               reinterpret_cast<char*>(const_cast<std::uint32_t*>(surface.bits())), surface.width(),
                               surface.height(), 32, surface.width() * 4);
  if (!image) return;
  XPutImage(display_, shown.xwindow, DefaultGC(display_, screen), image, area.left, area.top, area.left - visible.left,
            area.top - visible.top, area.right - area.left, area.bottom - area.top);
  image->data = nullptr;  // the surface keeps its pixels
  XDestroyImage(image);
}

void X11Display::present(HWND top, const gdi::Surface& surface, const RECT& dirty) {
  auto it = windows_.find(top);
  if (it == windows_.end() || !usable() || !it->second.mapped) return;
  putPixels(it->second, surface, dirty);
  XFlush(display_);
}

bool X11Display::readScreen(const RECT& area, gdi::Surface& into) {
  if (!usable()) return false;
  const int screen = DefaultScreen(display_);
  const RECT shown{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0),
                   std::min<LONG>(area.right, DisplayWidth(display_, screen)),
                   std::min<LONG>(area.bottom, DisplayHeight(display_, screen))};
  // Off the screen reads black, as nothing is shown there.
  if (shown.right <= shown.left || shown.bottom <= shown.top) return true;
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), shown.left, shown.top,
                            static_cast<unsigned>(shown.right - shown.left),
                            static_cast<unsigned>(shown.bottom - shown.top), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  // The masks say where each colour sits, whatever the server's depth.
  auto channel = [](unsigned long pixel, unsigned long mask) -> std::uint32_t {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long top = mask >> shift;
    return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / top);
  };
  for (int y = shown.top; y < shown.bottom && y - area.top < into.height(); ++y) {
    std::uint32_t* row = into.row(y - area.top);
    for (int x = shown.left; x < shown.right && x - area.left < into.width(); ++x) {
      const unsigned long pixel = XGetPixel(image, x - shown.left, y - shown.top);
      row[x - area.left] = (channel(pixel, image->red_mask) << 16) | (channel(pixel, image->green_mask) << 8) |
                           channel(pixel, image->blue_mask);
    }
  }
  XDestroyImage(image);
  return true;
}

bool X11Display::grabHotKey(UINT modifiers, UINT virtualKey) {
  if (!usable()) return true;
  const KeySym sym = keySymOf(virtualKey);
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display_, sym);
  if (code == 0) return false;
  const ::Window root = DefaultRootWindow(display_);
  XSync(display_, False);
  g_grabRefused = false;
  XErrorHandler previous = XSetErrorHandler(noteGrabError);
  for (unsigned int lock : kLockVariants)
    XGrabKey(display_, code, modifierMask(modifiers) | lock, root, False, GrabModeAsync, GrabModeAsync);
  XSync(display_, False);
  XSetErrorHandler(previous);
  if (g_grabRefused) {
    // Another program holds the key: give back what was taken.
    for (unsigned int lock : kLockVariants) XUngrabKey(display_, code, modifierMask(modifiers) | lock, root);
    XFlush(display_);
    return false;
  }
  return true;
}

void X11Display::releaseHotKey(UINT modifiers, UINT virtualKey) {
  if (!usable()) return;
  const KeySym sym = keySymOf(virtualKey);
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display_, sym);
  if (code == 0) return;
  for (unsigned int lock : kLockVariants)
    XUngrabKey(display_, code, modifierMask(modifiers) | lock, DefaultRootWindow(display_));
  XFlush(display_);
}

HWND X11Display::windowOf(unsigned long xwindow) const {
  for (auto& w : windows_) {
    if (w.second.xwindow == xwindow) return w.first;
  }
  return nullptr;
}

void X11Display::serve() {
  while (usable() && XPending(display_)) {
    XEvent event;
    XNextEvent(display_, &event);
    handle(&event);
  }
}

void X11Display::handle(void* raw) {
  XEvent& e = *static_cast<XEvent*>(raw);
  if (e.type == KeyPress && e.xany.window == DefaultRootWindow(display_)) {
    // A grabbed hot key, whichever program has the focus.
    win::InjectHotKey(modifiersOf(e.xkey.state), virtualKey(XLookupKeysym(&e.xkey, 0)));
    return;
  }

  if (e.type == MappingNotify) {
    // A keyboard mapping changed (a layout switched, a key remapped).
    XRefreshKeyboardMapping(&e.xmapping);
    return;
  }
  // A dead key waits here for the letter it goes with.
  if (input_ && input_->filter(e)) return;

  if (tray_->handle(raw)) return;
  if (clipboard_->handle(raw)) return;
  HWND hwnd = windowOf(e.xany.window);
  if (!hwnd) return;
  switch (e.type) {
    case Expose: {
      auto surface = win::WindowSurface(hwnd);
      auto& shown = windows_[hwnd];
      if (surface) {
        RECT area = shownArea(shown.state);
        putPixels(shown, *surface,
                  RECT{area.left + e.xexpose.x, area.top + e.xexpose.y, area.left + e.xexpose.x + e.xexpose.width,
                       area.top + e.xexpose.y + e.xexpose.height});
      }
      break;
    }
    case MotionNotify:
      win::InjectMouseMove(POINT{e.xmotion.x_root, e.xmotion.y_root},
                           pointedAt(hwnd, e.xmotion.x, e.xmotion.y));
      break;
    case LeaveNotify:
      // Gone off the window, maybe to where no motion of ours is reported
      // (the desktop, another program's window): what showed the hover there
      // hears that the mouse left. Grabs and moves into a child are not
      // leaves.
      if (e.xcrossing.mode == NotifyNormal && e.xcrossing.detail != NotifyInferior)
        win::InjectPointerLeft(hwnd, POINT{e.xcrossing.x_root, e.xcrossing.y_root});
      break;
    case ButtonPress:
    case ButtonRelease: {
      lastInputTime_ = e.xbutton.time;
      releaseStaleModifiers(e.xbutton.state);
      POINT at{e.xbutton.x_root, e.xbutton.y_root};
      bool down = e.type == ButtonPress;
      HWND shown = pointedAt(hwnd, e.xbutton.x, e.xbutton.y);
      switch (e.xbutton.button) {
        // The server's time of the press: the client may read the second
        // press of a double click long after the first, while it is busy.
        case Button1: win::InjectMouseButton(win::MouseButton::Left, down, at, shown, e.xbutton.time); break;
        case Button2: win::InjectMouseButton(win::MouseButton::Middle, down, at, shown, e.xbutton.time); break;
        case Button3: win::InjectMouseButton(win::MouseButton::Right, down, at, shown, e.xbutton.time); break;
        case Button4: if (down) win::InjectMouseWheel(WHEEL_DELTA, at, shown); break;
        case Button5: if (down) win::InjectMouseWheel(-WHEEL_DELTA, at, shown); break;
        default: break;
      }
      break;
    }
    case KeyPress:
    case KeyRelease: {
      lastInputTime_ = e.xkey.time;
      releaseStaleModifiers(e.xkey.state);
      unsigned long sym = 0;
      const std::wstring text = input_->lookup(e, sym);
      UINT vk = virtualKey(sym);
      if (vk) {
        win::InjectKey(vk, e.type == KeyPress);
      } else if (e.type == KeyPress) {
        // Characters of no key of their own: a composed letter, a key of the
        // layout beyond ASCII.
        for (wchar_t c : text) win::InjectCharacter(c);
      }
      break;
    }
    case ClientMessage:
      if (static_cast<unsigned long>(e.xclient.message_type) == protocolsAtom_ &&
          static_cast<unsigned long>(e.xclient.data.l[0]) == deleteAtom_)
        win::InjectCloseRequest(hwnd);
      break;
    case ConfigureNotify: {
      auto& shown = windows_[hwnd];
      // Raised on a bare screen (by another client, a tool, a person's
      // script): the windows it owns go back above it, or a file dialog or
      // a modal box would be left behind the blocked owner. A window manager
      // keeps them so by their transient-for hint.
      if (!e.xconfigure.send_event && e.xconfigure.above != static_cast<::Window>(shown.above)) {
        shown.above = e.xconfigure.above;
        if (!windowManagerRuns()) keepOwnedInFront(hwnd);
      }
      // The window manager moved or sized the window.
      int x = e.xconfigure.x, y = e.xconfigure.y;
      if (!e.xconfigure.send_event) {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        const bool framed = XQueryTree(display_, e.xconfigure.window, &root, &parent, &children, &count) != 0 &&
                            parent != root;
        if (children) XFree(children);
        if (framed) {
          // Sized inside the frame a window manager put round it: the
          // manager tells a move of the frame in an event of its own, and
          // the frame's place read now may be one of an animation on its
          // way (a window coming back from an icon grows out of the icon's
          // place, off the screen).
          const RECT at = shownArea(shown.state);
          x = shown.state.screenRect.left + at.left;
          y = shown.state.screenRect.top + at.top;
        } else {
          ::Window child;
          XTranslateCoordinates(display_, e.xconfigure.window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
        }
      }
      // The echo of a request of ours: the window has been sized since, and
      // taking it for the window manager's would undo that.
      const auto echo = std::find_if(shown.asked.begin(), shown.asked.end(), [&](const RECT& r) {
        return r.left == x && r.top == y && r.right - r.left == e.xconfigure.width &&
               r.bottom - r.top == e.xconfigure.height;
      });
      if (echo != shown.asked.end()) {
        shown.asked.erase(shown.asked.begin(), echo + 1);
        break;
      }
      RECT area = shownArea(shown.state);
      RECT want{x - area.left, y - area.top, x - area.left + (shown.state.screenRect.right - shown.state.screenRect.left),
                y - area.top + (shown.state.screenRect.bottom - shown.state.screenRect.top)};
      int extraW = e.xconfigure.width - (area.right - area.left);
      int extraH = e.xconfigure.height - (area.bottom - area.top);
      if ((extraW || extraH) && !IsZoomed(hwnd)) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        shown.haveNormalBeforeWm = GetWindowPlacement(hwnd, &placement) != FALSE;
        shown.normalBeforeWm = placement.rcNormalPosition;
      }
      if (want.left != shown.state.screenRect.left || want.top != shown.state.screenRect.top || extraW || extraH) {
        SetWindowPos(hwnd, nullptr, want.left, want.top, want.right - want.left + extraW, want.bottom - want.top + extraH,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
      break;
    }
    case PropertyNotify:
      if (static_cast<unsigned long>(e.xproperty.atom) == stateAtom_ && windows_[hwnd].mapped)
        followWmState(hwnd, windows_[hwnd]);
      // The window manager showed an iconic window again (its task bar,
      // Alt+Tab): the window is restored, as from the system's own icon.
      if (static_cast<unsigned long>(e.xproperty.atom) == wmStateAtom_ && e.xproperty.state == PropertyNewValue &&
          IsIconic(hwnd) && wmStateOf(e.xproperty.window) == NormalState)
        PostMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
      break;
    case FocusIn:
      // The focus went to an ancestor (the root, PointerRoot) and the pointer
      // happens to be over this window: it did not get the keyboard, and
      // taking it for the person's choice would bring forward whatever lies
      // under the mouse (a list just hidden, a window a box closed over).
      if (e.xfocus.detail == NotifyPointer || e.xfocus.detail == NotifyPointerRoot ||
          e.xfocus.detail == NotifyDetailNone)
        break;
      serverFocus_ = e.xany.window;
      if (input_) input_->focus(e.xany.window, true);
      if (GetForegroundWindow() != hwnd) {
        // The person's turn to another window (or the manager's): a window
        // that kept the keyboard first keeps it no longer.
        LockSetForegroundWindow(LSFW_UNLOCK);
        SetForegroundWindow(hwnd);
      }
      if (e.xfocus.mode == NotifyNormal && e.xfocus.detail != NotifyPointer && e.xfocus.detail != NotifyInferior) {
        // Refused: a modal box of ours keeps the keyboard. The window manager
        // is asked to give it to the box, where the keys go.
        const HWND kept = GetForegroundWindow();
        const auto found = kept != hwnd ? windows_.find(kept) : windows_.end();
        if (found != windows_.end()) askFocus(found->second);
      }
      break;
    case FocusOut:
      if (e.xfocus.detail != NotifyInferior && serverFocus_ == e.xany.window) serverFocus_ = 0;
      if (input_) input_->focus(e.xany.window, false);
      break;
    default:
      break;
  }
}

}  // namespace display
