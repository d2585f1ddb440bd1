#include "Controller/SessionRouting/CallEventProxy.h"

#include <atomic>
#include <mutex>
#include <set>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Controller {

namespace {
std::atomic<int> liveProxies{0};

// Proxies are made on the main thread, but a listener may go on another.
std::mutex& proxiesMutex() {
  static std::mutex mutex;
  return mutex;
}
std::set<CallEventProxy*>& proxies() {
  static std::set<CallEventProxy*> live;
  return live;
}
}  // namespace

using Net::ICallEventListener;

int CallEventProxy::liveCount() { return liveProxies.load(); }

CallEventProxy::CallEventProxy(Net::CallHandler* call) : call_(call) {
  ++liveProxies;
  std::lock_guard<std::mutex> lock(proxiesMutex());
  proxies().insert(this);
}

CallEventProxy::~CallEventProxy() {
  --liveProxies;
  std::lock_guard<std::mutex> lock(proxiesMutex());
  proxies().erase(this);
}

bool CallEventProxy::forget(ICallEventListener* listener) {
  std::lock_guard<std::mutex> lock(proxiesMutex());
  bool held = false;
  for (CallEventProxy* proxy : proxies()) {
    if (!proxy->listeners_.contains(listener)) continue;
    proxy->listeners_.remove(listener);
    held = true;
  }
  return held;
}

void CallEventProxy::endAll(Net::INetwork& network) {
  std::set<CallEventProxy*> ended;
  {
    std::lock_guard<std::mutex> lock(proxiesMutex());
    ended.swap(proxies());
  }
  for (CallEventProxy* proxy : ended) {
    network.callHandler_RegisterListener(proxy->call_, nullptr);
    delete proxy;
  }
}

void CallEventProxy::onPrackTransaction(bool started) {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onPrackTransaction, started);
}
void CallEventProxy::onRinging(bool flag) {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onRinging, flag);
}
void CallEventProxy::onActivated(int quality, bool emergency) {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onActivated, quality, emergency);
}
void CallEventProxy::onCallAnswered() {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onCallAnswered);
}
void CallEventProxy::onCallPartyChanged(const Net::RemotePartyInfo& updated) {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onCallPartyChanged, updated);
}
void CallEventProxy::onCallPrecedenceChanged(const Net::MlppResourcePriority& priority) {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onCallPrecedenceChanged, priority);
}
void CallEventProxy::onHold(int holdType) {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onHold, holdType);
}
void CallEventProxy::onPreempted() {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onPreempted);
}
// The hang-up is not the call's last event: onCallDone follows it, and the
// listeners behind the proxy get it as a lone listener would.
void CallEventProxy::onHangUp(int reason) {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onHangUp, reason);
}
void CallEventProxy::onCallDone() {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onCallDone);
  // Nothing is reported after the call is done: nothing reaches us any more.
  delete this;
}
void CallEventProxy::onOutgoingCallFailed(int reason, const std::wstring& phrase, const std::wstring& comment) {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onOutgoingCallFailed, reason, phrase, comment);
}
void CallEventProxy::onPickingUpCallFailed(const std::wstring& reasonPhrase) {
  VRQ_TRACE(DbgMsg::EntryId, "reasonPhrase=" << toUtf8(reasonPhrase));
  listeners_.callHandlers(&ICallEventListener::onPickingUpCallFailed, reasonPhrase);
}
void CallEventProxy::onMuted(bool muted) {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onMuted, muted);
}
void CallEventProxy::onTransferResult(int result, const std::wstring& phrase, int code) {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onTransferResult, result, phrase, code);
}
void CallEventProxy::onTransferInitiated() {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onTransferInitiated);
}
void CallEventProxy::onActivationFailed(int kind) {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onActivationFailed, kind);
}
void CallEventProxy::onCallParkToken(const std::wstring& token) {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onCallParkToken, token);
}
void CallEventProxy::onCallParkEvent(int event) {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onCallParkEvent, event);
}
void CallEventProxy::onVideoDirectionChanged(int direction) {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onVideoDirectionChanged, direction);
}
void CallEventProxy::onVideoWindowSizeChanged(int size) {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onVideoWindowSizeChanged, size);
}
void CallEventProxy::onVideoStatusMessage(int message) {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onVideoStatusMessage, message);
}
void CallEventProxy::onVideoPaused(bool paused) {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onVideoPaused, paused);
}

}  // namespace Controller
}  // namespace VRQ
