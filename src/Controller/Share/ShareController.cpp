// The collaboration session of a conversation and the bookkeeping of its
// tasks: creation, commands, progress and their end.

#include "Controller/Share/ShareController.h"

#include <memory>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Share/ShareServices.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace VRQ {
namespace Controller {


std::wstring ShareController::exchangeFolder(ShareServices& services) {
  // A real separator: the file is made by the system, not the file layer.
  std::wstring folder = services.fileExchangePath();
  if (!folder.empty() && folder.back() != L'/') folder += L'/';
  return folder;
}

namespace {

const wchar_t* doneStatusKey(int code) {
  static const wchar_t* const keys[] = {
      L"SHAREVIEW_STATUS_STOPPED",          L"SHAREVIEW_STATUS_FAILED",          L"SHAREVIEW_STATUS_TIMEDOUT",
      L"SHAREVIEW_STATUS_SESSION_EXPIRES",  L"SHAREVIEW_STATUS_CANCELLED",       L"SHAREVIEW_STATUS_CANCELLEDBYSENDER",
      L"SHAREVIEW_STATUS_CANCELLEDBYRCVR",  L"SHAREVIEW_STATUS_REJECTED",        L"SHAREVIEW_STATUS_FAILED",
      L"SHAREVIEW_STATUS_FAILED",           L"SHAREVIEW_STATUS_FAILED",          L"SHAREVIEW_STATUS_COMPLETED",
      L"SHAREVIEW_STATUS_FAILED"};
  if (code < 0 || code > 12) {
    VRQ_ASSERT_MSG(false, "Done code not yet supported");
    return L"SHAREVIEW_STATUS_FAILED";
  }
  return keys[code];
}

}  // namespace

ShareController::ShareController(ClientContext& context, IController* owner, ISessionListener* session)
    : shareServices_(context.share()),
      buddyListServices_(context.buddyList()),
      imServices_(context.im()),
      owner_(owner),
      session_(session),
      network_(&shareServices_.network()),
      whiteboardViewId_(BuddyListServices::kNoView) {
  VRQ_TRACE_FUNCTION();
  shareServices_.addEmergencyHandler(this);
}

ShareController::~ShareController() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT_MSG(preemptionHandler_ == nullptr,
                 "ShareController::destructor - Preemption handler for the collab is still present");
  shareServices_.removeEmergencyHandler(this);
  if (appShareController_ != nullptr) appShareController_->listeners_.remove(this);
  if (collabPluginController_ != nullptr) collabPluginController_->listeners_.remove(this);
  // Pushes still waiting for their result report to nobody.
  for (WebPushResultHandler* handler : webPushResultHandlers_) {
    handler->taskEntry_ = nullptr;
    handler->setListener(nullptr);
  }
  webPushResultHandlers_.clear();
  // The whiteboard window sends to this controller: it goes with it.
  closeWhiteboardWindow();
  for (auto& task : tasks_) delete task.second;
  tasks_.clear();
  for (InitialCollaborationTask* task : initialTasks_) delete task;
  initialTasks_.clear();
  timerScheduler_.cancel(autoPushTimer_);
  autoPushTimer_ = nullptr;
  // Only what this controller wrote or was handed by the network library.
  for (const std::wstring& path : ownFiles_) removeTransferFile(path);
  if (collabHandler_ != nullptr) {
    network_->collaborationHandler_RegisterListener(collabHandler_, nullptr);
    network_->collaborationHandler_Release(collabHandler_);
  }
}

void ShareController::viewAttached() { VRQ_TRACE_FUNCTION(); }
void ShareController::viewDetached() { VRQ_TRACE_FUNCTION(); }

std::wstring ShareController::getCollabDoneDetails() const { return collabDoneDetails_; }

VRQ::Net::RemotePartyInfo ShareController::getRemotePartyInfo() {
  return session_ != nullptr ? session_->getRemotePartyInfo() : VRQ::Net::RemotePartyInfo();
}

