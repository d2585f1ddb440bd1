/*
 * Shows two lists, the mode in force now and the one for later, and applies the choices through
 * the mode manager and the Telvox preferences. init() rebuilds both lists from those sources; it
 * runs at creation, on showing, and on each mode or package event, and replaces selections not yet
 * committed. Before a commit, collectConflictingPreferences() reports a non-Standard choice and
 * validateData() can refuse a switch. commitChanges() itself sets off such an event, which decides
 * the order of its steps.
 */
#include "UI/Preferences/TelvoxPrefsPage.h"

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "UI/Preferences/TelvoxModeList.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/TelvoxPrefs.h"
#include "vrqdata/k700xPrefs.h"

namespace VRQ {
namespace UI {

using Data::EnabledTelvoxModes;
using Data::TelvoxModeManager;

namespace {
// Keys in the shared conflict set: this page inserts the first and looks up the second.
const wchar_t* const kNonStandardMode = L"NonStandardTelvoxMode";
const wchar_t* const kIPPhoneUsageConflict = L"IPPhoneUsage";
}  // namespace

BEGIN_MESSAGE_MAP(TelvoxPrefsPage, PreferencesPage)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_CBN_SELENDOK(TelvoxPrefsPage::Id::prefsTelvoxSelectMode, &TelvoxPrefsPage::onSelectModeChanged)
ON_CBN_SELENDOK(TelvoxPrefsPage::Id::prefsNextStartupSelectMode, &TelvoxPrefsPage::onStartupTelvoxModeChanged)
END_MESSAGE_MAP()

TelvoxPrefsPage::TelvoxPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_TELVOX_MODE") {
  // Events can arrive from here on, before the window exists; updateControls() ignores them until
  // then.
  listening_.listen(services_.data.provisioning.servicePackageUpdateHandlers_, this);
  listening_.listen(services_.data.modes.telvoxModeEventHandlers_, this);
}

int TelvoxPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  if (PreferencesPage::OnCreate(cs) == -1) return -1;
  createControlsOrFail<CreateTelvoxPrefsPageException>("Telvox Prefs Page creation failed.", [this] {
    createChildren(this, child(groupBox_, Id::prefsTelvoxModeGB),
                   child(modeText_, Id::prefsTelvoxModeText, SkinStatic::TYPE_TEXT),
                   child(nextModeText_, Id::prefsNextStartupTelvoxModeText, SkinStatic::TYPE_TEXT),
                   child(selectMode_, Id::prefsTelvoxSelectMode), child(nextMode_, Id::prefsNextStartupSelectMode),
                   child(autoChoose_, Id::prefsTelvoxModeCB).onClick(&PreferencesPage::markDirty));
  });
  init();
  return 0;
}

void TelvoxPrefsPage::OnDestroy() {
  VRQ_TRACE_FUNCTION();
  PreferencesPage::OnDestroy();
}

void TelvoxPrefsPage::init() {
  Data::TelvoxPrefs& prefs = controller_->getTelvoxPrefs();
  TelvoxModeManager& manager = services_.data.modes;
  unsigned offeredNow = manager.getEnabledModes();
  unsigned offeredNext = offeredNow;
  int current = manager.getTelvoxMode();
  const int remembered = prefs.getRememberedTelvoxMode();
  // init() runs repeatedly, and without emptying the lists each reload would add the modes again.
  selectMode_.ResetContent();
  nextMode_.ResetContent();
  // Before the first package nothing is known of it: it is not the default one.
  const auto package = services_.data.provisioning.getServicePackage();
  // Under the default package the present mode can only be Standard, while the later one may be
  // any mode. Otherwise both lists offer the enabled modes.
  if (package != nullptr && package->isDefaultServicePackage()) {
    offeredNext = manager.getAllModes();
    offeredNow = 1u << TelvoxModeManager::Standard;
    current = TelvoxModeManager::Standard;
  }
  // Keeps the selection among the modes offered, as selectTelvoxMode() would find no item for
  // another one.
  if (!EnabledTelvoxModes::isModeValid(offeredNow, current)) {
    VRQ_ASSERT(false);
    current = TelvoxModeManager::Standard;
  }
  // Falls back in steps: the remembered mode if offered, else the current one, else Standard. With
  // Pbx remembered but not offered and Duoline current and offered, the list shows Duoline.
  int next = TelvoxModeManager::Standard;
  if (EnabledTelvoxModes::isModeValid(offeredNext, remembered))
    next = remembered;
  else if (EnabledTelvoxModes::isModeValid(offeredNext, current))
    next = current;
  addTelvoxModes(selectMode_, offeredNow);
  // Selection goes by text, so each list is filled before its mode is selected.
  selectTelvoxMode(selectMode_, current, -1);
  addTelvoxModes(nextMode_, offeredNext);
  selectTelvoxMode(nextMode_, next, -1);
  autoChoose_.setChecked(prefs.getAutoChooseTelvoxMode());
}

