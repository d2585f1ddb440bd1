#pragma once
// The receiver of incoming chat-room invitations: each one the user may see
// becomes an invitation window, whose controller lets the user join or
// decline. One that opens no window is declined at once and its session
// given back, so that the inviter gets an answer. UI thread only.

#include <string>

#include "Skin/ControlIds.h"
#include "vrqnetwork/ChatListeners.h"

namespace VRQ {
namespace Net {
class INetwork;
}
namespace Controller {

// What the invitation window is given; its controller takes the session's
// reference.
struct ChatInvitation {
  Net::ChatSessionHandler* session = nullptr;
  std::wstring inviter;
  std::wstring roomName;
};

class ChatListenersFactory : public Net::IIncomingChatInvitationHandler {
 public:
  static constexpr unsigned long kInvitationWindow = Skin::ControlId::incomingChatInvitationWindowID;

  // What the invitations need of the client; tests put in their own.
  class Services {
   public:
    virtual ~Services();
    virtual bool chatAllowed();
    virtual bool canOpenMoreWindows(int howManyMore);
    // The window's id, 0 when none opened.
    virtual unsigned long createView(unsigned long viewId, void* controllerData);
    virtual void showView(unsigned long viewId, int state);
    virtual void decline(Net::ChatSessionHandler* session);
    virtual void release(Net::ChatSessionHandler* session);
  };

  // Registered with the network library on first use.
  static ChatListenersFactory& instance();
  // Not registered anywhere; `services` not owned (null: the defaults).
  explicit ChatListenersFactory(Services* services);
  ~ChatListenersFactory() override;

  void onInvite(const std::wstring& inviter, const std::wstring& roomName, Net::ChatSessionHandler* session) override;

 private:
  Services* services_;
  // The network it took invitations from when it made itself the run's.
  Net::INetwork* invitationsFrom_ = nullptr;
};

}  // namespace Controller
}  // namespace VRQ