void ShareController::updateRemotePartyInfo(const VRQ::Net::RemotePartyInfo& party) {
  VRQ_TRACE_FUNCTION_ARGS("updatedPartyInfo:" << party.getNormalizedDisplayName(false, false));
  if (session_ == nullptr) return;
  // A live call owns the party of the conversation.
  INewCallListener* call = session_->getNewCallListener();
  if (call != nullptr && call->isCallAlive()) return;
  session_->updateRemotePartyInfo(party);
}

void ShareController::onTaskEntryChanged(TaskEntry* entry) {
  VRQ_TRACE_FUNCTION_ARGS("&taskEntry=" << static_cast<const void*>(entry));
  taskEntryChangedHandlers_.callHandlers(&TaskEntry::ITaskEntryChangedHandler::onTaskEntryChanged, entry);
}

// ---- Queries ----

bool ShareController::inActiveCollab() const {
  return inModalDialog_ || collabState_ == Starting || collabState_ == Pending || collabState_ == Active;
}

bool ShareController::isAppSharingIdle() const {
  return appShareController_ == nullptr || !appShareController_->inActiveCollab();
}
bool ShareController::isMultiCollabAlive() const { return collabHandler_ != nullptr; }
bool ShareController::isAppSharingCollabAlive() const { return appShareController_ != nullptr; }
bool ShareController::isCollabPluginAlive() const { return collabPluginController_ != nullptr; }

bool ShareController::isCollabAlive() const {
  return isAppSharingCollabAlive() || isMultiCollabAlive() || isCollabPluginAlive() || inActiveCollab();
}

bool ShareController::hasActiveCollab() const {
  for (const auto& task : tasks_) {
    if (task.second->isActive()) return true;
  }
  return false;
}

bool ShareController::hasLiveCall() {
  if (shareServices_.skinMode() == 1) {
    return shareServices_.hasMatchingActiveCall(getRemotePartyInfo());
  }
  INewCallListener* call = session_ != nullptr ? session_->getNewCallListener() : nullptr;
  return call != nullptr && call->isCallAlive();
}

// ---- The session ----

void ShareController::startCollaboration() {
  VRQ_TRACE_FUNCTION();
  if (inActiveCollab()) return;
  collabState_ = Starting;
  network_->startCollaboration(getRemotePartyInfo().getSipAddressForIM().getAddress(), false);
}

void ShareController::stopCollaboration() {
  VRQ_TRACE_FUNCTION();
  if (!inActiveCollab() && isAppSharingIdle()) return;
  if (inModalDialog_ && collabHandler_ == nullptr) {
    // Still starting behind a dialog of ours: the end is told once it closes.
    pendingDoneCode_ = DoneCode::Stopped;
    pendingCollabDone_ = true;
    shareServices_.abortModalDialogs(owner_);
    return;
  }
  VRQ_ASSERT_MSG(inModalDialog_ || collabHandler_ != nullptr || appShareController_ != nullptr,
                 "collabHandler_ || appShareController_");
  collabState_ = Stopping;
  if (collabHandler_ != nullptr) network_->collaborationHandler_Stop(collabHandler_);
  if (appShareController_ != nullptr) appShareController_->stop();
  if (collabPluginController_ != nullptr) collabPluginController_->stop();
}

void ShareController::onCollabActivated(int type) {
  VRQ_TRACE_FUNCTION_ARGS("type:" << type);
  collabEventHandlers_.callHandlers(&ICollabEventHandler::onCollaborationActivated);
  switch (type) {
    case TaskEntry::FileTransfer:
      onSendFile();
      break;
    case TaskEntry::ClipboardTransfer:
      onTransferClipboard();
      break;
    case TaskEntry::Whiteboard:
      onShareWhiteBoard();
      break;
    case TaskEntry::WebPush:
      onSendWebPage();
      break;
    case TaskEntry::AppSharing:
      onShareApp();
      break;
    default:
      VRQ_ASSERT_MSG(false, "Colaboration type not supportted!");
      break;
  }
}

