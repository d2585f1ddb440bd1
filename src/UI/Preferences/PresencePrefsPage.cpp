/*
 * Edits the presence preferences: reporting inactivity after a set time, reporting phone calls,
 * how notifications appear, and the warning on permanent states. The service package decides which
 * controls are offered, while the stored preferences supply the values. Click handlers copy most
 * choices into members and mark the page dirty, and showPage paints the controls from those
 * members again; the radios and the tray box keep their state in the controls. On OK the window
 * calls updateDirty, validateData and commitChanges, in that order.
 */
#include "UI/Preferences/PresencePrefsPage.h"

#include <sstream>

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Controls/ICollapsible.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/Texts.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/PresencePrefs.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

namespace {

// These numbers are the stored form of the pop-up mode and the notification type. Reading is
// looser than writing: initUI takes any mode other than 0 as on screen, while commitChanges writes
// only 0 or 1.
constexpr int kOnScreen = 1;
constexpr int kMinimizedInTaskbar = 0;
constexpr int kTrayNotification = 1;
constexpr int kNoNotification = 0;

std::wstring decimal(int value) {
  std::wostringstream out;
  out << value;
  return out.str();
}

bool checked(CButton& button) { return button.GetCheck() == BST_CHECKED; }
void setChecked(CButton& button, bool on) { button.SetCheck(on ? BST_CHECKED : BST_UNCHECKED); }

// The section of presence watch authorization is offered only by the
// package, and only under the classic presence rules.
bool enhancedAuthorizationOffered(const PreferencesServices& services) {
  // Three things must hold: a package that grants the feature, multi-presence off and the new
  // presence algorithm off. Without a package the answer is false.
  const auto package = services.data.provisioning.getServicePackage();
  const Data::KeswinIni& ini = services.data.ini;
  return package != nullptr && package->getPresenceParams().enhancedAuthorization && !ini.getAllowMultiPresence() &&
         !ini.getNewPresenceAlgorithm();
}

}  // namespace

BEGIN_MESSAGE_MAP(PresencePrefsPage, PreferencesPage)
ON_WM_CREATE()
END_MESSAGE_MAP()

PresencePrefsPage::PresencePrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_PRESENCE") {
  VRQ_TRACE_FUNCTION();
  // Listening starts in the constructor, before the page has a window, so an update can arrive
  // when there are no controls yet.
  listening_.listen(services_.data.provisioning.servicePackageUpdateHandlers_, this);
}

PresencePrefsPage::~PresencePrefsPage() { VRQ_TRACE_FUNCTION(); }

int PresencePrefsPage::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (PreferencesPage::OnCreate(cs) == -1) return -1;
  createControlsOrFail<CreatePresencePrefsPageException>("Presence Prefs Page creation failed.", [this] {
    createChildren(this,
                   child(reportInactiveCheckBox_, Id::presencePrefsReportInactiveCheckBox)
                       .onClick(&PresencePrefsPage::onReportInactive),
                   child(timerStatic_, Id::presencePrefsInactivityTimerStatic, SkinStatic::TYPE_TEXT),
                   child(timerEdit_, Id::presencePrefsInactivityTimerEdit),
                   child(reportPhoneCheckBox_, Id::presencePrefsPageReportPhoneCheckBox)
                       .onClick(&PresencePrefsPage::onReportOnPhone),
                   child(enhancedAuthSection_, Id::presencePrefsPageEnhancedAuthorizationCollapsible),
                   child(enhancedAuthCheckBox_, Id::presencePrefsPageEnhancedAuthorizationCheckBox)
                       .onClick(&PresencePrefsPage::onEnhancedAuthorization),
                   child(notificationContainer_, Id::presencePrefsPageDisplayNotificationContainer),
                   child(onScreenRadio_, Id::presencePrefsPageDisplayNotificationOnScreen, true)
                       .onClick(&PresencePrefsPage::onDisplayNotificationOnScreen),
                   child(minimizedRadio_, Id::presencePrefsPageDisplayNotificationMinimizedInTaskbar, true)
                       .onClick(&PresencePrefsPage::onDisplayNotificationMinimizedInTaskbar),
                   child(nearSysTrayCheckBox_, Id::presencePrefsPageDisplayNotificationNearSystemTray)
                       .onClick(&PreferencesPage::markDirty),
                   child(permanentStatesSection_, Id::presencePrefsPagePermanentPresenceStatesContainer),
                   child(warnCheckBox_, Id::presencePrefsPageWarnWhenSelectingPermanentStatesCheckBox)
                       .onClick(&PresencePrefsPage::onWarnWhenSelectingPermanentStates));
  });
  // Runs once all the controls exist, since it writes to most of them.
  initUI();
  return 0;
}

