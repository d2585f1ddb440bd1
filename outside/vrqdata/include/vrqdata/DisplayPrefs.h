#pragma once
// Window behaviour of the client.

#include <string>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {

class DisplayPrefs : public PrefsGroup {
 public:
  class IDisplayPrefsHandler {
   public:
    virtual ~IDisplayPrefsHandler() = default;
    virtual void onDisplayPrefsChanged() = 0;
  };

  DisplayPrefs() : PrefsGroup("Display") {}

  VRQ_PREF_BOOL(getAlwaysOnTop, setAlwaysOnTop, "AlwaysOnTop", false)
  VRQ_PREF_BOOL(getStartInTray, setStartInTray, "StartInTray", false)
  VRQ_PREF_INT(getToolTipsDelay, setToolTipsDelay, "ToolTipsDelay", 500)
  HandlerList<IDisplayPrefsHandler> displayPrefsHandlers_;

 protected:
  void notifyChanged() override;
};

}  // namespace Data
}  // namespace VRQ
