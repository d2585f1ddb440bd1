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

  VRQ_PREF_INT(getNotificationType, setNotificationType, "NotificationType", 0)
  VRQ_PREF_INT(getPopUpMode, setPopUpMode, "PopUpMode", 0)
  VRQ_PREF_BOOL(getReportInactive, setReportInactive, "ReportInactive", true)
  VRQ_PREF_INT(getInactiveMinutes, setInactiveMinutes, "InactiveMinutes", 10)
  HandlerList<IPresencePrefsErrorHandler> presencePrefsErrorHandlers_;

  // Stores all values at once; false (nothing stored, the error listeners
  // told) when the inactivity time is not between 1 and 999 minutes.
  bool setPresencePrefsValues(int notificationType, int popUpMode, bool reportInactive, int inactiveMinutes);

  HandlerList<Prefs::IPresencePrefsHandler> presencePrefsHandlers_;

 protected:
  void notifyChanged() override;
};

}  // namespace Data
}  // namespace VRQ
