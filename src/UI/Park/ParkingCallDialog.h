#pragma once
// The "Park Call" dialog: park the call in the general lot or against a user
// typed or picked from the attended users and the recent targets. Ends with
// 1 (the target written for the caller) or 0 (cancelled, nothing written).

#include "Controls/SkinButton.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinDialog.h"
#include "Controls/SkinRadioButton.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace Controller {
class ParkingCallController;
}
namespace UI {

class ParkingCallDialog : public ManagedWindow<SkinDialog, Controller::ParkingCallController> {
 public:
  using Id = Skin::ControlId;
  static constexpr std::size_t kRecentTargets = 10;

  ParkingCallDialog(Controller::ParkingCallController* controller, CWnd* parent);
  ~ParkingCallDialog() override;

  // Run only modally: every state is refused.
  bool showView(int state) override;
  void doneSkinning() override;

  SkinButton okButton_;
  SkinButton cancelButton_;
  SkinRadioButton generalLotRadio_;
  SkinRadioButton againstUserRadio_;
  SkinComboBox userCombo_;

  afx_msg void onOKButtonClicked();
  afx_msg void onCancelButtonClicked();
  afx_msg void onRadioButtonClicked(UINT id);
  afx_msg void OnClose();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()
};

}  // namespace UI
}  // namespace VRQ
