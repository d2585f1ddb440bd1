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

void PresencePrefs::setPresencePrefsValues(bool reportInactive, int inactiveTimer, bool reportOnPhone,
                                           bool enhancedAuthorization, bool warnWhenSelectingPermanentStates,
                                           int popUpMode, int notificationType) {
  bool changed = setBool("ReportInactive", reportInactive, getReportInactive());
  changed |= setInt("InactiveTimer", inactiveTimer, getInactiveTimer());
  changed |= setBool("ReportOnPhone", reportOnPhone, getReportOnPhone());
  changed |= setBool("EnhancedAuthorization", enhancedAuthorization, getEnhancedAuthorization());
  changed |= setBool("WarnWhenSelectingPermanentStates", warnWhenSelectingPermanentStates, getWarnWhenSelectingPermanentStates());
  changed |= setInt("PopUpMode", popUpMode, getPopUpMode());
  changed |= setInt("NotificationType", notificationType, getNotificationType());
  if (changed) notifyChanged();
}

void PresencePrefs::reportStoreFailure() {
  presencePrefsErrorHandlers_.callHandlers(&IPresencePrefsErrorHandler::onPresencePrefsError);
}

}  // namespace Data
}  // namespace VRQ