void ShareController::onNewCollaboration(VRQ::Net::CollaborationHandler* handler, const CollabDetails& details) {
  VRQ_TRACE_FUNCTION_ARGS("type:" << details.type << " id:" << details.id);
  if (isDuplicateTaskEntry(details.id)) {
    VRQ_ASSERT_MSG(false, "task id already existing");
    network_->collaborationHandler_Release(handler);
    if (details.type != TaskEntry::AppSharing && handler == collabHandler_) collabHandler_ = nullptr;
    return;
  }
  const bool sharing = details.type == TaskEntry::AppSharing || details.type == TaskEntry::CollabPlugin;
  // One collaboration of a kind per conversation, and one application
  // sharing or plug-in collaboration at a time: a second is refused and its
  // handle given back rather than kept unused.
  if (sharing ? appShareController_ != nullptr || collabPluginController_ != nullptr : collabHandler_ != nullptr) {
    const char* const why =
        details.type == TaskEntry::AppSharing     ? "We don't support 2 appShareController_s in the same session"
        : details.type == TaskEntry::CollabPlugin ? "We don't support 2 collabPluginHandler in the same session"
                                                  : "We don't support 2 collabHandler in the same session";
    VRQ_ASSERT_MSG(false, why);
    network_->collaborationHandler_Reject(handler, VRQ::Net::Collab::Busy);
    network_->collaborationHandler_Release(handler);
    return;
  }
  std::unique_ptr<TaskEntry> created(createNewTask(details));
  if (!created) {
    VRQ_ASSERT_MSG(false, "Unable to create task entry");
    network_->collaborationHandler_Release(handler);
    return;
  }
  TaskEntry* entry = created.release();
  tasks_[details.id] = entry;
  entry->changedHandlers_.add(this);
  if (details.type == TaskEntry::AppSharing) {
    appShareController_ = new AppShareController(handler, details);
    appShareController_->listeners_.add(this);
  } else if (details.type == TaskEntry::CollabPlugin) {
    collabPluginController_ = new CollabPluginController(handler, details);
    collabPluginController_->listeners_.add(this);
  } else {
    collabHandler_ = handler;
    collabState_ = Pending;
    network_->collaborationHandler_RegisterListener(handler, this);
  }
  collabEventHandlers_.callHandlers(&ICollabEventHandler::handleNewCollaborationTask, entry);
  if (!details.incoming) return;
  ShareServices& services = shareServices_;
  if (services.soundAlertOn()) services.playIncomingSharingSound();
  if (!sharing && services.isTrustedParty(details.remoteParty) && collabHandler_ != nullptr) {
    network_->collaborationHandler_Accept(collabHandler_);
  }
}

bool ShareController::setPreemptionHandler(IPreemptionHandler* handler) {
  VRQ_TRACE_FUNCTION();
  if (preemptionHandler_ != nullptr) {
    VRQ_ASSERT_MSG(preemptionHandler_ == nullptr,
                   "ShareController::preemptCall - unable to preempt collab. Collab already has a preemption "
                   "handler attached");
    VRQ_TRACE(DbgMsg::AdvUserLogId, "ShareController::preemptCollab - unable to preempt collab.");
    return false;
  }
  if (inActiveCollab() || !isAppSharingIdle()) {
    preemptionHandler_ = handler;
    return true;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, "ShareController::preemptCollab - unable to preempt collab.");
  return false;
}

void ShareController::onCollaborationActivated(std::uint64_t id) {
  VRQ_TRACE_FUNCTION_ARGS("id:" << id);
  openWebPageAuto_ = false;
  collabState_ = Active;
  TaskEntry* entry = findTaskEntry(id);
  if (entry == nullptr) return;
  entry->setProgressType(TaskEntry::Text);
  entry->setProgressString(Data::text(L"SHAREVIEW_STATUS_ACCEPTED"));
  entry->setCommands(0);
  activateInitialCollaborationTasks();
}

