#include "vrqdata/DisplayPrefs.h"

#include <ace/Guard_T.h>
#include <windows.h>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {

void DisplayPrefs::notifyChanged() {
  if (!listenersEnabled()) return;
  displayPrefsHandlers_.callHandlers(&IDisplayPrefsHandler::onDisplayPrefsChanged);
}

}  // namespace Data
}  // namespace VRQ
