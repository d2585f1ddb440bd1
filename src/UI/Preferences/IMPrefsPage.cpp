/*
 * Fills the instant-messaging page from the stored preferences, notes user changes in dirty_ and
 * writes seven values back in one call. OnCreate builds the controls before initUI fills them. The
 * page starts listening for service package and preference changes in its constructor, when it has
 * no windows yet, so the code those notices reach checks for window handles first. validateData
 * and commitChanges both read the timeout through readIdleTimeout, so the number checked is the
 * number stored.
 */
#include "UI/Preferences/IMPrefsPage.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Controls/ICollapsible.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace UI {

namespace {

// The combo's row number is also the stored format number, so the rows run from 0 to 2.
constexpr int kTimeStampFormats = 3;

bool checked(CButton& button) { return button.GetCheck() == BST_CHECKED; }
void setChecked(CButton& button, bool on) { button.SetCheck(on ? BST_CHECKED : BST_UNCHECKED); }

}  // namespace

// CBN_SELENDOK comes only from a choice the user makes, so SetCurSel in initUI does not mark the
// page dirty. EN_CHANGE is also sent when the program sets the text, which is why the idle timeout
// needs the filling_ guard.
BEGIN_MESSAGE_MAP(IMPrefsPage, PreferencesPage)
ON_WM_CREATE()
ON_EN_CHANGE(IMPrefsPage::Id::imPrefsIdleTimeoutEdit, &IMPrefsPage::onIdleTimeoutChanged)
ON_CBN_SELENDOK(IMPrefsPage::Id::imPrefsTimeFormatCombo, &IMPrefsPage::onTimeDateFormatChanged)
END_MESSAGE_MAP()

IMPrefsPage::IMPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_INSTANTMESSAGING") {
  VRQ_TRACE_FUNCTION();
  listening_.listen(services_.data.provisioning.servicePackageUpdateHandlers_, this);
  // The group outlives the window's controller.
  if (controller_ != nullptr) listening_.listen(controller_->getIMPrefs().imPrefsHandlers_, this);
}

IMPrefsPage::~IMPrefsPage() { VRQ_TRACE_FUNCTION(); }

int IMPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (PreferencesPage::OnCreate(cs) == -1) return -1;
  // The style is set before the edit's window is made. It limits typing to digits, but pasted text
  // can still hold other characters, so readIdleTimeout copes with those.
  idleTimeoutEdit_.changeStyle(0, ES_NUMBER);
  createControlsOrFail<CreateIMPrefsPageException>("Instant Messaging Prefs Page creation failed.", [this] {
    createChildren(
        this, child(soundAlertCheckBox_, Id::imPrefsSoundAlertCheck).onClick(&PreferencesPage::markDirty),
        child(spellCheckBox_, Id::imPrefsSpellCheck).onClick(&IMPrefsPage::onSpellCheckClicked),
        child(spellCheckButton_, Id::imPrefsSpellCheckButton).onClick(&IMPrefsPage::onSpellCheckButtonClicked),
        child(timeFormatCombo_, Id::imPrefsTimeFormatCombo),
        child(minimizedRadio_, Id::imPrefsMinimizedButton, false).onClick(&IMPrefsPage::onMinIMClicked),
        child(toFrontRadio_, Id::imPrefsToFrontButton, true).onClick(&IMPrefsPage::onIMtoFrontClicked),
        child(sysTrayCheckBox_, Id::imPrefsSysTrayNotification).onClick(&PreferencesPage::markDirty),
        child(typingContainer_, Id::imPrefsIsTypingContainer),
        child(typingCheckBox_, Id::imPrefsIsTypingEnabledCheck).onClick(&IMPrefsPage::onIsTypingEnabledClicked),
        child(idleTimeoutEdit_, Id::imPrefsIdleTimeoutEdit),
        child(currentDictionary_, Id::imPrefsSpellCurrentDictionary, SkinStatic::TYPE_TEXT),
        child(currentDictionaryLabel_, Id::imPrefsSpellCurrentDictionaryLabel, SkinStatic::TYPE_TEXT),
        child(spellContainer_, Id::imPrefsSpellContainer));
  });
  initUI();
  return 0;
}

