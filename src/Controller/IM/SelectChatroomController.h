#pragma once
// The select-chat-room window's controller: a chat session of its own for as
// long as the window lists rooms; joins a room or runs the create-chat-room
// dialog over it, and hands it to the room's window once a room was entered.
// It lives until the network library has let go of it, which may be after
// its window went. UI thread only.

#include <list>
#include <string>

#include "Controller/Forward.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqnetwork/ChatListeners.h"

namespace VRQ {
namespace Controller {

class SelectChatroomController : public IController,
                                 public VRQ::Net::IChatEventListener,
                                 public VRQ::Net::IJoinChatHandler,
                                 public VRQ::Net::IChatroomListHandler,
                                 public VRQ::Data::EnabledFeaturesHelper {
 public:
  static constexpr unsigned long kViewId = Skin::ControlId::selectChatroomWindowID;
  static constexpr unsigned long kPasswordDialogId = Skin::ControlId::chatroomPasswordDialogID;
  static constexpr unsigned long kCreateChatroomDialogId = Skin::ControlId::createChatroomDialogID;
  static constexpr int kRoomCreatedAnswer = 13;

  enum Result { ReportClose = -1, ReportFailed = 0, ReportJoined = 1, ReportCreated = 2 };

  class ISelectChatroomView {
   public:
    virtual ~ISelectChatroomView() = default;
    virtual void onReportResult(int result) = 0;
    virtual void onRoomList(const std::list<VRQ::Net::ChatroomListEntry>& rooms) = 0;
  };

  // Takes the services it uses from the context.
  explicit SelectChatroomController(ClientContext& context);
  ~SelectChatroomController() override;
  SelectChatroomController(const SelectChatroomController&) = delete;
  SelectChatroomController& operator=(const SelectChatroomController&) = delete;

  void viewAttached() override {}
  void viewDetached() override;

  // True when a join request went out.
  bool joinRoom(const std::wstring& roomName);
  void createRoom();
  void refreshRoomList();
  void close();
  int showModalDialog(unsigned long dialogId, void* data);

  void onChatSessionCreated(VRQ::Net::ChatSessionHandler* chatSession) override;
  void onChatSessionExpired(const std::wstring& reason) override;
  void onChatSessionListenerRemoved() override;
  void onJoinedRoom(const std::wstring& roomName, int roomType) override;
  void onJoinRoomFailed(int code, const std::wstring& reason) override;
  void onRoomList(const std::list<VRQ::Net::ChatroomListEntry>& rooms) override;
  void onRoomListError(int code) override;

  ISelectChatroomView* view_ = nullptr;

  // For tests.
  VRQ::Net::ChatSessionHandler* session() const { return chatSession_; }
  bool listening() const { return listeningToChatSession_; }

 private:
  IMServices& imServices_;
  BuddyListServices& buddyListServices_;
  ChatServices& chatServices_;
  void report(int result);
  // Deleted once its window went and the library no longer calls it.
  void deleteIfDone();

  VRQ::Net::ChatSessionHandler* chatSession_ = nullptr;
  bool listeningToChatSession_ = true;
  bool sessionHandedOver_ = false;
  bool outlivesView_ = false;
  std::list<VRQ::Net::ChatroomListEntry> rooms_;
};

}  // namespace Controller
}  // namespace VRQ
