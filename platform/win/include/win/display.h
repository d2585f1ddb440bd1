#pragma once
// Between the window manager and a screen: what a display backend hears and
// what it may call. The layer works without any backend (nothing is shown,
// pixels stay in memory).

#include <kernel/base.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gdi {
class Surface;
}

namespace win {

// A screen that restores a minimised window by itself (a bare screen has
// no task bar to find it by) posts WM_SYSCOMMAND with SC_RESTORE and this
// bit, one of the four the system keeps for itself: a window that was not
// the foreground then comes back without taking the keyboard.
constexpr unsigned kScreenRestore = 0x1;

// How a top-level window stands, as a screen shows it.
struct TopLevelState {
  bool visible = false;
  RECT screenRect{};  // window rectangle in screen coordinates
  RECT clientRect{};  // client rectangle in screen coordinates
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND owner = nullptr;
  std::wstring title;
  // The menu bar's height just above the client area (0 without one): a
  // window manager's frame has none, so a decorated window shows it itself.
  int menuBarHeight = 0;
  // The window region's rectangles in window coordinates; empty when the
  // window is a plain rectangle.
  std::vector<RECT> shape;
  // The window asks for the user's attention (FlashWindowEx) until it is
  // brought to the front.
  bool urgent = false;
  // The desktop's foreground window, which the keyboard goes to: a screen
  // with a window manager asks it to give the window its focus.
  bool foreground = false;
};

// Called on the thread that owns the window, when its queue goes idle, so a
// backend never sees half of a change and never runs on another thread.
class DisplaySink {
 public:
  virtual ~DisplaySink() = default;
  virtual void update(HWND top, const TopLevelState& state) = 0;
  virtual void destroyed(HWND top) = 0;
  // `dirty` is in the surface's (the window rectangle's) coordinates.
  virtual void present(HWND top, const gdi::Surface& surface, const RECT& dirty) = 0;
  // Hot keys (MOD_* modifiers, a virtual key) for the whole desktop, asked
  // on the registering thread; false when the screen refuses the key.
  virtual bool grabHotKey(UINT /*modifiers*/, UINT /*virtualKey*/) { return true; }
  virtual void releaseHotKey(UINT /*modifiers*/, UINT /*virtualKey*/) {}
  // The pixels the screen shows in `area` (screen coordinates) into `into`,
  // asked on the thread that draws; false when this screen cannot read
  // itself back, and the layer then composes the windows' own pixels.
  virtual bool readScreen(const RECT& /*area*/, gdi::Surface& /*into*/) { return false; }
  // Whether something on the screen (a window manager) gives a captioned
  // window its caption, by which a person moves and closes it; a bare X
  // screen gives none.
  virtual bool framesCaptions() const { return true; }
};

void SetDisplaySink(std::shared_ptr<DisplaySink> sink);
std::shared_ptr<DisplaySink> GetDisplaySink();

// False where the installed screen leaves captioned windows without a
// caption: a window that must be moved and closed then shows its own. True
// without a screen (nothing is shown, so nothing is missed).
bool ScreenFramesCaptions();

// The pixels of a top-level window (null for a child or a window that was
// never painted).
std::shared_ptr<gdi::Surface> WindowSurface(HWND top);

// Further descriptors for the calling thread's message wait: `onReadable`
// runs on this thread, inside GetMessage or WaitMessage, when `fd` has data
// or when `hasBuffered` answers true (data already read into a buffer, which
// the descriptor no longer shows).
void AddQueueWaitDescriptor(int fd, std::function<void()> onReadable, std::function<bool()> hasBuffered = {});
void RemoveQueueWaitDescriptor(int fd);

// Shows what changed on this thread's windows now (normally done when the
// queue goes idle).
void FlushDisplay();

}  // namespace win
