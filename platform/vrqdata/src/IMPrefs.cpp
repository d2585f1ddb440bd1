#include "vrqdata/IMPrefs.h"

#include <ace/Guard_T.h>
#include <windows.h>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {

void IMPrefs::notifyChanged() {
  if (!listenersEnabled()) return;
  imPrefsHandlers_.callHandlers(&IIMPrefsHandler::onIMPrefsChanged);
}

}  // namespace Data
}  // namespace VRQ
