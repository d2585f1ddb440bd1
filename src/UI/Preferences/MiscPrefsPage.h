#pragma once
// The miscellaneous page: how far the Ignore button acts, what a double
// click on a call log, directory or friends-online entry does, and whether
// private data is cleared at log-out. Each group shows only where the
// account, the Telvox mode or the client ini give it a use; the window
// asks the same before it lists the page.

#include "Controls/SkinCheckbox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinRadioButton.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/HandlerRegistrations.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/EnabledFeaturesHelper.h"

namespace VRQ {
namespace UI {

class MiscPrefsPage : public PreferencesPage, public Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener {
 public:
  using Id = Skin::ControlId;

  MiscPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);

  void showPage(bool show) override;
  void commitChanges() override;
  void updateFeatureControls() override;
  void onEnabledFeaturesChanged() override { updateFeatureControls(); }

  SkinRadioButton ignoreThisClient_;
  SkinRadioButton ignoreNetworkContacts_;
  SmartCollapsible<SkinContainer> ignoreGroup_;
  SkinRadioButton callUser_;
  SkinRadioButton sendIM_;
  SmartCollapsible<SkinContainer> doubleClickGroup_;
  SmartCollapsible<SkinContainer> privateDataGroup_;
  SkinCheckbox clearPrivateData_;

  afx_msg void onIgnoreDovetelClicked();
  afx_msg void onIgnoreNetworkContactClicked();
  afx_msg void onCallUserClicked();
  afx_msg void onIMUserClicked();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();
  HandlerRegistrations listening_;
};

}  // namespace UI
}  // namespace VRQ
