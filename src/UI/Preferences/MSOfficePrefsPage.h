#pragma once
// The Office page: the client's smart tags in Office, and the Outlook
// plug-in (enabled, hiding the directory panel, starting with Outlook). The
// plug-in is not enabled where none can be registered. Registering the
// add-ins to match is the main window's, which follows the stored values.

#include "Controls/SkinCheckbox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace UI {

class MSOfficePrefsPage : public PreferencesPage {
 public:
  using Id = Skin::ControlId;

  MSOfficePrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);

  void showPage(bool show) override;
  void commitChanges() override;

  SmartCollapsible<SkinContainer> quintarsGroup_;
  SkinCheckbox quintars_;
  SmartCollapsible<SkinContainer> outlookGroup_;
  SkinCheckbox enablePlugin_;
  SkinCheckbox hideDirectory_;
  SkinCheckbox startOutlook_;

  afx_msg void onEnablePluginClicked();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();
};

}  // namespace UI
}  // namespace VRQ
