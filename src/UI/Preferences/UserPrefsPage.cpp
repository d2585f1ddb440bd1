#include "UI/Preferences/UserPrefsPage.h"

#include "Controller/MainWindow/IdentityDialogController.h"
#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Controls/ICollapsible.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqmisc/AccountNames.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SecureWString.h"

namespace VRQ {
namespace UI {

using Controller::IdentityDialogController;

BEGIN_MESSAGE_MAP(UserPrefsPage, PreferencesPage)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

UserPrefsPage::UserPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_USER") {
  listening_.listen(services_.data.provisioning.servicePackageUpdateHandlers_, this);
}

Data::UserPrefs& UserPrefsPage::user() const { return controller_->getUserPrefs(); }

Data::NetworkPrefs& UserPrefsPage::network() const { return controller_->getNetworkPrefs(); }

bool UserPrefsPage::closing() const { return controller_ != nullptr && controller_->isClosing(); }

int UserPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  if (PreferencesPage::OnCreate(cs) == -1) return -1;
  passwordEdit_.changeStyle(0, ES_PASSWORD);
  createControlsOrFail<CreateUserPrefsPageException>("User Prefs Page creation failed.", [this] {
    userNameEdit_.create(this, Id::userPrefsUsername);
    userNameEdit_.LimitText(static_cast<int>(getMaxUserNameLength()));
    createChildren(
        this, child(passwordEdit_, Id::userPrefsPasswordEdit),
        child(autoLoginCheckBox_, Id::userPrefsAutoLoginCheckBox).onClick(&UserPrefsPage::onAutoLoginCheckBoxClicked),
        child(autoStartCheckBox_, Id::userPrefsAutoStartCheckBox).onClick(&UserPrefsPage::onAutoStartCheckBoxClicked),
        child(ipAddrText_, Id::userPrefsIPAddrText, SkinStatic::TYPE_TEXT), child(ipAddrCombo_, Id::userPrefsIPAddr),
        child(currentLocationText_, Id::userPrefsCurrentLocationText, SkinStatic::TYPE_TEXT));
    windowListening_.listen(network().locationHandlers_, this);
    createChildren(this,
                   child(changeLocationButton_, Id::userPrefsChangeLocationButton)
                       .onClick(&UserPrefsPage::onChangeLocButtonClicked),
                   child(currentIdentityText_, Id::userPrefsCurrentIdentityText, SkinStatic::TYPE_TEXT));
    windowListening_.listen(user().preferredIdentityHandlers_, this);
    createChildren(this,
                   child(changeIdentityButton_, Id::userPrefsChangeIdentityButton)
                       .onClick(&UserPrefsPage::onChangeIdentityButtonClicked),
                   child(identityContainer_, Id::userPrefsIdentityContainer),
                   child(phoneNumberEdit_, Id::userPrefsPhoneNumber));
    phoneNumberEdit_.SetReadOnly(TRUE);
  });
  init();
  return 0;
}

void UserPrefsPage::OnDestroy() {
  windowListening_.clear();
  PreferencesPage::OnDestroy();
}

void UserPrefsPage::init() {
  Data::UserPrefs& prefs = user();
  userNameEdit_.SetWindowText(prefs.getUserName().c_str());
  userNameEdit_.SetModify(FALSE);
  if (prefs.getRememberPassword()) {
    passwordEdit_.SetWindowText(prefs.getPassword().c_str());
  } else {
    passwordEdit_.SetWindowText(L"");
  }
  passwordEdit_.SetModify(FALSE);
  const std::vector<std::string> addresses = controller_->getAllIPAddr();
  phoneNumberEdit_.SetWindowText(prefs.getPrimaryDid().c_str());
  const std::wstring address = addresses.empty() ? Data::text(L"PREFERENCES_NOCONNECTION") : prefs.getActiveIPAddr();
  ipAddrCombo_.ResetContent();
  ipAddrCombo_.AddString(address.c_str());
  ipAddrCombo_.SetCurSel(0);
  ipAddrText_.SetWindowText(address.c_str());
  autoLoginCheckBox_.setChecked(network().getAutoSignIn());
  const bool autoStart = prefs.getAutoStartInOutlook();
  autoStartCheckBox_.setChecked(autoStart);
  if (!autoStart) {
    autoLoginCheckBox_.setChecked(false);
    autoLoginCheckBox_.EnableWindow(FALSE);
  }
  currentLocationText_.SetWindowText(network().getActiveLocationString().c_str());
  currentIdentityText_.SetWindowText(IdentityDialogController::getPreferredIdentityForDisplay().c_str());
}

void UserPrefsPage::updateControls() {
  if (GetSafeHwnd() == nullptr) return;
  showIdentitySection(services_.data.ini.getAllowPreferredId() && !user().getAssociatedURIs().empty());
}

void UserPrefsPage::showIdentitySection(bool show) {
  if (identityContainer_.GetSafeHwnd() == nullptr) return;
  collapseIf(identityContainer_, !show);
}

void UserPrefsPage::showPage(bool show) {
  if (show) updateControls();
  PreferencesPage::showPage(show);
}

