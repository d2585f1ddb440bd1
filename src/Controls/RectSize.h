#pragma once
// A rectangle's width and height, as the layouts of the drawn items use them.

#include <windows.h>

namespace VRQ {
namespace UI {

inline int widthOf(const RECT& r) { return r.right - r.left; }
inline int heightOf(const RECT& r) { return r.bottom - r.top; }

}  // namespace UI
}  // namespace VRQ
