#pragma once
// The ids of the skin's controls, named as the skin descriptions name them.
// The windows read their controls' ids from here (a window gives the struct
// a short alias, `using Id = Skin::ControlId;`), and the skin's name lookup
// is built from the same list, so an id is written once.

namespace VRQ {
namespace Skin {

struct ControlId {
  enum : int {
#define VRQ_CONTROL_ID(name, id) name = id,
#include "Skin/ControlIds.def"
#undef VRQ_CONTROL_ID
  };
};

}  // namespace Skin
}  // namespace VRQ
