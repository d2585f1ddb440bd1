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
  // The range the tool-tip delay may take, in its own units (not stored).
  void getMinMaxToolTipsDelay(int& minimum, int& maximum) const;
  void setMinMaxToolTipsDelay(int minimum, int maximum);
  // The three values of the display page at once, with one notification.
  void setDisplayPrefsValues(bool startInTray, bool alwaysOnTop, int toolTipsDelay);
  HandlerList<IDisplayPrefsHandler> displayPrefsHandlers_;

 protected:
  void notifyChanged() override;

 private:
  int minToolTipsDelay_ = 0;
  int maxToolTipsDelay_ = 2000;
};

}  // namespace Data
}  // namespace VRQ
