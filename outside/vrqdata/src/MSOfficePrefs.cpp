#include "vrqdata/MSOfficePrefs.h"

#include <ace/Guard_T.h>
#include <windows.h>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {

void MSOfficePrefs::notifyChanged() {
  if (!listenersEnabled()) return;
  msOfficePrefsHandlers_.callHandlers(&IMSOfficePrefsHandler::onMSOfficePrefsChanged);
}

void MSOfficePrefs::setMSOfficePrefsValues(bool enableOutlookPlugin, bool officeTags, bool quintars,
                                           bool outlookManagesPAB) {
  bool changed = setBool("EnableOutlookPlugin", enableOutlookPlugin);
  changed |= setBool("OfficeTags", officeTags);
  changed |= setBool("Quintars", quintars);
  changed |= setBool("OutlookManagesPAB", outlookManagesPAB);
  if (changed) notifyChanged();
}

}  // namespace Data
}  // namespace VRQ
