#pragma once
// How presence changes are shown and reported.

#include <string>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"
#include "vrqdata/PrefsHandlers.h"

namespace VRQ {
namespace Data {

class PresencePrefs : public PrefsGroup {
 public:
  class IPresencePrefsErrorHandler {
   public:
    virtual ~IPresencePrefsErrorHandler() = default;
    virtual void onPresencePrefsError() = 0;
  };

  PresencePrefs() : PrefsGroup("Presence") {}

  VRQ_PREF_BOOL(getReportInactive, setReportInactive, "ReportInactive", true)
  VRQ_PREF_INT(getInactiveTimer, setInactiveTimer, "InactiveTimer", 10)
  VRQ_PREF_BOOL(getReportOnPhone, setReportOnPhone, "ReportOnPhone", true)
  VRQ_PREF_BOOL(getEnhancedAuthorization, setEnhancedAuthorization, "EnhancedAuthorization", false)
  VRQ_PREF_BOOL(getWarnWhenSelectingPermanentStates, setWarnWhenSelectingPermanentStates,
                "WarnWhenSelectingPermanentStates", true)
  VRQ_PREF_INT(getPopUpMode, setPopUpMode, "PopUpMode", 0)
  VRQ_PREF_INT(getNotificationType, setNotificationType, "NotificationType", 0)
  // The user's own presence states (the user status manager's), one a line.
  VRQ_PREF_STRING(getUserNotes, setUserNotes, "UserNotes", L"")
  // The presence the user chose last, in the form of one user state; taken
  // again at the next sign-in, also after a run that did not exit.
  VRQ_PREF_STRING(getOwnPresence, setOwnPresence, "OwnPresence", L"")
  HandlerList<IPresencePrefsErrorHandler> presencePrefsErrorHandlers_;

  // Stores all seven values at once; the listeners hear of it once.
  void setPresencePrefsValues(bool reportInactive, int inactiveTimer, bool reportOnPhone, bool enhancedAuthorization,
                              bool warnWhenSelectingPermanentStates, int popUpMode, int notificationType);
  // From the network side: the values could not be stored in the network.
  void reportStoreFailure();

  HandlerList<Prefs::IPresencePrefsHandler> presencePrefsHandlers_;

 protected:
  void notifyChanged() override;
};

}  // namespace Data
}  // namespace VRQ
