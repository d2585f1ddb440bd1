#pragma once
// Deferred work that cannot outlive its target. An object whose members are
// queued, posted or kept by a timer holds a `Liveness life_;` and binds them
// with bindToLife(life_, this, &Class::member, values...) in place of
// makeFunctor: the functor is an ordinary one (copied, queued and traced
// alike) that does nothing when it runs after the object is gone.
//
// The rule: the object dies on the thread that runs its bound functors (the
// queue's thread). The check and the call then follow one another on that
// thread and never overlap the destructor; a call may delete the object
// itself. While the object lives, any thread may bind, copy, push and destroy
// its functors: the token they share is counted and its mark atomic, so a
// functor pushed from another thread as the object dies finds it gone.
//
// The mark falls when the member is destroyed, after the destructor's body:
// an object whose destructor runs queued work (a flush, a modal loop) calls
// end() first.

#include <atomic>
#include <memory>
#include <type_traits>
#include <utility>

#include "Misc/FunctorExecutors.h"

namespace VRQ {

class Liveness {
 public:
  // What a bound functor keeps: whether its object still lives.
  class Token {
   public:
    bool alive() const { return state_->load(std::memory_order_acquire); }

   private:
    friend class Liveness;
    explicit Token(std::shared_ptr<const std::atomic<bool>> state) : state_(std::move(state)) {}
    std::shared_ptr<const std::atomic<bool>> state_;
  };

  Liveness();
  // A copy of an object is another target, with a life of its own; an
  // assigned object keeps its own.
  Liveness(const Liveness&);
  Liveness& operator=(const Liveness&) { return *this; }
  ~Liveness();

  // The object is gone from now on for every functor bound to it.
  void end();
  bool alive() const { return state_->load(std::memory_order_acquire); }
  Token token() const { return Token(state_); }

 private:
  std::shared_ptr<std::atomic<bool>> state_;
};

namespace FunctorExecutors {

// Any executor, run only while its object lives.
template <class Base>
class LifeBoundExecutor final : public Base {
 public:
  template <class... A>
  explicit LifeBoundExecutor(Liveness::Token token, A&&... args)
      : Base(std::forward<A>(args)...), token_(std::move(token)) {}

  void execute() override {
    if (token_.alive()) Base::execute();
  }

  Functor::Executor* clone() override { return new LifeBoundExecutor(*this); }

 private:
  LifeBoundExecutor(const LifeBoundExecutor&) = default;

  Liveness::Token token_;
};

}  // namespace FunctorExecutors

// makeFunctor(obj, &Class::member, values...) that does nothing once `life`
// has ended.
template <class T, class M, class... A, std::enable_if_t<std::is_member_function_pointer<M>::value, int> = 0>
Functor bindToLife(const Liveness& life, T* obj, M member, A&&... values) {
  using Executor =
      FunctorExecutors::LifeBoundExecutor<typename FunctorExecutors::detail::MemberBinding<T, M, A...>::Executor>;
  return Functor(new Executor(life.token(), obj, member, std::forward<A>(values)...));
}

// makeFunctor(callable, values...), for a callable that uses the object
// (a lambda capturing `this`).
template <class F, class... A, std::enable_if_t<!FunctorExecutors::detail::FirstIsMember<A...>::value, int> = 0>
Functor bindToLife(const Liveness& life, F func, A&&... values) {
  using Executor =
      FunctorExecutors::LifeBoundExecutor<typename FunctorExecutors::detail::FunctionBinding<F, A...>::Executor>;
  return Functor(new Executor(life.token(), std::move(func), std::forward<A>(values)...));
}

}  // namespace VRQ
