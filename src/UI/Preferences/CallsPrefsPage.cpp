#include "UI/Preferences/CallsPrefsPage.h"

#include <list>
#include <vector>

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Controls/SkinNotify.h"
#include "Misc/DbgMsg.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/CallsPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserIntfPrefs.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(CallsPrefsPage, PreferencesPage)
ON_WM_CREATE()
ON_MESSAGE(WM_VRQNOTIFY, &CallsPrefsPage::onVRQNotify)
END_MESSAGE_MAP()

CallsPrefsPage::CallsPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_CALLS") {
  VRQ_TRACE_FUNCTION();
}

CallsPrefsPage::~CallsPrefsPage() { VRQ_TRACE_FUNCTION(); }

Data::CallsPrefs& CallsPrefsPage::calls() const { return controller_->getCallsPrefs(); }

bool CallsPrefsPage::dockedSkinMode() const {
  return services_.data.prefs.getUserIntfPrefs().getSkinMode() == kDockedSkinMode;
}

int CallsPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (CWnd::OnCreate(cs) == -1) return -1;
  createControlsOrFail<CreateCallsPrefsPageException, std::exception>("Calls Prefs Page creation failed.", [this] {
    createChildren(this,
                   child(useDialingPrefixCheckBox_, Id::callsPrefsUseDialingPrefixCheckBox)
                       .onClick(&CallsPrefsPage::onUseDialingPrefixClicked),
                   child(dialingPrefixList_, Id::callsPrefsDialingPrefixList));
    dialingPrefixList_.ModifyStyle(0, LVS_SHOWSELALWAYS);
    createChildren(
        this, child(removeButton_, Id::callsPrefsRemoveButton).onClick(&CallsPrefsPage::onRemoveButton),
        child(makeDefaultButton_, Id::callsPrefsMakeDefaultButton).onClick(&CallsPrefsPage::onMakeDefaultButton),
        child(minimizeRadio_, Id::callsPrefsPopupPrefsMinimize, false).onClick(&CallsPrefsPage::onMinimizeCall),
        child(maximizeRadio_, Id::callsPrefsPopupPrefsMaximize, true).onClick(&CallsPrefsPage::onMaximizeCall),
        child(sysTrayNotificationCheckBox_, Id::callsPrefsSysTrayNotification).onClick(&PreferencesPage::markDirty));
  });
  initUI();
  return 0;
}

void CallsPrefsPage::doneSkinning() {
  PreferencesPage::doneSkinning();
  // The window fills the page again once its skin is in: the list from
  // scratch, or each stored prefix would be refused as already listed.
  if (dialingPrefixList_.GetSafeHwnd() == nullptr) return;
  dialingPrefixList_.clear();
  initUI();
}

void CallsPrefsPage::initUI() {
  VRQ_TRACE_FUNCTION();
  Data::CallsPrefs& prefs = calls();
  useDialingPrefixCheckBox_.setChecked(prefs.getUseDialingPrefix());
  const std::vector<std::wstring> prefixes = prefs.getDialingPrefixes();
  dialingPrefixList_.addEditItems(std::list<std::wstring>(prefixes.begin(), prefixes.end()), false);
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Dialing prefixes shown: " << dialingPrefixList_.getEditItemList().size());
  defaultPrefix_ = prefs.getDialingPrefix();
  defaultRow_ = findDefaultPrefixRow();
  dialingPrefixList_.setDefaultItem(defaultRow_);
  onUseDialingPrefixClicked();
  const bool bringToFront = prefs.getCallPopUpMode() != 0;
  bool readNotification = true;
  if (dockedSkinMode()) {
    sysTrayNotificationCheckBox_.EnableWindow(TRUE);
    // The box carries the pop-up mode too: a call brought to the front
    // shows no notification.
    readNotification = !bringToFront;
  } else if (bringToFront) {
    maximizeRadio_.SetCheck(BST_CHECKED);
    sysTrayNotificationCheckBox_.EnableWindow(FALSE);
  } else {
    minimizeRadio_.SetCheck(BST_CHECKED);
    sysTrayNotificationCheckBox_.EnableWindow(TRUE);
  }
  if (readNotification && prefs.getCallNotificationType() == 1) sysTrayNotificationCheckBox_.setChecked(true);
  dirty_ = false;
}

int CallsPrefsPage::findDefaultPrefixRow() const {
  int row = 1;
  for (const std::wstring& entry : dialingPrefixList_.getEditItemList()) {
    if (entry == defaultPrefix_) return row;
    ++row;
  }
  return -1;
}

void CallsPrefsPage::applyDefaultRow() {
  dialingPrefixList_.setDefaultItem(defaultRow_);
  dirty_ = true;
}

