#pragma once
// The objects of one run: what the program's managers (`X::instance()`)
// answer from. A program makes its runtime in `main`; each test makes a
// fresh one, so every manager starts new in every test. A runtime is the
// current one from its making to its end (runtimes nest, the inner one
// ending first). Its objects are made on first use and destroyed in the
// reverse order of their making when it ends. Code that runs outside any
// runtime (a tool, a process left through exit() from inside a library, the
// static destructors after `main`) gets the process's, never destroyed.

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace VRQ {

class ActionQueue;

namespace Misc {

class Runtime {
 public:
  // Becomes the current runtime.
  Runtime();
  // Destroys what it made, last made first, then gives the current place
  // back to the runtime it was made in.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime in use: the innermost one alive, else the process's.
  static Runtime& current();
  // The runtime this one was made in; null for the outermost (and the
  // process's).
  Runtime* outer() const { return outer_; }

  // The run's object of kind T, made by `make` (returning a new T) on its
  // first use. Safe from any thread.
  template <class T, class Make>
  T& object(Make make) {
    const std::size_t slot = slotOf<T>();
    if (slot < kSlots) {
      if (void* made = slots_[slot].load(std::memory_order_acquire)) return *static_cast<T*>(made);
    }
    return *static_cast<T*>(makeOnce(slot, [&make]() -> Made {
      T* made = make();
      return {made, [](void* p) { delete static_cast<T*>(p); }};
    }));
  }

  // The run's place for an object of kind T made and ended on purpose (an
  // initInstance and exitInstance pair): empty until it is filled.
  template <class T>
  std::unique_ptr<T>& place() {
    return object<Place<T>>([] { return new Place<T>; }).held;
  }

  // The run's object of kind T if made already, else null.
  template <class T>
  T* find() const {
    const std::size_t slot = slotOf<T>();
    return slot < kSlots ? static_cast<T*>(slots_[slot].load(std::memory_order_acquire)) : nullptr;
  }

  // The queue of the run's user-interface thread; null until the run sets it.
  void setMainActionQueue(ActionQueue* queue) { mainQueue_ = queue; }
  ActionQueue* mainActionQueue() const { return mainQueue_; }

 private:
  template <class T>
  struct Place {
    std::unique_ptr<T> held;
  };
  struct ProcessTag {};
  explicit Runtime(ProcessTag);
  static Runtime& process();
  struct Made {
    void* object;
    void (*destroy)(void*);
  };
  using MakeFn = Made (*)(void*);

  // Enough for every manager of the program; a kind past the last slot is
  // refused loudly rather than handed out unkept.
  static constexpr std::size_t kSlots = 128;

  template <class T>
  static std::size_t slotOf() {
    static const std::size_t slot = nextSlot();
    return slot;
  }
  static std::size_t nextSlot();

  template <class F>
  void* makeOnce(std::size_t slot, F&& make) {
    return makeSlow(slot, &callMake<F>, &make);
  }
  template <class F>
  static Made callMake(void* f) {
    return (*static_cast<F*>(f))();
  }
  void* makeSlow(std::size_t slot, MakeFn make, void* f);

  std::atomic<void*> slots_[kSlots] = {};
  // In the order made; destroyed from the back.
  std::vector<std::pair<std::size_t, Made>> made_;
  std::recursive_mutex mutex_;
  std::atomic<ActionQueue*> mainQueue_{nullptr};
  Runtime* outer_ = nullptr;
};

}  // namespace Misc
}  // namespace VRQ
