#include "Controller/Share/CollabSessionController.h"

#include "Controller/Share/ShareServices.h"
#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

CollabSessionController::CollabSessionController(VRQ::Net::CollaborationHandler* handler, const CollabDetails& details,
                                                 const char* nullHandlerText)
    : taskId_(details.id),
      network_(&ClientContext::current().share().network()),
      handler_(handler),
      state_(details.incoming ? Offered : StartedHere) {
  VRQ_TRACE_FUNCTION_ARGS("id:" << details.id << " incoming:" << details.incoming);
  VRQ_ASSERT_MSG(handler_ != nullptr, nullHandlerText);
  if (handler_ != nullptr) network_->collaborationHandler_RegisterListener(handler_, this);
}

CollabSessionController::~CollabSessionController() { releaseHandle(); }

void CollabSessionController::releaseHandle() {
  if (handler_ == nullptr) return;
  network_->collaborationHandler_RegisterListener(handler_, nullptr);
  network_->collaborationHandler_Release(handler_);
  handler_ = nullptr;
}

int CollabSessionController::endHere() {
  const int was = state_;
  state_ = EndedHere;
  return was;
}

void CollabSessionController::accept() {
  VRQ_TRACE_FUNCTION();
  state_ = Offered;
  if (handler_ != nullptr) network_->collaborationHandler_Accept(handler_);
}

void CollabSessionController::reject(VRQ::Net::Collab::CollabRejectReason reason) {
  VRQ_TRACE_FUNCTION_ARGS("reason:" << reason);
  state_ = EndedHere;
  if (handler_ != nullptr) network_->collaborationHandler_Reject(handler_, reason);
}

void CollabSessionController::onCollaborationDone(std::uint64_t id, DoneCode code) {
  VRQ_TRACE_FUNCTION_ARGS("id:" << id << " code:" << code);
  doneCode_ = code;
  delete this;
}

void CollabSessionController::onNewCollaborationTask(const CollabDetails&) { VRQ_TRACE_FUNCTION(); }
void CollabSessionController::onCollaborationTaskDone(std::uint64_t, DoneCode) { VRQ_TRACE_FUNCTION(); }
void CollabSessionController::onCollaborationTaskProgress(std::uint64_t, int) { VRQ_TRACE_FUNCTION(); }
void CollabSessionController::onIncomingFileTransferDone(std::uint64_t, const std::string&) { VRQ_TRACE_FUNCTION(); }
void CollabSessionController::onIncomingClipboardTransferDone(std::uint64_t, const std::string&) {
  VRQ_TRACE_FUNCTION();
}
void CollabSessionController::onIncomingWhiteboardPacket(std::uint64_t, const std::string&) { VRQ_TRACE_FUNCTION(); }
void CollabSessionController::onAppSharingActivated(const VRQ::Net::RemotePartyInfo&,
                                                    const VRQ::Net::AppSharingActivation&) {
  VRQ_TRACE_FUNCTION();
}
void CollabSessionController::onAppSharingDeactivated() { VRQ_TRACE_FUNCTION(); }
void CollabSessionController::onCollabPluginActivated(const VRQ::Net::RemotePartyInfo&,
                                                      const VRQ::Net::CollabPluginActivation&) {
  VRQ_TRACE_FUNCTION();
}
void CollabSessionController::onCollabPluginDeactivated() { VRQ_TRACE_FUNCTION(); }

}  // namespace Controller
}  // namespace VRQ
