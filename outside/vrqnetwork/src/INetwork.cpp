#include "vrqnetwork/INetwork.h"

#include <atomic>
#include <thread>

#include "CallbackQueue.h"
#include "CollabSink.h"
#include "CallSink.h"
#include "EventSink.h"
#include "MessagingSink.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/Runtime.h"
#include "vrqmisc/SecureWString.h"
#include "vrqnetwork/MediaManager.h"
#include "vrqnetwork/NetLink.h"
#include "vrqnetwork/NetworkBackend.h"
#include "vrqnetwork/PresenceStatusInfo.h"
#include "vrqnetwork/ProxyInfo.h"
#include "vrqnetwork/ServicePackage.h"
#include "vrqnetwork/VideoDLL.h"

namespace VRQ {
namespace Net {

INetwork::INetwork(std::unique_ptr<NetworkBackend> backend)
    : state_(std::make_shared<State>()),
      events_(std::make_unique<EventSink>(state_)),
      messaging_(std::make_unique<MessagingSink>(state_, backend->messaging())),
      collab_(std::make_unique<CollabSink>(state_, backend->collab(), messaging_.get())),
      backend_(std::move(backend)) {
  if (MessagingBackend* messaging = messaging_->backend()) messaging->startMessaging(messaging_.get());
  if (CollabBackend* collab = collab_->backend()) collab->startCollab(collab_.get());
  backend_->start(events_.get());
  callSink_ = std::make_unique<CallSink>(state_, backend_->calls());
}

INetwork::~INetwork() {
  events_->abandonPendingAlert();
  backend_->shutdown();
  // Subscriptions and XCAP requests the backend held die with it; the
  // registry keeps the count the client left.
  state_->handles.reportLive();
}

namespace {

template <class T, class V>
void setUnderLock(INetwork::State& state, T INetwork::State::*slot, V value) {
  std::lock_guard<std::mutex> lock(state.mutex);
  state.*slot = value;
}

void step(INetwork::State& state, const char* name) {
  std::lock_guard<std::mutex> lock(state.mutex);
  if (state.steps.empty() && std::string(name) != "setCallbackQueue")
    VRQ_TRACE_ERROR("Network configuration " << name << " before setCallbackQueue");
  state.steps.push_back(name);
}

// A new open query, or 0 when no listener waits for answers.
std::uint64_t openQuery(INetwork::State& state, const char* kind, const std::string& name) {
  std::lock_guard<std::mutex> lock(state.mutex);
  if (state.dnsListener == nullptr) {
    VRQ_TRACE_ERROR(kind << " query without initDNS refused: " << name);
    return 0;
  }
  std::uint64_t query = ++state.nextQuery;
  state.pendingQueries.insert(query);
  return query;
}

}  // namespace

void INetwork::setCallbackQueue(ActionQueue* queue) {
  VRQ_TRACE_FUNCTION_ARGS("queue=" << static_cast<const void*>(queue));
  step(*state_, "setCallbackQueue");
  setUnderLock(*state_, &State::callbackQueue, queue);
  // The video configurator completes its selections on the same queue.
  Media::ZvVideo::TessalyVideoConfigurator::instance().setCallbackQueue(queue);
  // The old queue may go once the pushes on their way to it are done: each
  // is a moment's work.
  while (state_->pushing.load() > 0) std::this_thread::yield();
}

bool pushCallback(INetwork::State& state, Functor functor, const char* what) {
  ActionQueue* queue;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    queue = state.callbackQueue;
    if (queue == nullptr) {
      VRQ_TRACE_ERROR("No callback queue; dropped " << what);
      return false;
    }
    ++state.pushing;
  }
  struct Done {
    std::atomic<int>& pushing;
    ~Done() { --pushing; }
  } done{state.pushing};
  queue->push_back(std::move(functor));
  return true;
}

void INetwork::setGUID(const std::wstring& guid) {
  step(*state_, "setGUID");
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->values.guid = guid;
}

void INetwork::setSipInstanceId(const std::wstring& instanceId) {
  step(*state_, "setSipInstanceId");
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->values.sipInstanceId = instanceId;
}

void INetwork::setUseCompactHeaderNames(bool use) {
  step(*state_, "setUseCompactHeaderNames");
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->values.useCompactHeaderNames = use;
}

void INetwork::setRtpPortRange(int low, int high) {
  step(*state_, "setRtpPortRange");
  if (low > high) VRQ_TRACE_ERROR("RTP port range " << low << "-" << high << " is empty");
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->values.rtpPortLow = low;
  state_->values.rtpPortHigh = high;
  if (CallBackend* b = callSink_->backend()) b->setRtpPortRange(low, high);
}

void INetwork::setPrackSupport(bool support) {
  step(*state_, "setPrackSupport");
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->values.prackSupport = support;
}

void INetwork::setMediaLogPath(const std::wstring& path) {
  step(*state_, "setMediaLogPath");
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->values.mediaLogPath = path;
}

bool INetwork::initAudioEngine(const std::wstring& logFileName) {
  step(*state_, "initAudioEngine");
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->values.audioEngineLogFile = logFileName;
  state_->values.audioEngineRunning = true;
  return true;
}

void INetwork::setSipMessageHandler(ISipMessageLogger* logger) {
  step(*state_, "setSipMessageHandler");
  setUnderLock(*state_, &State::sipLogger, logger);
}

void INetwork::terminateAudioEngine() {
  step(*state_, "terminateAudioEngine");
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->values.audioEngineRunning = false;
}

std::vector<std::string> INetwork::configurationSteps() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->steps;
}

