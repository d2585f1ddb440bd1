#pragma once
// The schema map of one LDAP address book: for each of 18 contact fields
// the LDAP attribute that holds it, typed or picked among the names the
// map already uses. OK stores it when it may change (0); Cancel and the
// close box keep it (1). Modal only, through the view manager.

#include <map>

#include "Controls/SkinButton.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinDialog.h"
#include "Misc/VRQException.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace Controller {
class LDAPSchemaMapConfigController;
}
namespace UI {

class ViewManager;

class LDAPSchemaMapConfigWindow : public ManagedWindow<SkinDialog, Controller::LDAPSchemaMapConfigController> {
 public:
  enum { VIEW_ID = 6185, FIRST_FIELD = 6186, CANCEL_BUTTON = 6204, OK_BUTTON = 6205, FIELD_COUNT = 18 };
  enum Result { Stored = 0, Kept = 1 };

  LDAPSchemaMapConfigWindow(Controller::LDAPSchemaMapConfigController* controller, CWnd* parent);
  ~LDAPSchemaMapConfigWindow() override;

  bool showView(int showState) override;
  void doneSkinning() override;

  void setComboBoxStrings(SkinComboBox& box, const std::vector<std::wstring>& texts);
  void setEditMode(bool edit);

  // The contact-field number of the box at `index` (0 to 17).
  static int fieldNumber(int index);

  SkinButton okButton_;
  SkinButton cancelButton_;
  SkinComboBox fields_[FIELD_COUNT];
  std::map<int, SkinComboBox*> fieldMap_;

  afx_msg void onOK();
  afx_msg void OnClose();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()
};

// The view manager's row for the dialog and its controller (the address
// book's name as the controller data).
void registerLDAPSchemaMapConfigView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
