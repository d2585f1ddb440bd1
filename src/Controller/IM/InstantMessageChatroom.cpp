// Moving a two-party conversation on: into a new chat room with the party
// as its first invitee, or to the conference, whose events the party's
// further messages then are.

#include <atomic>

#include "Controller/Calls/MakeSessionParams.h"
#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/IM/ChatServices.h"
#include "Controller/IM/IMServices.h"
#include "Controller/IM/InstantMessageController.h"
#include "Controller/SessionRouting/SessionListener.h"
#include "Misc/ChatUtils.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/Functor.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/Liveness.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "vrqdata/IMLog.h"
#include "vrqnetwork/ChatListeners.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

using VRQ::Data::text;

namespace {
std::atomic<int> creatorsAlive{0};
}  // namespace

// Owns itself: asks for a chat session, hands it to the create-chat-room
// dialog and ends it again when the dialog does not use it. It goes only
// when the network library can no longer call it: after the confirmation
// that it is no longer the session's listener.
class InstantMessageController::ChatroomCreator : public VRQ::Net::IChatEventListener {
 public:
  ChatroomCreator(IMServices& im, ChatServices& chat, IController* parent, const std::wstring& invitee,
                  const std::wstring& roomName)
      : imServices_(im), chatServices_(chat), parent_(parent), invitee_(invitee), roomName_(roomName) {
    ++creatorsAlive;
    imServices_.network().createChatSession(this);
  }
  ~ChatroomCreator() override {
    VRQ_ASSERT_MSG(false == listeningToChatSession_, "Outstanding chat session");
    if (chatSession_ != nullptr) imServices_.network().chatSessionHandler_release(chatSession_);
    --creatorsAlive;
  }
  ChatroomCreator(const ChatroomCreator&) = delete;
  ChatroomCreator& operator=(const ChatroomCreator&) = delete;

  void onChatSessionCreated(VRQ::Net::ChatSessionHandler* chatSession) override {
    VRQ_TRACE_FUNCTION();
    VRQ_ASSERT(chatSession != NULL);
    if (chatSession == nullptr) return;
    chatSession_ = chatSession;
    imServices_.network().chatSessionHandler_setListener(chatSession_, this);
    dialogPending_ = true;
    // The dialog is modal: it may not run from the queue delivering this.
    chatServices_.queueModalStep(bindToLife(life_, this, &ChatroomCreator::openCreateChatDialog), 5);
  }

  void onChatSessionExpired(const std::wstring& /*reason*/) override { expired_ = true; }

  void onChatSessionListenerRemoved() override {
    VRQ_TRACE_FUNCTION();
    listeningToChatSession_ = false;
    if (!dialogPending_) delete this;
  }

  void openCreateChatDialog() {
    VRQ_TRACE_FUNCTION();
    if (expired_) {
      dialogPending_ = false;
      endOrGo();
      return;
    }
    MakeSessionParams params;
    VRQ_ASSERT(chatSession_ != NULL);
    params.session = chatSession_;
    params.participants.push_back(invitee_);
    params.roomName = roomName_;
    const int result = chatServices_.showModalDialog(kCreateChatroomDialogId, parent_, &params);
    dialogPending_ = false;
    if (result == kRoomCreatedAnswer) {
      // The room's window has taken the session over, or is about to.
      if (!listeningToChatSession_) delete this;
      return;
    }
    endOrGo();
  }

 private:
  // The session was not used: end it while still its listener and go on
  // the confirmation; go now when it was already let go.
  void endOrGo() {
    if (!listeningToChatSession_ || chatSession_ == nullptr) {
      listeningToChatSession_ = false;
      delete this;
      return;
    }
    imServices_.network().chatSessionHandler_setListener(chatSession_, this);
    imServices_.network().chatSessionHandler_endSession(chatSession_);
  }

  IMServices& imServices_;
  ChatServices& chatServices_;
  IController* parent_;
  std::wstring invitee_;
  std::wstring roomName_;
  bool dialogPending_ = false;
  bool listeningToChatSession_ = true;
  bool expired_ = false;
  VRQ::Net::ChatSessionHandler* chatSession_ = nullptr;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

int InstantMessageController::chatroomCreatorsAlive() { return creatorsAlive; }

void InstantMessageController::createChatroom() {
  VRQ_TRACE_FUNCTION();
  VRQ::Data::P2PLog* log = p2pLog();
  VRQ_ASSERT(log);
  if (log == nullptr) return;
  ChatServices& services = chatServices_;
  if (services.privacyForbidsChat()) {
    announce(log->addErrorMessage(text(L"CHAT_ANONYMOUS_ERROR_TITLE"), text(L"CHAT_ANONYMOUS_ERROR"), timestampsOn_),
             false);
    return;
  }
  const int number = static_cast<int>(services.random() * 99.0 / 32767.0);
  std::wstring roomName = services.userName() + L"Room" + VRQ::formatString(std::wstring(L"%02d"), number);
  if (!VRQ::convertToValidChatroomName(roomName)) return;
  new ChatroomCreator(imServices_, chatServices_, parent_, log->getRemoteAddress(), roomName);
}

void InstantMessageController::redirectToConference() {
  VRQ_TRACE_FUNCTION();
  const std::wstring address = remoteAddress_.toString();
  const int answer = buddyListServices_.messageBox(
      nullptr, VRQ::formatString(text(L"CONFERENCE_EVENTS_ROUTING_MESSAGE"), address), L"MAINWINDOW_TITLE", 1, 1);
  // Only a confirmed move routes the party's messages elsewhere.
  if (answer != 0) return;
  chatServices_.routeToConference(address);
  if (sessionListener_ != nullptr) sessionListener_->stopSession(true);
}

}  // namespace Controller
}  // namespace VRQ
