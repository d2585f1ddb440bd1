// The session window's precedence (MLPP) chooser: the levels the user may
// call with while no call is up, the level of the call in progress (shown,
// never changed) while one is; and the level's name in the title.

#include "Controller/Calls/CallController.h"
#include "Controls/ICollapsible.h"
#include "Misc/DbgMsg.h"
#include "UI/CallView/CallView.h"
#include "UI/CallView/PrecedenceLevels.h"
#include "UI/Session/InSessionWindow.h"
#include "UI/Session/SessionWindowServices.h"
#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace UI {

namespace {
Controller::CallController* callControllerOf(CallView* view) {
  return view != nullptr ? view->getController() : nullptr;
}

bool callInProgress(int status) { return status == 3 || status == 6 || status == 7; }
}  // namespace

void InSessionWindow::populatePrecedenceList() {
  precedenceComboBox_.ResetContent();
  Controller::CallController* call = callControllerOf(callView_.get());
  const PrecedenceLevels found =
      call != nullptr ? precedenceLevels(call->getCallStatus(), call->getCallInfo().priority) : PrecedenceLevels();
  fillPrecedenceChooser(precedenceComboBox_, found.levels);
  collapseIf(precedenceContainer_, !(found.mlpp && found.shown));
}

void InSessionWindow::updatePrecedence() {
  if ((services_->enabledFeatures() & VRQ::Data::ServicePackage::Precedence) == 0) return;
  Controller::CallController* call = callControllerOf(callView_.get());
  if (call == nullptr) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "updatePrecedence - call view/controller is invalid");
    return;
  }
  if (!callInProgress(call->getCallStatus())) {
    VRQ_TRACE(DbgMsg::AdvUserLogId,
              "updatePrecedence called from non ringing or active call state. call status maybe invalid.");
    return;
  }
  const Net::MlppResourcePriority priority = call->getCallInfo().priority;
  bool known = false;
  if (priority.hasPriority()) {
    populatePrecedenceList();
    const std::wstring name = precedenceLevelName(priority, &known);
    const int index = name.empty() ? CB_ERR : precedenceComboBox_.FindStringExact(-1, name.c_str());
    if (index != CB_ERR) precedenceComboBox_.SetCurSel(index);
  }
  onUpdateStatusDisplay();
  // The level of a call in progress is shown, never changed.
  precedenceComboBox_.EnableWindow(FALSE);
  collapseIf(precedenceContainer_, !known);
}

std::wstring InSessionWindow::callPrecedenceName() {
  if ((services_->enabledFeatures() & VRQ::Data::ServicePackage::Precedence) == 0) return std::wstring();
  Controller::CallController* call = callControllerOf(callView_.get());
  if (call == nullptr || !callInProgress(call->getCallStatus())) return std::wstring();
  return precedenceLevelName(call->getCallInfo().priority);
}

void InSessionWindow::onPrecedenceActivated(bool active, bool local) {
  if ((services_->enabledFeatures() & VRQ::Data::ServicePackage::Precedence) == 0) {
    Controller::CallController* call = callControllerOf(callView_.get());
    const int status = call != nullptr ? call->getCallStatus() : 0;
    if (status == 10 || status == 18 || status == 20) {
      precedenceComboBox_.EnableWindow(FALSE);
      precedenceContainer_.collapse();
    }
    return;
  }
  // Without a call panel (docked calls, paired phones) there is no call
  // of this window to choose a level for.
  if (!active || callControllerOf(callView_.get()) == nullptr) {
    precedenceContainer_.collapse();
    if (active) return;
    updatePrecedence();
    return;
  }
  precedenceComboBox_.EnableWindow(local ? TRUE : FALSE);
  precedenceContainer_.uncollapse();
  if (!local) return;
  populatePrecedenceList();
  if (precedenceComboBox_.GetCount() > 0) {
    precedenceComboBox_.SetCurSel(0);
    onUpdateStatusDisplay();
  }
}

void InSessionWindow::updatePrecedenceForFeatures(std::uint32_t features) {
  // A paired-phone session has no level to choose.
  if (convergedSession_) {
    precedenceComboBox_.EnableWindow(FALSE);
    precedenceContainer_.collapse();
    return;
  }
  Controller::CallController* call = callControllerOf(callView_.get());
  if (call == nullptr) return;
  const int status = call->getCallStatus();
  const bool over = status == 18 || status == 20;
  if ((features & VRQ::Data::ServicePackage::Precedence) != 0 && over) {
    populatePrecedenceList();
    precedenceComboBox_.EnableWindow(TRUE);
    precedenceContainer_.uncollapse();
  } else if ((features & VRQ::Data::ServicePackage::Precedence) == 0 && (over || status == 10)) {
    precedenceComboBox_.EnableWindow(FALSE);
    precedenceContainer_.collapse();
  }
}

// The call's ringing and its connection show its level; its end takes the
// level out of the title.
void InSessionWindow::updatePrecedenceForEvent(int code) {
  if (code == Controller::InSessionController::EventIncomingCall || code == Controller::InSessionController::EventActive) updatePrecedence();
  if (code == Controller::InSessionController::EventCallEnd) onUpdateStatusDisplay();
}

}  // namespace UI
}  // namespace VRQ
