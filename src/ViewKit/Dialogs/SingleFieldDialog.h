#pragma once
// The skinned modal dialogs that ask for one line of text: an edit field,
// OK and Cancel (and, for the web-push confirmation, a check box). OK is
// offered exactly while the field holds text; OK hands the text to the
// controller and ends with 0, Cancel and the close request end with 1 and
// leave the caller's record alone. Each kind says which control ids it uses
// and how its controller reads and takes the values.

#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinDialog.h"
#include "Controls/SkinEdit.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace Controller {
class IController;
}
namespace UI {

class SingleFieldDialog : public ManagedWindow<SkinDialog, Controller::IController> {
 public:
  // The skins' elements are named by their control ids.
  using Id = Skin::ControlId;

  struct ControlIds {
    int ok;
    int cancel;
    int edit;
    int check;  // 0: no check box
  };

  ~SingleFieldDialog() override;

  // Shown only modally: every state is refused, and reported as done.
  bool showView(int state) override;
  void doneSkinning() override;

  SkinEdit& editBox() { return editBox_; }
  SkinButton& okButton() { return okButton_; }
  SkinButton& cancelButton() { return cancelButton_; }

 protected:
  SingleFieldDialog(int viewId, Controller::IController* controller, const ControlIds& ids);
  // Makes and skins nothing: creates the window under `parent`. Each kind
  // calls it at the end of its own constructor, so that the creation
  // handler reaches the kind's overrides.
  void createWindow(CWnd* parent);

  // Before the controls exist (the password style).
  virtual void prepareControls() {}
  virtual std::wstring initialText() = 0;
  // After the initial text is in (the limit, the check box's state).
  virtual void applyInitialState() {}
  virtual void confirm(const std::wstring& text) = 0;
  virtual bool focusEditOnChange() const { return false; }
  // Reports and throws the kind's creation exception.
  [[noreturn]] virtual void throwCreationFailure() = 0;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();
  afx_msg void onOKButtonClicked();
  afx_msg void onCancelButtonClicked();
  afx_msg void onEditChange();
  DECLARE_MESSAGE_MAP()

  SkinEdit editBox_;
  SkinButton okButton_;
  SkinButton cancelButton_;
  SkinCheckbox autoCheckbox_;

 private:
  ControlIds ids_;
};

}  // namespace UI
}  // namespace VRQ
