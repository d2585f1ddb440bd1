#pragma once
// The trace channel the skin parsers write to.

#include "Misc/DbgMsg.h"

namespace VRQ {
namespace Skin {

inline const int s_skinId = DbgMsg::getChannelByName("SKIN");

}  // namespace Skin
}  // namespace VRQ
