#include "UI/Preferences/NetworkPrefsPage.h"

#include "Controller/MainWindow/NetworkConfigController.h"
#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/BuildInfo.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

namespace {

bool signedIn(const Data::ConnectionManager& connection) { return connection.getConnectionStatus(); }

}  // namespace

bool sameServer(const Data::NetworkConfig& a, const Data::NetworkConfig& b) {
  return a.proxyAddress == b.proxyAddress && a.tlsPort == b.tlsPort && a.tcpPort == b.tcpPort &&
         a.udpPort == b.udpPort && a.domain == b.domain;
}

BEGIN_MESSAGE_MAP(NetworkPrefsPage, PreferencesPage)
ON_WM_CREATE()
ON_CBN_SELENDOK(NetworkPrefsPage::Id::networkPrefsProxyCombo, &NetworkPrefsPage::onActiveProxyChanged)
END_MESSAGE_MAP()

bool (*NetworkPrefsPage::secureBuild)() = &VRQ::isBuildSecure;

NetworkPrefsPage::NetworkPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_NETWORK") {}

int NetworkPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  if (PreferencesPage::OnCreate(cs) == -1) return -1;
  const Data::KeswinIni& ini = services_.data.ini;
  createControlsOrFail<CreateNetworkPrefsPageException>("Network Prefs Page creation failed.", [&] {
    createChildren(this, child(proxyCombo_, Id::networkPrefsProxyCombo),
                   child(tlsPortStatic_, Id::networkPrefsTLSPortStatic, SkinStatic::TYPE_TEXT),
                   child(tcpPortStatic_, Id::networkPrefsTCPPortStatic, SkinStatic::TYPE_TEXT),
                   child(udpPortStatic_, Id::networkPrefsUDPPortStatic, SkinStatic::TYPE_TEXT),
                   child(domainStatic_, Id::networkPrefsDomainStatic, SkinStatic::TYPE_TEXT),
                   child(firewallStatic_, Id::networkPrefsFirewallStatic, SkinStatic::TYPE_TEXT));
    const bool addRemove = controller_->isAddRemoveProxyAllowed();
    createChildren(this, child(addButton_, Id::networkPrefsAddButton).onClick(&NetworkPrefsPage::onAddProxy));
    addButton_.EnableWindow(addRemove ? TRUE : FALSE);
    createChildren(this, child(editButton_, Id::networkPrefsEditButton).onClick(&NetworkPrefsPage::onEditProxy),
                   child(removeButton_, Id::networkPrefsRemoveButton).onClick(&NetworkPrefsPage::onRemoveProxy));
    removeButton_.EnableWindow(addRemove ? TRUE : FALSE);
    createChildren(
        this, child(signInGroupBox_, Id::networkPrefsSignInGroupBox),
        child(signInHeader_, Id::networkPrefsSignInHeader, SkinStatic::TYPE_TEXT),
        child(signInCheckBox_, Id::networkPrefsSignInCheckBox).onClick(&NetworkPrefsPage::onAutoSignInClicked));
    if (!ini.allowAutoSignIn) {
      signInGroupBox_.ShowWindow(SW_HIDE);
      signInHeader_.ShowWindow(SW_HIDE);
      signInCheckBox_.ShowWindow(SW_HIDE);
    }
    createChildren(
        this, child(serverAuthenticationGroupBox_, Id::networkPrefsServerAuthenticationGroupBox),
        child(crlCheckBox_, Id::networkPrefsCRLCheckBox).onClick(&PreferencesPage::markDirty),
        child(crlHeader_, Id::networkPrefsCRLHeader, SkinStatic::TYPE_TEXT),
        child(autoReconnectCheckBox_, Id::networkPrefsAutoReconnectCheckbox).onClick(&PreferencesPage::markDirty));
    if (!ini.allowAutoReconnect) autoReconnectCheckBox_.ShowWindow(SW_HIDE);
    createChildren(this, child(forwardFromMobileGroupBox_, Id::networkPrefsForwardFromMobileGroupBox),
                   child(forwardFromMobileCheckBox_, Id::networkPrefsForwardFromMobileCheckBox)
                       .onClick(&PreferencesPage::markDirty));
    if (!ini.isForwardFromMobileAllowed()) {
      forwardFromMobileGroupBox_.ShowWindow(SW_HIDE);
      forwardFromMobileCheckBox_.ShowWindow(SW_HIDE);
    }
  });
  return 0;
}

