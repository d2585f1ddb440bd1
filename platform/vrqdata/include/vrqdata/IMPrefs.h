/*
 * Binds the instant-message settings to keys of the "IM" preference group, and adds a handler list
 * and an override of the notifyChanged hook.
 */
#pragma once
// Instant messages.

#include <string>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {

class IMPrefs : public PrefsGroup {
 public:
  class IIMPrefsHandler {
   public:
    virtual ~IIMPrefsHandler() = default;
    // Carries no argument, so a handler has to read back the settings it depends on.
    virtual void onIMPrefsChanged() = 0;
  };

  IMPrefs() : PrefsGroup("IM") {}

  VRQ_PREF_INT(getIdleTimeout, setIdleTimeout, "IdleTimeout", 300)
  VRQ_PREF_INT(getNotificationType, setNotificationType, "NotificationType", 0)
  VRQ_PREF_INT(getPopUpMode, setPopUpMode, "PopUpMode", 0)
  VRQ_PREF_BOOL(getSoundAlertOn, setSoundAlertOn, "SoundAlertOn", true)
  HandlerList<IIMPrefsHandler> imPrefsHandlers_;

 protected:
  void notifyChanged() override;
};

}  // namespace Data
}  // namespace VRQ
