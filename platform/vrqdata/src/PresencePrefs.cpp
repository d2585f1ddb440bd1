#include "vrqdata/PresencePrefs.h"

#include <ace/Guard_T.h>

#include <windows.h>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {

void PresencePrefs::notifyChanged() {
  if (!listenersEnabled()) return;
  presencePrefsHandlers_.callHandlers(&Prefs::IPresencePrefsHandler::onPresencePrefsChanged);
}

bool PresencePrefs::setPresencePrefsValues(int notificationType, int popUpMode, bool reportInactive,
                                           int inactiveMinutes) {
  if (inactiveMinutes < 1 || inactiveMinutes > 999) {
    presencePrefsErrorHandlers_.callHandlers(&IPresencePrefsErrorHandler::onPresencePrefsError);
    return false;
  }
  bool changed = setInt("NotificationType", notificationType);
  changed |= setInt("PopUpMode", popUpMode);
  changed |= setBool("ReportInactive", reportInactive);
  changed |= setInt("InactiveMinutes", inactiveMinutes);
  if (changed) notifyChanged();
  return true;
}

}  // namespace Data
}  // namespace VRQ
