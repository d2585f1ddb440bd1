#pragma once
// Where the facade's sinks tell the client API's side of the library what
// the client's own listeners just heard, on the callback queue, right after
// them: that side turns each happening into an API event. The sinks know
// only this interface, so a program without the client API links none of
// its classes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "vrqnetwork/CallBackend.h"
#include "vrqnetwork/CollabListeners.h"
#include "vrqnetwork/IConnectivityHandler.h"
#include "vrqnetwork/IMListeners.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/SipDialog.h"

namespace VRQ {
namespace Net {

class ClientApiTap {
 public:
  // What the library knows of one call when one of its happenings is told.
  struct CallInfo {
    CallMode mode = CallMode::Sip;
    SipDialog dialog;
    std::string sipMessage;  // the last SIP message of its dialog
    RemotePartyInfo party;
  };

  virtual ~ClientApiTap();
  virtual void onNewCall(CallId call, const CallInfo& info, const INewCallListener::CallDetails& details) = 0;
  virtual void onCallEvent(CallId call, const CallInfo& info, const CallEvent& event) = 0;
  // The far end of the call's dialog changed (a forward reached another
  // party): `old` is the identity the client knew.
  virtual void onDialogUpdated(CallId call, const CallInfo& info, const SipDialog& old) = 0;
  virtual void onNewCallError(const std::wstring& contact, int code) = 0;
  virtual void onCallCountChange(int count) = 0;
  virtual void onTransferRequest(CallId call, const CallInfo& info, const std::wstring& from,
                                 const std::wstring& target, unsigned transferId) = 0;

  // What the library knows of a message exchange, a web push or a
  // collaboration: its dialog, the dialog's last SIP message, its party.
  struct SessionInfo {
    SipDialog dialog;
    std::string sipMessage;
    bool webPush = false;
    RemotePartyInfo party;
  };
  virtual void onIM(const INewMessageListener::IMDetails& details, const SessionInfo& info) = 0;
  // A web push's result comes the way of a message's (its `webPush` set).
  virtual void onIMResult(const IIMEventListener::IMResult& result, const RemotePartyInfo& party,
                          const SessionInfo& info) = 0;
  virtual void onIMPartyChanged(const RemotePartyInfo& party, const SessionInfo& info) = 0;
  virtual void onNewWebPush(const INewCollabListener::CollabDetails& details, const SessionInfo& info) = 0;
  virtual void onNewCollaboration(CollaborationHandler* handler, const INewCollabListener::CollabDetails& details,
                                  const SessionInfo& info) = 0;
  // Sign-in and connection: what the connectivity and presence listeners hear.
  virtual void onConnectionEvent(const IConnectivityHandler::ConnectionEvent& event) = 0;
  virtual void onDisconnect(int reason) = 0;
  virtual void onFirewallDetectionResult(int result) = 0;
  virtual void onPresenceInfoLoss(const std::wstring& address) = 0;
  // An event of a collaboration's listener, told the same way to the tap.
  virtual void onCollabEvent(CollaborationHandler* handler, const SessionInfo& info,
                             const std::function<void(ICollabEventListener&)>& call) = 0;
};

// The tap, when one is set (under the state's lock).
ClientApiTap* tapOf(INetwork::State& state);
// Keeps a session's dialog and last SIP message for its events (by the
// handle's number: a message, web push or collaboration) until `forget`.
void noteSession(INetwork::State& state, std::uintptr_t handle, const SipDialog& dialog, const std::string& message,
                 bool webPush);
void notePartyOf(INetwork::State& state, std::uintptr_t handle, const RemotePartyInfo& party);
ClientApiTap::SessionInfo sessionOf(INetwork::State& state, std::uintptr_t handle);
void forgetSession(INetwork::State& state, std::uintptr_t handle);
// The session's record, moved out, and forgotten; read with the tap under
// one hold of the lock: null (the record forgotten all the same) while no
// tap is set, so that nothing is copied for a client API not listening.
std::shared_ptr<ClientApiTap::SessionInfo> takeSessionIfTapped(INetwork::State& state, std::uintptr_t handle);

}  // namespace Net
}  // namespace VRQ
