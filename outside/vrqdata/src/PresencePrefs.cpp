/*
 * Applies a set of presence preferences as one change, so that handlers are called once for the
 * group rather than once for each value. Failures to store go to a separate set of handlers.
 */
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
  // Each result is joined with |= because || would skip the remaining setters after the first
  // change.
  bool changed = setReportInactiveQuietly(reportInactive);
  changed |= setInactiveTimerQuietly(inactiveTimer);
  changed |= setReportOnPhoneQuietly(reportOnPhone);
  changed |= setEnhancedAuthorizationQuietly(enhancedAuthorization);
  changed |= setWarnWhenSelectingPermanentStatesQuietly(warnWhenSelectingPermanentStates);
  changed |= setPopUpModeQuietly(popUpMode);
  changed |= setNotificationTypeQuietly(notificationType);
  if (changed) notifyChanged();
}

// Unlike notifyChanged, this does not ask listenersEnabled(): errors are passed on even while
// change notices are off.
void PresencePrefs::reportStoreFailure() {
  presencePrefsErrorHandlers_.callHandlers(&IPresencePrefsErrorHandler::onPresencePrefsError);
}

}  // namespace Data
}  // namespace VRQ
