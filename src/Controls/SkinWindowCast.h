#pragma once
// The skinned control behind a window, for the paths every element of a
// skin goes through (creation, layout, background): the two classes a skin
// is mostly made of, the plain static and the plain container, are known by
// their exact type at the cost of a comparison; any other window is asked
// with dynamic_cast, which walks the class hierarchy.

#include <type_traits>
#include <typeinfo>

#include "Controls/SkinContainer.h"
#include "Controls/SkinStatic.h"

namespace VRQ {
namespace UI {

namespace detail {

template <class T, class Known>
T* asKnown(CWnd* window) {
  if constexpr (std::is_base_of<T, Known>::value) {
    return static_cast<Known*>(window);
  } else {
    return nullptr;
  }
}

}  // namespace detail

template <class T>
T* skinWindowCast(CWnd* window) {
  if (!window) return nullptr;
  const std::type_info& type = typeid(*window);
  if (type == typeid(SkinStatic)) return detail::asKnown<T, SkinStatic>(window);
  if (type == typeid(SkinContainer)) return detail::asKnown<T, SkinContainer>(window);
  return dynamic_cast<T*>(window);
}

}  // namespace UI
}  // namespace VRQ