// Fits the controls to the current service package. It runs on each package update and also as the
// first step of initUI.
void PresencePrefsPage::onServicePackageUpdated() {
  VRQ_TRACE_FUNCTION();
  // An update that comes before the controls are created is dropped; initUI calls this again once
  // they are there.
  if (GetSafeHwnd() == nullptr || reportInactiveCheckBox_.GetSafeHwnd() == nullptr) return;
  bool inactiveAllowed = false;
  bool onPhoneAllowed = false;
  bool softphoneAllowed = false;
  int defaultTimer = 0;
  const auto package = services_.data.provisioning.getServicePackage();
  // Without a connection or a package the defaults above stand: the inactivity box is off and
  // disabled, the phone box is hidden and the timer shows 0.
  if (services_.data.connection.getConnectionStatus() && package != nullptr) {
    if (package->havePresence()) {
      // The package's own settings replace the members here. During initUI the stored preferences
      // are put over the first two afterwards.
      reportInactive_ = package->getPresencePrefs().autoPresence;
      reportOnPhone_ = package->getPresencePrefs().autoPresenceOTP;
      enhancedAuthorization_ = services_.data.prefs.getPresencePrefs().getEnhancedAuthorization();
      inactiveAllowed = package->getPresenceParams().autoPresence;
      onPhoneAllowed = package->getPresenceParams().autoPresenceOTP;
    }
    defaultTimer = package->getPresencePrefs().autoPresenceInactiveTimer;
    softphoneAllowed = package->haveSoftphone();
  }
  if (inactiveAllowed) {
    reportInactiveCheckBox_.EnableWindow(TRUE);
    reportInactiveCheckBox_.setChecked(reportInactive_);
    // Comes after the box is set, because the timer's state is read from the box.
    enableTimerControl();
  } else {
    reportInactiveCheckBox_.EnableWindow(FALSE);
    reportInactiveCheckBox_.setChecked(false);
    timerEdit_.EnableWindow(FALSE);
    timerStatic_.EnableWindow(FALSE);
  }
  // The phone box needs the package's permission and a softphone, and is offered only while
  // UserStatusManager does not allow OTP publishing.
  if (onPhoneAllowed && softphoneAllowed && !Data::UserStatusManager::instance().isOtpPublishAllowed()) {
    reportPhoneCheckBox_.ShowWindow(SW_SHOW);
    reportPhoneCheckBox_.EnableWindow(TRUE);
    reportPhoneCheckBox_.setChecked(reportOnPhone_);
  } else {
    reportPhoneCheckBox_.ShowWindow(SW_HIDE);
  }
  timerEdit_.SetWindowText(decimal(defaultTimer).c_str());
}

void PresencePrefsPage::initUI() {
  VRQ_TRACE_FUNCTION();
  // This must come first. It writes the package's timer into the edit, and the stored one then
  // replaces it: with 15 in the package and 30 stored, the edit ends at 30.
  onServicePackageUpdated();
  const Data::PresencePrefs& prefs = controller_->getPresencePrefs();
  reportInactive_ = prefs.getReportInactive();
  reportOnPhone_ = prefs.getReportOnPhone();
  timerText_ = decimal(prefs.getInactiveTimer());
  timerEdit_.SetWindowText(timerText_.c_str());
  // Filling the edit is no change by the user; with the flag cleared, updateDirty does not mark
  // the page until something is typed.
  timerEdit_.SetModify(FALSE);
  enableTimerControl();
  // The tray box belongs to the minimized mode and can be used only there.
  if (prefs.getPopUpMode() != kMinimizedInTaskbar) {
    setChecked(onScreenRadio_, true);
    nearSysTrayCheckBox_.EnableWindow(FALSE);
  } else {
    setChecked(minimizedRadio_, true);
    nearSysTrayCheckBox_.EnableWindow(TRUE);
  }
  if (prefs.getNotificationType() == kTrayNotification) nearSysTrayCheckBox_.setChecked(true);
  // Only the member is set here; the box itself is painted when the page is shown.
  warnOnPermanentStates_ = prefs.getWarnWhenSelectingPermanentStates();
}

