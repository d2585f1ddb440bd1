#pragma once
// The library's hand-off to the client's thread: a functor runs later on the
// callback queue the client set (INetwork::setCallbackQueue), the client
// API's commands and events alike. The factory makes the functors through
// which the library hands its client-API events to their dispatch interface.

#include "Misc/Functor.h"

namespace VRQClientAPI {
class API__Event;
}

namespace VRQ {
namespace ClientAPI {
class IEventDispatchIF;
}

namespace Net {

class IAppCaller {
 public:
  class FunctorFactory {
   public:
    virtual ~FunctorFactory();
    // A functor that, run, hands a copy of `event` (taken now) to the
    // dispatch interface the factory serves.
    virtual Functor makeEventFunctor(const VRQClientAPI::API__Event& event) const = 0;
    virtual ClientAPI::IEventDispatchIF* dispatchIF() const = 0;
  };

  static IAppCaller& instance();

  // Keeps a copy of `functor` and runs it once, later, on the callback
  // queue; dropped when no queue is set, or when the queue is detached or
  // replaced before its turn comes.
  void queueArbitraryAction(const Functor& functor);
  // Kept for the library's life; the caller keeps ownership.
  void setFunctorFactory2(FunctorFactory* factory);
  FunctorFactory* functorFactory() const;

 private:
  IAppCaller() = default;
};

}  // namespace Net
}  // namespace VRQ
