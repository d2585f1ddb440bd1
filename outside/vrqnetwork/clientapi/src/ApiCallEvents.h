#pragma once
// The API events of calls, built from what the facade's call listeners hear
// and raised through INetwork2, in the same order.

#include <map>
#include <mutex>
#include <string>

#include "ClientApiTap.h"

namespace VRQ {
namespace ClientAPI {

class INetwork2;

// Calls here; messages, web pushes and collaborations in ApiSessionEvents.cpp.
class ApiCallEvents : public Net::ClientApiTap {
 public:
  explicit ApiCallEvents(INetwork2& network2) : network2_(network2) {}

  void onNewCall(Net::CallId call, const CallInfo& info, const Net::INewCallListener::CallDetails& details) override;
  void onCallEvent(Net::CallId call, const CallInfo& info, const Net::CallEvent& event) override;
  void onDialogUpdated(Net::CallId call, const CallInfo& info, const Net::SipDialog& old) override;
  void onNewCallError(const std::wstring& contact, int code) override;
  void onCallCountChange(int count) override;
  void onTransferRequest(Net::CallId call, const CallInfo& info, const std::wstring& from, const std::wstring& target,
                         unsigned transferId) override;

  // Messages, web pushes and collaborations (ApiSessionEvents.cpp).
  void onIM(const Net::INewMessageListener::IMDetails& details, const SessionInfo& info) override;
  void onIMResult(const Net::IIMEventListener::IMResult& result, const Net::RemotePartyInfo& party,
                  const SessionInfo& info) override;
  void onIMPartyChanged(const Net::RemotePartyInfo& party, const SessionInfo& info) override;
  void onNewWebPush(const Net::INewCollabListener::CollabDetails& details, const SessionInfo& info) override;
  void onNewCollaboration(Net::CollaborationHandler* handler, const Net::INewCollabListener::CollabDetails& details,
                          const SessionInfo& info) override;
  void onCollabEvent(Net::CollaborationHandler* handler, const SessionInfo& info,
                     const std::function<void(Net::ICollabEventListener&)>& call) override;

  // Sign-in, sign-out, the firewall and lost presence (ApiSignInEvents.cpp).
  void onConnectionEvent(const Net::IConnectivityHandler::ConnectionEvent& event) override;
  void onDisconnect(int reason) override;
  void onFirewallDetectionResult(int result) override;
  void onPresenceInfoLoss(const std::wstring& address) override;

 private:
  // The call's state name after `event`; the last one kept when it changes none.
  std::string stateAfter(Net::CallId call, const char* newState);
  // Builds an event of the call in its state after the happening (null:
  // unchanged), lets `set` fill its own fields and raises it.
  template <class Event, class Set>
  void send(Net::CallId call, const CallInfo& info, const char* state, Set set);
  INetwork2& network2_;
  std::mutex mutex_;
  std::map<Net::CallId, std::string> states_;
};

}  // namespace ClientAPI
}  // namespace VRQ
