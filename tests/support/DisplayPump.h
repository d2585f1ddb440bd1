#pragma once
// The message pump of tests on a display server: what the server answers
// to the requests sent so far comes in each round, so that a state the
// server sets (a window's size, a pointer's place) is seen as soon as it is.
// For the tests that link the display layer.

#include <display/Display.h>

#include "support/MessagePump.h"

namespace VRQTest {

inline bool pumpSyncedUntil(const std::function<bool()>& done,
                            std::chrono::milliseconds guard = std::chrono::seconds(30)) {
  return pumpUntil(
      [&] {
        display::sync();
        return done();
      },
      guard);
}

}  // namespace VRQTest
