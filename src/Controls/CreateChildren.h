#pragma once
// A window's child controls made in one statement:
//   createChildren(this, child(okButton_, OK_BUTTON), child(first_, FIRST_RADIO, false), ...);
// makes each in the order named, as `control.create(parent, args...)` would,
// so the first that throws leaves the rest unmade.

#include <tuple>
#include <type_traits>
#include <utility>

namespace VRQ {
namespace UI {

// One control to make and what its create() takes after the parent.
template <class Control, class... Args>
struct ChildToMake {
  Control& control;
  std::tuple<Args...> args;
};

template <class Control, class... Args>
ChildToMake<Control, std::decay_t<Args>...> child(Control& control, Args&&... args) {
  return {control, std::tuple<std::decay_t<Args>...>(std::forward<Args>(args)...)};
}

template <class Parent, class... Children>
void createChildren(Parent* parent, const Children&... children) {
  (std::apply([parent, &children](const auto&... args) { children.control.create(parent, args...); },
              children.args),
   ...);
}

}  // namespace UI
}  // namespace VRQ
