#pragma once
// A private X server for tests of the X11 screen; it answers with its display
// number once it listens. name() is empty when it could not start.

#include <sys/types.h>

#include <string>

namespace VRQTest {

class Xvfb {
 public:
  // `screen` is the size and depth, as Xvfb takes it.
  explicit Xvfb(const char* screen = "640x480x24");
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  const std::string& name() const { return name_; }
  // Ends the server now, as a crash or a logout would end it under its
  // clients.
  void stop();

 private:
  // Starts the server; false when it ended without naming its display.
  bool start(const char* screen);
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace VRQTest
