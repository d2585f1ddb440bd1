#pragma once
// The user page of the configuration wizard: the profile's user name and,
// where the client ini allows them, the 3GPP sign-in settings. The name
// (and the 3GPP fields in use) are checked before the user may leave the
// page in either direction; Finish stores them.

#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinRadioButton.h"
#include "Controls/SkinStatic.h"
#include "Controls/SmartCollapsible.h"
#include "Skin/ControlIds.h"
#include "UI/Wizards/WizardPage.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace UI {

class UserInfoPage : public WizardPage {
 public:
  using Id = Skin::ControlId;

  explicit UserInfoPage(Controller::ConfigWizardController* controller);

  void init() override;
  bool canLeavePage() override;
  void saveData() override;
  void update3gppControls();

  SkinEdit userNameEdit_;
  SmartCollapsible<SkinContainer> collapsible3gpp_;
  SkinCheckbox signaling3gpp_;
  SkinRadioButton useAKA_;
  SkinRadioButton useUserPassword_;
  SkinStatic privateUserIdText_;
  SkinEdit privateUserId_;
  SkinStatic encryptionKeyText_;
  SkinEdit encryptionKey_;
  SkinCheckbox detectFirewall_;

  afx_msg void on3GPPSignallingClicked();
  afx_msg void onUseAKAClicked();
  afx_msg void onUseUserPasswordClicked();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()
};

}  // namespace UI
}  // namespace VRQ