void INetwork::setConnectivityHandler(IConnectivityHandler* h) { setUnderLock(*state_, &State::connectivity, h); }
void INetwork::setNewCallListener(INewCallListener* l) { setUnderLock(*state_, &State::newCall, l); }
void INetwork::setNewCollabListener(INewCollabListener* l) { setUnderLock(*state_, &State::newCollab, l); }
void INetwork::setIMListeners(INewMessageListener* l) { setUnderLock(*state_, &State::im, l); }
void INetwork::setChatInvitationHandler(IIncomingChatInvitationHandler* h) {
  setUnderLock(*state_, &State::chatInvitation, h);
}
void INetwork::setRedirectHandler(IRedirectHandler* h) { setUnderLock(*state_, &State::redirect, h); }
void INetwork::setAssociatedURIHandler(IAssociatedURIHandler* h) { setUnderLock(*state_, &State::associatedUri, h); }
void INetwork::setSipInstancesListener(ISipInstancesListener* l) { setUnderLock(*state_, &State::sipInstances, l); }
void INetwork::setTR87TestCallListener(ITR87Listener* l) { setUnderLock(*state_, &State::tr87, l); }
void INetwork::startTR87TestCall(const std::wstring& deviceId) { backend_->startTR87TestCall(deviceId); }
void INetwork::stopTR87TestCall() { backend_->stopTR87TestCall(); }
void INetwork::setXCAPUIListener(IXCAPUIListener* l) { setUnderLock(*state_, &State::xcapUi, l); }
void INetwork::setXCAPPermPresenceListener(IXCAPPermPresenceListener* l) {
  setUnderLock(*state_, &State::xcapPermPresence, l);
}
void INetwork::setMediaMonitoringListener(IMediaMonitoringListener* l) {
  setUnderLock(*state_, &State::mediaMonitoring, l);
}
void INetwork::setMWIHandler(IMWIHandler* h) { setUnderLock(*state_, &State::mwi, h); }
void INetwork::setPresenceChangeHandler(ServicePackages::INetPresenceChangeHandler* h) {
  setUnderLock(*state_, &State::presence, h);
}
void INetwork::setPresenceNotifyHandler(ServicePackages::INotifyHandler* h) {
  setUnderLock(*state_, &State::presenceNotify, h);
}
void INetwork::setServicePackageListener(ServicePackages::IServicePackageListener* l) {
  setUnderLock(*state_, &State::servicePackage, l);
}

void INetwork::registerWithProxy(const ProxyInfo& info) {
  VRQ_TRACE_FUNCTION_ARGS(info);
  backend_->registerWithProxy(info);
}

