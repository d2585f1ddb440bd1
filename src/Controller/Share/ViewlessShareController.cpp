/*
 * Remembers the remote party of its collaboration, leaves the rest to ShareController and ends its
 * own life after the base class has handled completion.
 */
#include "Controller/Share/ViewlessShareController.h"

#include "Misc/DbgMsg.h"

namespace VRQ {
namespace Controller {

ViewlessShareController::ViewlessShareController(ClientContext& context) : ShareController(context, nullptr, nullptr) {
  VRQ_TRACE_FUNCTION();
}

ViewlessShareController::~ViewlessShareController() { VRQ_TRACE_FUNCTION(); }

void ViewlessShareController::onNewCollaboration(VRQ::Net::CollaborationHandler* handler,
                                                 const CollabDetails& details) {
  // Stored before the base class runs, so getRemotePartyInfo() already answers with the new party.
  updateRemotePartyInfo(details.remoteParty);
  ShareController::onNewCollaboration(handler, details);
}

void ViewlessShareController::updateRemotePartyInfo(const VRQ::Net::RemotePartyInfo& party) { remoteParty_ = party; }

VRQ::Net::RemotePartyInfo ViewlessShareController::getRemotePartyInfo() { return remoteParty_; }

void ViewlessShareController::onCollaborationDone_part2(std::uint64_t id, DoneCode code) {
  ShareController::onCollaborationDone_part2(id, code);
  // Must stay last, after the base call; callers may not touch the object afterwards.
  delete this;
}

}  // namespace Controller
}  // namespace VRQ
