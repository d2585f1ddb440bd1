#pragma once
// Asks, just before a call to a plain number is placed, which dialing prefix
// goes in front of it: a combo box of "no prefix" and the configured
// prefixes, the current one preselected. Ends with 1 after OK (the choice
// written into the caller's record), 0 after Cancel or close.

#include "Controls/SkinButton.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinDialog.h"
#include "Misc/VRQException.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace Controller {
class DialingPrefixController;
}
namespace UI {

class DialingPrefixDialog : public ManagedWindow<SkinDialog, Controller::DialingPrefixController> {
 public:
  enum { VIEW_ID = 6377, COMBO_ID = 6378, OK_ID = 6379, CANCEL_ID = 6380 };
  enum Result { Cancelled = 0, Chosen = 1 };

  DialingPrefixDialog(Controller::DialingPrefixController* controller, CWnd* parent);
  ~DialingPrefixDialog() override;

  // Run only modally: every state is refused, and reported as done.
  bool showView(int state) override;
  void doneSkinning() override;

  SkinComboBox& dialingPrefixCombo() { return dialingPrefixCombo_; }
  SkinButton& okButton() { return okButton_; }
  SkinButton& cancelButton() { return cancelButton_; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();
  afx_msg void onOkButtonClicked();
  afx_msg void onCancelButtonClicked();
  DECLARE_MESSAGE_MAP()

 private:
  SkinButton okButton_;
  SkinButton cancelButton_;
  SkinComboBox dialingPrefixCombo_;
};

}  // namespace UI
}  // namespace VRQ
