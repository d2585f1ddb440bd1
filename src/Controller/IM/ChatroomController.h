#pragma once
// One joined chat room: owns the room's chat session once the joining window
// has handed it over, turns the room's events into lines of its chat log and
// of the room's view, and sends the user's messages to everybody or to the
// selected participants. The room's frame controller owns it and hears the
// title, topic and activity through the info handlers. UI thread only.

#include <list>
#include <map>
#include <string>

#include "Controller/IM/InstantMessageController.h"
#include "Misc/Liveness.h"
#include "Skin/ControlIds.h"
#include "vrqnetwork/ChatListeners.h"

namespace VRQ {
namespace Controller {

struct ChatroomSessionData;

class ChatroomController : public InstantMessageController,
                           public VRQ::Net::IChatEventListener,
                           public VRQ::Net::IInChatroomHandler {
 public:
  static constexpr unsigned long kInviteDialogId = 5815;
  static constexpr unsigned long kTopicDialogId = Skin::ControlId::chatroomTopicDialogID;
  static constexpr int kInviteAnswer = 12;  // the invite form's Invite button
  static constexpr std::size_t kMaxTopicLength = 50;

  class IChatroomInfoHandler {
   public:
    virtual ~IChatroomInfoHandler() = default;
    virtual void onTopic(const std::wstring& topic) = 0;
    virtual void onParticipantNumber(std::size_t count) = 0;
    virtual void onChatMessage() = 0;
    virtual void onChatEnded() = 0;
  };

  class IChatroomView : public IInstantMessageView {
   public:
    virtual void onChatMessage(const std::wstring& html) = 0;
    // The first entry is the "All Participants" row with an empty address.
    virtual void onParticipantList(const std::list<VRQ::Net::ChatParticipantEntry>& participants) = 0;
    virtual void onChatExpired() = 0;
  };

  ChatroomController(ClientContext& context, IController* owner, const ChatroomSessionData* params);
  ~ChatroomController() override;

  // ---- The controller face ----
  void viewAttached() override;
  void viewDetached() override {}
  void sendMessage() override;
  void messageExceedsLimit() override { InstantMessageController::messageExceedsLimit(); }
  void sendMessageToNetwork() override;

  void setSelectedParticipants(const std::list<std::wstring>& participants) { selectedParticipants_ = participants; }
  void invite();
  void setTopic();
  // Gives the session up: the listener is removed and the room left; the
  // handle is released when the network library confirms the removal.
  void endChat();
  int showModalDialog(unsigned long viewId, void* data);
  void notifyChatExpired();
  void simulateSystemMessage(const std::wstring& text);

  void addInfoHandler(IChatroomInfoHandler* handler) { infoHandlers_.add(handler); }
  void removeInfoHandler(IChatroomInfoHandler* handler) { infoHandlers_.remove(handler); }

  // The owner is gone: delete this controller once the session's listener
  // removal is confirmed, or now when it already was.
  void releaseWhenDone();

  const std::wstring& getRoomName() const { return roomName_; }
  int getRoomType() const { return roomType_; }
  VRQ::Net::ChatSessionHandler* getChatSession() const { return chatSession_; }
  const std::map<std::wstring, std::wstring>& getParticipants() const { return participants_; }

  // ---- The session's events ----
  void onChatSessionCreated(VRQ::Net::ChatSessionHandler* session) override;
  void onChatSessionExpired(const std::wstring& reason) override;
  void onChatSessionListenerRemoved() override;

  void onChatMessage(const VRQ::Net::ChatMessage& message) override;
  void onChatMessageResult(const VRQ::Net::ChatMessageResult& result,
                           const std::list<std::wstring>& recipients) override;
  void onParticipantList(const std::list<VRQ::Net::ChatParticipantEntry>& participants) override;
  void onTopic(const std::wstring& topic, const std::wstring& changingParticipant) override;
  void onTopicRejected() override;
  void onParticipantEvent(int event, const std::wstring& participant) override;
  void onInvitationResponse(int type, const std::wstring& invitee, const std::wstring& response) override;

 private:
  IChatroomView* chatView() const { return dynamic_cast<IChatroomView*>(view_); }
  // A line of the room: to the view, then to the info handlers.
  void showLine(const std::wstring& html);
  void inviteAll(const std::list<std::wstring>& addresses);

  VRQ::HandlerList<IChatroomInfoHandler> infoHandlers_;
  std::wstring roomName_;
  std::list<std::wstring> selectedParticipants_;
  std::map<std::wstring, std::wstring> participants_;
  int roomType_ = 0;
  VRQ::Net::ChatSessionHandler* chatSession_ = nullptr;
  std::list<std::wstring> invitees_;
  bool deleteOnListenerRemoved_ = false;
  bool ending_ = false;  // the session was given up; its removal is awaited
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace Controller
}  // namespace VRQ
