#include "Controller/Share/CollabPluginController.h"

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace VRQ {
namespace Controller {

CollabPluginController::CollabPluginController(VRQ::Net::CollaborationHandler* handler, const CollabDetails& details)
    : CollabSessionController(handler, details, "collabPluginHandler_") {}

CollabPluginController::~CollabPluginController() {
  VRQ_TRACE_FUNCTION();
  releaseHandle();
  listeners_.callHandlers(&ICollabPluginControllerEventListener::onCollabPluginControllerDone, taskId_, doneCode_);
}

void CollabPluginController::stop() {
  VRQ_TRACE_FUNCTION();
  const int was = endHere();
  if (was == Active) {
    // Without a table there is no plug-in session to end: only the
    // collaboration is stopped.
    VRQ_ASSERT_MSG(plugin_ != nullptr, "plugin_");
    if (plugin_ != nullptr) {
      if (plugin_->stopSession != nullptr) plugin_->stopSession(1);
      if (plugin_->closeSession != nullptr) plugin_->closeSession();
    }
    if (handler_ != nullptr) network_->collaborationHandler_Stop(handler_);
  } else if (handler_ != nullptr) {
    network_->collaborationHandler_Reject(handler_, VRQ::Net::Collab::Withdrawn);
  }
}

void CollabPluginController::onCollaborationActivated(std::uint64_t id) {
  VRQ_TRACE_FUNCTION_ARGS("id:" << id);
  setState(Active);
  listeners_.callHandlers(&ICollabPluginControllerEventListener::onCollabPluginControllerActivated, id);
}

void CollabPluginController::onCollaborationPartyChanged(const VRQ::Net::RemotePartyInfo& party) {
  VRQ_TRACE_FUNCTION_ARGS("updatedPartyInfo:" << party.getNormalizedDisplayName(false, false));
  listeners_.callHandlers(&ICollabPluginControllerEventListener::onCollabPluginPartyChanged, party);
}

void CollabPluginController::onCollabPluginActivated(const VRQ::Net::RemotePartyInfo&,
                                                     const VRQ::Net::CollabPluginActivation& activation) {
  VRQ_TRACE_FUNCTION_ARGS("serving:" << activation.servingSide);
  servingSide_ = activation.servingSide;
  VRQ::Net::CollabPluginSessionInfo info;
  info.firstAddress = activation.secondAddress;
  info.secondAddress = activation.firstAddress;
  info.firstNumber = activation.secondNumber;
  info.secondNumber = activation.firstNumber;
  info.servingSide = activation.servingSide;
  plugin_ = activation.functions;
  VRQ_ASSERT_MSG(plugin_ != nullptr, "plugin_");
  const std::wstring text = fromUtf8(activation.text);
  // A collaboration whose plug-in cannot run its session is ended rather
  // than left open with nothing behind it.
  const bool opened =
      plugin_ != nullptr && plugin_->openSession != nullptr && plugin_->openSession(&info, handler_, text.c_str());
  const bool started = opened && plugin_->startSession != nullptr && plugin_->startSession();
  if (!started && handler_ != nullptr) network_->collaborationHandler_Stop(handler_);
}

}  // namespace Controller
}  // namespace VRQ
