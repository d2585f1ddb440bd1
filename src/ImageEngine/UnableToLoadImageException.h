#pragma once
// An image file could not be decoded; thrown by the image cache and the image
// handles. Outside the skinning families: the skin parser does not catch it.

#include "Misc/VRQException.h"

namespace VRQ {

VRQ_DECLARE_EXCEPTION(UnableToLoadImageException, VRQException);

}  // namespace VRQ