// The timer means something only while inactivity is reported, so it follows the box. It reads the
// control and not reportInactive_, so the box must be set before the call.
void PresencePrefsPage::enableTimerControl() {
  const BOOL enable = reportInactiveCheckBox_.isChecked() ? TRUE : FALSE;
  timerStatic_.EnableWindow(enable);
  timerEdit_.EnableWindow(enable);
}

// Showing paints the controls from the members and hiding keeps the timer's text, so a value typed
// here survives a visit to another page.
void PresencePrefsPage::showPage(bool show) {
  VRQ_TRACE_FUNCTION();
  if (show && reportInactiveCheckBox_.GetSafeHwnd() != nullptr) {
    const Data::KeswinIni& ini = services_.data.ini;
    reportInactiveCheckBox_.setChecked(reportInactive_);
    reportPhoneCheckBox_.setChecked(reportOnPhone_);
    if (enhancedAuthorizationOffered(services_)) {
      enhancedAuthSection_.uncollapse();
      enhancedAuthCheckBox_.setChecked(enhancedAuthorization_);
    } else {
      enhancedAuthSection_.collapse();
      enhancedAuthCheckBox_.setChecked(false);
    }
    // Puts back the text as it was typed, even when it is no valid number; validateData judges it
    // on OK.
    timerEdit_.SetWindowText(timerText_.c_str());
    enableTimerControl();
    // The notification choices and the permanent states section belong to the new presence
    // algorithm, whereas the enhanced authorization section needs it to be off.
    notificationContainer_.ShowWindow(ini.getNewPresenceAlgorithm() ? SW_SHOW : SW_HIDE);
    // The on-screen radio decides. If neither radio is checked, the page settles on minimized, so
    // exactly one is checked afterwards.
    if (checked(onScreenRadio_)) {
      setChecked(minimizedRadio_, false);
      nearSysTrayCheckBox_.setChecked(false);
      nearSysTrayCheckBox_.EnableWindow(FALSE);
    } else {
      setChecked(minimizedRadio_, true);
      setChecked(onScreenRadio_, false);
      nearSysTrayCheckBox_.setChecked(controller_->getPresencePrefs().getNotificationType() == kTrayNotification);
    }
    collapseIf(permanentStatesSection_, !ini.getNewPresenceAlgorithm());
    warnCheckBox_.setChecked(warnOnPermanentStates_);
  } else if (!show && timerEdit_.GetSafeHwnd() != nullptr) {
    timerText_ = windowTextOf(timerEdit_);
    // Putting the text back when the page is shown again clears the edit's
    // modified flag: the change is noted now, or OK would neither check nor
    // store it.
    updateDirty();
  }
  PreferencesPage::showPage(show);
}

// The member is updated along with the box, because showPage paints the box from it.
void PresencePrefsPage::onReportInactive() {
  reportInactive_ = reportInactiveCheckBox_.isChecked();
  dirty_ = true;
  enableTimerControl();
}

void PresencePrefsPage::onReportOnPhone() {
  reportOnPhone_ = reportPhoneCheckBox_.isChecked();
  dirty_ = true;
}

void PresencePrefsPage::onEnhancedAuthorization() {
  enhancedAuthorization_ = enhancedAuthCheckBox_.isChecked();
  dirty_ = true;
}

// Both radios are set by hand, so exactly one is checked whatever the state before the click.
void PresencePrefsPage::onDisplayNotificationOnScreen() {
  setChecked(onScreenRadio_, true);
  setChecked(minimizedRadio_, false);
  nearSysTrayCheckBox_.EnableWindow(FALSE);
  dirty_ = true;
}

