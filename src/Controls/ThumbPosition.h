#pragma once
// Where a thumb request (SB_THUMBTRACK, SB_THUMBPOSITION) puts a scroll bar
// that scrolls by pixels. The message carries 16 bits of the position, and a
// long list passes them (5,000 rows of 20 pixels); the bar's own 32-bit
// tracking position is taken whenever the message's 16 bits are its low
// ones, as in a drag of the thumb. A request made up by a program with no
// drag under way keeps the position the message names.

#include <windows.h>

namespace VRQ {
namespace UI {

// `info` read with SIF_TRACKPOS.
inline int thumbPosition(const SCROLLINFO& info, UINT messagePosition) {
  if ((static_cast<UINT>(info.nTrackPos) & 0xFFFF) == (messagePosition & 0xFFFF)) return info.nTrackPos;
  return static_cast<int>(messagePosition);
}

}  // namespace UI
}  // namespace VRQ