void NetworkPrefsPage::doneSkinning() {
  PreferencesPage::doneSkinning();
  const Data::KeswinIni& ini = services_.data.ini;
  if (!ini.allowAutoSignIn) {
    signInGroupBox_.collapse();
    signInCheckBox_.collapse();
    signInCheckBox_.EnableWindow(FALSE);
  }
  if (!ini.isForwardFromMobileAllowed()) {
    forwardFromMobileGroupBox_.collapse();
    forwardFromMobileCheckBox_.collapse();
    forwardFromMobileCheckBox_.EnableWindow(FALSE);
  }
  if (secureBuild()) {
    serverAuthenticationGroupBox_.collapse();
    crlCheckBox_.collapse();
    crlHeader_.collapse();
    crlCheckBox_.EnableWindow(FALSE);
  }
}

std::wstring NetworkPrefsPage::firewallTimerText(int seconds) {
  switch (seconds) {
    case 30:
      return Data::text(L"PREFERENCES_TIMER30");
    case 45:
      return Data::text(L"PREFERENCES_TIMER45");
    case 60:
      return Data::text(L"PREFERENCES_TIMER1");
    case 90:
      return Data::text(L"PREFERENCES_TIMER15");
    case 120:
      return Data::text(L"PREFERENCES_TIMER2");
    case 150:
      return Data::text(L"PREFERENCES_TIMER25");
    case 180:
      return Data::text(L"PREFERENCES_TIMER3");
    case 300:
      return Data::text(L"PREFERENCES_TIMER5");
    case -1:
      return Data::text(L"PREFERENCES_TIMERNA");
    default:
      return std::wstring();
  }
}

void NetworkPrefsPage::setFirewallTimerText(int seconds) {
  firewallStatic_.SetWindowText(firewallTimerText(seconds).c_str());
}

int NetworkPrefsPage::selectedEntry() const {
  const int selected = proxyCombo_.GetSafeHwnd() != nullptr ? proxyCombo_.GetCurSel() : -1;
  return selected >= 0 && static_cast<size_t>(selected) < proxies_.size() ? selected : -1;
}

void NetworkPrefsPage::showEntry(int index) {
  if (index < 0 || static_cast<size_t>(index) >= proxies_.size()) {
    for (SkinStatic* text : {&domainStatic_, &tlsPortStatic_, &tcpPortStatic_, &udpPortStatic_})
      text->SetWindowText(L"");
    setFirewallTimerText(-1);
    return;
  }
  const Data::NetworkConfig& entry = proxies_[static_cast<size_t>(index)];
  domainStatic_.SetWindowText(entry.domain.c_str());
  tlsPortStatic_.SetWindowText(std::to_wstring(entry.tlsPort).c_str());
  tcpPortStatic_.SetWindowText(std::to_wstring(entry.tcpPort).c_str());
  udpPortStatic_.SetWindowText(std::to_wstring(entry.udpPort).c_str());
  setFirewallTimerText(entry.firewallDetected ? entry.firewallKeepAliveTimer : -1);
}

void NetworkPrefsPage::initUI() {
  if (GetSafeHwnd() == nullptr) return;
  Data::NetworkPrefs& network = controller_->getNetworkPrefs();
  proxies_ = network.getProxies();
  locations_ = network.getLocations();
  const int active = network.getActiveProxy();
  proxyCombo_.ResetContent();
  for (const Data::NetworkConfig& entry : proxies_) proxyCombo_.AddString(entry.proxyAddress.c_str());
  if (active >= 0 && static_cast<size_t>(active) < proxies_.size()) {
    const Data::NetworkConfig stored = network.getProxies()[static_cast<size_t>(active)];
    // Several entries may share an address: the one whose ports and domain
    // match is the active one.
    int after = -1;
    int first = -1;
    while (true) {
      const int found = proxyCombo_.FindString(after, stored.proxyAddress.c_str());
      if (found < 0 || found == first) {
        VRQ_TRACE_ERROR("Error finding the active proxy " << toUtf8(stored.proxyAddress) << " in the list.");
        break;
      }
      if (first < 0) first = found;
      proxyCombo_.SetCurSel(found);
      if (static_cast<size_t>(found) < proxies_.size() && sameServer(proxies_[static_cast<size_t>(found)], stored))
        break;
      after = found;
    }
    showEntry(active);
  }
  if (services_.data.prefs.getUserSettings().isNivoMode()) {
    signInCheckBox_.setChecked(false);
    signInCheckBox_.EnableWindow(FALSE);
  } else {
    signInCheckBox_.setChecked(network.getAutoSignIn());
  }
  autoReconnectCheckBox_.setChecked(network.getAttemptReconnection());
  forwardFromMobileCheckBox_.setChecked(network.isForwardFromMobile());
  if (!secureBuild()) crlCheckBox_.setChecked(network.isCRLCheckingDisabled());
}

void NetworkPrefsPage::onActiveProxyChanged() {
  showEntry(proxyCombo_.GetCount() > 0 ? selectedEntry() : -1);
  dirty_ = true;
}

