#pragma once
// Tests of the X11 screen on a private Xvfb server: the screen is put on the
// server before the test and taken off after it, a failed assertion
// included, so that the next test starts on its own server; a test is
// skipped where Xvfb cannot start.

#include <display/Display.h>
#include <gtest/gtest.h>

#include "support/Xvfb.h"

namespace VRQTest {

class X11ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (server_.name().empty()) GTEST_SKIP() << "Xvfb could not start here, so the X11 screen is not tried";
    ASSERT_TRUE(display::installX11(server_.name().c_str()));
    installed_ = true;
  }
  void TearDown() override {
    if (installed_) display::uninstall();
  }

  Xvfb server_;

 private:
  bool installed_ = false;
};

}  // namespace VRQTest
