#pragma once
// Asks for the user or group whose call is to be picked up. The typed text
// goes back unchanged after OK (0); Cancel and close (1) leave it untouched.

#include <string>

#include "Controls/SkinButton.h"
#include "Controls/SkinDialog.h"
#include "Controls/SkinEdit.h"
#include "Misc/VRQException.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace Controller {
class CallPickupDialogController;
}
namespace UI {

class CallPickupDialog : public ManagedWindow<SkinDialog, Controller::CallPickupDialogController> {
 public:
  VRQ_DECLARE_EXCEPTION(CreateCallPickupDialogException, VRQ::VRQException);
  enum { VIEW_ID = 6113, OK_BUTTON = 6114, CANCEL_BUTTON = 6115, EDIT = 6116 };

  // `data` receives the typed text on OK; may be null.
  CallPickupDialog(Controller::CallPickupDialogController* controller, CWnd* parent, std::wstring* data);
  ~CallPickupDialog() override;

  bool showView(int state) override;

  SkinEdit edit_;
  SkinButton okButton_;
  SkinButton cancelButton_;

  afx_msg void onOK();
  afx_msg void OnClose();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  std::wstring* data_;
};

}  // namespace UI
}  // namespace VRQ
