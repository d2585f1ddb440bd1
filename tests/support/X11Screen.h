#pragma once
// Tests of the X11 screen on a private Xvfb server: the screen is put on the
// server before the test and taken off after it, a failed assertion
// included, so that the next test starts on its own server; a test is
// skipped where Xvfb cannot start. For the tests that link the display
// layer.

#include <display/Display.h>
#include <gtest/gtest.h>

#include <string>

#include "support/Xvfb.h"

namespace VRQTest {

// The server and the screen on it, for a fixture of its own kind: put() in
// its SetUp, takeOff() in its TearDown once its windows are gone.
class X11Screen {
 public:
  // `screen` is the size and depth, as Xvfb takes it.
  explicit X11Screen(const char* screen = "640x480x24") : server_(screen) {}
  ~X11Screen() { takeOff(); }
  X11Screen(const X11Screen&) = delete;
  X11Screen& operator=(const X11Screen&) = delete;

  void put() {
    if (server_.name().empty()) GTEST_SKIP() << "Xvfb could not start here, so the X11 screen is not tried";
    ASSERT_TRUE(display::installX11(server_.name().c_str()));
    on_ = true;
  }
  void takeOff() {
    if (on_) display::uninstall();
    on_ = false;
  }
  const std::string& name() const { return server_.name(); }

 private:
  Xvfb server_;
  bool on_ = false;
};

class X11ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { server_.put(); }
  void TearDown() override { server_.takeOff(); }

  X11Screen server_;
};

}  // namespace VRQTest
