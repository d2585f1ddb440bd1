#include "Controller/Calls/ViewlessCallController.h"

#include <atomic>

#include "Controller/Calls/CallServices.h"
#include "Misc/ActionQueue.h"
#include "Misc/FunctorExecutors.h"

namespace VRQ {
namespace Controller {

namespace {
std::atomic<int> live{0};
}

ViewlessCallController::ViewlessCallController(CallServices* services) : CallController(nullptr, nullptr, services) {
  ++live;
}

ViewlessCallController::~ViewlessCallController() { --live; }

INewCallListener* ViewlessCallController::make() { return new ViewlessCallController(); }

int ViewlessCallController::liveCount() { return live.load(); }

// A call ended here without the network library (no call was held) gets no
// onCallDone: the object goes after the hang-up's work instead.
void ViewlessCallController::onHangUp(int reason) {
  const bool hadCall = callHandler_ != nullptr;
  CallController::onHangUp(reason);
  if (!hadCall) deleteLater();
}

// The network library's last event; deleting on the main queue lets the
// event's delivery finish before the listener is gone.
void ViewlessCallController::onCallDone() {
  CallController::onCallDone();
  deleteLater();
}

void ViewlessCallController::deleteLater() {
  if (deleteQueued_) return;
  deleteQueued_ = true;
  services().mainQueue()->push_back(bindToLife(life_, [this] { delete this; }));
}

}  // namespace Controller
}  // namespace VRQ
