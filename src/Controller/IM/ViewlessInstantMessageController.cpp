#include "Controller/IM/ViewlessInstantMessageController.h"

#include "Controller/IM/IMServices.h"
#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace Controller {

using Details = VRQ::Net::INewMessageListener::IMDetails;

ViewlessInstantMessageController::ViewlessInstantMessageController(ClientContext& context)
    : imServices_(context.im()), buddyListServices_(context.buddyList()) {
  VRQ_TRACE_FUNCTION();
}

ViewlessInstantMessageController::~ViewlessInstantMessageController() {
  VRQ_TRACE_FUNCTION();
  for (IMResultHandler* handler : resultHandlers_) handler->setListener(nullptr);
}

void ViewlessInstantMessageController::onIM(VRQ::Net::InstantMessageHandler* newIM, const Details& details) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT_MSG(newIM, "Invalid IM handler");
  if (newIM == nullptr) return;
  IMServices& services = imServices_;
  switch (details.type) {
    case Details::Received:
      IMResultHandler::acceptReceived(imServices_, newIM);
      if (services.soundAlertOn()) services.playIncomingIMSound();
      return;
    case Details::Sent:
    case Details::SentUnshown:
      resultHandlers_.push_back(IMResultHandler::await(imServices_, buddyListServices_, newIM, details, true, this));
      return;
    default:
      VRQ_TRACE_ERROR("Unknown IMDetails::type " << details.type);
      return;
  }
}

void ViewlessInstantMessageController::onMessageResult(IMResultHandler* handler,
                                                       const VRQ::Net::IIMEventListener::IMResult& result) {
  VRQ_TRACE(DbgMsg::EntryId, "result:" << result.kind);
  resultHandlers_.remove(handler);
}

void ViewlessInstantMessageController::onIMPartyChanged(const VRQ::Net::RemotePartyInfo& party) {
  VRQ_TRACE(DbgMsg::EntryId, "updatedPartyInfo:" << party.getNormalizedDisplayName(false, false));
}

}  // namespace Controller
}  // namespace VRQ
