#pragma once
// A theme configuration file that cannot describe a theme. The reason goes
// only into the throw report; the exception carries no message.

#include "Skin/SkinningException.h"

namespace VRQ {
namespace Skin {

VRQ_DECLARE_EXCEPTION(ThemeFileException, SkinningException);

}  // namespace Skin
}  // namespace VRQ
