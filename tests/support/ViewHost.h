#pragma once
// The view manager's host of a test: the main queue is the test's own and
// runs when the test runs it; a functor of it runs only while the test says
// one does.

#include "ViewKit/Views/IViewManagerHost.h"
#include "support/ManualActionQueue.h"

namespace VRQTest {

struct ViewHost : VRQ::UI::IViewManagerHost {
  VRQ::ActionQueue* getActionWindow() override { return &queue; }
  bool isActionWindowExecuting() override { return executing; }
  ManualActionQueue queue;
  bool executing = false;
};

}  // namespace VRQTest
