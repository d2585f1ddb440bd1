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

void CallEventProxy::onCallDone() {
  VRQ_TRACE_FUNCTION();
  listeners_.callHandlers(&ICallEventListener::onCallDone);
  // Nothing is reported after the call is done: nothing reaches us any more.
  delete this;
}
void CallEventProxy::onPickingUpCallFailed(const std::wstring& reasonPhrase) {
  VRQ_TRACE(DbgMsg::EntryId, "reasonPhrase=" << toUtf8(reasonPhrase));
  listeners_.callHandlers(&ICallEventListener::onPickingUpCallFailed, reasonPhrase);
}

// The events handed on as they come: the entry line, then every listener.
// The hang-up among them: the listeners behind the proxy get it as a lone
// listener would, and onCallDone after it.
#define CALL_EVENT_ARGUMENTS(...) __VA_ARGS__
#define CALL_EVENT(name, params, args)                                            \
  void CallEventProxy::name params {                                              \
    VRQ_TRACE_FUNCTION();                                                         \
    listeners_.callHandlers(&ICallEventListener::name CALL_EVENT_ARGUMENTS args); \
  }
#define CALL_EVENT_OWN(name, params, args)
#include "Controller/SessionRouting/CallEvents.def"
#undef CALL_EVENT_OWN
#undef CALL_EVENT
#undef CALL_EVENT_ARGUMENTS

}  // namespace Controller
}  // namespace VRQ
