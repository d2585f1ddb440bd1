// The sharing that is not a transfer: the shared whiteboard, a task of the
// session with a window of its own, and application sharing and plug-in
// collaborations, each with a controller of its own that reports here.

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Share/ShareController.h"
#include "Controller/Share/ShareServices.h"
#include "Controller/Whiteboard/IWhiteboardDataConsumer.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace VRQ {
namespace Controller {

using VRQ::Data::text;

namespace {
constexpr unsigned long kWhiteboardView = Skin::ControlId::whiteboardWindowID;
constexpr int kInFront = 0;
constexpr int kHidden = 1;
}  // namespace

// ---- The whiteboard ----

bool ShareController::existsInitialWhiteboardTask() const {
  for (const InitialCollaborationTask* task : initialTasks_) {
    if (task->type == TaskEntry::Whiteboard) return true;
  }
  return false;
}

void ShareController::onShareWhiteBoard() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "SHARING WHITEBOARD");
  if (!buddyListServices_.verifyConnection()) return;
  if (collabHandler_ == nullptr && collabState_ != Starting) startCollaboration();
  if (collabState_ == Starting) {
    if (!existsInitialWhiteboardTask())
      initialTasks_.push_back(new InitialCollaborationTask{TaskEntry::Whiteboard, {}});
    return;
  }
  if (collabHandler_ == nullptr) return;
  for (const auto& task : tasks_) {
    // A board that runs is not started twice, nor brought forward.
    if (task.second->getType() == TaskEntry::Whiteboard && (task.second->getCommands() & TaskEntry::Stop) != 0) return;
  }
  if (existsInitialWhiteboardTask()) return;
  network_->collaborationHandler_StartCollabTask(collabHandler_, TaskEntry::Whiteboard, std::wstring());
  ShareServices& services = shareServices_;
  if (services.hasView(whiteboardViewId_)) services.showView(whiteboardViewId_, kInFront);
}

bool ShareController::ensureWhiteboardWindow() {
  ShareServices& services = shareServices_;
  if (services.hasView(whiteboardViewId_)) return true;
  WhiteboardParams params;
  // The board's title names the party as the conversation does: the name
  // the address book or the party gave, its address only when it has none.
  params.remoteUser = getRemotePartyInfo().getNormalizedDisplayName(true, false);
  params.consumer_ = this;
  whiteboardViewId_ = services.createView(kWhiteboardView, &params);
  return whiteboardViewId_ != BuddyListServices::kNoView;
}

void ShareController::onNewWhiteboardTask(TaskEntry* entry) {
  if (whiteboardTaskId_ == 0) whiteboardTaskId_ = entry->getId();
  if (collabState_ != Active || !ensureWhiteboardWindow()) return;
  shareServices_.showView(whiteboardViewId_, kInFront);
  if (!entry->getIncoming()) entry->setProgressString(text(L"SHAREVIEW_STATUS_OPENED"));
}

// The party opened the board on its side.
void ShareController::onWhiteboardProgress(TaskEntry* entry) {
  whiteboardTaskId_ = entry->getId();
  if (!ensureWhiteboardWindow()) return;
  if (entry->getIncoming()) return;
  shareServices_.showView(whiteboardViewId_, kInFront);
  entry->setProgressString(text(L"SHAREVIEW_STATUS_OPENED"));
}

void ShareController::onWhiteboardTaskDone(TaskEntry* entry, DoneCode code) {
  entry->setProgressString(text(L"SHAREVIEW_STATUS_CLOSED"));
  ShareServices& services = shareServices_;
  // Hidden, not closed: the next board of the session reuses the window.
  if (entry->getId() == whiteboardTaskId_ && services.hasView(whiteboardViewId_))
    services.showView(whiteboardViewId_, kHidden);
  if (collabState_ == Active && code != DoneCode::Cancelled && !entry->getIncoming())
    network_->collaborationHandler_CollabTaskDone(collabHandler_, TaskEntry::Whiteboard, entry->getId());
  whiteboardTaskId_ = 0;
}

void ShareController::closeWhiteboardWindow() {
  ShareServices& services = shareServices_;
  // Its controller goes with the window: no line may reach it afterwards.
  dataConsumer_ = nullptr;
  if (whiteboardViewId_ != BuddyListServices::kNoView && services.hasView(whiteboardViewId_))
    services.abortView(whiteboardViewId_);
  whiteboardViewId_ = BuddyListServices::kNoView;
  whiteboardTaskId_ = 0;
}

