#pragma once
// The controller of one invitation pop-up: holds the invitation's chat
// session, answers it (accept, decline with or without a reason, or ignore)
// and hands the session to the room's window once the room was joined. It
// lives until the network library has let go of it. UI thread only.

#include <string>

#include "Controller/Forward.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"
#include "vrqnetwork/ChatListeners.h"

namespace VRQ {
namespace Controller {

struct ChatInvitation;

class IncomingChatInvitationController : public IController,
                                         public VRQ::Net::IChatEventListener,
                                         public VRQ::Net::IJoinChatHandler {
 public:
  static constexpr unsigned long kViewId = Skin::ControlId::incomingChatInvitationWindowID;
  static constexpr unsigned long kDeclineReasonDialogId = Skin::ControlId::declineChatDialogID;
  static constexpr std::size_t kMaxReasonLength = 255;

  enum Result { ReportExpired = -1, ReportRetry = 0, ReportClose = 1, ReportJoined = 2 };

  class IIncomingChatInvitationView {
   public:
    virtual ~IIncomingChatInvitationView() = default;
    virtual void onReportResult(int result) = 0;
    virtual void onInvitationText(const std::wstring& text, const std::wstring& time) = 0;
  };

  // Takes the invitation's session and its reference.
  // Takes the services it uses from the context.
  IncomingChatInvitationController(ClientContext& context, const ChatInvitation* params);
  ~IncomingChatInvitationController() override;
  IncomingChatInvitationController(const IncomingChatInvitationController&) = delete;
  IncomingChatInvitationController& operator=(const IncomingChatInvitationController&) = delete;

  void viewAttached() override;
  void viewDetached() override;
  void viewAttached(unsigned long viewId);
  void viewDetached(unsigned long viewId);

  void accept();
  void decline(bool withReason);
  void ignore();
  void close();

  void onChatSessionCreated(VRQ::Net::ChatSessionHandler* chatSession) override;
  void onChatSessionExpired(const std::wstring& reason) override;
  void onChatSessionListenerRemoved() override;
  void onJoinedRoom(const std::wstring& roomName, int roomType) override;
  void onJoinRoomFailed(int code, const std::wstring& reason) override;

  IIncomingChatInvitationView* view_ = nullptr;

  const std::wstring& inviter() const { return inviter_; }
  const std::wstring& roomName() const { return roomName_; }

 private:
  IMServices& imServices_;
  BuddyListServices& buddyListServices_;
  ChatServices& chatServices_;
  void report(int result);
  void detach();

  std::wstring inviter_;
  std::wstring roomName_;
  VRQ::Net::ChatSessionHandler* chatSession_ = nullptr;
  bool listeningToChatSession_ = false;
  bool sessionHandedOver_ = false;
  unsigned long viewId_ = 0;
};

}  // namespace Controller
}  // namespace VRQ
