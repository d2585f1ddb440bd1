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

#include "Controller/IM/IMResultHandler.h"
#include "Controller/SessionRouting/SessionListener.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Controller/Share/AppShareController.h"
#include "Controller/Share/CollabPluginController.h"
#include "Controller/Share/TaskEntry.h"
#include "Controller/Whiteboard/IWhiteboardEventConsumer.h"
#include "Misc/HandlerList.h"
#include "Misc/Liveness.h"
#include "Misc/TimerScheduler.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqnetwork/CollabListeners.h"

namespace VRQ {
struct Timer;
namespace Net {
class INetwork;
}
namespace Controller {

class BuddyListServices;
class ClientContext;
class IMServices;
class IWhiteboardDataConsumer;
class ShareServices;

class ShareController : public IController,
                        public VRQ::Data::EnabledFeaturesHelper,
                        public TaskEntry::ITaskEntryChangedHandler,
                        public INewCollabHandler,
                        public IActivatedCollabHandler,
                        public VRQ::Net::ICollabEventListener,
                        public SessionListenersManager::IEmergencyCallHandler,
                        public IMResultHandler::IIMResultListener,
                        public IWhiteboardEventConsumer,
                        public AppShareController::IAppShareControllerEventListener,
                        public CollabPluginController::ICollabPluginControllerEventListener {
 public:
  using CollabDetails = VRQ::Net::INewCollabListener::CollabDetails;
  using DoneCode = VRQ::Net::ICollabEventListener::DoneCode;
  using IMResult = VRQ::Net::IIMEventListener::IMResult;

  class ICollabEventHandler {
   public:
    virtual void onCollaborationActivated() = 0;
    virtual void handleNewCollaborationTask(TaskEntry* entry) = 0;
    virtual void onCollaborationDone(DoneCode code) = 0;

   protected:
    ~ICollabEventHandler() = default;
  };

  // Waits for the delivery result of one page pushed from here and shows it
  // on the push's row; outlives the controller when the result comes late.
  class WebPushResultHandler : public IMResultHandler {
   public:
    WebPushResultHandler(IMServices& im, BuddyListServices& buddyList, VRQ::Net::InstantMessageHandler* handler,
                         const std::wstring& remoteAddress, TaskEntry* taskEntry);
    void onMessageResult(const IMResult& result) override;
    // Null once the controller is gone.
    TaskEntry* taskEntry_;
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
  // Takes the services it uses from the context.
  ShareController(ClientContext& context, IController* owner, ISessionListener* session);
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

  // Web push. Returns whether the automatic push runs afterwards.
  bool onSendWebPage();
  void AutoPushCallback();
  void stopAutoWebPush();
  // IMResultHandler::IIMResultListener: a pushed page's result has come.
  void onMessageResult(IMResultHandler* handler, const IMResult& result) override;
  void onIMPartyChanged(const VRQ::Net::RemotePartyInfo& party) override;
  // What a received page may be opened as: http, https and mailto only; an
  // address without a scheme is taken as http.
  static bool isOpenablePush(const std::wstring& address);
  static bool isMailPush(const std::wstring& address);

  // The whiteboard.
  void onShareWhiteBoard();
  bool existsInitialWhiteboardTask() const;
  // IWhiteboardEventConsumer
  void setDataConsumer(IWhiteboardDataConsumer* consumer) override;
  void onWhiteboardClose() override;
  void onSendWhiteboardLocalData(const std::string& line) override;

  // Application sharing and plug-in collaborations.
  void onShareApp();
  void startAppSharingCollaboration();
  void onAppShareControllerActivated(std::uint64_t id) override;
  void onAppShareControllerDone(std::uint64_t id, int doneCode) override;
  void onAppSharePartyChanged(const VRQ::Net::RemotePartyInfo& party) override;
  void onCollabPluginControllerActivated(std::uint64_t id) override;
  void onCollabPluginControllerDone(std::uint64_t id, int doneCode) override;
  void onCollabPluginPartyChanged(const VRQ::Net::RemotePartyInfo& party) override;

  // The name a received file is stored under: the last component of the
  // sender's name, without control characters, never empty, "." or "..",
  // at most kMaxReceivedNameLength characters.
  static std::wstring safeReceivedFileName(const std::wstring& senderName);
  static constexpr std::size_t kMaxReceivedNameLength = 200;
  // The file exchange folder, ending in a separator.
  static std::wstring exchangeFolder(ShareServices& services);

 protected:
  ShareServices& shareServices_;
  BuddyListServices& buddyListServices_;
  IMServices& imServices_;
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
  void sendWebPage(std::wstring address);
  void openPushedPage(const TaskEntry& entry);
  void armAutoPush();
  // Creates the whiteboard window when there is none; false when it could
  // not be made.
  bool ensureWhiteboardWindow();
  void onNewWhiteboardTask(TaskEntry* entry);
  void onWhiteboardProgress(TaskEntry* entry);
  void onWhiteboardTaskDone(TaskEntry* entry, DoneCode code);
  void closeWhiteboardWindow();
  void onSharingControllerDone(std::uint64_t id, int doneCode);
  void setAccepted(std::uint64_t id);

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

  // Web push.
  VRQ::TimerScheduler timerScheduler_;
  VRQ::Timer* autoPushTimer_ = nullptr;
  std::wstring lastPushedUrl_;
  std::list<WebPushResultHandler*> webPushResultHandlers_;

  // The whiteboard window (a view id of the view manager, or none) and the
  // controller that takes the lines the party draws.
  IWhiteboardDataConsumer* dataConsumer_ = nullptr;
  unsigned long whiteboardViewId_;
  std::uint64_t whiteboardTaskId_ = 0;

  AppShareController* appShareController_ = nullptr;
  CollabPluginController* collabPluginController_ = nullptr;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace Controller
}  // namespace VRQ
