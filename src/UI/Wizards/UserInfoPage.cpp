/*
 * Builds the user page's controls, fills them from the controller, checks what was entered and
 * hands it back as one settings object. OnCreate has to succeed before init, since init writes
 * into the controls; canLeavePage and saveData then read the same controls, which hold the entries
 * in between. The client ini's 3GPP permission and the signaling check box together decide whether
 * the 3GPP fields are enabled and whether they are checked.
 */
#include "UI/Wizards/UserInfoPage.h"

#include "Controller/Wizards/ConfigWizardController.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/ResourcesManager.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ControlCreation.h"
#include "vrqmisc/AccountNames.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

namespace {

// Asked anew at each use, so init, update3gppControls and canLeavePage go by the same setting
// without a copy kept in the page.
bool allowed3gpp() { return Data::KeswinIni::instance().allow3GPP; }

}  // namespace

BEGIN_MESSAGE_MAP(UserInfoPage, WizardPage)
ON_WM_CREATE()
END_MESSAGE_MAP()

UserInfoPage::UserInfoPage(Controller::ConfigWizardController* controller) : WizardPage(controller) {}

int UserInfoPage::OnCreate(LPCREATESTRUCT cs) {
  // MFC takes -1 as a failed creation and destroys the window, so no child is made on a page whose
  // base did not come up.
  if (WizardPage::OnCreate(cs) == -1) return -1;
  createOrFail<CreateUserInfoPageException>("User Information Page creation failed.", [this] {
    userNameEdit_.create(this, Id::userInfoPageEditBox);
    // The limit holds for typing and pasting only. Text put in by SetWindowText, as init does, is
    // not cut, so canLeavePage still has to check the name.
    userNameEdit_.SendMessage(EM_LIMITTEXT, getMaxUserNameLength(), 0);
    createChildren(
        this, child(collapsible3gpp_, Id::userInfoPage3GPPCollapsible),
        child(signaling3gpp_, Id::userInfoPage3GPPSignaling).onClick(&UserInfoPage::on3GPPSignallingClicked),
        child(useAKA_, Id::userInfoPageUseAKA, false).onClick(&UserInfoPage::onUseAKAClicked),
        child(useUserPassword_, Id::userInfoPageUseUserPassword, true).onClick(&UserInfoPage::onUseUserPasswordClicked),
        child(privateUserIdText_, Id::userInfoPagePrivateUserIdText, 0, 0),
        child(privateUserId_, Id::userInfoPagePrivateUserId),
        child(encryptionKeyText_, Id::userInfoPageEncryptionKeyText, 0, 0));
    // The AKA key is a secret: typed unseen, as every password is.
    encryptionKey_.changeStyle(0, ES_PASSWORD);
    // A call of its own, so that the password style is already set when the key edit is created.
    createChildren(this, child(encryptionKey_, Id::userInfoPageEncryptionKey),
                   child(detectFirewall_, Id::userInfoPageDetectFirewall));
  });
  return 0;
}

void UserInfoPage::init() {
  VRQ_TRACE_FUNCTION();
  userNameEdit_.SetWindowText(controller_->getUserName().c_str());
  const bool allowed = allowed3gpp();
  if (allowed) {
    collapsible3gpp_.uncollapse();
    collapsible3gpp_.ShowWindow(SW_SHOW);
  } else {
    collapsible3gpp_.collapse();
    collapsible3gpp_.ShowWindow(SW_HIDE);
  }
  // The fields are filled even when the section is hidden, because saveData reads them back
  // whatever the ini allows. Left blank, they would replace the stored settings with empty ones.
  const Data::Settings3GPP settings = controller_->get3GPPSettings();
  signaling3gpp_.setChecked(settings.use3gpp);
  signaling3gpp_.EnableWindow(allowed);
  // Both buttons follow from one flag, so exactly one is checked: useAka false leaves useAKA_
  // clear and checks useUserPassword_.
  setRadio(useAKA_, settings.useAka);
  setRadio(useUserPassword_, !settings.useAka);
  privateUserId_.SetWindowText(settings.privateUserId.c_str());
  encryptionKey_.SetWindowText(settings.encryptionKey.c_str());
  detectFirewall_.setChecked(settings.detectFirewall);
  // Comes last because it reads the signaling check box, which must already show the stored
  // setting.
  update3gppControls();
}