void UserPrefsPage::updateDirty() {
  if (GetSafeHwnd() == nullptr) return;
  if (userNameEdit_.GetModify() || passwordEdit_.GetModify() ||
      autoStartCheckBox_.isChecked() != user().getAutoStartInOutlook()) {
    dirty_ = true;
  }
}

void UserPrefsPage::onAutoStartCheckBoxClicked() {
  autoLoginCheckBox_.setChecked(false);
  autoLoginCheckBox_.EnableWindow(autoStartCheckBox_.isChecked() ? TRUE : FALSE);
  dirty_ = true;
}

void UserPrefsPage::onAutoLoginCheckBoxClicked() {
  dirty_ = true;
  const bool checked = autoLoginCheckBox_.isChecked();
  autoLoginChangedHandlers_.callHandlers(&IAutoLoginChanged::onAutoLoginChanged, checked);
}

void UserPrefsPage::onAutoLoginChanged(bool autoLogin) {
  autoLoginCheckBox_.setChecked(autoLogin);
  dirty_ = true;
}

void UserPrefsPage::onChangeLocButtonClicked() { controller_->launchSelectLocationDialog(); }

void UserPrefsPage::onChangeIdentityButtonClicked() {
  if (services_.data.connection.getConnectionStatus()) {
    controller_->messageBox(L"PREFERENCES_LOGOUTCHANGEIDENTITY", L"PREFERENCES_LOGOUTNEEDED", kOk, kErrorIcon);
    return;
  }
  // The dialog stores its choice at once: Close puts back what was stored
  // before the first choice, and only then.
  if (!identityBeforeChoice_) identityBeforeChoice_ = user().getPreferredIdentity();
  controller_->launchSelectIdentityDialog();
}

void UserPrefsPage::onLocationChanged(unsigned long /*locationId*/, const std::wstring& locationName) {
  if (currentLocationText_.GetSafeHwnd() != nullptr) currentLocationText_.SetWindowText(locationName.c_str());
}

void UserPrefsPage::onPreferredIdentityChanged() {
  if (closing() || currentIdentityText_.GetSafeHwnd() == nullptr) return;
  currentIdentityText_.SetWindowText(IdentityDialogController::getPreferredIdentityForDisplay().c_str());
}

void UserPrefsPage::onAssociatedUrisUpdated() {
  if (!closing()) updateControls();
}

void UserPrefsPage::onServicePackageUpdated() { updateControls(); }

bool UserPrefsPage::validateData(ConflictSet&) {
  if (GetSafeHwnd() == nullptr || !userNameEdit_.GetModify()) return true;
  const std::wstring name = windowTextOf(userNameEdit_);
  if (!isValidUserName(name)) {
    controller_->messageBox(L"PREFERENCES_USERNAMEERR_MSG", L"PREFERENCES_USERNAMEERR_TITLE", kOk, kErrorIcon);
    return false;
  }
  const std::wstring stored = user().getUserName();
  if (equalsIgnoreCase(name, stored)) return true;
  if (services_.data.connection.getConnectionStatus()) {
    controller_->messageBox(L"PREFERENCES_LOGOUTCHANGENAME", L"PREFERENCES_LOGOUTNEEDED", kOk, kErrorIcon);
    userNameEdit_.SetWindowText(stored.c_str());
    userNameEdit_.SetModify(FALSE);
    return false;
  }
  Data::UserIntfPrefs& intf = controller_->getUserIntfPrefs();
  if (!services_.data.ini.useLocalDirectory() && !intf.getDontWarnOnUserNameChangeInPrefsValue()) {
    const std::pair<int, bool> answer =
        controller_->messageBoxWithCheck(L"PREFERENCES_USERNAMECHANGEMSG", L"PREFERENCES_USERNAMECHANGETITLE", kYesNo,
                                         kQuestionIcon, L"MAINWINDOW_DONTSHOWAGAIN");
    intf.setDontWarnOnUserNameChangeInPrefs(answer.second);
    // A box that could not be shown (emergency mode) lets the change through.
    if (answer.first != kAnswerYes && answer.first >= 0) return false;
  }
  return true;
}

void UserPrefsPage::commitChanges() {
  if (!dirty_ || GetSafeHwnd() == nullptr) return;
  Data::UserPrefs& prefs = user();
  const std::wstring name = windowTextOf(userNameEdit_);
  const std::wstring address = windowTextOf(ipAddrText_);
  prefs.setUserPrefsValues(name, address);
  // The edit is empty whenever the password is not remembered: only a typed
  // password replaces the stored ones.
  if (passwordEdit_.GetModify()) {
    std::wstring typed = windowTextOf(passwordEdit_);
    const SelfCleanWString password(typed);
    wipeString(typed);
    prefs.setLoginInfo(password, !password.empty());
    prefs.setSipPassword(password);
  }
  prefs.setSipUserName(name);
  prefs.setAutoStartInOutlook(autoStartCheckBox_.isChecked());
  network().setAutoSignIn(autoLoginCheckBox_.isChecked());
  currentLocationText_.SetWindowText(network().getActiveLocationString().c_str());
}

// An identity the service sent while the window was open is not the page's
// to undo.
void UserPrefsPage::cancelChanges() {
  if (identityBeforeChoice_) user().setPreferredIdentity(*identityBeforeChoice_);
}

}  // namespace UI
}  // namespace VRQ
