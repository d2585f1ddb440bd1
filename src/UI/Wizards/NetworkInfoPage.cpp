#include "UI/Wizards/NetworkInfoPage.h"

#include "Controller/Wizards/ConfigWizardController.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ControlCreation.h"
#include "vrqmisc/AccountNames.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

// ---- Network information ----

BEGIN_MESSAGE_MAP(NetworkInfoPage, WizardPage)
ON_WM_CREATE()
END_MESSAGE_MAP()

NetworkInfoPage::NetworkInfoPage(Controller::ConfigWizardController* controller) : WizardPage(controller) {}

int NetworkInfoPage::OnCreate(LPCREATESTRUCT cs) {
  if (WizardPage::OnCreate(cs) == -1) return -1;
  createOrFail<CreateNetworkInfoPageException>("Network Information Page creation failed.", [this] {
    createChildren(this, child(proxyEdit_, PROXY_EDIT), child(domainEdit_, DOMAIN_EDIT));
  });
  const bool editable = Data::KeswinIni::instance().isFullProxyEditEnabled();
  proxyEdit_.EnableWindow(editable);
  domainEdit_.EnableWindow(editable);
  return 0;
}

void NetworkInfoPage::init() {
  VRQ_TRACE_FUNCTION();
  proxyEdit_.SetWindowText(controller_->getProxyAddress().c_str());
  domainEdit_.SetWindowText(controller_->getDomainName().c_str());
}

bool NetworkInfoPage::canLeavePage() {
  VRQ_TRACE_FUNCTION();
  // Checked also when the edits are locked: a stored address may be bad.
  if (!validateProxyAddress(windowTextOf(proxyEdit_))) {
    messageBox(controller_, L"CONFIGWIZARD_ERRORPROXY", L"CONFIGWIZARD_ERRORPROXYTITLE", 0, 0, 0);
    return false;
  }
  // A domain of blanks would be stored empty and leave a profile that
  // cannot sign in: it is refused as a missing one.
  if (trim(windowTextOf(domainEdit_)).empty()) {
    messageBox(controller_, L"CONFIGWIZARD_ERRORDOMAIN", L"CONFIGWIZARD_ERRORDOMAINTITLE", 0, 0, 0);
    return false;
  }
  return true;
}

void NetworkInfoPage::saveData() {
  VRQ_TRACE_FUNCTION();
  controller_->setNetworkValues(windowTextOf(proxyEdit_), trim(windowTextOf(domainEdit_)));
}

// ---- Connection ----

BEGIN_MESSAGE_MAP(ConnectionPage, WizardPage)
ON_WM_CREATE()
ON_CONTROL_RANGE(BN_CLICKED, ConnectionPage::LOW_SPEED, ConnectionPage::HIGH_SPEED, &ConnectionPage::onSpeedSelected)
END_MESSAGE_MAP()

ConnectionPage::ConnectionPage(Controller::ConfigWizardController* controller) : WizardPage(controller) {}

int ConnectionPage::OnCreate(LPCREATESTRUCT cs) {
  if (WizardPage::OnCreate(cs) == -1) return -1;
  createOrFail<CreateConnectionPageException>("Connection Page creation failed.", [this] {
    createChildren(this, child(addressCombo_, ADDRESS_COMBO), child(lowSpeed_, LOW_SPEED, false),
                   child(mediumSpeed_, MEDIUM_SPEED, true), child(highSpeed_, HIGH_SPEED, true));
  });
  return 0;
}

void ConnectionPage::init() {
  VRQ_TRACE_FUNCTION();
  initIPAddrCombo();
  setRadio(lowSpeed_, false);
  setRadio(mediumSpeed_, false);
  setRadio(highSpeed_, false);
  switch (controller_->getConnectionSpeed()) {
    case 1:
      setRadio(mediumSpeed_, true);
      selectedSpeedId_ = MEDIUM_SPEED;
      break;
    case 2:
      setRadio(highSpeed_, true);
      selectedSpeedId_ = HIGH_SPEED;
      break;
    default:
      setRadio(lowSpeed_, true);
      selectedSpeedId_ = LOW_SPEED;
      break;
  }
}

void ConnectionPage::initIPAddrCombo() {
  addressCombo_.ResetContent();
  for (const std::string& address : controller_->getAllIPAddr()) addressCombo_.AddString(fromUtf8(address).c_str());
  if (addressCombo_.GetCount() == 0)
    addressCombo_.AddString(Data::ResourcesManager::instance().getString(L"CONFIGWIZARD_NOCONNECTION").c_str());
  addressCombo_.SetCurSel(0);
}

std::wstring ConnectionPage::selectedAddress() const {
  const int selected = addressCombo_.GetCurSel();
  if (selected < 0) return windowTextOf(addressCombo_);
  return comboItemText(addressCombo_, selected);
}

void ConnectionPage::onSpeedSelected(UINT id) {
  setRadio(lowSpeed_, id == LOW_SPEED);
  setRadio(mediumSpeed_, id == MEDIUM_SPEED);
  setRadio(highSpeed_, id == HIGH_SPEED);
  selectedSpeedId_ = static_cast<int>(id);
}

void ConnectionPage::saveData() {
  VRQ_TRACE_FUNCTION();
  controller_->setCurrentIPAddr(selectedAddress());
  controller_->setConnectionSpeed(selectedSpeedId_ - LOW_SPEED);
}

}  // namespace UI
}  // namespace VRQ