void ShareController::activateInitialCollaborationTasks() {
  while (!initialTasks_.empty()) {
    std::unique_ptr<InitialCollaborationTask> task(initialTasks_.front());
    initialTasks_.pop_front();
    network_->collaborationHandler_StartCollabTask(collabHandler_, task->type, task->data);
  }
}

void ShareController::dropInitialTasks() {
  while (!initialTasks_.empty()) {
    std::unique_ptr<InitialCollaborationTask> task(initialTasks_.front());
    initialTasks_.pop_front();
    if (task->type != TaskEntry::ClipboardTransfer) continue;
    const std::size_t bar = task->data.find(L'|');
    if (bar == std::wstring::npos) continue;
    const std::wstring path = task->data.substr(bar + 1);
    // Only a file of ours: the string was made here, but the check costs
    // nothing and keeps the rule in one place.
    if (!path.empty() && ownFiles_.count(path) != 0) {
      removeTransferFile(path);
      ownFiles_.erase(path);
    }
  }
}

void ShareController::onCollaborationDone(std::uint64_t id, DoneCode code) {
  VRQ_TRACE_FUNCTION_ARGS("id:" << id << " code:" << code);
  openWebPageAuto_ = false;
  onCollaborationTaskDone(id, code);
  dropInitialTasks();
  if (code == DoneCode::UnsupportedMedia) {
    buddyListServices_.infoBox(
        getRemotePartyInfo().getNormalizedDisplayName(false, false) + L" " + Data::text(L"COLLAB_NOT_SUPPORTED"),
        Data::text(L"COLLAB_NOT_SUPPORTED_TITLE"), 0, 0);
  }
  // Last: a view-less controller is gone after this.
  onCollaborationDone_part2(id, code);
}

void ShareController::onCollaborationDone_part2(std::uint64_t id, DoneCode code) {
  VRQ_TRACE_FUNCTION_ARGS("id:" << id << " code:" << code);
  if (collabHandler_ != nullptr) {
    network_->collaborationHandler_RegisterListener(collabHandler_, nullptr);
    network_->collaborationHandler_Release(collabHandler_);
    collabHandler_ = nullptr;
  }
  collabState_ = Done;
  closeWhiteboardWindow();
  if (code == DoneCode::UnsupportedMedia)
    collabDoneDetails_ = Data::text(L"INSESSION_STATUS_UNSUPPORTEDMEDIA");
  else if (code == DoneCode::NotSupported)
    collabDoneDetails_ = Data::text(L"INSESSION_STATUS_NOTSUPPORTED");
  else
    collabDoneDetails_.clear();
  notifyCollabDone(code);
}

// The listeners hear of the end now, or once the dialog of ours that is open
// has closed; a preemption waits for the same moment.
void ShareController::notifyCollabDone(DoneCode code) {
  if (inModalDialog_) {
    pendingDoneCode_ = code;
    shareServices_.abortModalDialogs(owner_);
    pendingCollabDone_ = true;
  } else {
    collabEventHandlers_.callHandlers(&ICollabEventHandler::onCollaborationDone, code);
  }
  if (preemptionHandler_ != nullptr && !pendingCollabDone_) {
    IPreemptionHandler* handler = preemptionHandler_;
    preemptionHandler_ = nullptr;
    handler->onPreempted();
  }
}

void ShareController::deliverPendingCollabDone() {
  if (!pendingCollabDone_) return;
  pendingCollabDone_ = false;
  collabEventHandlers_.callHandlers(&ICollabEventHandler::onCollaborationDone, pendingDoneCode_);
  if (preemptionHandler_ != nullptr) {
    IPreemptionHandler* handler = preemptionHandler_;
    preemptionHandler_ = nullptr;
    handler->onPreempted();
  }
}

