#pragma once
// The lists an object listens to, left again when it goes: an object that
// holds one as its last member stops listening before the rest of it is torn
// down, and one that must stop earlier (its window went, its work is done)
// clears it. Each listener is removed once, the last added first.

#include <functional>
#include <utility>
#include <vector>

#include "Misc/HandlerList.h"

namespace VRQ {

class HandlerRegistrations {
 public:
  HandlerRegistrations() = default;
  HandlerRegistrations(const HandlerRegistrations&) = delete;
  HandlerRegistrations& operator=(const HandlerRegistrations&) = delete;
  ~HandlerRegistrations() { clear(); }

  // `handler` joins `list` until clear().
  template <class I, class H>
  void listen(HandlerList<I>& list, H* handler) {
    I* listener = handler;
    list.add(listener);
    undo_.emplace_back([&list, listener] { list.remove(listener); });
  }

  // For a list reached only through its owner's own add and remove: the add
  // is done, `leave` undoes it.
  void joined(std::function<void()> leave) { undo_.push_back(std::move(leave)); }

  void clear() {
    // Taken first: a listener left may start or stop listening again.
    std::vector<std::function<void()>> undo;
    undo.swap(undo_);
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) (*it)();
  }

  bool listening() const { return !undo_.empty(); }

 private:
  std::vector<std::function<void()>> undo_;
};

}  // namespace VRQ
