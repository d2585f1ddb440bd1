#include "vrqmisc/UserDataPath.h"

#include <kernel/paths.h>

#include "Misc/StringUtils.h"

namespace VRQ {

std::wstring getUserDataPath() { return fromCurrentCodePage(win::userDataFolder()); }

}  // namespace VRQ