int ShareController::showModalDialog(int viewId, void* params) {
  VRQ_TRACE_FUNCTION_ARGS("dlgId:" << viewId);
  inModalDialog_ = true;
  const int result =
      buddyListServices_.showModalDialog(static_cast<unsigned long>(viewId), owner_, params);
  inModalDialog_ = false;
  deliverPendingCollabDone();
  return result;
}

void ShareController::onCollaborationPartyChanged(const VRQ::Net::RemotePartyInfo& party) {
  VRQ_TRACE_FUNCTION();
  updateRemotePartyInfo(party);
}

// ---- Tasks ----

TaskEntry* ShareController::findTaskEntry(std::uint64_t id) const {
  VRQ_TRACE_FUNCTION_ARGS("taskId:" << id);
  auto it = tasks_.find(id);
  if (it == tasks_.end()) {
    VRQ_TRACE_ERROR("Invalid taskId:" << id);
    return nullptr;
  }
  return it->second;
}

bool ShareController::isDuplicateTaskEntry(std::uint64_t id) const {
  VRQ_TRACE_FUNCTION_ARGS("taskId:" << id);
  return tasks_.count(id) != 0;
}

TaskEntry* ShareController::createNewTask(const CollabDetails& details) {
  VRQ_TRACE_FUNCTION_ARGS("type:" << details.type);
  std::wstring name;
  std::wstring status = Data::text(L"SHAREVIEW_STATUS_PENDING");
  int commands = TaskEntry::Stop;
  std::wstring data = details.data;
  const std::wstring direction = Data::text(details.incoming ? L"SHAREVIEW_STATUS_RECEIVE" : L"SHAREVIEW_STATUS_SEND");
  switch (details.type) {
    case TaskEntry::FileTransfer:
      // A received file is named as it will be stored, not as it was sent.
      name = direction + L" " + (details.incoming ? exchangeFolder(shareServices_) + safeReceivedFileName(data) : data);
      break;
    case TaskEntry::ClipboardTransfer: {
      std::wstring format = data;
      if (!details.incoming) {
        const std::size_t bar = data.find(L'|');
        VRQ_ASSERT_MSG(bar != std::wstring::npos, "pos != std::wstring::npos");
        if (bar != std::wstring::npos) format = data.substr(0, bar);
      }
      name = direction + L" " + getFormatDisplayName(format);
      break;
    }
    case TaskEntry::Whiteboard:
      name = Data::text(L"SHAREVIEW_TASK_WHITEBOARD");
      break;
    case TaskEntry::WebPush: {
      // Only an address that is a mail address takes the mail path, which
      // opens without asking.
      const bool mail = isMailPush(data);
      if (data.find(L"://") == std::wstring::npos && !mail) data = L"http://" + data;
      name = mail ? data : Data::text(L"SHAREVIEW_WEBPUSH_TASK") + L" " + data;
      if (details.incoming) status = Data::text(mail ? L"SHAREVIEW_MAILPUSH_RECEIVED" : L"SHAREVIEW_WEBPUSH_RECEIVED");
      commands = details.incoming ? TaskEntry::Open : 0;
      break;
    }
    case TaskEntry::CollabSession:
      name = formatString(Data::text(L"SHAREVIEW_STATUS_SHARINGWITH"), details.remoteParty.getUserName(false));
      commands = details.incoming ? TaskEntry::Accept | TaskEntry::Reject : TaskEntry::Stop;
      break;
    case TaskEntry::AppSharing:
    case TaskEntry::CollabPlugin:
      name = Data::text(L"SHAREVIEW_TASK_APPSHARING");
      commands = details.incoming ? TaskEntry::Accept | TaskEntry::Reject : TaskEntry::Stop;
      break;
    default:
      VRQ_TRACE_ERROR("Task of type:" << details.type << " not yet supported");
      return nullptr;
  }
  auto* entry = new TaskEntry(details.id);
  entry->setName(name);
  if (!status.empty()) {
    entry->setProgressType(TaskEntry::Text);
    entry->setProgressString(status);
  }
  entry->setCommands(commands);
  entry->setType(details.type);
  entry->setUserData(data);
  entry->setIncoming(details.incoming);
  return entry;
}

