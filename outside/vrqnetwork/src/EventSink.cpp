#include "EventSink.h"

#include "CallbackQueue.h"

#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "vrqmisc/SSLEvent.h"
#include "vrqnetwork/IDNSListener.h"
#include "vrqnetwork/Listeners.h"
#include "vrqnetwork/ServerStore.h"

namespace VRQ {
namespace Net {

namespace {

using StatePtr = std::shared_ptr<INetwork::State>;

// Queues `call` for the listener in `slot`, read when the functor runs.
template <class L, class Call>
void post(const StatePtr& state, L* INetwork::State::*slot, const char* what, Call call) {
  pushCallback(*state, makeFunctor([state, slot, what, call]() {
    L* listener;
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      listener = (*state).*slot;
    }
    if (listener == nullptr) {
      VRQ_TRACE(DbgMsg::EntryId, "No listener for " << what);
      return;
    }
    call(listener);
  }), what);
}

// DNS answers also check, when they run, that the query is still open:
// that keeps the one-answer rule and drops answers after closeDNS.
template <class Call>
void postDns(const StatePtr& state, std::uint64_t query, const char* what, Call call) {
  pushCallback(*state, makeFunctor([state, query, what, call]() {
    IDNSListener* listener;
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      if (state->pendingQueries.erase(query) == 0) {
        VRQ_TRACE_ERROR("Dropped " << what << " for DNS query " << query << ": not open");
        return;
      }
      listener = state->dnsListener;
    }
    if (listener != nullptr) call(listener);
  }), what);
}

}  // namespace

void INetwork::EventSink::onConnectionEvent(const IConnectivityHandler::ConnectionEvent& event) {
  VRQ_TRACE(DbgMsg::EntryId, "connection event " << event);
  auto state = state_;
  post(state_, &State::connectivity, "onConnectionEvent", [state, event](IConnectivityHandler* h) {
    h->onConnectionEvent(event);
    if (ClientApiTap* tap = tapOf(*state)) tap->onConnectionEvent(event);
  });
}

void INetwork::EventSink::onDisconnect(IConnectivityHandler::DisconnectReason reason) {
  VRQ_TRACE(DbgMsg::EntryId, "disconnect reason=" << disconnectReasonName(reason));
  auto state = state_;
  post(state_, &State::connectivity, "onDisconnect", [state, reason](IConnectivityHandler* h) {
    h->onDisconnect(reason);
    if (ClientApiTap* tap = tapOf(*state)) tap->onDisconnect(reason);
  });
}

void INetwork::EventSink::onProxyReachabilityChanged(bool reachable) {
  post(state_, &State::connectivity, "onProxyReachabilityChanged",
       [reachable](IConnectivityHandler* h) { h->onProxyReachabilityChanged(reachable); });
}

void INetwork::EventSink::onRegistrationRefreshed() {
  post(state_, &State::connectivity, "onRegistrationRefreshed",
       [](IConnectivityHandler* h) { h->onRegistrationRefreshed(); });
}

template <class Event, class Enter, class Refuse>
bool INetwork::EventSink::askAndWait(Event& event, Enter enter, Refuse refuse, const std::function<void()>& waiting) {
  IConnectivityHandler* handler;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    handler = state_->closing ? nullptr : state_->connectivity;
    if (handler == nullptr) {
      VRQ_TRACE_ERROR("TLS question with nobody to ask; refused");
      refuse(event);
      return false;
    }
    state_->pendingEvent = &event;
    state_->refusePending = [&event, refuse] { refuse(event); };
  }
  enter(handler, &event);
  if (waiting) waiting();
  event.wait();
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->pendingEvent = nullptr;
  state_->refusePending = nullptr;
  return true;
}

int INetwork::EventSink::askCertificateAlert(int reason, const std::vector<std::vector<unsigned char>>& chain,
                                             const std::function<void()>& waiting) {
  SSLCertificateAlertEvent event(reason, chain);
  askAndWait(
      event, [](IConnectivityHandler* h, SSLCertificateAlertEvent* e) { h->onSSLCertificateAlert(e); },
      [](SSLCertificateAlertEvent& e) { e.reason = SSLCertificateAlertEvent::kRefuse; }, waiting);
  VRQ_TRACE(DbgMsg::EntryId, "certificate alert answered " << event.reason);
  return event.reason;
}