void PresencePrefsPage::onDisplayNotificationMinimizedInTaskbar() {
  setChecked(minimizedRadio_, true);
  setChecked(onScreenRadio_, false);
  nearSysTrayCheckBox_.EnableWindow(TRUE);
  dirty_ = true;
}

void PresencePrefsPage::onWarnWhenSelectingPermanentStates() {
  warnOnPermanentStates_ = warnCheckBox_.isChecked();
  dirty_ = true;
}

// Only ever sets dirty_, so asking again cannot lose a change noted by a click. The timer has no
// change handler and is noticed only here, through the edit's modified flag.
void PresencePrefsPage::updateDirty() {
  if (timerEdit_.GetSafeHwnd() != nullptr && timerEdit_.GetModify()) dirty_ = true;
}

// Reads the number at the start of the text: "15 min" gives 15. Text such as "abc", empty text or
// a number too large for an int gives false and leaves `minutes` as it was.
bool PresencePrefsPage::readTimer(const std::wstring& text, int& minutes) {
  std::wistringstream in(text);
  int value = 0;
  if (!(in >> value)) return false;
  minutes = value;
  return true;
}

bool PresencePrefsPage::validateData(ConflictSet&) {
  VRQ_TRACE_FUNCTION();
  const auto package = services_.data.provisioning.getServicePackage();
  // The lower limit for the timer comes from the package, so without one nothing can be checked
  // and OK is refused.
  if (package == nullptr) {
    VRQ_TRACE_ERROR(
        "PresencePrefs cannot extract preferences info from service package because service package is NULL.");
    // Without a word the window would just stay open: the user is told why.
    messageBox(controller_, L"PREFERENCES_PRESENCENOSERVICEPACKAGE_MSG", L"PREFERENCES_PRESENCENOSERVICEPACKAGE_TITLE",
               kOk, kErrorIcon);
    return false;
  }
  // A disabled timer is not in use, so whatever text it holds must not block OK.
  if (!timerEdit_.IsWindowEnabled()) return true;
  // Both limits are allowed values. With a minimum of 5, an entry of 5 passes, while 4 is refused
  // and the message names the range starting at 5.
  const int minimum = package->getPresenceParams().autoPresenceInactiveTimer;
  int minutes = 0;
  // Text that holds no number is refused like a number out of range.
  if (readTimer(windowTextOf(timerEdit_), minutes) && minutes >= minimum && minutes <= kMaxInactiveTimer) return true;
  const std::wstring message =
      Data::text(L"PREFERENCES_PRESENCETIMEOUTINVALID") + formatString(std::wstring(L" %i-%i"), minimum, kMaxInactiveTimer);
  messageBox(controller_, message, L"PREFERENCES_PRESENCETIMEOUTINVALIDTITLE", kOk, kErrorIcon);
  return false;
}

void PresencePrefsPage::commitChanges() {
  VRQ_TRACE_FUNCTION();
  // The window calls this for every page on OK, so an untouched page has to drop out here.
  if (!dirty_) return;
  Data::PresencePrefs& prefs = controller_->getPresencePrefs();
  const bool reportInactive = reportInactiveCheckBox_.isChecked();
  // Starts from the stored time, which stays when the box is off: with 20 stored and 45 left in
  // the edit, 20 is written back.
  int minutes = prefs.getInactiveTimer();
  // Validation let only a number through while the box is checked.
  if (reportInactive && !readTimer(windowTextOf(timerEdit_), minutes)) minutes = prefs.getInactiveTimer();
  // All the values go over in one call, read from the controls as they stand now. The radio and
  // the tray box are turned into their stored numbers here.
  prefs.setPresencePrefsValues(reportInactive, minutes, reportPhoneCheckBox_.isChecked(),
                               enhancedAuthCheckBox_.isChecked(), warnCheckBox_.isChecked(),
                               checked(onScreenRadio_) ? kOnScreen : kMinimizedInTaskbar,
                               nearSysTrayCheckBox_.isChecked() ? kTrayNotification : kNoNotification);
}

}  // namespace UI
}  // namespace VRQ
