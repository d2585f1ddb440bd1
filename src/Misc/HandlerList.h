#pragma once
// The listeners of one listener interface, and the call of one of its members
// on each of them. The list does not own its listeners.

#include <ace/Guard_T.h>
#include <ace/Thread_Mutex.h>

#include <set>

#include "Misc/VRQException.h"

namespace VRQ {

template <class I>
class HandlerList {
 public:
  HandlerList() = default;
  HandlerList(const HandlerList&) = delete;
  HandlerList& operator=(const HandlerList&) = delete;

  void add(I* newHandler) {
    VRQ_TRACE_FUNCTION();
    ACE_Guard<ACE_Thread_Mutex> guard(mutex_);
    VRQ_ASSERT(handlers_.end() == handlers_.find(newHandler));
    handlers_.insert(newHandler);
  }

  void remove(I* oldHandler) {
    VRQ_TRACE_FUNCTION();
    ACE_Guard<ACE_Thread_Mutex> guard(mutex_);
    auto it = handlers_.find(oldHandler);
    if (it == handlers_.end()) {
      VRQ_TRACE_ERROR(
          "Cannot remove an unexisting handler from the handler list. (handlers_.end() != "
          "handlers_.find(oldHandler))");
      return;
    }
    handlers_.erase(it);
  }

  // One pass over the listeners, in the order of their addresses. A listener
  // removed before its turn is skipped; one added meanwhile waits for the next
  // pass. Listeners run without the lock, so they may add and remove listeners.
  // The arguments go to every listener as lvalues, never moved from.
  template <class Member, class... Args>
  void callHandlers(Member member, Args&&... args) {
    VRQ_TRACE_FUNCTION();
    std::set<I*> pass;
    {
      // Listeners come and go from library threads: copy under the lock.
      ACE_Guard<ACE_Thread_Mutex> guard(mutex_);
      pass = handlers_;
    }
    for (I* handler : pass) {
      if (!contains(handler)) continue;
      (handler->*member)(args...);
    }
  }

  // The same pass with a callable taking each listener, for a question
  // whose answer the caller wants.
  template <class F>
  void forEach(F f) {
    std::set<I*> pass;
    {
      ACE_Guard<ACE_Thread_Mutex> guard(mutex_);
      pass = handlers_;
    }
    for (I* handler : pass) {
      if (contains(handler)) f(handler);
    }
  }

  bool contains(I* handler) const {
    ACE_Guard<ACE_Thread_Mutex> guard(mutex_);
    return handlers_.find(handler) != handlers_.end();
  }

  bool empty() const {
    ACE_Guard<ACE_Thread_Mutex> guard(mutex_);
    return handlers_.empty();
  }

 private:
  std::set<I*> handlers_;
  mutable ACE_Thread_Mutex mutex_;
};

}  // namespace VRQ
