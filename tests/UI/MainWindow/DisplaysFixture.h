#pragma once
// The world of the main window's displays: a profile's preferences in a
// scratch folder, the client ini's defaults, a top-level window standing for
// the main window, and its timers on a manual clock delivering to a queue
// the test runs.

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "Misc/Runtime.h"
#include "Misc/TimerScheduler.h"
#include "support/MainWindowRun.h"
#include "support/ManualActionQueue.h"
#include "support/ManualTimerClock.h"
#include "support/ScratchFolder.h"

namespace VRQTest {

class DisplaysFixture : public ::testing::Test {
 protected:
  DisplaysFixture();
  ~DisplaysFixture() override;

  // Moves the clock and runs what fell due; false when nothing arrived.
  bool advanceAndRun(unsigned seconds, unsigned milliseconds = 0);
  void pump();

  ScratchFolder folder_;
  // The fixture's own run, its profile open in it: it ends, and the profile
  // with it, before the folder goes.
  VRQ::Misc::Runtime run_;
  ManualTimerClock clock_;
  ManualActionQueue queue_;
  std::unique_ptr<VRQ::TimerScheduler> timers_;
  HWND window_ = nullptr;
};

}  // namespace VRQTest