void INetwork::unregister(IConnectivityHandler::DisconnectReason reason) {
  VRQ_TRACE_FUNCTION_ARGS("reason=" << disconnectReasonName(reason));
  backend_->unregister(reason);
}

void INetwork::authCancelled() {
  VRQ_TRACE_FUNCTION();
  backend_->authCancelled();
}

void INetwork::setNewPassword(const SecureWString& password, bool confirmed) {
  setNewPassword(password.get(), confirmed);
}

void INetwork::setNewPassword(const SelfCleanWString& password, bool confirmed) {
  VRQ_TRACE_FUNCTION_ARGS("password=*** confirmed=" << confirmed);
  backend_->setNewPassword(password, confirmed);
}

void INetwork::stop(bool networkStopFlag) {
  VRQ_TRACE_FUNCTION_ARGS("networkStopFlag=" << networkStopFlag);
  backend_->stop(networkStopFlag);
}

void INetwork::updateLocalAddress(const std::string& address, int mtu) {
  VRQ_TRACE_FUNCTION_ARGS("address=" << address << " mtu=" << mtu);
  backend_->updateLocalAddress(address, mtu);
}

void INetwork::initDNS(const NetLink& link, IDNSListener* listener) {
  VRQ_TRACE_FUNCTION_ARGS("local=" << link.localAddress << " server=" << link.remoteAddress << ":" << link.port);
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->dnsListener = listener;
  }
  backend_->initDNS(link);
}

std::uint64_t INetwork::queryDNSSRVRecords(const std::string& name) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name);
  std::uint64_t query = openQuery(*state_, "SRV", name);
  if (query != 0) backend_->querySRV(query, name);
  return query;
}

std::uint64_t INetwork::queryDNSAddressRecords(const std::string& host) {
  VRQ_TRACE_FUNCTION_ARGS("host=" << host);
  std::uint64_t query = openQuery(*state_, "Address", host);
  if (query != 0) backend_->queryAddress(query, host);
  return query;
}

void INetwork::closeDNS() {
  VRQ_TRACE_FUNCTION();
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->dnsListener = nullptr;
    state_->pendingQueries.clear();
  }
  backend_->closeDNS();
}

void INetwork::publishPresence(const PresenceStatusInfo& status) {
  VRQ_TRACE_FUNCTION_ARGS(status);
  backend_->publishPresence(status);
}

void INetwork::setSelfPresence(int state, const std::wstring& note, int priority) {
  VRQ_TRACE_FUNCTION_ARGS("state=" << state << " priority=" << priority);
  const PresenceStatusInfo status(state, note);
  backend_->publishPresence(status);
  ServerStoreEvent e;
  e.kind = ServerStoreEvent::OwnPresenceSet;
  e.ownPresence = status;
  events_->onServerStoreEvent(e);
}

void INetwork::updateContactList(const std::vector<XCAPTypes::ListEntry>& contacts) {
  VRQ_TRACE_FUNCTION_ARGS(contacts.size() << " contacts");
  backend_->updateContactList(contacts);
}

int INetwork::subscribePresence(const std::wstring& address, int expiry) {
  VRQ_TRACE_FUNCTION_ARGS("address=" << address << " expiry=" << expiry);
  ServicePackages::Subscription subscription;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    subscription.id = ++state_->nextSubscription;
    subscription.address = address;
    state_->subscriptions[subscription.id] = subscription;
  }
  backend_->subscribePresence(subscription, expiry);
  return subscription.id;
}

void INetwork::unsubscribePresence(int subscriptionId) {
  VRQ_TRACE_FUNCTION_ARGS("id=" << subscriptionId);
  ServicePackages::Subscription subscription;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    auto it = state_->subscriptions.find(subscriptionId);
    if (it == state_->subscriptions.end()) {
      VRQ_TRACE_ERROR("No presence subscription " << subscriptionId);
      return;
    }
    subscription = it->second;
    state_->subscriptions.erase(it);
  }
  backend_->unsubscribePresence(subscription);
}

void INetwork::xcapRequestHandler_retryRequest(XCAPRequestHandler* request) {
  VRQ_TRACE_FUNCTION_ARGS("request=" << static_cast<const void*>(request));
  if (state_->handles.refCount(request) == 0) {
    VRQ_TRACE_ERROR("Retry of an XCAP request that is not live");
    return;
  }
  backend_->retryXCAPRequest(request);
}

