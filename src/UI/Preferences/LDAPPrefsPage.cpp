/*
 * Lets the user add, edit and remove address books, with each change made in the preference group
 * straight away. To make that reversible, the constructor copies the group's configurations and
 * credentials. commitChanges renews the copy that belongs to the current mode, and cancelChanges
 * gives it back to the group. In credentials-only mode adding and removing are off, and an edit
 * touches only the credentials. The handlers find an entry by the name in the selected row.
 */
#include "UI/Preferences/LDAPPrefsPage.h"

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/Texts.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(LDAPPrefsPage, PreferencesPage)
ON_WM_CREATE()
END_MESSAGE_MAP()

LDAPPrefsPage::LDAPPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_LDAP"),
      credentialsOnly_(services_.data.ini.ldapCredentialsOnly) {
  // ldap() goes through the controller, so without one the snapshots stay empty.
  if (controller_ != nullptr) {
    configSnapshot_ = ldap().getListofCurrentLDAPConfigs();
    credentialsSnapshot_ = ldap().getListofCurrentLDAPCredentials();
  }
}

Data::LDAPPrefs& LDAPPrefsPage::ldap() const { return controller_->getLDAPPrefs(); }

int LDAPPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  if (PreferencesPage::OnCreate(cs) == -1) return -1;
  createControlsOrFail<CreateLDAPPrefsPageException>("LDAP Prefs Page creation failed.", [this] {
    // The group's order, one address book selected at a time.
    serverList_.changeStyle(LBS_SORT | LBS_EXTENDEDSEL, 0);
    createChildren(this, child(serverList_, Id::ldapPrefsServerListBox, false),
                   child(addButton_, Id::ldapPrefsAddButton).onClick(&LDAPPrefsPage::onAddServer));
    // EnableWindow needs the button's window, so it comes after the createChildren call that makes
    // it.
    addButton_.EnableWindow(credentialsOnly_ ? FALSE : TRUE);
    createChildren(this, child(editButton_, Id::ldapPrefsEditButton).onClick(&LDAPPrefsPage::onEditServer),
                   child(removeButton_, Id::ldapPrefsRemoveButton).onClick(&LDAPPrefsPage::onRemoveServer),
                   child(advancedButton_, Id::ldapPrefsAdancedButton).onClick(&LDAPPrefsPage::onShowEditMapping));
    removeButton_.EnableWindow(credentialsOnly_ ? FALSE : TRUE);
  });
  return 0;
}

void LDAPPrefsPage::refreshServerList() {
  // This drops the selection too, and the first row is selected afterwards. A caller that wants
  // another row has to select it again.
  serverList_.ResetContent();
  for (const Data::LDAPConfig& config : ldap().getListofCurrentLDAPConfigs())
    serverList_.AddString(config.addressBookName.c_str());
  if (serverList_.GetCount() > 0) serverList_.SetCurSel(0);
}

void LDAPPrefsPage::enableEntryButtons(bool enable) {
  editButton_.EnableWindow(enable ? TRUE : FALSE);
  // Credentials only: the list is fixed.
  removeButton_.EnableWindow(enable && !credentialsOnly_ ? TRUE : FALSE);
}

void LDAPPrefsPage::initUI() {
  if (GetSafeHwnd() == nullptr) return;
  refreshServerList();
  // Only the empty case is handled here, and onAddServer turns the buttons on again once there is
  // an entry.
  if (serverList_.GetCount() == 0) enableEntryButtons(false);
}

bool LDAPPrefsPage::selected(int& index, std::wstring& name) const {
  index = serverList_.GetCurSel();
  if (index < 0) return false;
  const int length = serverList_.GetTextLen(index);
  if (length < 0) return false;
  // GetText also writes a closing null, so the buffer is one longer than the name and is cut back
  // afterwards: "Home" has length 4, is read into 5 characters and is resized to 4.
  name.assign(static_cast<size_t>(length) + 1, L'\0');
  serverList_.GetText(index, &name[0]);
  name.resize(static_cast<size_t>(length));
  return true;
}

void LDAPPrefsPage::onAddServer() {
  // A false result from the group leaves the list and dirty_ as they are.
  if (credentialsOnly_ || !ldap().addLDAPAddressBook()) return;
  refreshServerList();
  dirty_ = true;
  enableEntryButtons(true);
}

void LDAPPrefsPage::onEditServer() {
  int index = -1;
  std::wstring name;
  if (!selected(index, name)) return;
  const bool changed = credentialsOnly_ ? ldap().editLDAPCredentials(name) : ldap().editLDAPAddressBook(name);
  if (!changed) return;
  refreshServerList();
  // The refresh moved the selection to the first row, so the edited row is selected again if the
  // list still reaches that far.
  if (index < serverList_.GetCount()) serverList_.SetCurSel(index);
  dirty_ = true;
}

void LDAPPrefsPage::onRemoveServer() {
  int index = -1;
  std::wstring name;
  if (credentialsOnly_ || !selected(index, name)) return;
  Data::UserIntfPrefs& intf = controller_->getUserIntfPrefs();
  if (!intf.getDontWarnOnRemoveLDAPConfigValue()) {
    const std::wstring question = formatString(Data::text(L"LDAP_REMOVE_CONFIG_CONFIRM"), name);
    const std::pair<int, bool> answer = controller_->messageBoxWithCheck(question, L"LDAP_REMOVE_CONFIG", kYesNo,
                                                                         kQuestionIcon, L"MAINWINDOW_DONTSHOWAGAIN");
    // Stored before the answer is looked at, so the tick against further warnings counts even when
    // the user answers no.
    intf.setDontWarnOnRemoveLDAPConfig(answer.second);
    if (answer.first != kAnswerYes) return;
  }
  if (ldap().removeLDAPAddressBook(name)) {
    refreshServerList();
    dirty_ = true;
  }
  // With the last entry gone there is nothing left to edit or remove.
  if (serverList_.GetCount() == 0) enableEntryButtons(false);
}

void LDAPPrefsPage::onShowEditMapping() {
  int index = -1;
  std::wstring name;
  if (!selected(index, name)) return;
  if (controller_->editDisplayLDAPSchemaMapConfig(&name)) dirty_ = true;
}

void LDAPPrefsPage::commitChanges() {
  if (!dirty_) return;
  if (credentialsOnly_) {
    credentialsSnapshot_ = ldap().getListofCurrentLDAPCredentials();
  } else {
    configSnapshot_ = ldap().getListofCurrentLDAPConfigs();
  }
  // A later cancelChanges should undo only what follows this commit, so the page starts afresh
  // from the new snapshot.
  dirty_ = false;
}

// Undoes everything since the last snapshot at once: with A and B in the snapshot and C added
// since, the group is handed A and B again. A page that is not dirty leaves the group alone.
void LDAPPrefsPage::cancelChanges() {
  updateDirty();
  if (!dirty_) return;
  if (credentialsOnly_) {
    ldap().rollbackCredentialsChanges(credentialsSnapshot_);
  } else {
    ldap().rollbackConfigChanges(configSnapshot_);
  }
  dirty_ = false;
}

}  // namespace UI
}  // namespace VRQ
