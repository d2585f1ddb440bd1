#pragma once
// How the facade's sinks hand work to the client: functors on the callback
// queue, and events of a handle for whichever listener the handle has when
// the functor runs (none: the event is traced and dropped).

#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "NetworkState.h"

namespace VRQ {
namespace Net {

// Pushes `functor` on the callback queue; false (traced) without one. The
// queue is taken under the state's lock and pushed to outside it: the
// client's thread, woken by the push, takes that lock at once to find its
// listener. The functor is moved onto the queue, not copied.
bool pushCallback(INetwork::State& state, Functor functor, const char* what);

// Queues `run`; false (traced) without a callback queue.
template <class Run>
bool queueCallback(const std::shared_ptr<INetwork::State>& state, const char* what, Run run) {
  return pushCallback(*state, makeFunctor(std::move(run)), what);
}

// `Book` has a `mutex`; `listeners` maps handles to their listeners in it.
template <class Book, class Handle, class Listener>
void queueToListener(const std::shared_ptr<INetwork::State>& state, const std::shared_ptr<Book>& book,
                     std::map<Handle*, Listener*> Book::*listeners, Handle* handle, const char* what,
                     std::function<void(Listener&)> call) {
  queueCallback(state, what, [book, listeners, handle, what, call] {
    Listener* listener = nullptr;
    {
      std::lock_guard<std::mutex> lock(book->mutex);
      auto& map = (*book).*listeners;
      auto it = map.find(handle);
      if (it != map.end()) listener = it->second;
    }
    if (listener == nullptr) {
      VRQ_TRACE(DbgMsg::EntryId, "No listener on the handle; dropped " << what);
      return;
    }
    call(*listener);
  });
}

}  // namespace Net
}  // namespace VRQ