void INetwork::xcapRequestHandler_cancelRequest(XCAPRequestHandler* request) {
  VRQ_TRACE_FUNCTION_ARGS("request=" << static_cast<const void*>(request));
  if (state_->handles.refCount(request) == 0) {
    VRQ_TRACE_ERROR("Cancel of an XCAP request that is not live");
    return;
  }
  backend_->cancelXCAPRequest(request);
}

long INetwork::xcapRequestHandler_AddRef(XCAPRequestHandler* request) { return state_->handles.addRef(request); }
long INetwork::xcapRequestHandler_Release(XCAPRequestHandler* request) { return state_->handles.release(request); }
long INetwork::callHandler_AddRef(CallHandler* call) { return callSink_->addRef(reinterpret_cast<CallId>(call), CallMode::Sip); }
long INetwork::callHandler_Release(CallHandler* call) { return callSink_->release(reinterpret_cast<CallId>(call), CallMode::Sip); }

void INetwork::setMediaParameters(const Media::AudioParameters& parameters) {
  VRQ_TRACE_FUNCTION_ARGS("codecs=" << parameters.selectedCodecs << " ptime=" << parameters.packetTime);
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->values.mediaParameters = parameters;
    ++state_->values.mediaParameterUpdates;
  }
  // Calls take the devices the preferences name from their next session
  // on, and so does the next audio test.
  Media::MediaManager::instance().setDevices(parameters.microphoneGuid, parameters.microphoneDevice,
                                             parameters.speakerGuid, parameters.speakerDevice);
  if (CallBackend* b = callSink_->backend())
    b->setMediaDevices(parameters.microphoneGuid, parameters.microphoneDevice, parameters.speakerGuid,
                       parameters.speakerDevice);
}

void INetwork::setPreferredIdentity(const std::wstring& identity) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->values.preferredIdentity = identity;
}

void INetwork::updateIsTypingProperties(bool enabled, int idleTimeout) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->values.isTypingEnabled = enabled;
  state_->values.imIdleTimeout = idleTimeout;
}

void INetwork::setLocationId(std::uint32_t locationId) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->values.locationId = locationId;
}

void INetwork::setProfileCachePath(const std::wstring& path, bool subscriptionReuse) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->values.profileCachePath = path;
  state_->values.subscriptionReuse = subscriptionReuse;
}

void INetwork::setAllowedVideoCodecs() {
  VRQ_TRACE_FUNCTION();
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (state_->lastServicePackage == nullptr) {
    VRQ_TRACE_ERROR("No service package to take the video codecs from");
    return;
  }
  state_->values.allowedVideoCodecs = state_->lastServicePackage->getAllowedVideoCodecs();
}

void INetwork::setAllowedVideoCodecs(const std::vector<std::string>& codecs) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->values.allowedVideoCodecs = codecs;
}

namespace {
struct ReceiveOnlyVideo {
  std::atomic<bool> on{false};
};
ReceiveOnlyVideo& receiveOnlyVideo() {
  return VRQ::Misc::Runtime::current().object<ReceiveOnlyVideo>([] { return new ReceiveOnlyVideo; });
}
}  // namespace

bool INetwork::tvc_enableRecieveOnly() { return receiveOnlyVideo().on.load(); }

void INetwork::setEnableRecieveOnly(bool receiveOnly) { receiveOnlyVideo().on.store(receiveOnly); }

void INetwork::retrieveCallWithToken(const std::wstring& token, const NewCallParams& params) {
  VRQ_TRACE_FUNCTION();
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->values.retrievedCallToken = token;
    state_->values.retrievedCallParams = params;
    ++state_->values.callRetrievals;
  }
  if (CallBackend* b = callSink_->backend())
    b->retrieveCallWithToken(callSink_->newCallHandle(CallMode::Sip), token, params);
  else
    callSink_->giveBack({params.relatedCall});
}

INetwork::Values INetwork::values() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->values;
}

HandleRegistry& INetwork::handles() { return state_->handles; }

}  // namespace Net
}  // namespace VRQ
