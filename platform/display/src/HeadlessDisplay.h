#pragma once
// The screen that shows nothing: windows keep their pixels in memory, where
// tests read them (win::WindowSurface).

#include <win/display.h>

namespace display {

class HeadlessDisplay : public win::DisplaySink {
 public:
  void update(HWND, const win::TopLevelState&) override {}
  void destroyed(HWND) override {}
  void present(HWND, const gdi::Surface&, const RECT&) override {}
};

}  // namespace display
