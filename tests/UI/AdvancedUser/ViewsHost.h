#pragma once
// The view manager's host for the advanced-user tests: a manual main queue.

#include "ViewKit/Views/IViewManagerHost.h"
#include "support/ManualActionQueue.h"

namespace VRQTest {

struct AdvancedUserViewsHost : VRQ::UI::IViewManagerHost {
  VRQ::ActionQueue* getActionWindow() override { return &queue; }
  bool isActionWindowExecuting() override { return false; }
  ManualActionQueue queue;
};

}  // namespace VRQTest
