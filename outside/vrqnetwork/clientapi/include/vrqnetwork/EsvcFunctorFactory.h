#pragma once
// The functors through which the library hands its client-API events to the
// event dispatch interface on the callback queue: each carries its own copy
// of the event and hands it over once.

#include "VRQSoap/IEventDispatchIF.h"
#include "vrqnetwork/IAppCaller.h"

namespace VRQ {
namespace ClientAPI {

class EsvcFunctorFactory : public Net::IAppCaller::FunctorFactory {
 public:
  explicit EsvcFunctorFactory(IEventDispatchIF* dispatch) : dispatch_(dispatch) {}
  Functor makeEventFunctor(const VRQClientAPI::API__Event& event) const override;
  IEventDispatchIF* dispatchIF() const override { return dispatch_; }

 private:
  IEventDispatchIF* dispatch_;
};

}  // namespace ClientAPI
}  // namespace VRQ
