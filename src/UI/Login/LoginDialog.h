#pragma once
// The modal sign-in window: asks for the password of the current profile,
// optionally with the user's network location, or for a location alone,
// by the view it is made for (login.xml, loginWithLocation.xml,
// selectLocation.xml). OK is offered only once everything asked is given.

#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinDialog.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinStatic.h"
#include "Controls/SmartCollapsible.h"
#include "Skin/ControlIds.h"
#include "UI/Login/LocationTree.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace Controller {
class LoginDialogController;
}
namespace UI {

class LoginDialog : public ManagedWindow<SkinDialog, Controller::LoginDialogController> {
 public:
  using Id = Skin::ControlId;

  // Creates the window under `parent`, invisible until shown modally.
  LoginDialog(Controller::LoginDialogController* controller, CWnd* parent, int viewId);
  ~LoginDialog() override;

  // Purely modal: refuses and returns true.
  bool showView(int state) override;
  int showModal() override;
  void doneSkinning() override;

  int getViewId() const { return viewId_; }
  bool isOkEnabled() { return okButton_.IsWindowEnabled() != FALSE; }

  SkinStatic proxyStatic_;
  SmartCollapsible<SkinStatic> reEnterNote_;
  SkinStatic userStatic_;
  SkinEdit userNameEdit_;
  SkinEdit passwordEdit_;
  SkinCheckbox rememberCheck_;
  SmartCollapsible<SkinCheckbox> signMeCheck_;
  SmartCollapsible<SkinCheckbox> forwardCheck_;
  LocationTree locationTree_;
  SkinButton okButton_;
  SkinButton cancelButton_;
  SkinButton closeButton_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnOKButtonClicked();
  afx_msg void OnCancelButtonClicked();
  afx_msg void onPasswordChanged();
  afx_msg void onUserNameChanged();
  afx_msg void OnClose();
  afx_msg void onLocationSelChanged(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void keepTabOrder();
  void updateLocationChosen();
  void applyOkRule();
  bool rememberAllowed();
  // Overwrites the password box's text before emptying it, so that the
  // characters do not outlive the dialog in the control.
  void wipePasswordBox();

  int viewId_;
  bool passwordEntered_;
  bool locationChosen_;
  bool userNameEntered_;
};

}  // namespace UI
}  // namespace VRQ
