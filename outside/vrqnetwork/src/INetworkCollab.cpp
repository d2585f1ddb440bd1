// The facade's collaboration operations: sessions, their tasks, application
// sharing and web pushes.

#include "CollabSink.h"
#include "Misc/DbgMsg.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Net {

void INetwork::startCollaboration(const std::wstring& address, bool video) {
  VRQ_TRACE_FUNCTION_ARGS("to=" << address << " video=" << video);
  if (CollabBackend* b = collab_->backend()) b->startCollaboration(address, video);
}

void INetwork::startAppSharing(const std::wstring& address) {
  VRQ_TRACE_FUNCTION_ARGS("to=" << address);
  if (CollabBackend* b = collab_->backend()) b->startAppSharing(address);
}

void INetwork::sendWebPage(const std::wstring& address, const std::wstring& url) {
  VRQ_TRACE_FUNCTION_ARGS("to=" << address);
  if (CollabBackend* b = collab_->backend()) b->sendWebPage(address, url);
}

void INetwork::collaborationHandler_Accept(CollaborationHandler* handler) {
  if (collab_->live(handler, "collaborationHandler_Accept")) collab_->backend()->accept(handler);
}

void INetwork::collaborationHandler_Reject(CollaborationHandler* handler, int reason) {
  VRQ_TRACE_FUNCTION_ARGS("reason=" << reason);
  if (collab_->live(handler, "collaborationHandler_Reject")) collab_->backend()->reject(handler, reason);
}

void INetwork::collaborationHandler_Stop(CollaborationHandler* handler) {
  if (collab_->live(handler, "collaborationHandler_Stop")) collab_->backend()->stop(handler);
}

long INetwork::collaborationHandler_Release(CollaborationHandler* handler) { return collab_->release(handler); }

void INetwork::collaborationHandler_RegisterListener(CollaborationHandler* handler, ICollabEventListener* listener) {
  collab_->registerListener(handler, listener);
}

void INetwork::collaborationHandler_StartCollabTask(CollaborationHandler* handler, int type, const std::wstring& data) {
  VRQ_TRACE_FUNCTION_ARGS("type=" << type);
  if (collab_->live(handler, "collaborationHandler_StartCollabTask"))
    collab_->backend()->startTask(handler, type, data);
}

void INetwork::collaborationHandler_StopCollabTask(CollaborationHandler* handler, int type, bool outgoing,
                                                   std::uint64_t id) {
  VRQ_TRACE_FUNCTION_ARGS("type=" << type << " outgoing=" << outgoing << " id=" << id);
  if (collab_->live(handler, "collaborationHandler_StopCollabTask"))
    collab_->backend()->stopTask(handler, type, outgoing, id);
}

void INetwork::collaborationHandler_CollabTaskDone(CollaborationHandler* handler, int type, std::uint64_t id) {
  if (collab_->live(handler, "collaborationHandler_CollabTaskDone")) collab_->backend()->taskDone(handler, type, id);
}

void INetwork::collaborationHandler_SendWhiteboardData(CollaborationHandler* handler, const std::string& line) {
  if (collab_->live(handler, "collaborationHandler_SendWhiteboardData"))
    collab_->backend()->sendWhiteboardData(handler, line);
}

void INetwork::collaborationHandler_NotifyIncomingFileTransferReceived(CollaborationHandler* handler, std::uint64_t id,
                                                                       const std::wstring& target) {
  if (collab_->live(handler, "collaborationHandler_NotifyIncomingFileTransferReceived"))
    collab_->backend()->fileStored(handler, id, target);
}

}  // namespace Net
}  // namespace VRQ
