#pragma once
// The "LDAP" page of the preferences window: the LDAP address books the
// directory searches, added, edited and removed in the LDAP preference
// group at once, and their schema maps. Close gives the group back the
// entries of the last OK.

#include <vector>

#include "Controls/SkinButton.h"
#include "Controls/SkinListBox.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/LDAPPrefs.h"

namespace VRQ {
namespace UI {

class LDAPPrefsPage : public PreferencesPage {
 public:
  using Id = Skin::ControlId;

  LDAPPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);

  void commitChanges() override;
  void cancelChanges() override;

  void initUI();

  afx_msg void onAddServer();
  afx_msg void onEditServer();
  afx_msg void onRemoveServer();
  afx_msg void onShowEditMapping();

  SkinListBox serverList_;
  SkinButton addButton_;
  SkinButton editButton_;
  SkinButton removeButton_;
  SkinButton advancedButton_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  Data::LDAPPrefs& ldap() const;
  void refreshServerList();
  // The selected address book's name; false when none is selected.
  bool selected(int& index, std::wstring& name) const;
  void enableEntryButtons(bool enable);

  bool credentialsOnly_;
  std::vector<Data::LDAPConfig> configSnapshot_;
  std::vector<Data::LDAPCredentials> credentialsSnapshot_;
};

}  // namespace UI
}  // namespace VRQ
