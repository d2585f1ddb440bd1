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

void MSOfficePrefs::setMSOfficePrefsValues(bool quintars, bool enableOutlookPlugin, bool hideDirectory,
                                           bool startOutlookPlugin) {
  bool changed = setBool("Quintars", quintars);
  changed |= setBool("OfficeTags", quintars);
  changed |= setBool("EnableOutlookPlugin", enableOutlookPlugin);
  changed |= setBool("OutlookManagesPAB", hideDirectory);
  changed |= setBool("StartOutlookPlugin", startOutlookPlugin);
  if (changed) notifyChanged();
}

}  // namespace Data
}  // namespace VRQ
