#pragma once
// The unit of deferred work: a copyable value owning one executor, which knows
// what to call with which values. The executor templates and makeFunctor are
// in "Misc/FunctorExecutors.h".

#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <string>

namespace VRQ {

class Functor {
 public:
  class Executor {
   public:
    virtual void execute() = 0;
    // A new executor with the same target and copies of the bound values.
    virtual Executor* clone() = 0;
    virtual ~Executor();

    // Executors are made on the thread that pushes work and destroyed on the
    // one that runs it; their blocks are kept and traded in runs (see
    // Functor.cpp) rather than handed back to the allocator one by one.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t alignment) {
      return ::operator new(size, alignment);
    }
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment) {
      // The unsized form: clang declares the sized ones only with
      // -fsized-deallocation.
      (void)size;
      ::operator delete(block, alignment);
    }
  };

  // Set by every member executor asked to call a member on a null object;
  // never cleared. The shutdown keeps it as the mark of an unstable run.
  static std::atomic<bool> nullPointerDetected;

  // Creation stacks are cut to this many characters.
  static constexpr std::size_t kCreationStackLimit = 10000;

  Functor();
  // Takes ownership. A null executor is a failed assertion and an empty functor.
  explicit Functor(Executor* executor);
  Functor(const Functor& other);
  Functor(Functor&& other) noexcept;
  Functor& operator=(const Functor& other);
  Functor& operator=(Functor&& other) noexcept;
  ~Functor();

  // Runs the executor in a traced scope; while it runs, the creation stack
  // ends every back trace of this thread. Exceptions pass out unchanged.
  void operator()() const;

  // Runs the functor where nothing above may see an exception (queue and
  // thread boundaries): one that escapes is reported on ERROR with the back
  // trace and the creation stack, and the caller goes on. Returns false then.
  bool runAtBoundary() const;

  void reset();
  bool empty() const { return executor_ == nullptr; }

  // Keeps the calling thread's traced scopes (and what it was itself running
  // for) as the text shown while this functor runs later.
  void captureCreationStack();
  const std::string& creationStack() const;

  void swap(Functor& other) noexcept;

  // The scopes and cause of a capture, made into text only when read.
  class CreationStack;

 private:
  Executor* executor_;
  // Shared by the copies: a queue copies its functors, and a periodic
  // timer re-arming itself carries its chain of causes up to the limit.
  std::shared_ptr<const CreationStack> creationStack_;
};

}  // namespace VRQ
