#pragma once
// The connection page: the connection speed (low, medium, high) and, where
// the client ini allows 3GPP, the 3GPP sign-in settings. The speed reaches
// the controller at once, so the video page follows it before OK; the
// preferences are written only at OK.

#include "Controls/SkinCheckbox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinGroupBox.h"
#include "Controls/SkinRadioButton.h"
#include "Controls/SkinStatic.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/NetworkPrefs.h"

namespace VRQ {
namespace UI {

class ConnectionPrefsPage : public PreferencesPage {
 public:
  using Id = Skin::ControlId;

  ConnectionPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);

  void showPage(bool show) override;
  void commitChanges() override;
  void updateDirty() override;
  bool validateData(ConflictSet& conflicts) override;

  // The speed button counted as chosen; 0 while none is.
  int selectedSpeedId() const { return selectedSpeedId_; }

  SkinRadioButton lowSpeed_;
  SkinRadioButton mediumSpeed_;
  SkinRadioButton highSpeed_;
  SmartCollapsible<SkinContainer> section3GPP_;
  SkinGroupBox modeGroupBox_;
  SkinCheckbox signalling_;
  SkinRadioButton useAka_;
  SkinRadioButton useUserPassword_;
  SkinStatic privateUserIdText_;
  SkinEdit privateUserId_;
  SkinEdit encryptionKey_;
  SkinStatic encryptionKeyText_;
  SkinCheckbox detectFirewall_;

  afx_msg void onSpeedSelected(UINT id);
  afx_msg void on3GPPSignallingClicked();
  afx_msg void onUseAKAClicked();
  afx_msg void onUseUserPasswordClicked();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();
  void update3gppControls();
  void apply3gppSection();
  SkinRadioButton* speedButton(int id);
  Data::Settings3GPP settingsFromControls();

  int selectedSpeedId_ = 0;
  bool loweringConfirmed_ = false;
  // A speed box is up: clicks meanwhile change nothing (on every page).
  static bool inSpeedBox_;
};

}  // namespace UI
}  // namespace VRQ
