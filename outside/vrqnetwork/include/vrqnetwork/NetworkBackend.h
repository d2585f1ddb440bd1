#pragma once
// What stands behind the facade: the service the library talks to. The
// simulated service is one backend; a SIP transport would be another. A
// backend runs its work on a thread of its own (the library's thread) and
// reports through `Events`, which the facade implements and which turns each
// report into a call on the client's listener, on the callback queue (or on
// the library's thread where the listener asks for it).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vrqnetwork/IConnectivityHandler.h"
#include "vrqnetwork/IDNSListener.h"
#include "vrqnetwork/PresenceListeners.h"
#include "vrqnetwork/SipPhones.h"

namespace VRQ {
class SelfCleanWString;
struct NetLink;

namespace Net {

class MessagingBackend;
class CollabBackend;
struct ProxyInfo;
struct ServerStoreEvent;
struct ServerStoreRequest;
class XCAPRequestHandler;
class CallBackend;

class NetworkBackend {
 public:
  class Events {
   public:
    virtual ~Events();
    virtual void onConnectionEvent(const IConnectivityHandler::ConnectionEvent& event) = 0;
    virtual void onDisconnect(IConnectivityHandler::DisconnectReason reason) = 0;
    virtual void onProxyReachabilityChanged(bool reachable) = 0;
    virtual void onRegistrationRefreshed() = 0;
    // Blocks the calling (library) thread until the client answers; returns
    // the answer (6 accept, 7 refuse). Refuses when nobody listens.
    // `waiting` runs once the client has the question, just before the wait.
    virtual int askCertificateAlert(int reason, const std::vector<std::vector<unsigned char>>& chain,
                                    const std::function<void()>& waiting) = 0;
    // The same for a client certificate; returns the selection result (2
    // none selected when nobody listens).
    virtual int askClientCertificate(const std::function<void()>& waiting) = 0;
    // Library thread, without waiting.
    virtual void onClientCertificateRefused() = 0;
    virtual void onFIPSModeFailed() = 0;
    virtual void onNetworkModeChanged(int mode, const tagModeOptions& options) = 0;
    virtual void onFirewallDetectionResult(int result) = 0;

    virtual void onSRVResponse(std::uint64_t query, const std::vector<IDNSListener::SRVRecord>& answers) = 0;
    virtual void onAddressResponse(std::uint64_t query, const std::string& address) = 0;
    virtual void onDNSFailure(std::uint64_t query, int error, const std::wstring& text) = 0;

    virtual void onServicePackage(const std::shared_ptr<const ServicePackage>& package) = 0;
    virtual void onContactList(const std::vector<XCAPTypes::ListEntry>& contacts) = 0;
    virtual void onLocationList(const Opi::LocationInfo& locations) = 0;
    virtual void onPresenceChange(const ServicePackages::PresenceChange& change) = 0;
    // The notices that went out together, in their order: one at a time
    // unless the events take them as one (handed over: a batch is queued on).
    virtual void onPresenceChanges(std::vector<ServicePackages::PresenceChange> changes) {
      for (const ServicePackages::PresenceChange& change : changes) onPresenceChange(change);
    }
    virtual void onPresenceInfoLoss(const std::wstring& address) = 0;
    virtual void onSubscribed(const ServicePackages::Subscription& subscription) = 0;
    virtual void onSubscribeError(const ServicePackages::Subscription& subscription, int error) = 0;

    virtual void onMWI(bool messageWaiting) = 0;
    virtual void onUrlRedirect(const std::string& url) = 0;
    virtual void onRedirectFailed() = 0;
    virtual void onAssociatedUris(const std::vector<std::wstring>& uris) = 0;
    // The user's other SIP phones; a TR/87 test call's state, or its failure.
    virtual void onSipContacts(const std::vector<RegContact>& /*contacts*/) {}
    virtual void onTR87StateChanged(int /*state*/) {}
    virtual void onTR87Failed() {}

    // A new XCAP request handle with one reference, which the backend holds
    // until the request is retried to its end or cancelled.
    virtual XCAPRequestHandler* newXCAPRequest() = 0;
    virtual void releaseXCAPRequest(XCAPRequestHandler* request) = 0;
    virtual void onXCAPError(XCAPRequestHandler* request, unsigned long error) = 0;
    virtual void onXCAPPermPresenceResponse(int responseCode, int requestId) = 0;

    // What the service keeps for the user changed, or answers a request.
    virtual void onServerStoreEvent(const ServerStoreEvent& event) = 0;

    // The SIP messages exchanged, for the client's SIP log; no secrets.
    virtual void logSipMessage(bool sent, const std::string& message) = 0;
  };

  virtual ~NetworkBackend();

  // Starts the library's thread; reports go to `events` until `shutdown`.
  virtual void start(Events* events) = 0;
  // Ends the thread; nothing is reported afterwards.
  virtual void shutdown() = 0;

  virtual void registerWithProxy(const ProxyInfo& info) = 0;
  virtual void unregister(IConnectivityHandler::DisconnectReason reason) = 0;
  // Unregisters if needed and always ends with the disconnect `Quitting`;
  // later registrations are refused.
  virtual void stop(bool networkStopFlag) = 0;
  virtual void setNewPassword(const VRQ::SelfCleanWString& password, bool confirmed) = 0;
  virtual void authCancelled() = 0;
  virtual void updateLocalAddress(const std::string& address, int mtu) = 0;

  virtual void initDNS(const VRQ::NetLink& link) = 0;
  virtual void querySRV(std::uint64_t query, const std::string& name) = 0;
  virtual void queryAddress(std::uint64_t query, const std::string& host) = 0;
  virtual void closeDNS() = 0;

  virtual void publishPresence(const PresenceStatusInfo& status) = 0;
  // The signed-in user's contact list as the user changed it; a backend
  // without a list of its own ignores it.
  virtual void updateContactList(const std::vector<XCAPTypes::ListEntry>& /*contacts*/) {}
  virtual void subscribePresence(const ServicePackages::Subscription& subscription, int expiry) = 0;
  virtual void unsubscribePresence(const ServicePackages::Subscription& subscription) = 0;

  // A request to the user's stored lists, rules and address books; a
  // backend without them ignores it.
  virtual void serverStoreRequest(const ServerStoreRequest& /*request*/) {}
  // Rings the user's SIP phone of that device id until stopped or unanswered.
  virtual void startTR87TestCall(const std::wstring& /*deviceId*/) {}
  virtual void stopTR87TestCall() {}

  virtual void retryXCAPRequest(XCAPRequestHandler* request) = 0;
  virtual void cancelXCAPRequest(XCAPRequestHandler* request) = 0;

  // The backend's calls, when it carries any (CallBackend.h).
  virtual CallBackend* calls() { return nullptr; }
  // Messages, chat and SMS; null for a backend without them.
  virtual MessagingBackend* messaging() { return nullptr; }
  // Collaborations and web pushes; null for a backend without them.
  virtual CollabBackend* collab() { return nullptr; }
};

}  // namespace Net
}  // namespace VRQ