int INetwork::EventSink::askClientCertificate(const std::function<void()>& waiting) {
  SSLClientCertRequestEvent event;
  askAndWait(
      event, [](IConnectivityHandler* h, SSLClientCertRequestEvent* e) { h->onSSLClientCertRequired(e); },
      [](SSLClientCertRequestEvent& e) { e.selectionResult = 2; }, waiting);
  VRQ_TRACE(DbgMsg::EntryId, "client certificate selection " << event.selectionResult);
  return event.selectionResult;
}

void INetwork::EventSink::abandonPendingAlert() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->closing = true;
  if (state_->pendingEvent == nullptr) return;
  VRQ_TRACE_ERROR("TLS question still unanswered at shutdown; refused");
  state_->refusePending();
  state_->pendingEvent->wake();
  state_->pendingEvent = nullptr;
  state_->refusePending = nullptr;
}

IConnectivityHandler* INetwork::EventSink::connectivityNow() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->connectivity;
}

void INetwork::EventSink::onClientCertificateRefused() {
  if (IConnectivityHandler* h = connectivityNow()) h->onSSLClientCertificateRefusedByServer();
}

void INetwork::EventSink::onFIPSModeFailed() {
  if (IConnectivityHandler* h = connectivityNow()) h->onFIPSModeFailed();
}

void INetwork::EventSink::onNetworkModeChanged(int mode, const tagModeOptions& options) {
  post(state_, &State::connectivity, "onNetworkModeChanged",
       [mode, options](IConnectivityHandler* h) { h->onNetworkModeChanged(mode, options); });
}

void INetwork::EventSink::onFirewallDetectionResult(int result) {
  auto state = state_;
  post(state_, &State::connectivity, "onFirewallDetectionResult", [state, result](IConnectivityHandler* h) {
    h->onFirewallDetectionResult(result);
    if (ClientApiTap* tap = tapOf(*state)) tap->onFirewallDetectionResult(result);
  });
}

void INetwork::EventSink::onSRVResponse(std::uint64_t query, const std::vector<IDNSListener::SRVRecord>& answers) {
  postDns(state_, query, "onSRVResponse", [answers](IDNSListener* l) { l->onSRVResponse(answers); });
}

void INetwork::EventSink::onAddressResponse(std::uint64_t query, const std::string& address) {
  postDns(state_, query, "onAddressResponse", [address](IDNSListener* l) { l->onAddressResponse(address); });
}

void INetwork::EventSink::onDNSFailure(std::uint64_t query, int error, const std::wstring& text) {
  postDns(state_, query, "onDNSFailure", [error, text](IDNSListener* l) { l->onDNSFailure(error, text); });
}

void INetwork::EventSink::onServicePackage(const std::shared_ptr<const ServicePackage>& package) {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->lastServicePackage = package;
  }
  post(state_, &State::servicePackage, "onServicePackageReceived",
       [package](ServicePackages::IServicePackageListener* l) { l->onServicePackageReceived(package); });
}

void INetwork::EventSink::onContactList(const std::vector<XCAPTypes::ListEntry>& contacts) {
  post(state_, &State::servicePackage, "onContactListReceived",
       [contacts](ServicePackages::IServicePackageListener* l) { l->onContactListReceived(contacts); });
}

void INetwork::EventSink::onLocationList(const Opi::LocationInfo& locations) {
  post(state_, &State::servicePackage, "onLocationListReceived",
       [locations](ServicePackages::IServicePackageListener* l) { l->onLocationListReceived(locations); });
}

void INetwork::EventSink::onPresenceChange(const ServicePackages::PresenceChange& change) {
  post(state_, &State::presence, "onPresenceChange",
       [change](ServicePackages::INetPresenceChangeHandler* h) { h->onPresenceChange(change); });
}

void INetwork::EventSink::onPresenceChanges(std::vector<ServicePackages::PresenceChange> changes) {
  // Shared, so the functor's copies on the way to the queue copy no notice.
  auto batch = std::make_shared<const std::vector<ServicePackages::PresenceChange>>(std::move(changes));
  post(state_, &State::presence, "onPresenceChanges",
       [batch](ServicePackages::INetPresenceChangeHandler* h) { h->onPresenceChanges(*batch); });
}

