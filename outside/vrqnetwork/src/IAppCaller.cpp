#include "vrqnetwork/IAppCaller.h"
#include "Misc/Runtime.h"

#include <atomic>

#include "CallbackQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "NetworkState.h"

namespace VRQ {
namespace Net {

namespace {
std::atomic<IAppCaller::FunctorFactory*> theFactory{nullptr};
}

IAppCaller::FunctorFactory::~FunctorFactory() = default;

IAppCaller& IAppCaller::instance() {
  return VRQ::Misc::Runtime::current().object<IAppCaller>([] { return new IAppCaller; });
}

void IAppCaller::queueArbitraryAction(const Functor& functor) {
  INetwork* net = INetwork::instance();
  if (net == nullptr) {
    VRQ_TRACE_ERROR("queueArbitraryAction: the network library is not running; the action is dropped");
    return;
  }
  net->queueAction(functor);
}

void INetwork::queueAction(const Functor& functor) {
  std::shared_ptr<State> state = state_;
  ActionQueue* queue;
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    queue = state->callbackQueue;
  }
  // The queue the action was meant for must still be the callback queue
  // when its turn comes: a detached queue runs nothing more of ours.
  Functor copy = functor;
  pushCallback(*state, makeFunctor([state, queue, copy] {
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      if (state->callbackQueue != queue) {
        VRQ_TRACE(DbgMsg::EntryId, "Callback queue detached; a queued action is dropped");
        return;
      }
    }
    copy();
  }),
               "a queued action");
}

void IAppCaller::setFunctorFactory2(FunctorFactory* factory) { theFactory = factory; }

IAppCaller::FunctorFactory* IAppCaller::functorFactory() const { return theFactory; }

}  // namespace Net
}  // namespace VRQ
