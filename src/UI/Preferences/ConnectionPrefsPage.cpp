#include "UI/Preferences/ConnectionPrefsPage.h"

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

namespace {
bool allow3GPP(const Data::KeswinIni& ini) { return ini.allow3GPP; }
}  // namespace

bool ConnectionPrefsPage::inSpeedBox_ = false;

BEGIN_MESSAGE_MAP(ConnectionPrefsPage, PreferencesPage)
ON_WM_CREATE()
ON_CONTROL_RANGE(BN_CLICKED, ConnectionPrefsPage::Id::connectionPrefsLowSpeed,
                 ConnectionPrefsPage::Id::connectionPrefsHighSpeed, &ConnectionPrefsPage::onSpeedSelected)
END_MESSAGE_MAP()

ConnectionPrefsPage::ConnectionPrefsPage(Controller::PreferencesController* controller,
                                         const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_CONNECTION") {}

int ConnectionPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  if (PreferencesPage::OnCreate(cs) == -1) return -1;
  createControlsOrFail<CreateConnectionPrefsPageException>("Connection Prefs Page creation failed.", [this] {
    createChildren(
        this, child(lowSpeed_, Id::connectionPrefsLowSpeed, false),
        child(mediumSpeed_, Id::connectionPrefsMediumSpeed, true),
        child(highSpeed_, Id::connectionPrefsHighSpeed, true), child(section3GPP_, Id::connectionPrefs3GPPCollapsible),
        child(signalling_, Id::connectionPrefs3GPPSignaling).onClick(&ConnectionPrefsPage::on3GPPSignallingClicked),
        child(useAka_, Id::connectionPrefsUseAKA, false).onClick(&ConnectionPrefsPage::onUseAKAClicked),
        child(useUserPassword_, Id::connectionPrefsUseUserPassword, true)
            .onClick(&ConnectionPrefsPage::onUseUserPasswordClicked),
        child(privateUserIdText_, Id::connectionPrefsPrivateUserIdText, SkinStatic::TYPE_TEXT),
        child(privateUserId_, Id::connectionPrefsPrivateUserId),
        child(encryptionKeyText_, Id::connectionPrefsEncryptionKeyText, SkinStatic::TYPE_TEXT));
    // The access code is a secret like the passwords: typed masked.
    encryptionKey_.changeStyle(0, ES_PASSWORD);
    createChildren(this, child(encryptionKey_, Id::connectionPrefsEncryptionKey),
                   child(detectFirewall_, Id::connectionPrefsDetectFirewall).onClick(&PreferencesPage::markDirty),
                   child(modeGroupBox_, Id::connectionPrefs3GPPModeGroupBox));
  });
  initUI();
  return 0;
}

SkinRadioButton* ConnectionPrefsPage::speedButton(int id) {
  switch (id) {
    case Id::connectionPrefsLowSpeed:
      return &lowSpeed_;
    case Id::connectionPrefsMediumSpeed:
      return &mediumSpeed_;
    case Id::connectionPrefsHighSpeed:
      return &highSpeed_;
    default:
      return nullptr;
  }
}

void ConnectionPrefsPage::initUI() {
  Data::NetworkPrefs& network = controller_->getNetworkPrefs();
  // The stored value itself: a speed the page does not know checks nothing.
  switch (controller_->getConnectionPrefs().getConnectionSpeed()) {
    case Data::ConnectionSpeed::Low:
      selectedSpeedId_ = Id::connectionPrefsLowSpeed;
      break;
    case Data::ConnectionSpeed::Medium:
      selectedSpeedId_ = Id::connectionPrefsMediumSpeed;
      break;
    case Data::ConnectionSpeed::High:
      selectedSpeedId_ = Id::connectionPrefsHighSpeed;
      break;
    default:
      selectedSpeedId_ = 0;
      break;
  }
  if (SkinRadioButton* button = speedButton(selectedSpeedId_)) button->SetCheck(BST_CHECKED);
  apply3gppSection();
  signalling_.setChecked(network.use3gppMode(true));
  signalling_.EnableWindow(allow3GPP(services_.data.ini) ? TRUE : FALSE);
  const bool aka = network.useAkaAuth(true);
  useAka_.SetCheck(aka ? BST_CHECKED : BST_UNCHECKED);
  useUserPassword_.SetCheck(aka ? BST_UNCHECKED : BST_CHECKED);
  privateUserId_.SetWindowText(network.getPrivateUserId().c_str());
  {
    const SelfCleanWString key = network.getEncryptionKey();
    encryptionKey_.SetWindowText(key.c_str());
  }
  // Filling the edits is no change of the user's.
  privateUserId_.SetModify(FALSE);
  encryptionKey_.SetModify(FALSE);
  detectFirewall_.setChecked(network.detectFirewall(true));
  update3gppControls();
}

void ConnectionPrefsPage::apply3gppSection() {
  if (allow3GPP(services_.data.ini)) {
    section3GPP_.uncollapse();
    section3GPP_.ShowWindow(SW_SHOW);
  } else {
    section3GPP_.collapse();
    section3GPP_.ShowWindow(SW_HIDE);
  }
}

void ConnectionPrefsPage::showPage(bool show) {
  // The skin lays the section out expanded after the page was filled: its
  // state is set again once the window shows or hides its pages.
  apply3gppSection();
  PreferencesPage::showPage(show);
}

