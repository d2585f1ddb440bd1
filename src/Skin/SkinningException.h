#pragma once
// The skinning exception families. The parser reports a SkinningException as
// one recoverable parse error and reads on; a FatalSkinningException ends the
// reading of every file of the run.

#include "Misc/VRQException.h"

namespace VRQ {
namespace Skin {

VRQ_DECLARE_EXCEPTION(SkinningException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(FatalSkinningException, VRQ::VRQException);

// The description does not fit itself or the program.
VRQ_DECLARE_EXCEPTION(SkinDescriptionException, SkinningException);
// A new window's description could not be read.
VRQ_DECLARE_EXCEPTION(SkinDescriptionNotFoundException, SkinningException);
// The event listener knows no id for a name.
VRQ_DECLARE_EXCEPTION(InvalidComponentIdException, FatalSkinningException);

}  // namespace Skin
}  // namespace VRQ
