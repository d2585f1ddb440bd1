#pragma once
// Session windows that never open: a call that needs a new one (or a parked
// call's park list) is refused as when no window may open.

#include <string>

#include "Controller/SessionRouting/SessionListenersManager.h"

namespace VRQTest {

class NoSessionWindows : public VRQ::Controller::ISessionViews {
 public:
  bool canOpenMoreWindows(int) override { return true; }
  unsigned long createSessionView(int, VRQ::Controller::SessionViewParams*, bool) override { return INVALID_VIEW_ID; }
  bool showView(unsigned long, int) override { return true; }
  unsigned long createView(unsigned long, void*, bool) override { return INVALID_VIEW_ID; }
  void infoBox(const std::wstring&, const std::wstring&, int, int) override {}
};

}  // namespace VRQTest
