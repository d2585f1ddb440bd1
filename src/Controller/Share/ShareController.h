#pragma once
// Everything shared with the remote party of one conversation: the
// collaboration session the network library negotiates and the tasks that
// run in it (files, clipboard data, ...). The session controller owns it;
// the share view and the session controller listen to it. UI thread only.

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>

#include "Controller/SessionListener.h"
#include "Controller/SessionListenersManager.h"
#include "Controller/Share/TaskEntry.h"
#include "Misc/HandlerList.h"
#include "UI/Views/IController.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqnetwork/CollabListeners.h"

namespace VRQ {
namespace Net {
class INetwork;
}
namespace Controller {

class ShareController : public IController,
                        public VRQ::Data::EnabledFeaturesHelper,
                        public TaskEntry::ITaskEntryChangedHandler,
                        public INewCollabHandler,
                        public IActivatedCollabHandler,
                        public VRQ::Net::ICollabEventListener,
                        public SessionListenersManager::IEmergencyCallHandler {
 public:
  using CollabDetails = VRQ::Net::INewCollabListener::CollabDetails;
  using DoneCode = VRQ::Net::ICollabEventListener::DoneCode;

  class ICollabEventHandler {
   public:
    virtual void onCollaborationActivated() = 0;
    virtual void handleNewCollaborationTask(TaskEntry* entry) = 0;
    virtual void onCollaborationDone(DoneCode code) = 0;

   protected:
    ~ICollabEventHandler() = default;
  };

  enum CollabState { None = 0, Starting = 1, Pending = 2, Active = 3, Stopping = 4, Done = 5 };

  // A task waiting for the session to become active.
  struct InitialCollaborationTask {
    int type;
    std::wstring data;
  };

  // saveClipboardDataToFile's results.
  enum ClipboardResult {
    ClipboardSaved = 0,
    ClipboardOutOfMemory = 1,
    ClipboardBadFormat = 2,
    ClipboardUnknownError = 3,
    ClipboardOpenFailed = 4,
    ClipboardFileOpenFailed = 5,
    ClipboardWriteFailed = 6,
    ClipboardNoData = 7,
  };

  HandlerList<ICollabEventHandler> collabEventHandlers_;
  HandlerList<TaskEntry::ITaskEntryChangedHandler> taskEntryChangedHandlers_;

  // Both may be null (a conversation without a window).
  ShareController(IController* owner, ISessionListener* session);
  ~ShareController() override;
  ShareController(const ShareController&) = delete;
  ShareController& operator=(const ShareController&) = delete;

  // IController
  void viewAttached() override;
  void viewDetached() override;

  virtual std::wstring getCollabDoneDetails() const;
  virtual void onCollaborationDone_part2(std::uint64_t id, DoneCode code);
  virtual void updateRemotePartyInfo(const VRQ::Net::RemotePartyInfo& party);
  virtual VRQ::Net::RemotePartyInfo getRemotePartyInfo();

  // TaskEntry::ITaskEntryChangedHandler
  void onTaskEntryChanged(TaskEntry* entry) override;

  // INewCollabHandler
  bool isCollabAlive() const override;
  bool hasActiveCollab() const override;
  bool isAppSharingCollabAlive() const override;
  bool isMultiCollabAlive() const override;
  bool isCollabPluginAlive() const override;
  void onNewCollaboration(VRQ::Net::CollaborationHandler* handler, const CollabDetails& details) override;
  void onNewWebPush(VRQ::Net::InstantMessageHandler* handler, const CollabDetails& details) override;
  bool setPreemptionHandler(IPreemptionHandler* handler) override;

  // IActivatedCollabHandler
  void onCollabActivated(int type) override;

  // ICollabEventListener
  void onCollaborationActivated(std::uint64_t id) override;
  void onCollaborationDone(std::uint64_t id, DoneCode code) override;
  void onCollaborationPartyChanged(const VRQ::Net::RemotePartyInfo& party) override;
  void onNewCollaborationTask(const CollabDetails& details) override;
  void onCollaborationTaskDone(std::uint64_t id, DoneCode code) override;
  void onCollaborationTaskProgress(std::uint64_t id, int percent) override;
  void onIncomingFileTransferDone(std::uint64_t id, const std::string& tempPath) override;
  void onIncomingClipboardTransferDone(std::uint64_t id, const std::string& fileName) override;
  void onIncomingWhiteboardPacket(std::uint64_t id, const std::string& line) override;
  void onAppSharingActivated(const VRQ::Net::RemotePartyInfo& party,
                             const VRQ::Net::AppSharingActivation& activation) override;
  void onAppSharingDeactivated() override;
  void onCollabPluginActivated(const VRQ::Net::RemotePartyInfo& party,
                               const VRQ::Net::CollabPluginActivation& activation) override;
  void onCollabPluginDeactivated() override;

  // SessionListenersManager::IEmergencyCallHandler
  void onEmergencyModeActivated(unsigned long viewId) override;
  void onEmergencyModeDeactivated() override;

  // Queries
  bool inActiveCollab() const;
  bool isAppSharingIdle() const;
  bool hasLiveCall();
  bool isOpenWebPageAuto() const { return openWebPageAuto_; }
  bool isAutoWebPush() const { return autoWebPush_; }
  CollabState getCollabState() const { return collabState_; }

  // The session
  void startCollaboration();
  void stopCollaboration();

  // Tasks
  TaskEntry* findTaskEntry(std::uint64_t id) const;
  bool isDuplicateTaskEntry(std::uint64_t id) const;
  TaskEntry* createNewTask(const CollabDetails& details);
  void performAction(std::uint64_t id, int command);
  void abortTask(std::uint64_t id);
  int showModalDialog(int viewId, void* params);

  // Files and the clipboard
  void onSendFile();
  void onSendFiles(const std::list<std::wstring>& paths);
  void queueSendFiles(const std::list<std::wstring>& paths);
  void onTransferClipboard();
  int saveClipboardDataToFile(std::string& taskString);
  void loadClipboardDataFromFile(const std::string& taskString);
  std::wstring getFormatDisplayName(const std::wstring& formatName);

  // The other share commands. The whiteboard task starts here; its window,
  // web pushes and application sharing come with their own controllers.
  void onShareWhiteBoard();
  bool onSendWebPage();
  void stopAutoWebPush();
  void onShareApp();

  // The name a received file is stored under: the last component of the
  // sender's name, without control characters, never empty, "." or "..",
  // at most kMaxReceivedNameLength characters.
  static std::wstring safeReceivedFileName(const std::wstring& senderName);
  static constexpr std::size_t kMaxReceivedNameLength = 200;
  // The file exchange folder, ending in a separator.
  static std::wstring exchangeFolder();

 protected:
  IController* owner_;
  ISessionListener* session_;

 private:
  void startOrQueueTask(int type, const std::wstring& data);
  void activateInitialCollaborationTasks();
  void dropInitialTasks();
  void deliverPendingCollabDone();
  void notifyCollabDone(DoneCode code);
  void stopTask(const TaskEntry& entry);
  void storeEntry(TaskEntry* entry);
  std::wstring receivedFileTarget(const std::wstring& folder, const std::wstring& senderName) const;
  bool removeTransferFile(const std::wstring& path);

  VRQ::Net::INetwork* network_;
  bool openWebPageAuto_ = false;
  bool autoWebPush_ = false;
  std::map<std::uint64_t, TaskEntry*> tasks_;
  VRQ::Net::CollaborationHandler* collabHandler_ = nullptr;
  IPreemptionHandler* preemptionHandler_ = nullptr;
  std::wstring collabDoneDetails_;
  bool pendingCollabDone_ = false;
  DoneCode pendingDoneCode_ = DoneCode::Stopped;
  std::list<InitialCollaborationTask*> initialTasks_;
  CollabState collabState_ = None;
  bool inModalDialog_ = false;
  // Clipboard files this controller may remove: the ones it wrote to send,
  // and the ones the network library delivered to it. Never a path read
  // back out of a task's string, which the sender's format name can shape.
  std::set<std::wstring> ownFiles_;
};

}  // namespace Controller
}  // namespace VRQ
