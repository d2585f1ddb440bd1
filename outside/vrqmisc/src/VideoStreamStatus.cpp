#include "vrqmisc/VideoStreamStatus.h"

namespace VRQ {
namespace {

constexpr int kStateMask = 0xff;
constexpr int kSizeShift = 8;
constexpr int kSizeMask = 0xf;
constexpr int kActive = 1 << 12;
constexpr int kKnown = 1 << 13;
constexpr int kCapable = 1 << 14;

}  // namespace

VideoStreamStatus getVideoStreamStatus(int raw) {
  VideoStreamStatus status;
  status.state = raw & kStateMask;
  const int size = (raw >> kSizeShift) & kSizeMask;
  status.sizeIndex = size <= VideoStreamStatus::FullScreenSizeIndex ? size : 0;
  status.streamActive = (raw & kActive) != 0;
  status.fullScreenKnown = (raw & kKnown) != 0;
  status.fullScreenCapable = (raw & kCapable) != 0;
  return status;
}

int makeVideoStreamStatus(const VideoStreamStatus& status) {
  const int size =
      status.sizeIndex >= 0 && status.sizeIndex <= VideoStreamStatus::FullScreenSizeIndex ? status.sizeIndex : 0;
  return (status.state & kStateMask) | (size << kSizeShift) | (status.streamActive ? kActive : 0) |
         (status.fullScreenKnown ? kKnown : 0) | (status.fullScreenCapable ? kCapable : 0);
}

}  // namespace VRQ
