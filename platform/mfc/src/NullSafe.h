#pragma once
// The framework's GetSafe... accessors may be called through a null pointer
// and answer a null handle then. The compiler may not assume `this` is set
// in them, so the pointer is passed through an opaque step first.

namespace mfc {

template <class T>
inline const T* opaque(const T* p) {
#if defined(__GNUC__)
  __asm__("" : "+r"(p));
#endif
  return p;
}

}  // namespace mfc
