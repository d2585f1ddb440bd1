#include "Controller/Session/DockableCallController.h"

#include "Misc/DbgMsg.h"

namespace VRQ {
namespace Controller {

SessionViewParams DockableCallController::docked(SessionViewParams params) {
  // A docked session never gets an instant-message controller.
  params.docked = true;
  return params;
}

DockableCallController::DockableCallController(ClientContext& context, const SessionViewParams& params)
    : InSessionController(context, docked(params)) {
  VRQ_TRACE_FUNCTION();
  parkedCall_ = params.parked;
  pickupCallType_ = params.pickupKind;
  // Outside the docked skin mode the base may have built the controller of
  // this kind already: the session keeps exactly one.
  IPairedCallMaker* maker = getPairedCallMaker();
  if (!converged_) {
    if (!callController_) callController_ = std::make_unique<CallController>(this, this);
  } else if (maker == nullptr) {
    VRQ_TRACE_ERROR("no paired-phone call controller for a docked session of kind " << params.kind);
  } else if (dl3_) {
    if (!dl3CallController_) dl3CallController_.reset(maker->makeDL3(this, this));
  } else if (csta_) {
    if (!cstaCallController_) cstaCallController_.reset(maker->makeCSTA(this, this));
  } else if (!convergedCallController_) {
    convergedCallController_.reset(maker->makeConverged(this));
  }
}

DockableCallController::~DockableCallController() { VRQ_TRACE_FUNCTION(); }

void DockableCallController::convCallEnds() {
  VRQ_TRACE_FUNCTION();
  // An outgoing Duoline call keeps a session window for the next call; a
  // docked call has nothing left to show once its call is over.
  const bool keepOpen = outgoingCall_;
  outgoingCall_ = false;
  InSessionController::convCallEnds();
  outgoingCall_ = keepOpen;
}

}  // namespace Controller
}  // namespace VRQ
