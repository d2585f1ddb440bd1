#pragma once
// The executors behind a functor, and makeFunctor, which makes a functor in
// one call:
//   makeFunctor(&object, &Class::member, values...)   up to five values
//   makeFunctor(callable, values...)                  up to three values
// The values are copied into the executor (a parameter taken as a constant
// reference to a wide string keeps a wide string) and passed to every run.

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Misc/Functor.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace FunctorExecutors {

// Calls a member function on an object it does not own.
template <class T, class F, class... S>
class MemberExecutor : public Functor::Executor {
 public:
  template <class... A>
  MemberExecutor(T* obj, F func, A&&... values) : obj_(obj), func_(func), values_(std::forward<A>(values)...) {
    // clang-format off
    VRQ_ASSERT(0!=obj_);
    VRQ_ASSERT(0!=func_);
    // clang-format on
  }

  void execute() override {
    if (!obj_) {
      VRQ_TRACE_ERROR("Functor execution skipped: obj_ is NULL!");
      Functor::nullPointerDetected = true;
      return;
    }
    if (!func_) {
      // Already reported at construction; calling it would crash the queue.
      VRQ_TRACE_ERROR("Functor execution skipped: func_ is NULL!");
      return;
    }
    std::apply([this](S&... values) { (obj_->*func_)(values...); }, values_);
  }

  Functor::Executor* clone() override { return new MemberExecutor(*this); }

 protected:
  MemberExecutor(const MemberExecutor&) = default;

 private:
  T* obj_;
  F func_;
  std::tuple<S...> values_;
};

// Calls a free function or a function object, kept by value.
template <class F, class... S>
class FunctionExecutor : public Functor::Executor {
 public:
  template <class... A>
  explicit FunctionExecutor(F func, A&&... values) : func_(std::move(func)), values_(std::forward<A>(values)...) {}

  void execute() override {
    if constexpr (std::is_pointer<F>::value) {
      if (!func_) {
        VRQ_TRACE_ERROR("Functor execution skipped: func_ is NULL!");
        return;
      }
    }
    std::apply([this](S&... values) { func_(values...); }, values_);
  }

  Functor::Executor* clone() override { return new FunctionExecutor(*this); }

 protected:
  FunctionExecutor(const FunctionExecutor&) = default;

 private:
  F func_;
  std::tuple<S...> values_;
};

// The executors by number of bound values.
template <class T, class F>
using ExecutorM0 = MemberExecutor<T, F>;
template <class T, class F, class S1>
using ExecutorM1 = MemberExecutor<T, F, S1>;
template <class T, class F, class S1, class S2>
using ExecutorM2 = MemberExecutor<T, F, S1, S2>;
template <class T, class F, class S1, class S2, class S3>
using ExecutorM3 = MemberExecutor<T, F, S1, S2, S3>;
template <class T, class F, class S1, class S2, class S3, class S4>
using ExecutorM4 = MemberExecutor<T, F, S1, S2, S3, S4>;
template <class T, class F, class S1, class S2, class S3, class S4, class S5>
using ExecutorM5 = MemberExecutor<T, F, S1, S2, S3, S4, S5>;
template <class F>
using Executor0 = FunctionExecutor<F>;
template <class F, class S1>
using Executor1 = FunctionExecutor<F, S1>;
template <class F, class S1, class S2>
using Executor2 = FunctionExecutor<F, S1, S2>;
template <class F, class S1, class S2, class S3>
using Executor3 = FunctionExecutor<F, S1, S2, S3>;

namespace detail {

template <class P>
using Stored = std::remove_cv_t<std::remove_reference_t<P>>;

template <class M, class... P>
struct MemberTraitsOf {
  template <class T>
  using Executor = MemberExecutor<T, M, Stored<P>...>;
  static constexpr std::size_t arity = sizeof...(P);
};

template <class M>
struct MemberTraits;
template <class R, class C, class... P>
struct MemberTraits<R (C::*)(P...)> : MemberTraitsOf<R (C::*)(P...), P...> {};
template <class R, class C, class... P>
struct MemberTraits<R (C::*)(P...) const> : MemberTraitsOf<R (C::*)(P...) const, P...> {};
template <class R, class C, class... P>
struct MemberTraits<R (C::*)(P...) noexcept> : MemberTraitsOf<R (C::*)(P...) noexcept, P...> {};
template <class R, class C, class... P>
struct MemberTraits<R (C::*)(P...) const noexcept> : MemberTraitsOf<R (C::*)(P...) const noexcept, P...> {};

// A free function keeps its parameters' types; a function object keeps the
// values as they were given.
template <class F, class... A>
struct FunctionTraits {
  using Executor = FunctionExecutor<F, std::decay_t<A>...>;
};
template <class R, class... P, class... A>
struct FunctionTraits<R (*)(P...), A...> {
  static_assert(sizeof...(P) == sizeof...(A), "bind a value for every parameter");
  using Executor = FunctionExecutor<R (*)(P...), Stored<P>...>;
};
template <class R, class... P, class... A>
struct FunctionTraits<R (*)(P...) noexcept, A...> {
  static_assert(sizeof...(P) == sizeof...(A), "bind a value for every parameter");
  using Executor = FunctionExecutor<R (*)(P...) noexcept, Stored<P>...>;
};

// The executor that makeFunctor (and its kin) makes for a member with these
// values, or for a function with these.
template <class T, class M, class... A>
struct MemberBinding {
  static_assert(sizeof...(A) <= 5, "a member executor binds at most five values");
  static_assert(MemberTraits<M>::arity == sizeof...(A), "bind a value for every parameter");
  using Executor = typename MemberTraits<M>::template Executor<T>;
};
template <class F, class... A>
struct FunctionBinding {
  static_assert(sizeof...(A) <= 3, "a function executor binds at most three values");
  using Executor = typename FunctionTraits<F, A...>::Executor;
};

template <class... A>
struct FirstIsMember : std::false_type {};
template <class A0, class... A>
struct FirstIsMember<A0, A...> : std::is_member_function_pointer<std::decay_t<A0>> {};

}  // namespace detail
}  // namespace FunctorExecutors

