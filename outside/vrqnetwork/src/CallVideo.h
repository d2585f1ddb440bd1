#pragma once
// The video of calls: no camera and no video codec are assumed here. A call
// with video shows a generated moving picture of the far party in the remote
// window of its VideoWindows and a "camera" test pattern in the preview
// window, and tells the notify window of sizes (WM_USER+25) and picture
// resolutions (WM_USER+26). Frames are drawn on the library's thread at the
// service's clock. The full-screen remote window (class
// "VIDRTPREMOTEFULLSCREENCLASS") is made on the client's thread, the first
// time windows are handed over, and shows itself when told the full-screen
// size by WM_USER+25.

#include <cstdint>
#include <map>

#include "vrqnetwork/CallTypes.h"

namespace VRQ {
namespace Net {

class CallVideo {
 public:
  static constexpr unsigned kSizeChanged = 0x0400 + 25;  // WM_USER+25
  static constexpr unsigned kResolution = 0x0400 + 26;   // WM_USER+26
  static constexpr int kRemoteWidth = 320, kRemoteHeight = 240;
  static constexpr int kPreviewWidth = 176, kPreviewHeight = 144;
  // The component's own size codes in WM_USER+25, not the window sizes it
  // is asked for: 0 back in the client's window, 1 to 3 its own window at
  // 1x, 2x and 4x, 9 full screen.
  static constexpr int kNotifiedFullScreen = 9;
  static int notifiedSize(int size);

  // The client's thread: makes the full-screen window once (it lives with
  // the process, hidden until asked for).
  static HWND ensureFullScreenWindow();

  ~CallVideo();
  void setWindows(std::uintptr_t call, const VideoWindows& windows);
  void start(std::uintptr_t call);
  void stop(std::uintptr_t call);
  bool running(std::uintptr_t call) const;
  void pause(std::uintptr_t call, bool paused);
  void togglePreview(std::uintptr_t call);
  // The new size, told to the notify window and the full-screen window;
  // returns the old one.
  int setSize(std::uintptr_t call, int size);
  // Draws the next frame of every running video.
  void tick();
  bool anyRunning() const;
  // Every picture stays at its first frame (still pictures to compare).
  void holdStill(bool still) { still_ = still; }

 private:
  struct State {
    VideoWindows windows;
    bool running = false;
    bool paused = false;
    bool preview = true;
    int size = VideoWindowSize::Embedded;
    int frame = 0;
    bool remoteTold = false;
    bool previewTold = false;
  };
  void draw(State& s);
  std::map<std::uintptr_t, State> calls_;
  bool still_ = false;
};

}  // namespace Net
}  // namespace VRQ
