#pragma once
// The chat-room dock's controller: lists the chat server's rooms, joins one
// or creates one, one operation at a time, over a chat session of its own.
// A joined or created room takes that session to its window; the dock then
// gets itself a fresh one. Failures become message boxes. UI thread only.

#include <deque>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Forward.h"
#include "Misc/Functor.h"
#include "Misc/Liveness.h"
#include "Misc/TimerScheduler.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/SessionLog.h"
#include "vrqmisc/SecureWString.h"
#include "vrqnetwork/ChatListeners.h"

namespace VRQ {
struct Timer;
namespace Controller {

class ChatroomDockController : public IController,
                               public VRQ::Net::IChatEventListener,
                               public VRQ::Net::IJoinChatHandler,
                               public VRQ::Net::IChatroomListHandler,
                               public VRQ::Net::ICreateChatroomHandler,
                               public VRQ::Data::CallLogger::IRecentsChangedEventHandler {
 public:
  static constexpr unsigned long kViewId = Skin::ControlId::chatroomDockID;
  static constexpr unsigned long kPasswordDialogId = Skin::ControlId::chatroomPasswordDialogID;
  static constexpr unsigned int kRecentCallees = 10;
  static constexpr long kRefreshDelayMs = 1000;

  enum Result { ReportAborted = -1, ReportFailed = 0, ReportJoined = 1, ReportCreated = 2 };

  class ISelectChatroomView {
   public:
    virtual ~ISelectChatroomView() = default;
    virtual void onReportResult(int result) = 0;
    virtual void onRoomList(const std::list<VRQ::Net::ChatroomListEntry>& rooms) = 0;
    virtual void onBusy(bool busy) = 0;
    virtual void onRecentListUpdated() = 0;
  };

  struct CreateChatRoomData {
    std::wstring roomName_;
    std::wstring topic_;
    std::list<std::wstring> invitees_;
    unsigned int roomTypeIndex_ = 0;
    VRQ::SecureWString password_;
    VRQ::SecureWString passwordConfirmation_;
  };

  // Takes the services it uses from the context.
  explicit ChatroomDockController(ClientContext& context);
  ~ChatroomDockController() override;
  ChatroomDockController(const ChatroomDockController&) = delete;
  ChatroomDockController& operator=(const ChatroomDockController&) = delete;

  void viewAttached() override;
  void viewDetached() override;

  std::vector<std::wstring> getChatroomTypes() const { return chatroomTypes_; }
  std::deque<VRQ::Data::CallLogger::MostRecentEntry> getRecentPhoneList() const;
  void refreshRoomList();
  void joinRoom(const std::wstring& roomName);
  void createChatroom(const std::wstring& roomName, const std::wstring& topic, const std::list<std::wstring>& invitees,
                      unsigned int roomTypeIndex, const VRQ::SelfCleanWString& password,
                      const VRQ::SelfCleanWString& passwordConfirmation);
  // Destroys the dock and then this controller (which may live on until the
  // network library has let go of it).
  void close();

  // ---- Network events ----
  void onChatSessionCreated(VRQ::Net::ChatSessionHandler* chatSession) override;
  void onChatSessionExpired(const std::wstring& reason) override;
  void onChatSessionListenerRemoved() override;
  void onJoinedRoom(const std::wstring& roomName, int roomType) override;
  void onJoinRoomFailed(int code, const std::wstring& reason) override;
  void onRoomList(const std::list<VRQ::Net::ChatroomListEntry>& rooms) override;
  void onRoomListError(int code) override;
  void onRoomCreated(const std::wstring& roomName, int roomType) override;
  void onRoomCreateFailed(int code, const std::wstring& reason) override;
  void onRecentCallsChanged() override;
  void onRecentCollabsChanged() override {}

  ISelectChatroomView* view_ = nullptr;

  // For tests: what the controller holds.
  bool operationPending() const { return pendingOperation_ != nullptr; }
  bool refreshArmed() const { return refreshTimer_ != nullptr; }
  VRQ::Net::ChatSessionHandler* session() const { return chatSession_; }

 private:
  IMServices& imServices_;
  BuddyListServices& buddyListServices_;
  ChatServices& chatServices_;
  bool startOperation();
  void runOrWait(const Functor& operation);
  void refreshRoomListInternal();
  void joinRoomInternal(const std::wstring& roomName);
  void createChatroomInternal(const CreateChatRoomData& data);
  void onScheduledRefresh();
  void armRefresh();
  int showModalDialog(int dialogId, void* data);
  void showInvalidBox(const wchar_t* message, const wchar_t* title);
  void busy(bool on);
  void handedOver(int result);
  // The room's window could not take the session: it is ended, and the dock
  // goes on with a new one.
  void giveUpSession();
  // Deleted once no window holds it and the network library cannot call it.
  void deleteIfDone();

  VRQ::Net::ChatSessionHandler* chatSession_ = nullptr;
  std::unique_ptr<Functor> pendingOperation_;
  std::list<VRQ::Net::ChatroomListEntry> rooms_;
  std::vector<std::wstring> chatroomTypes_;
  std::wstring topic_;
  std::list<std::wstring> invitees_;
  TimerScheduler timerScheduler_;
  Timer* refreshTimer_ = nullptr;
  // A session was asked for and has not come yet.
  bool sessionRequested_ = false;
  // Sessions given up (handed to a room's window or ended) whose listener
  // removal is awaited; each still holds this controller's reference.
  std::deque<VRQ::Net::ChatSessionHandler*> givenUp_;
  bool registered_ = false;   // with the session log's recents handlers
  bool outlivesView_ = false; // left the view manager's registry at detach
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace Controller
}  // namespace VRQ