void ConnectionPrefsPage::update3gppControls() {
  const BOOL enable = signalling_.isChecked() && allow3GPP(services_.data.ini) ? TRUE : FALSE;
  useAka_.EnableWindow(enable);
  useUserPassword_.EnableWindow(enable);
  privateUserIdText_.EnableWindow(enable);
  privateUserId_.EnableWindow(enable);
  encryptionKeyText_.EnableWindow(enable);
  encryptionKey_.EnableWindow(enable);
  detectFirewall_.EnableWindow(enable);
}

void ConnectionPrefsPage::onSpeedSelected(UINT id) {
  VRQ_TRACE_FUNCTION_ARGS("id=" << id);
  const int clicked = static_cast<int>(id);
  if (inSpeedBox_ || clicked == selectedSpeedId_) return;
  SkinRadioButton* clickedButton = speedButton(clicked);
  SkinRadioButton* selectedButton = speedButton(selectedSpeedId_);
  if (controller_->hasActiveCall()) {
    inSpeedBox_ = true;
    messageBox(controller_, L"PREFERENCES_HASACTIVECALL_MSG", L"PREFERENCES_CONNECTIONCONFIG_TITLE", kOk, kErrorIcon);
    inSpeedBox_ = false;
    // The click checked its button: the choice stays where it was.
    if (clickedButton != nullptr) clickedButton->SetCheck(BST_UNCHECKED);
    if (selectedButton != nullptr) selectedButton->SetCheck(BST_CHECKED);
    return;
  }
  // With no speed chosen yet there is nothing to lower from.
  if (selectedSpeedId_ != 0 && clicked < selectedSpeedId_ && !loweringConfirmed_) {
    inSpeedBox_ = true;
    const int answer =
        messageBox(controller_, L"PREFERENCES_VIDEOCHANGING", L"PREFERENCES_VIDEOCHANGINGTITLE", kOkCancel, kErrorIcon);
    inSpeedBox_ = false;
    if (answer != kAnswerOk) {
      if (clickedButton != nullptr) clickedButton->SetCheck(BST_UNCHECKED);
      if (selectedButton != nullptr) {
        selectedButton->SetCheck(BST_CHECKED);
        selectedButton->SetFocus();
      }
      return;
    }
    loweringConfirmed_ = true;
  }
  if (selectedButton != nullptr) selectedButton->SetCheck(BST_UNCHECKED);
  if (clickedButton != nullptr) {
    clickedButton->SetCheck(BST_CHECKED);
    clickedButton->SetFocus();
  }
  controller_->setConnectionSpeed(static_cast<Data::ConnectionSpeed::Enum>(clicked - Id::connectionPrefsLowSpeed));
  selectedSpeedId_ = clicked;
  dirty_ = true;
}

void ConnectionPrefsPage::on3GPPSignallingClicked() {
  update3gppControls();
  dirty_ = true;
}

void ConnectionPrefsPage::onUseAKAClicked() { choose(useAka_, {&useAka_, &useUserPassword_}); }

void ConnectionPrefsPage::onUseUserPasswordClicked() { choose(useUserPassword_, {&useAka_, &useUserPassword_}); }

void ConnectionPrefsPage::updateDirty() {
  if (privateUserId_.GetSafeHwnd() != nullptr && privateUserId_.GetModify())
    dirty_ = true;
  else if (encryptionKey_.GetSafeHwnd() != nullptr && encryptionKey_.GetModify())
    dirty_ = true;
}

Data::Settings3GPP ConnectionPrefsPage::settingsFromControls() {
  Data::Settings3GPP settings;
  settings.use3gpp = signalling_.isChecked();
  settings.useAka = useAka_.GetCheck() == BST_CHECKED;
  settings.detectFirewall = detectFirewall_.isChecked();
  settings.privateUserId = windowTextOf(privateUserId_);
  std::wstring key = windowTextOf(encryptionKey_);
  settings.encryptionKey = SelfCleanWString(key);
  wipeString(key);
  return settings;
}

bool ConnectionPrefsPage::validateData(ConflictSet&) {
  if (services_.data.connection.getConnectionStatus() && allow3GPP(services_.data.ini)) {
    if (Data::same3GPPSettings(settingsFromControls(), controller_->getNetworkPrefs().get3GPPSettings())) return true;
    messageBox(controller_, L"PREFERENCES_LOGOUTCHANGE3GPP", L"PREFERENCES_LOGOUTNEEDED", kOk, kErrorIcon);
    return false;
  }
  if (allow3GPP(services_.data.ini) && signalling_.isChecked()) {
    if (privateUserId_.GetWindowTextLength() == 0) {
      messageBox(controller_, L"PREFERENCES_ERROR3GPPINVALIDPID", L"PREFERENCES_ERROR3GPPSETTINGSTITLE", kOk,
                 kWarningIcon);
      return false;
    }
    if (encryptionKey_.GetWindowTextLength() == 0) {
      messageBox(controller_, L"PREFERENCES_ERROR3GPPINVALIDKEY", L"PREFERENCES_ERROR3GPPSETTINGSTITLE", kOk,
                 kWarningIcon);
      return false;
    }
  }
  return true;
}

void ConnectionPrefsPage::commitChanges() {
  if (!dirty_) return;
  VRQ_TRACE_FUNCTION();
  controller_->getConnectionPrefs().setConnectionSpeed(controller_->getConnectionSpeed());
  controller_->getNetworkPrefs().set3GPPSettings(settingsFromControls());
}

}  // namespace UI
}  // namespace VRQ
