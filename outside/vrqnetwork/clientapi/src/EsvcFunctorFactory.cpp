#include "vrqnetwork/EsvcFunctorFactory.h"

#include <memory>

#include "Misc/FunctorExecutors.h"

namespace VRQ {
namespace ClientAPI {

Functor EsvcFunctorFactory::makeEventFunctor(const VRQClientAPI::API__Event& event) const {
  // Shared by the functor's copies (a queue copies what it keeps); the
  // dispatch interface takes its own copy again.
  std::shared_ptr<const VRQClientAPI::API__Event> copy(event.clone());
  IEventDispatchIF* dispatch = dispatch_;
  return makeFunctor([dispatch, copy] {
    if (dispatch != nullptr) dispatch->dispatchEvent(*copy);
  });
}

}  // namespace ClientAPI
}  // namespace VRQ