// The signaling check box is not in the list, since disabling it here would leave no way to switch
// the fields on again. With 3GPP allowed and the box cleared, enable is false and the fields turn
// grey but keep their contents, which saveData still stores.
void UserInfoPage::update3gppControls() {
  const bool enable = allowed3gpp() && signaling3gpp_.isChecked();
  for (CWnd* field : std::initializer_list<CWnd*>{&useAKA_, &useUserPassword_, &privateUserIdText_, &privateUserId_,
                                                  &encryptionKeyText_, &encryptionKey_, &detectFirewall_})
    field->EnableWindow(enable);
}

void UserInfoPage::on3GPPSignallingClicked() { update3gppControls(); }

// Sets the partner button as well, so the pair stays exclusive by this code alone; saveData relies
// on that when it reads only useAKA_.
void UserInfoPage::onUseAKAClicked() {
  setRadio(useAKA_, true);
  setRadio(useUserPassword_, false);
}

void UserInfoPage::onUseUserPasswordClicked() {
  setRadio(useUserPassword_, true);
  setRadio(useAKA_, false);
}

// Stops at the first problem, so the user sees one message at a time. The empty name is tested
// before isValidUserName to give it a message of its own.
bool UserInfoPage::canLeavePage() {
  VRQ_TRACE_FUNCTION();
  const std::wstring name = windowTextOf(userNameEdit_);
  if (name.empty()) {
    messageBox(controller_, L"CONFIGWIZARD_ERRORBLANKNAME", L"CONFIGWIZARD_ERRORNAMETITLE", 0, 0, 0);
    return false;
  }
  if (!isValidUserName(name)) {
    Data::ResourcesManager& texts = Data::ResourcesManager::instance();
    // The limit is placed between two resource texts; were it 32, the message would be the first
    // text, " 32 " and the second text.
    const std::wstring message = texts.getString(L"CONFIGWIZARD_ERRORINVALIDNAME1") + L" " +
                                 std::to_wstring(getMaxUserNameLength()) + L" " +
                                 texts.getString(L"CONFIGWIZARD_ERRORINVALIDNAME2");
    messageBox(controller_, message, L"CONFIGWIZARD_ERRORNAMETITLE", 0, 0, 0);
    return false;
  }
  // The same condition that enables the fields in update3gppControls: the user is not held back by
  // a field that is greyed out or hidden.
  if (!allowed3gpp() || !signaling3gpp_.isChecked()) return true;
  if (windowTextOf(privateUserId_).empty()) {
    messageBox(controller_, L"PREFERENCES_ERROR3GPPINVALIDPID", L"PREFERENCES_ERROR3GPPSETTINGSTITLE", 0, 0, 0);
    return false;
  }
  // Only the length is asked for, so this test makes no copy of the key.
  if (encryptionKey_.GetWindowTextLength() == 0) {
    messageBox(controller_, L"PREFERENCES_ERROR3GPPINVALIDKEY", L"PREFERENCES_ERROR3GPPSETTINGSTITLE", 0, 0, 0);
    return false;
  }
  return true;
}

// Does no checking itself and counts on canLeavePage having passed. The 3GPP values are stored
// even while signaling is off, so switching it on later finds them again.
void UserInfoPage::saveData() {
  VRQ_TRACE_FUNCTION();
  controller_->setUserName(windowTextOf(userNameEdit_));
  Data::Settings3GPP settings;
  settings.use3gpp = signaling3gpp_.isChecked();
  settings.useAka = isRadioChecked(useAKA_);
  settings.detectFirewall = detectFirewall_.isChecked();
  settings.privateUserId = windowTextOf(privateUserId_);
  settings.encryptionKey = secretWindowTextOf(encryptionKey_);
  controller_->set3GPPSettings(settings);
}

}  // namespace UI
}  // namespace VRQ
