#pragma once
// One call's events to several listeners: the network library gives a call
// one event listener, the proxy hands each event on to all of them. It owns
// itself and goes after the call's last event (onCallDone), which the
// library always sends after onHangUp or the outgoing failure. A listener
// that goes before the call is done leaves every proxy through `forget`,
// since the library may still report the call to the proxy. A call still
// up when the sessions shut down (a parked one) is never done: `endAll`
// takes its proxy from it.

#include "Misc/HandlerList.h"
#include "vrqnetwork/CallListeners.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

class CallEventProxy : public Net::ICallEventListener {
 public:
  explicit CallEventProxy(Net::CallHandler* call);
  ~CallEventProxy() override;
  void add(Net::ICallEventListener* listener) { listeners_.add(listener); }

  // Takes `listener` out of every live proxy; true when one held it.
  static bool forget(Net::ICallEventListener* listener);
  // Clears every live proxy from its call and deletes it; the listeners
  // behind them are not told.
  static void endAll(Net::INetwork& network);

  // Net::ICallEventListener: each event to every listener.
#define CALL_EVENT(name, params, args) void name params override;
#define CALL_EVENT_OWN CALL_EVENT
#include "Controller/SessionRouting/CallEvents.def"
#undef CALL_EVENT_OWN
#undef CALL_EVENT

  // Proxies alive in the process (tests check that each one goes).
  static int liveCount();

 private:
  Net::CallHandler* call_;
  HandlerList<Net::ICallEventListener> listeners_;
};

}  // namespace Controller
}  // namespace VRQ