// Stores a value through a pointer: makeFunctor(Assign(), &flag, false).
struct Assign {
  template <class T, class V>
  void operator()(T* target, const V& value) const {
    *target = value;
  }
};

template <class T, class M, class... A, std::enable_if_t<std::is_member_function_pointer<M>::value, int> = 0>
Functor makeFunctor(T* obj, M member, A&&... values) {
  using Executor = typename FunctorExecutors::detail::MemberBinding<T, M, A...>::Executor;
  return Functor(new Executor(obj, member, std::forward<A>(values)...));
}

template <class F, class... A, std::enable_if_t<!FunctorExecutors::detail::FirstIsMember<A...>::value, int> = 0>
Functor makeFunctor(F func, A&&... values) {
  using Executor = typename FunctorExecutors::detail::FunctionBinding<F, A...>::Executor;
  return Functor(new Executor(std::move(func), std::forward<A>(values)...));
}

namespace FunctorExecutors {

// The member functors by their number of bound values, for callers that
// name the count.
template <class T, class M>
Functor makeFunctorM0(T* obj, M member) {
  return ::VRQ::makeFunctor(obj, member);
}
template <class T, class M, class A1>
Functor makeFunctorM1(T* obj, M member, A1&& value) {
  return ::VRQ::makeFunctor(obj, member, std::forward<A1>(value));
}

}  // namespace FunctorExecutors

// Runs a functor and destroys it: the deferred undo of an operation, run
// when it ends however it ends.
inline void invokeFunctor(Functor functor) {
  functor();
  functor.reset();
}

}  // namespace VRQ
