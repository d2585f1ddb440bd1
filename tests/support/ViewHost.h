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

// The host of a test whose view manager makes its queue the skin's for good:
// the queue lives as long as the process, on the test's thread, and is the
// same for every host.
struct LastingViewHost : VRQ::UI::IViewManagerHost {
  static ManualActionQueue& queue() {
    static ManualActionQueue* lasting = new ManualActionQueue;
    return *lasting;
  }
  VRQ::ActionQueue* getActionWindow() override { return &queue(); }
  bool isActionWindowExecuting() override { return false; }
};

}  // namespace VRQTest
