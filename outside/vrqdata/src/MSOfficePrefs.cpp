/*
 * Stores the Office integration settings in one call and tells the registered handlers at most
 * once, and only when one of the quiet setters reports a change.
 */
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
  // Combined with |= rather than ||, so each setter runs even after an earlier one has reported a
  // change.
  bool changed = setQuintarsValueQuietly(quintars);
  changed |= setOfficeTagsValueQuietly(quintars);
  changed |= setEnableOutlookPluginQuietly(enableOutlookPlugin);
  changed |= setOutlookIsManagingPABQuietly(hideDirectory);
  changed |= setEnableStartOutlookPluginQuietly(startOutlookPlugin);
  if (changed) notifyChanged();
}

}  // namespace Data
}  // namespace VRQ
