#pragma once
// The office integration.

#include <string>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {

class MSOfficePrefs : public PrefsGroup {
 public:
  class IMSOfficePrefsHandler {
   public:
    virtual ~IMSOfficePrefsHandler() = default;
    virtual void onMSOfficePrefsChanged() = 0;
  };

  MSOfficePrefs() : PrefsGroup("MSOffice") {}

  VRQ_PREF_BOOL(getEnableOutlookPlugin, setEnableOutlookPlugin, "EnableOutlookPlugin", false)
  VRQ_PREF_BOOL(getOfficeTagsValue, setOfficeTagsValue, "OfficeTags", false)
  VRQ_PREF_BOOL(getQuintarsValue, setQuintarsValue, "Quintars", false)
  VRQ_PREF_BOOL(outlookIsManagingPAB, setOutlookIsManagingPAB, "OutlookManagesPAB", false)
  // The plug-in keeps the contacts: the client hides its directory panel.
  bool getEnableHideDirectory() const { return outlookIsManagingPAB(); }
  VRQ_PREF_BOOL(getEnableStartOutlookPlugin, setEnableStartOutlookPlugin, "StartOutlookPlugin", false)
  HandlerList<IMSOfficePrefsHandler> msOfficePrefsHandlers_;

  // The Office page's four values with one notification. The smart tags are
  // also the Office tags the add-in registration follows.
  void setMSOfficePrefsValues(bool quintars, bool enableOutlookPlugin, bool hideDirectory, bool startOutlookPlugin);
  // Run-time state, not stored.
  void setOutlookPluginIsRunning(bool running) { outlookPluginRunning_ = running; }
  bool getOutlookPluginIsRunning() const { return outlookPluginRunning_; }

 protected:
  void notifyChanged() override;

 private:
  bool outlookPluginRunning_ = false;
};

}  // namespace Data
}  // namespace VRQ