void IMPrefsPage::initUI() {
  VRQ_TRACE_FUNCTION();
  if (controller_ == nullptr) {
    VRQ_TRACE_ERROR("controller_ != 0");
    return;
  }
  filling_ = true;
  const Data::IMPrefs& prefs = controller_->getIMPrefs();
  soundAlertCheckBox_.setChecked(prefs.getSoundAlertOn());
  fillDateFormatCombo();
  // The rows have to be in the combo before one can be selected.
  timeFormatCombo_.SetCurSel(prefs.getTimeStampFormat());
  // Mode 0 opens new windows minimized, and only then can the tray notice be chosen. In the other
  // mode the box is disabled but keeps its check, and commitChanges stores that check all the
  // same.
  if (prefs.getPopUpMode() == 0) {
    setChecked(minimizedRadio_, true);
    sysTrayCheckBox_.EnableWindow(TRUE);
  } else {
    setChecked(toFrontRadio_, true);
    sysTrayCheckBox_.EnableWindow(FALSE);
  }
  if (prefs.getNotificationType() == 1) sysTrayCheckBox_.setChecked(true);
  if (prefs.getIsTypingMode() == 1)
    typingCheckBox_.setChecked(true);
  else
    idleTimeoutEdit_.EnableWindow(FALSE);
  idleTimeoutEdit_.SetWindowText(std::to_wstring(prefs.getIdleTimeout()).c_str());
  spellCheckBox_.setChecked(prefs.isSpellCheckerEnabled());
  filling_ = false;
  populateCurrentDictionary();
}

// Each row shows the present local time in one of the formats, so the user picks from samples and
// not from format strings.
void IMPrefsPage::fillDateFormatCombo() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  for (int format = 0; format < kTimeStampFormats; ++format)
    timeFormatCombo_.AddString(
        services_.data.texts.formatTime(Data::IMPrefs::getTimeStampFormatString(format), local).c_str());
}

void IMPrefsPage::populateCurrentDictionary() {
  if (controller_ == nullptr) {
    VRQ_TRACE_ERROR("controller_ != 0");
    return;
  }
  std::wstring name = controller_->getCurrentDictionary();
  // The name is looked up with underscores: "en-US" becomes "en_US" first.
  replaceAll(L"-", L"_", name);
  // As the dictionary dialog names it: the spell checker's names are file
  // names, whose case says nothing.
  dictionaryNames_.displayNameOf(name, name);
  // A preference change can arrive before the controls are created, and there is nothing to update
  // then.
  if (currentDictionary_.GetSafeHwnd() == nullptr) return;
  currentDictionary_.SetWindowText(name.c_str());
  updateDictionaryControls(spellCheckBox_.isChecked());
}

void IMPrefsPage::updateDictionaryControls(bool enable) {
  const BOOL on = enable ? TRUE : FALSE;
  spellCheckButton_.EnableWindow(on);
  currentDictionary_.EnableWindow(on);
  currentDictionaryLabel_.EnableWindow(on);
}

void IMPrefsPage::doneSkinning() {
  PreferencesPage::doneSkinning();
  // Without a controller or a working spell checker the whole spelling section is folded away,
  // whatever the stored setting is.
  collapseIf(spellContainer_, controller_ == nullptr || !controller_->spellCheckInitialized());
}

void IMPrefsPage::updateUI() {
  const auto package = services_.data.provisioning.getServicePackage();
  // No package yet counts as no typing notifications.
  collapseIf(typingContainer_, package == nullptr || !package->haveTypingNotifications());
}

void IMPrefsPage::showPage(bool show) {
  // The typing section is brought up to date before the base shows the page, as the package may
  // have changed while the page was hidden.
  if (show && GetSafeHwnd() != nullptr) updateUI();
  PreferencesPage::showPage(show);
}

void IMPrefsPage::onServicePackageUpdated() {
  // The page's own window exists before its children do, so both handles are checked.
  if (GetSafeHwnd() != nullptr && typingContainer_.GetSafeHwnd() != nullptr) updateUI();
}

void IMPrefsPage::onIMPrefsChanged() { populateCurrentDictionary(); }

