#pragma once
// A person's desk for runs of the whole client: a private X server with its
// screen, eyes that find windows and read their pixels, and hands that type
// and click through the X test extension, so that the client receives them
// by the same path as input from a real keyboard and mouse.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"
#include "support/Xvfb.h"

struct _XDisplay;

namespace VRQTest {

// Pixels as 0x00RRGGBB, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  bool empty() const { return pixels.empty(); }
  bool operator==(const Picture& other) const {
    return width == other.width && height == other.height && pixels == other.pixels;
  }
};

// Reads and writes PNG files (the alpha channel is dropped).
bool loadPicture(const std::string& path, Picture& picture);
bool savePicture(const Picture& picture, const std::string& path);

// Root-window coordinates.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class ClientRun;

// How the screen is run: bare, as Xvfb alone, or with a window manager
// (openbox) that frames, places, stacks and focuses the windows as a
// person's desktop does.
enum class Desktop { Bare, WindowManager };

class XDesk {
 public:
  // `screen` as WIDTHxHEIGHTxDEPTH.
  explicit XDesk(const char* screen = "1024x768x24", Desktop desktop = Desktop::Bare);
  ~XDesk();
  XDesk(const XDesk&) = delete;
  XDesk& operator=(const XDesk&) = delete;

  // False when the server did not start or lacks the test extension; why()
  // tells which.
  bool ready() const { return display_ != nullptr && xtest_ && managed_ == (desktop_ == Desktop::WindowManager); }
  const std::string& why() const { return why_; }
  const std::string& displayName() const { return server_.name(); }
  Desktop desktop() const { return desktop_; }
  int screenWidth() const;
  int screenHeight() const;

  // The shown top-level window of that title, the topmost of several, or 0.
  unsigned long findWindow(const std::string& title) const;
  // Looks again and again until it is there; 0 when it did not come within
  // `seconds` (a guard against hangs, never a pace).
  unsigned long waitForWindow(const std::string& title, double seconds) const;
  // For a road that waited in vain: each window of that title the server
  // has and its state, and whether the window manager still runs.
  std::string whyNotShown(const std::string& title) const;
  // Empty while the window manager runs, or once the road ended the server
  // under it; else how it ended and what it said. A window manager that
  // crashed leaves the windows unframed and the keyboard where it was, and
  // the road's waits then fail one after another for reasons of their own.
  std::string windowManagerEnded() const;
  // The same for a window of that title on top of `other`, such as a box
  // that bears its owner's title.
  unsigned long waitForWindowOver(unsigned long other, const std::string& title, double seconds) const;
  bool waitUntilGone(const std::string& title, double seconds) const;
  // The same for one window, which another of the same title may follow.
  bool waitUntilGone(unsigned long window, double seconds) const;
  // The titles of every shown top-level window.
  std::vector<std::string> shownTitles() const;
  // The shown top-level windows.
  std::vector<unsigned long> shownWindows() const;
  // Waits until a window that is not among `before` is shown: unlike a count,
  // not deceived by another window going meanwhile.
  bool waitForNewWindow(const std::vector<unsigned long>& before, double seconds) const;
  // The shown top-level windows that are not among `before`: what a click
  // opened.
  std::vector<unsigned long> windowsSince(const std::vector<unsigned long>& before) const;
  // Waits until none of `windows` is shown (a menu or a pad put away); unlike
  // a count, not deceived by another window coming meanwhile, as a tooltip.
  bool waitUntilGone(const std::vector<unsigned long>& windows, double seconds) const;
  ScreenRect geometry(unsigned long window) const;
  // Asks the window manager to maximise the window, as its key, menu or a
  // task bar does; whether the window manager shows it maximised.
  void maximize(unsigned long window) const;
  // Asks the window to close, as a window manager's close button does
  // (WM_DELETE_WINDOW), with no key or click of its own.
  void askToClose(unsigned long window) const;
  bool maximized(unsigned long window) const;
  // Whether the window manager shows the window as calling for attention
  // (it flashes it), as a window that opened behind a modal box does.
  bool demandsAttention(unsigned long window) const;
  // Asks the window manager to bring the window to the front with the
  // keyboard, as a task bar does when the person picks it.
  void activate(unsigned long window) const;
  // The window brought to the front, and waited on until it has the keyboard,
  // its call for attention is answered and the window manager's flash of it
  // has run out. A window closed while openbox still flashes it crashes
  // openbox (the flash outlives the frame): a window that may have called for
  // attention is first looked at, as a person does before closing it.
  bool waitUntilAttended(unsigned long window, double seconds) const;
  // A window of that title the window manager keeps as an icon that calls
  // for attention (a window the program showed minimised and flashing), as
  // its task bar would offer it; 0 after `seconds`.
  unsigned long waitForIconCallingForAttention(const std::string& title, double seconds) const;
  // Waits until `window` (its frame under a window manager) is stacked
  // above `other`'s; false after `seconds`.
  bool waitUntilStackedAbove(unsigned long window, unsigned long other, double seconds) const;
  // The window that has the keyboard focus of the X server (0 for none or
  // the root).
  unsigned long focusWindow() const;
  // Whether a key pressed now reaches `window`: it (or its frame, or a
  // window inside it) has the server's focus, or the focus follows the
  // pointer (no window manager) and the pointer is over it.
  bool hasKeyboard(unsigned long window) const;
  // Waits until it does: a window manager focuses a new window after it
  // showed it, and keys pressed before go to the window it left.
  bool waitForKeyboard(unsigned long window, double seconds) const;

