#pragma once
// Message parameters of the control objects' members.

#include <windows.h>

namespace mfc {

template <class T>
LPARAM ptr(T* p) {
  return reinterpret_cast<LPARAM>(p);
}

// A signed index (-1 included) as a first parameter.
inline WPARAM index(int i) { return static_cast<WPARAM>(static_cast<INT_PTR>(i)); }

}  // namespace mfc
