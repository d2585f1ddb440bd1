#pragma once
// A screen that shows nothing and, as a bare X screen, frames no captioned
// window: what a window made while it is installed sees of the screen. The
// screen before it comes back when it goes.

#include <win/display.h>

#include <memory>

namespace VRQTest {

class CaptionlessScreen {
 public:
  CaptionlessScreen() : before_(win::GetDisplaySink()) { win::SetDisplaySink(std::make_shared<Sink>()); }
  ~CaptionlessScreen() { win::SetDisplaySink(before_); }
  CaptionlessScreen(const CaptionlessScreen&) = delete;
  CaptionlessScreen& operator=(const CaptionlessScreen&) = delete;

 private:
  struct Sink : win::DisplaySink {
    void update(HWND, const win::TopLevelState&) override {}
    void destroyed(HWND) override {}
    void present(HWND, const gdi::Surface&, const RECT&) override {}
    bool framesCaptions() const override { return false; }
  };
  std::shared_ptr<win::DisplaySink> before_;
};

}  // namespace VRQTest
