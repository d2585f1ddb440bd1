#pragma once
// The type library "VRQ" 1.0 of the automation object, as the executable
// carries it: registered at start-up (AfxOleRegisterTypeLib with LIBID_VRQ)
// and read by clients through LoadRegTypeLib.

#include <com/typelib.h>

#include "ClientAPI/VRQLinkTypes.h"

namespace VRQ {

const win::TypeLibDescription& vrqTypeLibDescription();

}  // namespace VRQ