void NetworkPrefsPage::onAddProxy() {
  Controller::NetworkConfigData request;
  request.entry.firewallKeepAliveTimer = services_.data.ini.getDefaultFireTimer();
  request.configs = proxies_;
  if (!controller_->addEditNetworkConfig(&request)) return;
  proxies_.push_back(request.entry);
  const int item = proxyCombo_.AddString(request.entry.proxyAddress.c_str());
  if (!signedIn(services_.data.connection) && item >= 0) {
    proxyCombo_.SetCurSel(item);
    onActiveProxyChanged();
  }
  dirty_ = true;
}

void NetworkPrefsPage::onEditProxy() {
  const int sel = selectedEntry();
  if (sel < 0) return;
  const std::wstring shownDomain = windowTextOf(domainStatic_);
  Controller::NetworkConfigData request;
  request.entry = proxies_[static_cast<size_t>(sel)];
  request.configs = proxies_;
  if (!controller_->addEditNetworkConfig(&request)) return;
  Data::NetworkConfig edited = request.entry;
  edited.domain = trim(edited.domain);
  if (!equalsIgnoreCase(edited.domain, shownDomain)) locations_[edited.domain] = Data::LocationSelection();
  proxyCombo_.DeleteString(static_cast<UINT>(sel));
  proxyCombo_.InsertString(sel, edited.proxyAddress.c_str());
  proxyCombo_.SetCurSel(sel);
  proxies_[static_cast<size_t>(sel)] = edited;
  onActiveProxyChanged();
  dirty_ = true;
}

void NetworkPrefsPage::onRemoveProxy() {
  const int sel = selectedEntry();
  if (sel < 0) return;
  const Data::NetworkConfig removed = proxies_[static_cast<size_t>(sel)];
  if (!controller_->removeNetworkConfig(removed.proxyAddress, static_cast<int>(proxies_.size()))) return;
  proxies_.erase(proxies_.begin() + sel);
  bool domainLeft = false;
  for (const Data::NetworkConfig& entry : proxies_) domainLeft = domainLeft || entry.domain == removed.domain;
  if (!domainLeft) locations_.erase(removed.domain);
  proxyCombo_.DeleteString(static_cast<UINT>(sel));
  proxyCombo_.SetCurSel(0);
  onActiveProxyChanged();
  dirty_ = true;
}

void NetworkPrefsPage::onAutoSignInClicked() {
  dirty_ = true;
  const bool checked = signInCheckBox_.isChecked();
  autoLoginChangedHandlers_.callHandlers(&IAutoLoginChanged::onAutoLoginChanged, checked);
}

void NetworkPrefsPage::onAutoLoginChanged(bool autoLogin) {
  signInCheckBox_.setChecked(autoLogin);
  dirty_ = true;
}

bool NetworkPrefsPage::validateData(ConflictSet&) {
  if (!signedIn(services_.data.connection)) return true;
  Data::NetworkPrefs& network = controller_->getNetworkPrefs();
  const std::vector<Data::NetworkConfig> stored = network.getProxies();
  const int active = network.getActiveProxy();
  const int sel = selectedEntry();
  const bool sameEntry = sel >= 0 && active >= 0 && static_cast<size_t>(active) < stored.size() &&
                         sameServer(proxies_[static_cast<size_t>(sel)], stored[static_cast<size_t>(active)]);
  if (sameEntry && forwardFromMobileCheckBox_.isChecked() == network.isForwardFromMobile()) return true;
  controller_->messageBox(L"PREFERENCES_NETWORKCHANGE", L"PREFERENCES_LOGOUTNEEDED", kOk, kErrorIcon);
  forwardFromMobileCheckBox_.setChecked(network.isForwardFromMobile());
  return false;
}

void NetworkPrefsPage::commitChanges() {
  if (!dirty_ || GetSafeHwnd() == nullptr) return;
  Data::NetworkPrefs& network = controller_->getNetworkPrefs();
  const Data::KeswinIni& ini = services_.data.ini;
  if (ini.isForwardFromMobileAllowed()) network.setForwardFromMobile(forwardFromMobileCheckBox_.isChecked());
  const bool autoSignIn = ini.allowAutoSignIn && signInCheckBox_.isChecked();
  if (!secureBuild()) network.setDisableCRLChecking(crlCheckBox_.isChecked());
  const int active = proxyCombo_.GetCurSel();
  const bool reconnect = ini.allowAutoReconnect && autoReconnectCheckBox_.isChecked();
  network.setNetworkPrefsValues(proxies_, active, locations_, reconnect, autoSignIn);
}

}  // namespace UI
}  // namespace VRQ
