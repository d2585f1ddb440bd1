#pragma once
// The server page of the configuration wizard: the default outgoing proxy
// and its domain, checked before the user leaves the page and made the
// profile's only server entry on Finish. The connection page: the local
// address the client uses and the connection speed.

#include "Controls/SkinComboBox.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinRadioButton.h"
#include "UI/Wizards/WizardPage.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace UI {

class NetworkInfoPage : public WizardPage {
 public:
  enum { networkInfoPageID = 6152, PROXY_EDIT = 6153, DOMAIN_EDIT = 6154 };

  explicit NetworkInfoPage(Controller::ConfigWizardController* controller);

  void init() override;
  bool canLeavePage() override;
  void saveData() override;

  SkinEdit proxyEdit_;
  SkinEdit domainEdit_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()
};

class ConnectionPage : public WizardPage {
 public:
  enum { connectionPageID = 6157, ADDRESS_COMBO = 6158, LOW_SPEED = 6159, MEDIUM_SPEED = 6160, HIGH_SPEED = 6161 };

  explicit ConnectionPage(Controller::ConfigWizardController* controller);

  void init() override;
  bool canLeavePage() override { return true; }
  void saveData() override;
  void initIPAddrCombo();

  SkinComboBox addressCombo_;
  SkinRadioButton lowSpeed_;
  SkinRadioButton mediumSpeed_;
  SkinRadioButton highSpeed_;

  afx_msg void onSpeedSelected(UINT id);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  std::wstring selectedAddress() const;

  int selectedSpeedId_ = LOW_SPEED;
};

}  // namespace UI
}  // namespace VRQ
