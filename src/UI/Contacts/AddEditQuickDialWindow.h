#pragma once
// The quick-dial entry dialog (view 5907), run modally over one entry: the
// name and the number, at most 100 characters each. Accept writes them into
// the entry when one of them holds text; every way out ends the dialog with
// 1, so the caller reads the outcome from the entry alone.

#include "Controls/SkinButton.h"
#include "Controls/SkinDialog.h"
#include "Controls/SkinEdit.h"
#include "Misc/VRQException.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"
#include "vrqdata/UserPrefs.h"

namespace VRQ {
namespace Controller {
class AddEditQuickDialController;
}
namespace UI {

class AddEditQuickDialWindow : public ManagedWindow<SkinDialog, Controller::AddEditQuickDialController> {
 public:
  enum { NAME_EDIT = 5908, NUMBER_EDIT = 5909, ACCEPT_BUTTON = 5910, CANCEL_BUTTON = 5911 };
  static const int kMaxTextLength = 100;

  AddEditQuickDialWindow(int viewId, Controller::AddEditQuickDialController* controller, CWnd* parent,
                         Data::UserPrefs::QuickDialContacts* entry);
  ~AddEditQuickDialWindow() override;

  // Shown only modally: every state is refused.
  bool showView(int showState) override;
  void doneSkinning() override;

  SkinEdit& nameEdit() { return nameEdit_; }
  SkinEdit& numberEdit() { return numberEdit_; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  afx_msg void onAcceptButton();
  afx_msg void onCancelButton();
  DECLARE_MESSAGE_MAP()

 private:
  Data::UserPrefs::QuickDialContacts* entry_;
  SkinButton acceptButton_;
  SkinButton cancelButton_;
  SkinEdit nameEdit_;
  SkinEdit numberEdit_;
};

}  // namespace UI
}  // namespace VRQ
