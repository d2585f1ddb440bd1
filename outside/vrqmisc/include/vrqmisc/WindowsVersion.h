#pragma once
// Which Windows the platform reports itself as.

namespace VRQ {

// Windows Vista (6.0) on the NT platform.
bool onVista();

}  // namespace VRQ