  // What the screen shows of the window; empty when it is gone.
  Picture capture(unsigned long window) const;
  // Captures the shown window of that title (found again each time, so a
  // window closed and opened anew is followed) until `done` accepts the
  // picture or `seconds` pass; the last capture is left in `last`.
  bool waitForPicture(const std::string& title, const std::function<bool(const Picture&)>& done, double seconds,
                      Picture* last = nullptr) const;

  // The hands: the pointer moves to a point of the screen and the left
  // button clicks there; keys are pressed by their X key names ("Return",
  // "Tab") or typed as UTF-8 text (with Shift where a character needs it; a
  // character the server's keyboard lacks gets a free key of its own, as a
  // layout with it would have).
  void click(int x, int y) const;
  // The same with the right button (a context menu).
  void rightClick(int x, int y) const;
  // Presses the left button at one point, moves the pointer to the other in
  // `steps` steps with the button held, and lets go there. A window dragged
  // by itself is best moved in one step: each step moves it, and a later
  // step's point is read against where the window was when the pointer got
  // there, which a busy client may not have caught up with.
  void drag(int fromX, int fromY, int toX, int toY, int steps = 8) const;
  void press(const std::string& keyName) const;
  // The pointer moved to a point of the screen, no button pressed (so that
  // a button it was over is left and loses its hover look).
  void pointTo(int x, int y) const;
  // The pointer moved there and the wheel turned `turns` notches towards the
  // person (a negative count away from them).
  void turnWheel(int x, int y, int turns) const;
  // A key pressed while Control is held ("f" for Ctrl+F).
  void pressWithControl(const std::string& keyName) const;
  // The key with Alt held (Alt+F4 closes the window that has the keyboard).
  void pressWithAlt(const std::string& keyName) const;
  // The key with Shift held (Shift+Tab walks the controls backwards).
  void pressWithShift(const std::string& keyName) const;
  void type(const std::string& text) const;
  // Gives the characters of `text` that the server's keyboard lacks keys of
  // their own now, before a program connects: a person's layout is there
  // before the program starts, and a mapping changed under a running program
  // reaches it only with the next event it reads.
  void prepareKeys(const std::string& text) const;

  // A key pressed while Control and Shift are held ("w" for Ctrl+Shift+W).
  void pressWithControlShift(const std::string& keyName) const;

  // The X server ends under the programs on it (the desk lets go of its own
  // connection first); the desk sees nothing after it.
  void endServer();

  // Two clicks of the left button at one point, sent together so that they
  // fall within any double-click time however loaded the machine is.
  void doubleClick(int x, int y) const;

  // ---- The call roads ----
  // The pointer alone moves there: off a row, whose tip would otherwise come
  // up over what a picture shows.
  void movePointer(int x, int y) const;

  // ---- The docked video road ----
  // What the screen shows in that rectangle (in screen coordinates): every
  // window over it as stacked, so that windows side by side are one picture.
  Picture captureArea(const ScreenRect& area) const;
  // As waitForPicture, for a rectangle of the screen.
  bool waitForAreaPicture(const ScreenRect& area, const std::function<bool(const Picture&)>& done, double seconds,
                          Picture* last = nullptr) const;

 private:
  void key(unsigned long keysym) const;
  // A window manager focuses a window on a click by grabbing the button
  // and holding the pointer's events until it has acted. Keys are not held
  // meanwhile: a key pressed right after a click would reach the program
  // before the click, in the control that had the keyboard before; and a
  // move made meanwhile would let the button go where the pointer went.
  // Before each key, click or move: waits (with a guard against hangs)
  // until no grab holds the pointer.
  void letThePointerThrough() const;
  void pressWithModifier(unsigned long modifierKeysym, const std::string& keyName) const;
  // How often openbox flashes a window that calls for attention, and so
  // how long its flash outlives the call's answer.
  static constexpr std::chrono::milliseconds kWindowManagerFlashPeriod{650};
  // The window manager has read the events sent before the call; false when
  // it did not within the guard, or ended.
  bool windowManagerCaughtUp(std::chrono::steady_clock::time_point end) const;
  // The states the window manager shows the window in (_NET_WM_STATE).
  std::vector<unsigned long> windowStates(unsigned long window) const;

  bool startWindowManager();
  bool waitUntilManaging(std::chrono::steady_clock::time_point end);

  Xvfb server_;
  Desktop desktop_;
  _XDisplay* display_ = nullptr;
  bool xtest_ = false;
  bool managed_ = false;
  bool serverEnded_ = false;
  // The window manager the desk started has ended, unasked: waits for what
  // only it does (frames, the keyboard) end at once.
  bool windowManagerLost() const;
  // The guard has run out, or the window manager is lost.
  bool gaveUp(std::chrono::steady_clock::time_point end) const;
  std::string why_;
  ScratchFolder wmFolder_;
  // Ends before the server does.
  std::unique_ptr<ClientRun> windowManager_;
};

}  // namespace VRQTest
