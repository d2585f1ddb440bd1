#pragma once
// Confirms the address of a web page to push, with the choice of pushing
// pages automatically; the check box is offered only when the caller says
// the choice is available, but always shows the caller's state.

#include "Misc/VRQException.h"
#include "ViewKit/Dialogs/SingleFieldDialog.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace Controller {
class ConfirmWebPushDlgController;
}
namespace UI {

class ConfirmWebPushDialog : public SingleFieldDialog {
 public:
  ConfirmWebPushDialog(int viewId, Controller::ConfirmWebPushDlgController* controller, CWnd* parent);
  ~ConfirmWebPushDialog() override;

  SkinCheckbox& autoCheckbox() { return autoCheckbox_; }

 protected:
  std::wstring initialText() override;
  void applyInitialState() override;
  void confirm(const std::wstring& text) override;
  [[noreturn]] void throwCreationFailure() override;

 private:
  Controller::ConfirmWebPushDlgController* webPushController_;
};

}  // namespace UI
}  // namespace VRQ
