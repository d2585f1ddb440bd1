#include "UI/Preferences/UserIntfPrefsPage.h"

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Controls/ICollapsible.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "UI/Preferences/PreferencesCategories.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserSettings.h"

namespace VRQ {
namespace UI {

namespace C = PrefsCategory;

bool UserIntfPrefsPage::resetInProgress_ = false;

BEGIN_MESSAGE_MAP(UserIntfPrefsPage, PreferencesPage)
ON_WM_CREATE()
ON_CBN_SELENDOK(UserIntfPrefsPage::Id::userIntfPrefsStyleComboBox, &UserIntfPrefsPage::setDirty)
ON_CBN_SELENDOK(UserIntfPrefsPage::Id::userIntfPrefsThemeComboBox, &UserIntfPrefsPage::onThemeChanged)
END_MESSAGE_MAP()

UserIntfPrefsPage::UserIntfPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_USERINTF") {}

int UserIntfPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (PreferencesPage::OnCreate(cs) == -1) return -1;
  createControlsOrFail<CreateUserIntfPrefsPageException>("User Interface Prefs Page creation failed.", [this] {
    createChildren(
        this,
        child(dontWarnAboutEmergency_, Id::userIntfPrefsDontWarnAboutEmergency).onClick(&UserIntfPrefsPage::setDirty),
        child(dontWarnOnClose_, Id::userIntfPrefsDontWarnOnClose).onClick(&UserIntfPrefsPage::setDirty),
        child(closeGroup_, Id::userIntfPrefsCloseContainer),
        child(emergencyGroup_, Id::userIntfPrefsEmCallCloseContainer),
        child(hangupClose_, Id::userIntfPrefsHangupClose).onClick(&UserIntfPrefsPage::setDirty),
        child(theme_, Id::userIntfPrefsThemeComboBox), child(style_, Id::userIntfPrefsStyleComboBox),
        child(apply_, Id::userIntfPrefsApplyButton).onClick(&UserIntfPrefsPage::onApplyButtonClicked),
        child(systemColors_, Id::userIntfPrefsSystemColors).onClick(&UserIntfPrefsPage::setDirty),
        child(reset_, Id::userIntfPrefsResetButton).onClick(&UserIntfPrefsPage::onResetButtonClicked));
    // A plain push button, whatever the skin made of it.
    reset_.SendMessage(BM_SETSTYLE, 0x00CF0000, TRUE);
  });
  initUI();
  followEnabledFeatures(listening_, this);
  return 0;
}

void UserIntfPrefsPage::initUI() {
  VRQ_TRACE_FUNCTION();
  const Data::UserIntfPrefs& ui = controller_->getUserIntfPrefs();
  if (ui.getDontWarnAboutEmergencyValue()) dontWarnAboutEmergency_.setChecked(true);
  if (ui.getDontWarnOnCloseValue()) dontWarnOnClose_.setChecked(true);
  if (ui.getHangupClose()) hangupClose_.setChecked(true);
  if (ui.getUseSystemColorsInIm()) systemColors_.setChecked(true);
  for (const std::wstring& name : ui.getThemeList()) theme_.AddString(name.c_str());
  // The whole name: as a prefix "Quenby" would find "Quenby Classic".
  const std::wstring current = ui.getTheme();
  theme_.SetCurSel(theme_.FindStringExact(-1, current.c_str()));
  fillStyles(current);
  const int style = ui.getStyle();
  if (style >= 0 && style < style_.GetCount()) style_.SetCurSel(style);
  // The web client keeps the look of the page that hosts it.
  if (services_.data.prefs.getUserSettings().isNivoMode()) {
    theme_.EnableWindow(FALSE);
    apply_.EnableWindow(FALSE);
  }
}

void UserIntfPrefsPage::fillStyles(const std::wstring& theme) {
  style_.ResetContent();
  for (const std::wstring& name : controller_->getUserIntfPrefs().getStyleList(theme)) style_.AddString(name.c_str());
  style_.SetCurSel(0);
}

void UserIntfPrefsPage::updateFeatureControls() {
  VRQ_TRACE_FUNCTION();
  if (GetSafeHwnd() == nullptr) return;
  const bool calls = (controller_->getEnabledFeatures() & C::CALLS_AND_MEDIA) != 0;
  const int mode = services_.data.modes.getTelvoxMode();
  dontWarnOnClose_.EnableWindow(mode != 1 ? TRUE : FALSE);
  const bool fullPhone = calls && mode != 1 && mode != 2;
  switch (controller_->getUserIntfPrefs().getSkinMode()) {
    case 1:
      // Docked calls have no session window to close.
      closeGroup_.collapse();
      collapseIf(emergencyGroup_, !fullPhone);
      break;
    case 2:
      collapseIf(emergencyGroup_, !fullPhone);
      collapseIf(closeGroup_, !calls);
      break;
    default:
      break;
  }
}

void UserIntfPrefsPage::showPage(bool show) {
  VRQ_TRACE_FUNCTION_ARGS("show=" << show);
  if (show) onEnabledFeaturesChanged();
  PreferencesPage::showPage(show);
}

void UserIntfPrefsPage::setDirty() { dirty_ = true; }

void UserIntfPrefsPage::onThemeChanged() {
  fillStyles(chosenTheme());
  dirty_ = true;
}

std::wstring UserIntfPrefsPage::chosenTheme() const {
  // With no theme to choose from, the stored one stays.
  const int index = theme_.GetCurSel();
  return index < 0 ? controller_->getUserIntfPrefs().getTheme() : comboItemText(theme_, index);
}

int UserIntfPrefsPage::chosenStyle() const {
  const int index = style_.GetCurSel();
  return index < 0 ? 0 : index;
}

bool UserIntfPrefsPage::themeChangeAllowed() {
  if (!controller_->hasOpenSessions() || controller_->getUserIntfPrefs().isCurrentTheme(chosenTheme(), chosenStyle()))
    return true;
  messageBox(controller_, L"PREFERENCES_USERINTF_HASOPENSESSION_MSG", L"PREFERENCES_USERINTF_TITLE", kOk, kErrorIcon);
  return false;
}

void UserIntfPrefsPage::onApplyButtonClicked() {
  VRQ_TRACE_FUNCTION();
  if (!dirty_ || !themeChangeAllowed()) return;
  // The view manager re-skins the running client from the stored theme.
  // The page stays dirty, so OK stores it again.
  controller_->getUserIntfPrefs().setTheme(chosenTheme(), chosenStyle());
}

void UserIntfPrefsPage::onResetButtonClicked() {
  VRQ_TRACE_FUNCTION();
  if (resetInProgress_) return;
  resetInProgress_ = true;
  const int answer =
      messageBox(controller_, L"PREFERENCES_USERINTF_RESETTODEFAULT", L"PREFERENCES_USERINTF_TITLE", kYesNo,
                 kWarningIcon);
  if (answer == kAnswerYes) {
    using Data::UserIntfPrefs;
    UserIntfPrefs& ui = controller_->getUserIntfPrefs();
    ui.setDontWarnOnExit(UserIntfPrefs::getDontWarnOnExitDefaultValue());
    ui.setDontWarnOnUnavailableChange(UserIntfPrefs::getDontWarnOnUnavailableChangeDefaultValue());
    ui.setDontWarnOnDeleteCallLogs(UserIntfPrefs::getDontWarnOnDeleteCallLogsDefaultValue());
    ui.setDontWarnOnUnmarkMissedCallLogs(UserIntfPrefs::getDontWarnOnUnmarkMissedCallLogsDefaultValue());
    ui.setDontWarnOnDeleteDictionary(UserIntfPrefs::getDontWarnOnDeleteDictionaryDefaultValue());
    ui.setDontWarnOnRemoveLDAPConfig(UserIntfPrefs::getDontWarnOnRemoveLDAPConfigDefaultValue());
    ui.setDontWarnOnUserNameChangeInPrefs(UserIntfPrefs::getDontWarnOnUserNameChangeInPrefsDefaultValue());
    ui.setDontWarnOnRemoveNetworkConfig(UserIntfPrefs::getDontWarnOnRemoveNetworkConfigDefaultValue());
    ui.serializeResetedValues();
  }
  resetInProgress_ = false;
}

bool UserIntfPrefsPage::validateData(ConflictSet&) { return themeChangeAllowed(); }

void UserIntfPrefsPage::commitChanges() {
  VRQ_TRACE_FUNCTION();
  if (!dirty_) return;
  Data::UserIntfPrefs& ui = controller_->getUserIntfPrefs();
  ui.setUserIntfPrefsValues(dontWarnAboutEmergency_.GetCheck() == BST_CHECKED,
                            dontWarnOnClose_.GetCheck() == BST_CHECKED, chosenTheme(), chosenStyle(),
                            systemColors_.GetCheck() == BST_CHECKED);
  ui.setHangupClose(hangupClose_.GetCheck() == BST_CHECKED);
}

}  // namespace UI
}  // namespace VRQ
