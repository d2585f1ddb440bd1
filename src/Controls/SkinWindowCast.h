#pragma once
// The skinned control behind a window, for the paths every element of a
// skin goes through (creation, layout, background): the two classes a skin
// is mostly made of, the plain static and the plain container, are known by
// their exact type at the cost of a comparison of the type's address (its
// name is compared only when the two differ, a string comparison); any
// other window is asked with dynamic_cast, whose answer for the window's
// class the thread keeps.

#include <type_traits>
#include <typeinfo>

#include "Controls/SkinContainer.h"
#include "Controls/SkinStatic.h"
#include "Misc/CachedCast.h"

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
  // One program holds one type_info of each class; one from elsewhere is
  // still answered rightly by the cast.
  if (&type == &typeid(SkinStatic)) return detail::asKnown<T, SkinStatic>(window);
  if (&type == &typeid(SkinContainer)) return detail::asKnown<T, SkinContainer>(window);
  return cachedDynamicCast<T>(window);
}

inline Skin::ISkinWindow* skinWindowOf(CWnd* window) { return skinWindowCast<Skin::ISkinWindow>(window); }

}  // namespace UI
}  // namespace VRQ
