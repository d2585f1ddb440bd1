#pragma once
// Setup's own failures, each thrown with an empty message and its class name.

#include "Misc/VRQException.h"

namespace VRQ {
namespace Setup {

VRQ_DECLARE_EXCEPTION(MsiUnableToParseParametersException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(CreateTempPathException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(ExtractBinaryException, ::VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(UnzipBinaryException, ::VRQ::VRQException);

}  // namespace Setup
}  // namespace VRQ
