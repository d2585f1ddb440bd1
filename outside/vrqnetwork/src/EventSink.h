#pragma once
// The facade's side of the backend: turns each report into a call on the
// client's listener, queued on the callback queue.

#include <memory>

#include "NetworkState.h"
#include "vrqnetwork/NetworkBackend.h"

namespace VRQ {
namespace Net {

class INetwork::EventSink : public NetworkBackend::Events {
 public:
  explicit EventSink(std::shared_ptr<State> state) : state_(std::move(state)) {}

  void onConnectionEvent(const IConnectivityHandler::ConnectionEvent& event) override;
  void onDisconnect(IConnectivityHandler::DisconnectReason reason) override;
  void onProxyReachabilityChanged(bool reachable) override;
  void onRegistrationRefreshed() override;
  int askCertificateAlert(int reason, const std::vector<std::vector<unsigned char>>& chain,
                          const std::function<void()>& waiting) override;
  int askClientCertificate(const std::function<void()>& waiting) override;
  void onClientCertificateRefused() override;
  void onFIPSModeFailed() override;
  void onNetworkModeChanged(int mode, const tagModeOptions& options) override;
  void onFirewallDetectionResult(int result) override;

  void onSRVResponse(std::uint64_t query, const std::vector<IDNSListener::SRVRecord>& answers) override;
  void onAddressResponse(std::uint64_t query, const std::string& address) override;
  void onDNSFailure(std::uint64_t query, int error, const std::wstring& text) override;

  void onServicePackage(const std::shared_ptr<const ServicePackage>& package) override;
  void onContactList(const std::vector<XCAPTypes::ListEntry>& contacts) override;
  void onLocationList(const Opi::LocationInfo& locations) override;
  void onPresenceChange(const ServicePackages::PresenceChange& change) override;
  // One functor on the callback queue for the whole batch.
  void onPresenceChanges(std::vector<ServicePackages::PresenceChange> changes) override;
  void onPresenceInfoLoss(const std::wstring& address) override;
  void onSubscribed(const ServicePackages::Subscription& subscription) override;
  void onSubscribeError(const ServicePackages::Subscription& subscription, int error) override;

  void onMWI(bool messageWaiting) override;
  void onUrlRedirect(const std::string& url) override;
  void onRedirectFailed() override;
  void onAssociatedUris(const std::vector<std::wstring>& uris) override;
  void onSipContacts(const std::vector<RegContact>& contacts) override;
  void onTR87StateChanged(int state) override;
  void onTR87Failed() override;

  XCAPRequestHandler* newXCAPRequest() override;
  void releaseXCAPRequest(XCAPRequestHandler* request) override;
  void onXCAPError(XCAPRequestHandler* request, unsigned long error) override;
  void onXCAPPermPresenceResponse(int responseCode, int requestId) override;

  void onServerStoreEvent(const ServerStoreEvent& event) override;
  void logSipMessage(bool sent, const std::string& message) override;
  // Answers a TLS question still open when the library goes away, and any
  // asked later, so that its thread can end.
  void abandonPendingAlert();

 private:
  // Enters the listener with the event on this (the library's) thread and
  // waits for the answer; false, with `refuse` done, when nobody listens.
  template <class Event, class Enter, class Refuse>
  bool askAndWait(Event& event, Enter enter, Refuse refuse, const std::function<void()>& waiting);
  // The listener, for the operations entered on this thread.
  IConnectivityHandler* connectivityNow();

  std::shared_ptr<State> state_;
};

}  // namespace Net
}  // namespace VRQ
