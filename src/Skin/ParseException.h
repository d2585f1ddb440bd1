#pragma once
// Failures of reading a skin description. The explanation goes to the ERROR
// channel when they are thrown; the exceptions themselves carry none.

#include "Skin/SkinningException.h"

namespace VRQ {
namespace Skin {

// One element could not be read; reading goes on.
VRQ_DECLARE_EXCEPTION(ParseException, SkinningException);
// The root's version is not 1.0; reading goes on.
VRQ_DECLARE_EXCEPTION(InvalidSkinDefinitionVersionException, SkinningException);
// The file could not be read as XML; every file being read ends.
VRQ_DECLARE_EXCEPTION(FatalParseException, FatalSkinningException);

}  // namespace Skin
}  // namespace VRQ
