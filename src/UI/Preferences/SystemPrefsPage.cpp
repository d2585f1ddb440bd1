/*
 * Loads the standby and language preferences into a check box and three radio buttons, and stores
 * both in one call when the page is dirty. The language is kept as a word, with the empty string
 * for the system's own. A stored word that matches no button leaves all three unchecked, and
 * commitChanges() takes that state as "leave it alone". initUI() runs once, after the controls are
 * created, while the standby group is collapsed or not each time the page is shown.
 */
#include "UI/Preferences/SystemPrefsPage.h"

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Controls/ICollapsible.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/SystemPrefs.h"
#include "vrqmisc/WindowsVersion.h"

namespace VRQ {
namespace UI {

namespace {
// Both the values stored and the ones compared with, so changing a word would orphan choices
// already saved.
const wchar_t* const kEnglish = L"english";
const wchar_t* const kFrench = L"french";
}  // namespace

BEGIN_MESSAGE_MAP(SystemPrefsPage, PreferencesPage)
ON_WM_CREATE()
END_MESSAGE_MAP()

SystemPrefsPage::SystemPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_SYSTEM") {}

int SystemPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (PreferencesPage::OnCreate(cs) == -1) return -1;
  createControlsOrFail<CreateSystemPrefsPageException>("System Prefs Page creation failed.", [this] {
    createChildren(
        this, child(exitStandbyGroup_, Id::systemPrefsExitCheckContainer),
        child(exitStandby_, Id::systemPrefsExitCheck).onClick(&PreferencesPage::markDirty),
        child(languageGroup_, Id::systemPrefsLanguageContainer),
        child(systemLanguage_, Id::systemPrefsSysLanguage, false).onClick(&SystemPrefsPage::onSysLanguageClicked),
        child(english_, Id::systemPrefsSysEnglish, true).onClick(&SystemPrefsPage::onEnglishClicked),
        child(french_, Id::systemPrefsSysFrench, true).onClick(&SystemPrefsPage::onFrenchClicked));
  });
  initUI();
  return 0;
}

std::wstring SystemPrefsPage::systemLanguageLabel() const {
  Data::ResourcesManager& strings = services_.data.texts;
  std::wstring label = strings.getString(L"PREFERENCES_LANGUAGESYSTEM");
  const std::wstring byLocale = L"PREFERENCES_LANGUAGE_" + fromLatin1(strings.getCurrentLocaleCode());
  const std::wstring byLanguage = L"PREFERENCES_LANGUAGE_" + fromLatin1(strings.getCurrentLanguageCode(false));
  // The more specific name wins. If the codes were pt_BR and pt and the table had only
  // PREFERENCES_LANGUAGE_pt, that text would go in the brackets; with neither key the label stays
  // bare.
  if (strings.stringExists(byLocale))
    label += L" (" + strings.getString(byLocale) + L")";
  else if (strings.stringExists(byLanguage))
    label += L" (" + strings.getString(byLanguage) + L")";
  return label;
}

void SystemPrefsPage::initUI() {
  VRQ_TRACE_FUNCTION();
  const Data::SystemPrefs& system = controller_->getSystemPrefs();
  // A stored false leaves the box as it was created.
  if (system.getExitStandbyValue()) exitStandby_.setChecked(true);
  systemLanguage_.SetWindowText(systemLanguageLabel().c_str());
  const std::wstring language = system.getLanguageValue();
  // At most one of the three comparisons holds: "french" checks the French button and unchecks the
  // others, and an unknown word checks none.
  systemLanguage_.SetCheck(language.empty() ? BST_CHECKED : BST_UNCHECKED);
  english_.SetCheck(language == kEnglish ? BST_CHECKED : BST_UNCHECKED);
  french_.SetCheck(language == kFrench ? BST_CHECKED : BST_UNCHECKED);
  // Offered only where its string table ships: without one the client would
  // restart in English all the same. A stored choice stays in sight.
  const bool frenchShips = fileExists(services_.data.texts.getLanguageResourceFile(false, "fr"));
  // With "french" stored but no French table the button still shows, so the checked choice is not
  // hidden.
  french_.ShowWindow(frenchShips || language == kFrench ? SW_SHOW : SW_HIDE);
}

void SystemPrefsPage::showPage(bool show) {
  VRQ_TRACE_FUNCTION_ARGS("show=" << show);
  // Vista's standby cannot wait for the client to exit.
  if (show) collapseIf(exitStandbyGroup_, onVista());
  PreferencesPage::showPage(show);
}

void SystemPrefsPage::checkLanguage(SkinRadioButton& chosen) {
  // Passes the whole group along with the chosen button. A further language needs its button here,
  // in initUI() and in commitChanges().
  choose(chosen, {&systemLanguage_, &english_, &french_});
}

void SystemPrefsPage::onSysLanguageClicked() { checkLanguage(systemLanguage_); }
void SystemPrefsPage::onEnglishClicked() { checkLanguage(english_); }
void SystemPrefsPage::onFrenchClicked() { checkLanguage(french_); }

void SystemPrefsPage::commitChanges() {
  VRQ_TRACE_FUNCTION();
  if (!dirty_) return;
  Data::SystemPrefs& system = controller_->getSystemPrefs();
  // Read even where the group is collapsed: the box still holds the value initUI() gave it, so a
  // language change does not alter the standby preference.
  const bool exitStandby = exitStandby_.GetCheck() == BST_CHECKED;
  const std::wstring stored = system.getLanguageValue();
  // Starts empty, which is the value for the system's language, so a checked system button needs
  // no branch of its own below.
  std::wstring language;
  if (english_.GetCheck() == BST_CHECKED)
    language = kEnglish;
  else if (french_.GetCheck() == BST_CHECKED)
    language = kFrench;
  else if (systemLanguage_.GetCheck() != BST_CHECKED)
    // No button checked: a stored language this page does not know, which
    // the user left alone.
    language = stored;
  // Compares words, not clicks: going from French to English and back before saving gives "french"
  // again and no restart notice. The notice does not hold up the save, which follows in either
  // case.
  if (language != stored) {
    messageBox(controller_, L"PREFERENCES_LANGUAGERESTART", L"PREFERENCES_LANGUAGERESTART_TITLE", kOk,
               kInformationIcon);
  }
  system.setSystemPrefsValues(exitStandby, language);
}

}  // namespace UI
}  // namespace VRQ
