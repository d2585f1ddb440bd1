#pragma once
// The state of a call's video stream as the voice engine reports it: one int
// the network library passes on, and the record the windows act on.
//   bits 0-7   state: 0 a regular report, 2 full screen entered, 3 left
//   bits 8-11  size index 0-4: the video window sizes 1-5 less one
//   bit 12     the stream is active
//   bit 13     whether the video is full screen is known
//   bit 14     full screen is possible

namespace VRQ {

struct VideoStreamStatus {
  enum State { Regular = 0, FullScreenEntered = 2, FullScreenLeft = 3 };
  enum { FullScreenSizeIndex = 4 };

  int state = Regular;
  int sizeIndex = 0;
  bool streamActive = false;
  bool fullScreenKnown = false;
  bool fullScreenCapable = false;

  // The video fills the screen: the full-screen size.
  bool isVideoFullScreen() const { return sizeIndex == FullScreenSizeIndex; }
};

// Decodes the raw status; a size index beyond 4 reads as 0 (embedded).
VideoStreamStatus getVideoStreamStatus(int raw);
// The raw status of a record, for the side that reports it.
int makeVideoStreamStatus(const VideoStreamStatus& status);

}  // namespace VRQ
