#pragma once
// The user-interface page: the theme and its style (applied at once with
// Apply, never while a session is open), the two remembered answers shown
// here, closing a call window when the user's call ends, system colours in
// the IM log, and Reset, which puts eight other remembered answers back at
// once. Which groups show depends on the skin mode, the Telvox mode and the
// account; the window asks the same before it lists the page.

#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/HandlerRegistrations.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/EnabledFeaturesHelper.h"

namespace VRQ {
namespace UI {

class UserIntfPrefsPage : public PreferencesPage,
                          public Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener {
 public:
  using Id = Skin::ControlId;

  UserIntfPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);

  void showPage(bool show) override;
  void commitChanges() override;
  // A theme other than the one in use is refused while a session is open:
  // the window then stays open and nothing of any page is stored.
  bool validateData(ConflictSet& conflicts) override;
  void updateFeatureControls() override;
  void onEnabledFeaturesChanged() override { updateFeatureControls(); }

  SkinCheckbox dontWarnAboutEmergency_;
  SkinCheckbox dontWarnOnClose_;
  SkinCheckbox hangupClose_;
  SmartCollapsible<SkinContainer> closeGroup_;
  SmartCollapsible<SkinContainer> emergencyGroup_;
  SkinComboBox theme_;
  SkinComboBox style_;
  SkinButton apply_;
  SkinCheckbox systemColors_;
  SkinButton reset_;

  afx_msg void setDirty();
  afx_msg void onThemeChanged();
  afx_msg void onApplyButtonClicked();
  afx_msg void onResetButtonClicked();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();
  void fillStyles(const std::wstring& theme);
  std::wstring chosenTheme() const;
  int chosenStyle() const;
  // True when the choice may be stored now; otherwise the user is told.
  bool themeChangeAllowed();

  // A Reset question is up (on any page of this kind).
  static bool resetInProgress_;
  HandlerRegistrations listening_;
};

}  // namespace UI
}  // namespace VRQ
