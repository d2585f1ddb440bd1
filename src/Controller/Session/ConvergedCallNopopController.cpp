#include "Controller/Session/ConvergedCallNopopController.h"

#include "Controller/Calls/CallServices.h"
#include "Misc/DbgMsg.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

ConvergedCallNopopController::ConvergedCallNopopController(CallServices& services)
    : ConvergedCallController(services) {}

ConvergedCallNopopController::~ConvergedCallNopopController() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "deleting ConvergedCallNopopController.");
}

INewCallListener* ConvergedCallNopopController::make() {
  return new ConvergedCallNopopController(ClientContext::current().calls());
}

void ConvergedCallNopopController::onNewCall(Net::ConvergedCall* call,
                                             const Net::INewCallListener::CallDetails& details, int callLogId) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "MAKING A NEW CONVERGED CALL WITHOUT VIEW");
  VRQ_ASSERT(0==callHandler_);
  callHandler_ = call;
  remoteParty_ = details.remoteParty;
  callServices_.network().convCall_RegisterListener(call, this);
  callLogId_ = callLogId;
  incoming_ = details.incoming;
  answered_ = false;
}

void ConvergedCallNopopController::onHangup(int reason) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "CONVERGED CALL WITHOUT VIEW HUNG UP");
  if (reason < Net::ICallEventListener::HUR_Cancel || reason > Net::ICallEventListener::HUR_LocalCancel) return;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "ConvergedCallNopopController::onCallDone: Converged call hung up from remote "
                                  "end; hanging up this end.");
  if (callHandler_ != nullptr) callServices_.network().convCall_Hangup(callHandler_);
}

void ConvergedCallNopopController::onCallDone() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "ConvergedCallNopopController::onCallDone: Converged call done, controller "
                                  "going inactive.");
  ConvergedCallController::onCallDone();
  // The network library's registration was the last reference.
  delete this;
}

}  // namespace Controller
}  // namespace VRQ