// Both radio buttons are set here and in onIMtoFrontClicked, so exactly one is checked after a
// click and commitChanges needs to read only minimizedRadio_.
void IMPrefsPage::onMinIMClicked() {
  setChecked(minimizedRadio_, true);
  setChecked(toFrontRadio_, false);
  sysTrayCheckBox_.EnableWindow(TRUE);
  dirty_ = true;
}

void IMPrefsPage::onIMtoFrontClicked() {
  setChecked(toFrontRadio_, true);
  setChecked(minimizedRadio_, false);
  sysTrayCheckBox_.EnableWindow(FALSE);
  dirty_ = true;
}

void IMPrefsPage::onTimeDateFormatChanged() { dirty_ = true; }

void IMPrefsPage::onIdleTimeoutChanged() {
  if (!filling_) dirty_ = true;
}

void IMPrefsPage::onIsTypingEnabledClicked() {
  idleTimeoutEdit_.EnableWindow(typingCheckBox_.isChecked() ? TRUE : FALSE);
  dirty_ = true;
}

void IMPrefsPage::onSpellCheckClicked() {
  updateDictionaryControls(spellCheckBox_.isChecked());
  dirty_ = true;
}

void IMPrefsPage::onSpellCheckButtonClicked() {
  VRQ_TRACE_FUNCTION();
  if (controller_ == nullptr) return;
  // Only a result of 0 from the dialog counts as a change.
  if (controller_->launchDictionaryOptionsDialog() == 0) dirty_ = true;
}

// Reads the leading number and ignores what follows it: "15s" gives 15, while "" and "abc" give 0.
// A value too large for an int also gives 0. Where long has 32 bits errno reports that, and where
// it has 64 bits the comparison with INT_MAX does. As 0 is below kMinIdleTimeout, validateData
// turns such text down when it differs from the stored timeout.
int IMPrefsPage::readIdleTimeout(const std::wstring& text) {
  // wcstol sets errno on overflow but does not clear it on success, so an old ERANGE would spoil a
  // good number.
  errno = 0;
  wchar_t* end = nullptr;
  const long value = std::wcstol(text.c_str(), &end, 10);
  if (end == text.c_str() || errno == ERANGE || value < INT_MIN || value > INT_MAX) return 0;
  return static_cast<int>(value);
}

bool IMPrefsPage::validateData(ConflictSet&) {
  VRQ_TRACE_FUNCTION();
  if (controller_ == nullptr) return true;
  const Data::IMPrefs& prefs = controller_->getIMPrefs();
  const int timeout = readIdleTimeout(windowTextOf(idleTimeoutEdit_));
  const int typing = typingCheckBox_.isChecked() ? 1 : 0;
  // Settings left as they were pass without further checks. A stored timeout of 5 does not block
  // the page, but changing it to 8 brings up the message about the minimum of 10.
  if (typing == prefs.getIsTypingMode() && timeout == prefs.getIdleTimeout()) return true;
  if (timeout >= kMinIdleTimeout) {
    // Typing settings may not change while IM sessions exist, even to a valid timeout.
    if (!controller_->hasIMSessions()) return true;
    messageBox(controller_, L"PREFERENCES_ISTYPINGACTIVEIMMSG", L"PREFERENCES_ISTYPINGACTIVEIMTITLE", kOk, kErrorIcon);
    return false;
  }
  messageBox(controller_, formatString(Data::text(L"PREFERENCES_ISTYPINGWRONGIDLETIMEOUTVALUE"), kMinIdleTimeout),
             L"PREFERENCES_ISTYPINGACTIVEIMTITLE", kOk, kErrorIcon);
  return false;
}

void IMPrefsPage::commitChanges() {
  VRQ_TRACE_FUNCTION();
  if (!dirty_ || controller_ == nullptr) return;
  // The timeout is stored even when typing notifications are off, so it is there again when they
  // are turned on.
  controller_->getIMPrefs().setIMPrefsValues(soundAlertCheckBox_.isChecked(), spellCheckBox_.isChecked(),
                                             timeFormatCombo_.GetCurSel(), checked(minimizedRadio_) ? 0 : 1,
                                             sysTrayCheckBox_.isChecked() ? 1 : 0, typingCheckBox_.isChecked() ? 1 : 0,
                                             readIdleTimeout(windowTextOf(idleTimeoutEdit_)));
}

}  // namespace UI
}  // namespace VRQ
