#pragma once
// Lists the addresses the service lets the account present and lets the
// user pick the preferred one. OK stores the picked row (0); the frame's
// close stores nothing (1). Modal only, through the view manager.

#include "Controls/SkinButton.h"
#include "Controls/SkinDialog.h"
#include "Controls/SkinListCtrl.h"
#include "Misc/VRQException.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace Controller {
class IdentityDialogController;
}
namespace UI {

class ViewManager;

class IdentityDialog : public ManagedWindow<SkinDialog, Controller::IdentityDialogController> {
 public:
  enum { VIEW_ID = 5323, OK_BUTTON = 5324, IDENTITY_LIST = 5325 };

  IdentityDialog(Controller::IdentityDialogController* controller, CWnd* parent);
  ~IdentityDialog() override;

  bool showView(int showState) override;
  void doneSkinning() override;

  SkinButton okButton_;
  SkinListCtrl identityList_;

  afx_msg void onOKButtonClicked();
  afx_msg void OnClose();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()
};

// The view manager's row for the dialog and its controller.
void registerIdentityDialogView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