void ShareController::storeEntry(TaskEntry* entry) {
  auto it = tasks_.find(entry->getId());
  if (it != tasks_.end() && it->second != entry) delete it->second;
  tasks_[entry->getId()] = entry;
  entry->changedHandlers_.add(this);
  collabEventHandlers_.callHandlers(&ICollabEventHandler::handleNewCollaborationTask, entry);
}

void ShareController::onNewCollaborationTask(const CollabDetails& details) {
  VRQ_TRACE_FUNCTION_ARGS("type:" << details.type << " id:" << details.id);
  TaskEntry* entry = createNewTask(details);
  if (entry == nullptr) {
    VRQ_TRACE_ERROR("Unable to create task entry");
    return;
  }
  storeEntry(entry);
  if (entry->getType() == TaskEntry::Whiteboard) onNewWhiteboardTask(entry);
}

void ShareController::onCollaborationTaskProgress(std::uint64_t id, int percent) {
  VRQ_TRACE_FUNCTION_ARGS("id:" << id << " percent:" << percent);
  auto it = tasks_.find(id);
  if (it == tasks_.end()) {
    VRQ_TRACE_ERROR("Invalid taskId: " << id);
    return;
  }
  TaskEntry* entry = it->second;
  if (entry->getType() == TaskEntry::Whiteboard) return onWhiteboardProgress(entry);
  // The listeners hear once, of the percentage.
  entry->changedHandlers_.remove(this);
  entry->setProgressType(TaskEntry::Percentage);
  entry->changedHandlers_.add(this);
  entry->setProgressPercentage(percent);
}

void ShareController::onCollaborationTaskDone(std::uint64_t id, DoneCode code) {
  VRQ_TRACE_FUNCTION_ARGS("id:" << id << " code:" << code);
  TaskEntry* entry = findTaskEntry(id);
  if (entry == nullptr) return;
  const bool wasActive = entry->isActive();
  entry->changedHandlers_.remove(this);
  entry->setProgressType(TaskEntry::Text);
  entry->setCommands(0);
  const wchar_t* key = doneStatusKey(code);
  if (code == DoneCode::Completed) {
    if (entry->getType() == TaskEntry::FileTransfer)
      entry->setCommands(TaskEntry::Open);
    else if (entry->getType() == TaskEntry::ClipboardTransfer && entry->getIncoming())
      entry->setCommands(TaskEntry::Accept);
  }
  entry->changedHandlers_.add(this);
  entry->setProgressString(Data::text(key));
  // A sent clipboard's file has done its work once its task ended.
  if (entry->getType() == TaskEntry::ClipboardTransfer && !entry->getIncoming()) {
    const std::wstring data = entry->getUserData();
    const std::size_t bar = data.find(L'|');
    const std::wstring path = bar == std::wstring::npos ? std::wstring() : data.substr(bar + 1);
    if (ownFiles_.count(path) != 0) {
      removeTransferFile(path);
      ownFiles_.erase(path);
    }
  }
  const int type = entry->getType();
  if (type == TaskEntry::Whiteboard) onWhiteboardTaskDone(entry, code);
  if (entry->getIncoming() && wasActive && (type == TaskEntry::FileTransfer || type == TaskEntry::ClipboardTransfer) &&
      shareServices_.soundAlertOn()) {
    shareServices_.playTransferReceivedSound();
  }
}

void ShareController::stopTask(const TaskEntry& entry) {
  network_->collaborationHandler_StopCollabTask(collabHandler_, entry.getType(), !entry.getIncoming(), entry.getId());
}