void INetwork::EventSink::onPresenceInfoLoss(const std::wstring& address) {
  auto state = state_;
  post(state_, &State::presence, "onPresenceInfoLoss", [state, address](ServicePackages::INetPresenceChangeHandler* h) {
    h->onPresenceInfoLoss(address);
    if (ClientApiTap* tap = tapOf(*state)) tap->onPresenceInfoLoss(address);
  });
}

void INetwork::EventSink::onSubscribed(const ServicePackages::Subscription& subscription) {
  post(state_, &State::presenceNotify, "onSubscribed",
       [subscription](ServicePackages::INotifyHandler* h) { h->onSubscribed(subscription); });
}

void INetwork::EventSink::onSubscribeError(const ServicePackages::Subscription& subscription, int error) {
  post(state_, &State::presenceNotify, "onSubscribeError",
       [subscription, error](ServicePackages::INotifyHandler* h) { h->onSubscribeError(subscription, error); });
}

void INetwork::EventSink::onServerStoreEvent(const ServerStoreEvent& event) {
  post(state_, &State::serverStore, "onServerStoreEvent",
       [event](IServerStoreListener* l) { l->onServerStoreEvent(event); });
}

void INetwork::EventSink::onMWI(bool messageWaiting) {
  post(state_, &State::mwi, "onMWI", [messageWaiting](IMWIHandler* h) { h->onMWI(messageWaiting); });
}

void INetwork::EventSink::onUrlRedirect(const std::string& url) {
  post(state_, &State::redirect, "onUrlRedirect", [url](IRedirectHandler* h) { h->onUrlRedirect(url); });
}

void INetwork::EventSink::onRedirectFailed() {
  post(state_, &State::redirect, "onRedirectFailed", [](IRedirectHandler* h) { h->onRedirectFailed(); });
}

void INetwork::EventSink::onAssociatedUris(const std::vector<std::wstring>& uris) {
  post(state_, &State::associatedUri, "onAssociatedUrisReceived",
       [uris](IAssociatedURIHandler* h) { h->onAssociatedUrisReceived(uris); });
}

void INetwork::EventSink::onSipContacts(const std::vector<RegContact>& contacts) {
  post(state_, &State::sipInstances, "onContactsUpdated",
       [contacts](ISipInstancesListener* l) { l->onContactsUpdated(contacts); });
}

void INetwork::EventSink::onTR87StateChanged(int state) {
  post(state_, &State::tr87, "onTR87StateChanged", [state](ITR87Listener* l) { l->onTR87StateChanged(state, 0); });
}

void INetwork::EventSink::onTR87Failed() {
  post(state_, &State::tr87, "onTR87Failed", [](ITR87Listener* l) { l->onTR87Failed(0, 0); });
}

XCAPRequestHandler* INetwork::EventSink::newXCAPRequest() { return state_->handles.create<XCAPRequestHandler>(); }

void INetwork::EventSink::releaseXCAPRequest(XCAPRequestHandler* request) { state_->handles.release(request); }

void INetwork::EventSink::onXCAPError(XCAPRequestHandler* request, unsigned long error) {
  IXCAPUIListener::XCAPDetails details;
  details.errorCode = error;
  details.requestHandle = request;
  details.requestHandler = request;
  post(state_, &State::xcapUi, "onInternetErrorDlg", [details](IXCAPUIListener* l) { l->onInternetErrorDlg(details); });
}

void INetwork::EventSink::onXCAPPermPresenceResponse(int responseCode, int requestId) {
  post(state_, &State::xcapPermPresence, "onXCAPPermPresenceResponce",
       [responseCode, requestId](IXCAPPermPresenceListener* l) {
         l->onXCAPPermPresenceResponce(responseCode, requestId);
       });
}

void INetwork::EventSink::logSipMessage(bool sent, const std::string& message) {
  ISipMessageLogger* logger;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    logger = state_->sipLogger;
  }
  if (logger != nullptr) logger->logSipMessage(sent, message);
}

}  // namespace Net
}  // namespace VRQ