void CallsPrefsPage::onUseDialingPrefixClicked() { dirty_ = true; }

void CallsPrefsPage::onMinimizeCall() {
  choose(minimizeRadio_, {&minimizeRadio_, &maximizeRadio_});
  sysTrayNotificationCheckBox_.EnableWindow(TRUE);
}

void CallsPrefsPage::onMaximizeCall() {
  choose(maximizeRadio_, {&minimizeRadio_, &maximizeRadio_});
  sysTrayNotificationCheckBox_.EnableWindow(FALSE);
}

void CallsPrefsPage::onRemoveButton() {
  VRQ_TRACE_FUNCTION();
  dialingPrefixList_.removeSelectedItems();
  dirty_ = true;
}

void CallsPrefsPage::onMakeDefaultButton() {
  VRQ_TRACE_FUNCTION();
  const int row = dialingPrefixList_.GetNextItem(-1, LVNI_SELECTED);
  if (dialingPrefixList_.GetSelectedCount() != 1 || row < 1) return;
  defaultPrefix_ = dialingPrefixList_.GetItemText(row, 0);
  defaultRow_ = row;
  dialingPrefixList_.setDefaultItem(row);
  dialingPrefixList_.RedrawItems(0, dialingPrefixList_.GetItemCount() - 1);
  dirty_ = true;
}

LRESULT CallsPrefsPage::onVRQNotify(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = PreferencesPage::onVRQNotify(wParam, lParam);
  const auto* header = reinterpret_cast<const notifyHeader*>(wParam);
  if (header == nullptr) return result;
  const auto& change = *reinterpret_cast<const SkinListEditNotify*>(wParam);
  switch (header->code) {
    case NOTIFY_LIST_ENTRY_ADDED:
      if (dialingPrefixList_.getEditItemList().size() == 1) {
        defaultPrefix_ = change.text;
        defaultRow_ = 1;
      } else {
        defaultRow_ = findDefaultPrefixRow();
      }
      applyDefaultRow();
      break;
    case NOTIFY_LIST_ENTRY_REMOVED:
      if (change.text == defaultPrefix_) {
        defaultPrefix_.clear();
        defaultRow_ = -1;
      } else {
        defaultRow_ = findDefaultPrefixRow();
      }
      applyDefaultRow();
      break;
    case NOTIFY_LIST_ENTRY_EDITED:
      if (change.oldText == defaultPrefix_) defaultPrefix_ = change.text;
      defaultRow_ = findDefaultPrefixRow();
      applyDefaultRow();
      break;
    case NOTIFY_LIST_ENTRY_DUPLICATE:
      messageBox(controller_, L"PREFERENCES_CALLS_DIALINGPREFIXALREADYEXISTS_MSG", L"PREFERENCES_CALLS_ERROR", kOk,
                 kWarningIcon);
      break;
    default:
      break;
  }
  return result;
}

void CallsPrefsPage::showPage(bool show) {
  // With no default nothing is selected: the list view would take row -1
  // as every row, and Remove would then take them all.
  if (dialingPrefixList_.GetSafeHwnd() != nullptr && defaultRow_ >= 0) {
    dialingPrefixList_.SetItemState(defaultRow_, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    dialingPrefixList_.SetSelectionMark(defaultRow_);
  }
  PreferencesPage::showPage(show);
}

void CallsPrefsPage::updateDirty() {}

bool CallsPrefsPage::validateData(ConflictSet&) {
  if (useDialingPrefixCheckBox_.isChecked() && defaultPrefix_.empty()) {
    messageBox(controller_, L"PREFERENCES_CALLS_DEFAULTDIALINGPREFIXNOTSPECIFIED_MSG", L"PREFERENCES_CALLS_ERROR", kOk,
               kWarningIcon);
    return false;
  }
  return true;
}

void CallsPrefsPage::commitChanges() {
  if (!dirty_) return;
  VRQ_TRACE_FUNCTION();
  Data::CallsPrefs& prefs = calls();
  const std::list<std::wstring> entries = dialingPrefixList_.getEditItemList();
  prefs.setDialingPrefixes(std::vector<std::wstring>(entries.begin(), entries.end()));
  prefs.setUseDialingPrefix(!entries.empty() && useDialingPrefixCheckBox_.isChecked());
  prefs.setDialingPrefix(defaultPrefix_);
  const bool trayChecked = sysTrayNotificationCheckBox_.isChecked();
  if (dockedSkinMode())
    prefs.setCallPopUpMode(trayChecked ? 0 : 1);
  else
    prefs.setCallPopUpMode(minimizeRadio_.GetCheck() == BST_CHECKED ? 0 : 1);
  prefs.setCallNotificationType(trayChecked ? 1 : 0);
}

}  // namespace UI
}  // namespace VRQ