void ShareController::performAction(std::uint64_t id, int command) {
  VRQ_TRACE_FUNCTION_ARGS("taskId:" << id << " commandId:" << command);
  TaskEntry* entry = findTaskEntry(id);
  if (entry == nullptr) return;
  const bool live = collabState_ == Pending || collabState_ == Active;
  switch (entry->getType()) {
    case TaskEntry::FileTransfer:
      if (command == TaskEntry::Stop) {
        if (live) stopTask(*entry);
      } else if (command == TaskEntry::Open) {
        shareServices_.displayFolder(entry->getIncoming() ? shareServices_.fileExchangePath()
                                                                     : getPathFromPath(entry->getUserData()));
      } else {
        VRQ_TRACE_ERROR("CommandId(" << command << ") not supported for FileSharing session task");
      }
      break;
    case TaskEntry::ClipboardTransfer:
      if (command == TaskEntry::Stop) {
        if (live) stopTask(*entry);
      } else if (command == TaskEntry::Accept) {
        loadClipboardDataFromFile(toUtf8(entry->getUserData()));
      }
      break;
    case TaskEntry::Whiteboard:
      if (command == TaskEntry::Stop && live) stopTask(*entry);
      break;
    case TaskEntry::WebPush:
      if (command == TaskEntry::Open)
        openPushedPage(*entry);
      else
        VRQ_TRACE_ERROR("CommandId(" << command << ") not supported for Web push task");
      break;
    case TaskEntry::AppSharing:
    case TaskEntry::CollabPlugin: {
      // The controller of the row's kind; gone once its collaboration ended.
      CollabSessionController* sharing = entry->getType() == TaskEntry::AppSharing
                                             ? static_cast<CollabSessionController*>(appShareController_)
                                             : collabPluginController_;
      if (sharing == nullptr || sharing->getTaskId() != id) {
        VRQ_TRACE_ERROR("No collaboration for task " << id);
      } else if (command == TaskEntry::Accept) {
        sharing->accept();
      } else if (command == TaskEntry::Reject) {
        sharing->reject(VRQ::Net::Collab::RejectedByUser);
      } else if (command == TaskEntry::Stop) {
        sharing->stop();
      } else {
        VRQ_TRACE_ERROR("CommandId(" << command << ") not supported for Sharing session task");
      }
      break;
    }
    case TaskEntry::CollabSession:
      if (command == TaskEntry::Accept)
        network_->collaborationHandler_Accept(collabHandler_);
      else if (command == TaskEntry::Reject)
        network_->collaborationHandler_Reject(collabHandler_, VRQ::Net::Collab::RejectedByUser);
      else if (command == TaskEntry::Stop)
        network_->collaborationHandler_Stop(collabHandler_);
      else
        VRQ_TRACE_ERROR("CommandId(" << command << ") not supported for Sharing session task");
      break;
    default:
      VRQ_TRACE_ERROR("Commands on Task not yet supported!");
      break;
  }
}

void ShareController::abortTask(std::uint64_t id) {
  VRQ_TRACE_FUNCTION_ARGS("taskId:" << id);
  auto it = tasks_.find(id);
  if (it == tasks_.end() || (it->second->getCommands() & TaskEntry::Stop) == 0) return;
  const TaskEntry& entry = *it->second;
  switch (entry.getType()) {
    case TaskEntry::FileTransfer:
    case TaskEntry::ClipboardTransfer:
    case TaskEntry::Whiteboard:
      stopTask(entry);
      break;
    case TaskEntry::CollabSession:
      network_->collaborationHandler_Reject(collabHandler_, VRQ::Net::Collab::Withdrawn);
      break;
    default:
      VRQ_TRACE_ERROR("Wrong collaboration type");
      break;
  }
}

// ---- Emergency calls ----

void ShareController::onEmergencyModeActivated(unsigned long) { stopCollaboration(); }
void ShareController::onEmergencyModeDeactivated() {}

}  // namespace Controller
}  // namespace VRQ
