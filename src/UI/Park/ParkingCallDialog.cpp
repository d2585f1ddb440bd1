#include "UI/Park/ParkingCallDialog.h"

#include "Controller/Calls/ParkingCallController.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(ParkingCallDialog, SkinDialog)
  ON_WM_CLOSE()
  ON_WM_CREATE()
  ON_CONTROL_RANGE(BN_CLICKED, ParkingCallDialog::Id::parkingCallDialogGeneralParkingLotRadio,
                   ParkingCallDialog::Id::parkingCallDialogAgainstUserRadio, &ParkingCallDialog::onRadioButtonClicked)
  END_MESSAGE_MAP()

  ParkingCallDialog::ParkingCallDialog(Controller::ParkingCallController* controller, CWnd* parent)
      : ManagedWindow(controller, Id::parkingCallDialogID) {
    VRQ_TRACE_FUNCTION();
    VRQ_ASSERT(controller_ != 0);
    create(parent);
    // The skin draws the dialog's own header: no system caption above it.
    dropSystemCaption();
  }

ParkingCallDialog::~ParkingCallDialog() {
  VRQ_TRACE_FUNCTION();
  endWindow();
}

int ParkingCallDialog::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateParkingCallDialogException>("ParkingCallDialog creation failed.", [this] {
    createChildren(
        this, child(okButton_, Id::parkingCallDialogOkButton).onClick(&ParkingCallDialog::onOKButtonClicked),
        child(cancelButton_, Id::parkingCallDialogCancelButton).onClick(&ParkingCallDialog::onCancelButtonClicked),
        child(generalLotRadio_, Id::parkingCallDialogGeneralParkingLotRadio, false),
        child(againstUserRadio_, Id::parkingCallDialogAgainstUserRadio, true));
    if (controller_ == nullptr || !controller_->isParkingLotEnabled()) {
      generalLotRadio_.EnableWindow(FALSE);
      generalLotRadio_.ShowWindow(SW_HIDE);
    }
    // An editable, sorted drop-down.
    userCombo_.changeStyle(3, CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_SORT);
    userCombo_.create(this, Id::parkingCallDialogAgainsUserCombo);
  });
  if (controller_ != nullptr) controller_->viewAttached();
  return 0;
}

void ParkingCallDialog::doneSkinning() {
  SkinDialog::doneSkinning();
  if (controller_ == nullptr) return;
  onRadioButtonClicked(controller_->isParkingLotEnabled() ? Id::parkingCallDialogGeneralParkingLotRadio
                                                          : Id::parkingCallDialogAgainstUserRadio);
  for (const std::wstring& user : controller_->getMonitoredUsersList()) userCombo_.AddString(user.c_str());
  for (const std::wstring& target : controller_->getRecentParkTargets(kRecentTargets))
    userCombo_.AddString(target.c_str());
}

bool ParkingCallDialog::showView(int state) {
  VRQ_TRACE_FUNCTION_ARGS("state=" << state);
  VRQ_TRACE_ERROR("Invalid show state:" << state);
  return true;
}

void ParkingCallDialog::onRadioButtonClicked(UINT id) {
  VRQ_TRACE_FUNCTION_ARGS("id=" << id);
  if (id != Id::parkingCallDialogGeneralParkingLotRadio && id != Id::parkingCallDialogAgainstUserRadio) {
    VRQ_TRACE_ERROR("Unknown radio button id=" << id);
    return;
  }
  const bool againstUser = id == Id::parkingCallDialogAgainstUserRadio;
  userCombo_.EnableWindow(againstUser ? TRUE : FALSE);
  generalLotRadio_.SetCheck(againstUser ? BST_UNCHECKED : BST_CHECKED);
  againstUserRadio_.SetCheck(againstUser ? BST_CHECKED : BST_UNCHECKED);
}

void ParkingCallDialog::onOKButtonClicked() {
  VRQ_ASSERT(controller_);
  if (controller_ == nullptr) return;
  Controller::ParkingCallController::ParkCallParams params;
  params.againstUser = windowTextOf(userCombo_);
  params.inGeneralLot = controller_->isParkingLotEnabled() && generalLotRadio_.GetCheck() == BST_CHECKED;
  if (!controller_->setParkCallParams(params)) return;
  controller_->recordParkTarget(params);
  endDialog(Controller::ParkingCallController::Park);
}

void ParkingCallDialog::onCancelButtonClicked() { endDialog(Controller::ParkingCallController::Cancelled); }

void ParkingCallDialog::OnClose() {
  VRQ_ASSERT(controller_ != NULL);
  endDialog(Controller::ParkingCallController::Cancelled);
}

}  // namespace UI
}  // namespace VRQ
