#pragma once
// The X11 screen: one X window per visible top-level window, showing the
// window's surface, with mouse and keyboard coming back as injected input.

#include <win/display.h>
#include <windows.h>

#include <deque>
#include <map>
#include <memory>

struct _XDisplay;

namespace display {

class X11Clipboard;
class X11InputMethod;
class X11Tray;

class X11Display : public win::DisplaySink {
 public:
  // Null when no X server answers.
  static std::shared_ptr<X11Display> connect(const char* displayName);
  ~X11Display() override;
  void close();
  void sync();
  // The status a client that lost its X server ends with.
  static constexpr int kLostExitCode = 3;
  // The server went away under the client (it ended, or the connection
  // broke): nothing is sent to it any more, and the message loop was told
  // to quit.
  bool lost() const { return lost_; }
  void connectionLost();
  // The notification area of this screen.
  std::shared_ptr<X11Tray> tray() const { return tray_; }
  // The desktop's clipboard, for text.
  std::shared_ptr<X11Clipboard> clipboard() const { return clipboard_; }

  void update(HWND top, const win::TopLevelState& state) override;
  void destroyed(HWND top) override;
  void present(HWND top, const gdi::Surface& surface, const RECT& dirty) override;
  bool readScreen(const RECT& area, gdi::Surface& into) override;
  // Asked on the thread that serves the X connection.
  bool framesCaptions() const override { return !usable() || windowManagerRuns(); }
  bool grabHotKey(UINT modifiers, UINT virtualKey) override;
  void releaseHotKey(UINT modifiers, UINT virtualKey) override;

 private:
  struct Shown {
    unsigned long xwindow = 0;
    win::TopLevelState state;
    bool mapped = false;
    bool shaped = false;
    // The urgency hint as last set.
    bool urgent = false;
    // The title has been given to the X server (state.title holds it).
    bool titled = false;
    // The size a fixed-size window's hints hold.
    int fixedWidth = 0, fixedHeight = 0;
    // The initial state the window manager was last told: iconic or normal.
    bool iconicHint = false;
    // A window manager resizes a window it maximises before it says so in
    // the window's state: the normal place from before, for the restore.
    bool haveNormalBeforeWm = false;
    RECT normalBeforeWm{};
    // The places and sizes asked of the X server whose configure events
    // have not come back yet, oldest first: such an event tells what the
    // window already was, not a change of the window manager's.
    std::deque<RECT> asked;
    // The sibling the X window was last seen stacked just above (a bare
    // screen's configure events tell it): a change is a restack.
    unsigned long above = 0;
  };

  explicit X11Display(_XDisplay* display);
  void serve();
  void handle(void* event);
  HWND windowOf(unsigned long xwindow) const;
  // The window itself when the point (in its X window's coordinates) is on
  // it, else null.
  HWND pointedAt(HWND hwnd, int x, int y);
  unsigned long createWindow(HWND top, const win::TopLevelState& state);
  // Raises the shown windows `owner` owns, directly or through others, over
  // it.
  void keepOwnedInFront(HWND owner);
  void setTitle(unsigned long xwindow, const std::wstring& title);
  void stackAsTheDesktop(HWND top, const Shown& shown);
  void putPixels(const Shown& shown, const gdi::Surface& surface, RECT area);
  // Cuts the X window to the window region (or makes it whole again).
  void applyShape(unsigned long xwindow, const win::TopLevelState& state, const RECT& area);
  // The part of the window rectangle the X window shows (window coordinates).
  static RECT shownArea(const win::TopLevelState& state);
  // The window manager's state list of a window about to be mapped: above
  // for topmost windows, maximised for maximised ones.
  void setInitialWmState(unsigned long xwindow, const win::TopLevelState& state);
  // Asks the window manager to maximise a mapped window or to restore it.
  void askMaximized(unsigned long xwindow, bool maximized);
  // The window manager maximised or restored the window itself.
  void followWmState(HWND hwnd, Shown& shown);
  // A minimised window as a window manager shows it: at its normal place
  // and size, which the manager's icon stands for and gives back.
  static win::TopLevelState restoredState(HWND top, const win::TopLevelState& state);
  // The window's _NET_WM_USER_TIME as it is about to be mapped: 0 for a
  // window shown without the keyboard, which a window manager then leaves
  // unfocused.
  void setUserTimeBeforeMapping(unsigned long xwindow, const win::TopLevelState& state);
  // The window's initial state for the window manager: iconic or normal.
  void setIconicHint(Shown& shown, bool iconic);
  // The ICCCM state the window manager gives the window (WithdrawnState when
  // it gives none).
  long wmStateOf(unsigned long xwindow) const;
  // Whether a window manager runs on the screen (it names its check window
  // on the root).
  bool windowManagerRuns() const;
  // Asks the window manager to give a mapped window the keyboard (and bring
  // it to the front), as an application asks for its own windows.
  void askFocus(const Shown& shown);
  // The window of ours the X server gives the keyboard to, or 0.
  unsigned long focusedWindow() const;

  bool usable() const { return display_ != nullptr && !lost_; }

  _XDisplay* display_;
  bool lost_ = false;
  int fd_ = -1;
  unsigned long deleteAtom_ = 0;
  unsigned long protocolsAtom_ = 0;
  unsigned long stateAtom_ = 0;
  unsigned long wmStateAtom_ = 0;  // ICCCM's WM_STATE, which the window manager keeps
  unsigned long maximizedAtoms_[2] = {0, 0};  // vertical, horizontal
  unsigned long activeAtom_ = 0;
  unsigned long userTimeAtom_ = 0;
  // The server time of the last key or button the person pressed here: the
  // window manager weighs a focus request against the person's own doing.
  unsigned long lastInputTime_ = 0;
  // The X window of ours the server last said has the keyboard (FocusIn),
  // 0 once it said it went (FocusOut).
  unsigned long serverFocus_ = 0;
  std::map<HWND, Shown> windows_;
  std::shared_ptr<X11Tray> tray_;
  std::shared_ptr<X11Clipboard> clipboard_;
  std::unique_ptr<X11InputMethod> input_;
  // The monitor as it was before the screen took its place.
  RECT previousMonitor_{};
  RECT previousWorkArea_{};
};

}  // namespace display
