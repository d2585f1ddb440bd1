/*
 * Passes the registration query on unchanged to the platform layer.
 */
#include "vrqmisc/ComRegistration.h"

#include <com/registration.h>

namespace VRQ {

bool isDLLRegisterred(const std::wstring& path, bool is32Bit) { return win::isInprocServerRegistered(path, is32Bit); }

}  // namespace VRQ