void ShareController::setDataConsumer(IWhiteboardDataConsumer* consumer) {
  VRQ_ASSERT_MSG(consumer != nullptr, "consumer != NULL");
  dataConsumer_ = consumer;
}

void ShareController::onSendWhiteboardLocalData(const std::string& line) {
  if (collabHandler_ != nullptr) network_->collaborationHandler_SendWhiteboardData(collabHandler_, line);
}

void ShareController::onWhiteboardClose() {
  VRQ_TRACE_FUNCTION();
  TaskEntry* entry = findTaskEntry(whiteboardTaskId_);
  if (entry == nullptr) return;
  if (collabState_ == Pending || collabState_ == Active)
    network_->collaborationHandler_StopCollabTask(collabHandler_, TaskEntry::Whiteboard, !entry->getIncoming(),
                                                  whiteboardTaskId_);
}

void ShareController::onIncomingWhiteboardPacket(std::uint64_t id, const std::string& line) {
  VRQ_TRACE_FUNCTION_ARGS("id:" << id);
  TaskEntry* entry = findTaskEntry(id);
  if (entry == nullptr) return;
  entry->setProgressString(text(L"SHAREVIEW_STATUS_OPENED"));
  if (dataConsumer_ != nullptr) dataConsumer_->onWhiteboardData(line);
}

// ---- Application sharing and plug-in collaborations ----

void ShareController::onShareApp() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "SHARING AN APPLICATION");
  if (buddyListServices_.verifyConnection()) startAppSharingCollaboration();
}

void ShareController::startAppSharingCollaboration() {
  VRQ_TRACE_FUNCTION();
  if (collabPluginController_ != nullptr) return;
  network_->startAppSharing(getRemotePartyInfo().getSipAddressForIM().getAddress());
}

void ShareController::setAccepted(std::uint64_t id) {
  TaskEntry* entry = findTaskEntry(id);
  if (entry == nullptr) return;
  entry->setProgressType(TaskEntry::Text);
  entry->setProgressString(text(L"SHAREVIEW_STATUS_ACCEPTED"));
  entry->setCommands(TaskEntry::Stop);
}

void ShareController::onAppShareControllerActivated(std::uint64_t id) { setAccepted(id); }
void ShareController::onCollabPluginControllerActivated(std::uint64_t id) { setAccepted(id); }

void ShareController::onAppShareControllerDone(std::uint64_t id, int doneCode) {
  // Only the reporting kind is forgotten: a controller of the other kind
  // still runs and is still stopped and counted.
  if (appShareController_ != nullptr && appShareController_->getTaskId() == id) appShareController_ = nullptr;
  onSharingControllerDone(id, doneCode);
}

void ShareController::onCollabPluginControllerDone(std::uint64_t id, int doneCode) {
  if (collabPluginController_ != nullptr && collabPluginController_->getTaskId() == id)
    collabPluginController_ = nullptr;
  onSharingControllerDone(id, doneCode);
}

void ShareController::onSharingControllerDone(std::uint64_t id, int doneCode) {
  VRQ_TRACE_FUNCTION_ARGS("id:" << id << " code:" << doneCode);
  const DoneCode code = static_cast<DoneCode>(doneCode);
  onCollaborationTaskDone(id, code);
  notifyCollabDone(code);
}

void ShareController::onAppSharePartyChanged(const VRQ::Net::RemotePartyInfo& party) { updateRemotePartyInfo(party); }
void ShareController::onCollabPluginPartyChanged(const VRQ::Net::RemotePartyInfo& party) {
  updateRemotePartyInfo(party);
}

// The two controllers take these on their own handles.
void ShareController::onAppSharingActivated(const VRQ::Net::RemotePartyInfo&, const VRQ::Net::AppSharingActivation&) {
  VRQ_TRACE_FUNCTION();
}
void ShareController::onAppSharingDeactivated() { VRQ_TRACE_FUNCTION(); }
void ShareController::onCollabPluginActivated(const VRQ::Net::RemotePartyInfo&,
                                              const VRQ::Net::CollabPluginActivation&) {
  VRQ_TRACE_FUNCTION();
}
void ShareController::onCollabPluginDeactivated() { VRQ_TRACE_FUNCTION(); }

}  // namespace Controller
}  // namespace VRQ
