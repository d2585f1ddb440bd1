#pragma once
// The listeners of one listener interface, and the call of one of its members
// on each of them. The list does not own its listeners.

#include <ace/Thread_Mutex.h>

#include <set>
#include <vector>

namespace VRQ {

// What every list shares whatever its interface: the listeners' addresses
// under a lock. It is compiled once here, not once per interface in every
// source that holds a list.
class HandlerListCore {
 public:
  HandlerListCore() = default;
  HandlerListCore(const HandlerListCore&) = delete;
  HandlerListCore& operator=(const HandlerListCore&) = delete;

  bool empty() const;

 protected:
  bool has(const void* handler) const;
  void add(const void* newHandler);
  void remove(const void* oldHandler);
  // The listeners in the order of their addresses, copied under the lock:
  // listeners come and go from library threads.
  std::vector<const void*> pass() const;

 private:
  std::set<const void*> handlers_;
  mutable ACE_Thread_Mutex mutex_;
};

template <class I>
class HandlerList : public HandlerListCore {
 public:
  void add(I* newHandler) { HandlerListCore::add(newHandler); }
  void remove(I* oldHandler) { HandlerListCore::remove(oldHandler); }
  // Typed, so that a listener given as a class derived from I is looked up
  // at the address it was added with.
  bool contains(I* handler) const { return has(handler); }

  // One pass over the listeners, in the order of their addresses. A listener
  // removed before its turn is skipped; one added meanwhile waits for the next
  // pass. Listeners run without the lock, so they may add and remove listeners.
  // The arguments go to every listener as lvalues, never moved from.
  template <class Member, class... Args>
  void callHandlers(Member member, Args&&... args) {
    for (const void* handler : pass()) {
      if (!has(handler)) continue;
      (listener(handler)->*member)(args...);
    }
  }

  // The same pass with a callable taking each listener, for a question
  // whose answer the caller wants.
  template <class F>
  void forEach(F f) {
    for (const void* handler : pass()) {
      if (has(handler)) f(listener(handler));
    }
  }

 private:
  static I* listener(const void* handler) { return static_cast<I*>(const_cast<void*>(handler)); }
};

}  // namespace VRQ
