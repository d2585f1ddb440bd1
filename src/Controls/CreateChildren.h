#pragma once
// A window's child controls made in one statement:
//   createChildren(this, child(okButton_, OK_BUTTON).onClick(&Dialog::onOK), child(first_, FIRST_RADIO, false), ...);
// makes each in the order named, as `control.create(parent, args...)` would,
// so the first that throws leaves the rest unmade. A child with onClick has
// its click (its id is the first of the args) bound to the parent's member
// function once it is made, in place of the parent's message-map entry.

#include <tuple>
#include <type_traits>
#include <utility>

namespace VRQ {
namespace UI {

struct NoClick {};

// One control to make, what its create() takes after the parent, and what a
// click on it runs.
template <class Control, class Click, class... Args>
struct ChildToMake {
  Control& control;
  std::tuple<Args...> args;
  Click click;

  template <class Handler>
  ChildToMake<Control, Handler, Args...> onClick(Handler handler) const {
    return {control, args, handler};
  }
};

template <class Control, class... Args>
ChildToMake<Control, NoClick, std::decay_t<Args>...> child(Control& control, Args&&... args) {
  return {control, std::tuple<std::decay_t<Args>...>(std::forward<Args>(args)...), NoClick{}};
}

namespace detail {

template <class Parent, class Control, class Click, class... Args>
void makeChild(Parent* parent, const ChildToMake<Control, Click, Args...>& made) {
  std::apply([parent, &made](const auto&... args) { made.control.create(parent, args...); }, made.args);
  if constexpr (!std::is_same_v<Click, NoClick>) {
    const Click handler = made.click;
    parent->bindClick(static_cast<unsigned>(std::get<0>(made.args)), [parent, handler] { (parent->*handler)(); });
  }
}

}  // namespace detail

template <class Parent, class... Children>
void createChildren(Parent* parent, const Children&... children) {
  (detail::makeChild(parent, children), ...);
}

}  // namespace UI
}  // namespace VRQ
