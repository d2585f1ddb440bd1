#pragma once
// The order in which a skin description lists its components. Skinning
// places each component on top of its siblings, as a window moved under a
// new parent lands there, so that a later component is drawn over an earlier
// one; the keyboard (Tab, the arrows along a menu bar) walks them in the
// order the description lists them, as a person reads the window.

#include <vector>

#include <windows.h>

namespace VRQ {
namespace UI {

// Marks `window` as the next component its skin places.
void rememberSkinOrder(HWND window);

// The children of `parent`: those its skin placed, in the order it placed
// them, then the others in z-order.
std::vector<HWND> childrenInSkinOrder(HWND parent);

}  // namespace UI
}  // namespace VRQ