void TelvoxPrefsPage::updateControls() {
  if (GetSafeHwnd() != nullptr) init();
}

void TelvoxPrefsPage::onMultipleModesAvailable() { updateControls(); }

void TelvoxPrefsPage::onTelvoxModeChanged() { updateControls(); }

void TelvoxPrefsPage::onServicePackageUpdated() { updateControls(); }

void TelvoxPrefsPage::showPage(bool show) {
  if (show) updateControls();
  PreferencesPage::showPage(show);
}

void TelvoxPrefsPage::onSelectModeChanged() { dirty_ = true; }

void TelvoxPrefsPage::onStartupTelvoxModeChanged() { dirty_ = true; }

int TelvoxPrefsPage::chosenMode() const {
  const int mode = selectedTelvoxMode(selectMode_);
  // Without a selection the manager's mode stands in, so validateData() and commitChanges() see no
  // switch.
  return mode >= 0 ? mode : services_.data.modes.getTelvoxMode();
}

void TelvoxPrefsPage::collectConflictingPreferences(ConflictSet& conflicts) {
  if (chosenMode() != TelvoxModeManager::Standard) conflicts.insert(kNonStandardMode);
}

bool TelvoxPrefsPage::validateData(ConflictSet& conflicts) {
  const int chosen = chosenMode();
  const int current = services_.data.modes.getTelvoxMode();
  // Concerns leaving Standard only. From Standard to Pbx is refused while the phone is in use,
  // whether the conflict set or the stored preference says so; from Pbx to Duoline passes on to
  // the session check.
  if (chosen != TelvoxModeManager::Standard && current == TelvoxModeManager::Standard &&
      (conflicts.count(kIPPhoneUsageConflict) != 0 || controller_->getk700xPrefs().getUsePhone())) {
    messageBox(controller_, L"PREFERENCES_TELVOXMODE_IPPHONE_CONFLICTMSG", L"PREFERENCES_CONFLICTTITLE", kOk,
               kErrorIcon);
    return false;
  }
  // Open sessions block a real switch only: with chosen equal to current, the other settings can
  // still be saved.
  if (!controller_->canStopAllSessionsWithoutWarning() && chosen != current) {
    messageBox(controller_, L"PREFERENCES_TELVOX_HASOPENSESSION_MSG", L"PREFERENCES_TELVOX_TITLE", kOk, kErrorIcon);
    return false;
  }
  return true;
}

void TelvoxPrefsPage::commitChanges() {
  if (!dirty_) return;
  // All three controls are read before the manager is called, because its event reloads the page.
  // Read afterwards, nextMode_ would show the old remembered mode again and the user's choice
  // would be lost.
  const int now = chosenMode();
  const int next = selectedTelvoxMode(nextMode_);
  const bool autoChoose = autoChoose_.isChecked();
  VRQ_TRACE_FUNCTION_ARGS("now=" << now << " next=" << next << " auto=" << autoChoose);
  // The manager switches and tells its listeners (the mode indicator, the
  // routing, this page, which then reloads), also when the mode stays.
  services_.data.modes.changeTelvoxMode(now);
  Data::TelvoxPrefs& prefs = controller_->getTelvoxPrefs();
  // -1 means no selection, and the remembered mode is then kept.
  if (next >= 0) prefs.setRememberedTelvoxMode(next);
  prefs.setAutoChooseTelvoxMode(autoChoose);
  // Cleared last, so a second commit without new changes does not call the manager again.
  dirty_ = false;
}

}  // namespace UI
}  // namespace VRQ
