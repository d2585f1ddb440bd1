// The call panel's precedence (MLPP) choosers: the levels of a new call or
// redial, the level shown on the incoming panel, and the level of an
// announced transfer, all from the user's service package.

#include "Misc/VRQException.h"
#include "UI/CallView/CallView.h"
#include "UI/CallView/CallViewServices.h"
#include "UI/CallView/PrecedenceLevels.h"
#include "vrqdata/ServicePackage.h"
#include "Controls/WindowSwitches.h"

namespace VRQ {
namespace UI {

void CallView::populatePrecedenceList(int status) {
  transferPrecedenceCombo_.ResetContent();
  precedenceComboBox_.ResetContent();
  incomingPrecedenceComboBox_.ResetContent();
  const Net::MlppResourcePriority priority =
      controller_ != nullptr ? controller_->getCallInfo().priority : Net::MlppResourcePriority(-1);
  const PrecedenceLevels found = precedenceLevels(status, priority);
  const bool visible = found.mlpp && found.shown;
  fillPrecedenceChooser(precedenceComboBox_, found.levels);
  fillPrecedenceChooser(incomingPrecedenceComboBox_, found.levels);
  fillPrecedenceChooser(transferPrecedenceCombo_, found.userLevels);
  setShown(precedenceContainer_, visible);
  setShown(incomingPrecedenceContainer_, visible);
  setShown(transferPrecedenceCombo_, visible);
}

void CallView::updatePrecedence(int status) {
  if ((services().enabledFeatures() & VRQ::Data::ServicePackage::Precedence) == 0 || controller_ == nullptr) return;
  const Net::MlppResourcePriority priority = controller_->getCallInfo().priority;
  bool known = false;
  if (priority.hasPriority()) {
    populatePrecedenceList(status);
    const std::wstring name = precedenceLevelName(priority, &known);
    if (!name.empty()) {
      // From the top, wrapping round to the first entry.
      precedenceComboBox_.SelectString(0, name.c_str());
      incomingPrecedenceComboBox_.SelectString(0, name.c_str());
    }
  }
  setShown(precedenceContainer_, known);
  setShown(incomingPrecedenceContainer_, known);
}

bool CallView::existingCallIsPrecedence() {
  VRQ_ASSERT_MSG(getController(), "Call controller is NULL");
  if (controller_ == nullptr) return false;
  return services().existingCallIsPrecedence(controller_->getCallInfo().priority);
}

}  // namespace UI
}  // namespace VRQ
