// The call dock's menus: the menu of a call row (from the call list or the
// pickup call list), the More menu, the video menu, and the camera commands
// of the video menu; and the precedence combo of the new-call box.

#include <afxwin.h>

#include "Controller/Calls/CallController.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "UI/CallDock/CallDock.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/TelvoxModeManager.h"

namespace VRQ {
namespace UI {

// Builds each menu from a command tree that the controller supplies for the call or address at
// hand, and opens it at the mouse cursor. A row menu finds its call through the selected row of
// its own list, so with no row selected nothing opens. The precedence combo stands apart from this
// path: it is refilled from the service package, and its caller learns through a flag whether the
// combo's row is to be shown.
void CallDock::showMenuAtCursor(SkinDynamicMenu& menu, const CommandNode& commands) {
  menu.setCommand(commands);
  POINT cursor;
  if (!::GetCursorPos(&cursor)) {
    VRQ_TRACE_ERROR("Unable to find cursor position. GetLastError():" << ::GetLastError());
    return;
  }
  menu.showContextMenu(cursor);
}

void CallDock::createAndShowContextMenu(IDockedCall* call) {
  if (call == nullptr || controller_ == nullptr) return;
  showMenuAtCursor(listContextMenu_, controller_->getCallCommands(call->callPanelWindow(), call->getCallController()));
}

void CallDock::OnCallDockListRClick(NMHDR*, LRESULT* result) {
  *result = 0;
  createAndShowContextMenu(selectedCall(callList_, dockedCalls_));
}

void CallDock::OnPickupCallListRClick(NMHDR*, LRESULT* result) {
  *result = 0;
  createAndShowContextMenu(selectedCall(adHocPickupCallList_, pickupCalls_));
}

void CallDock::onMoreButton() {
  if (controller_ == nullptr) return;
  const bool conference = isActiveCallConference();
  showMenuAtCursor(moreMenu_, controller_->getMoreCommands(getMultimediaAddressForCurrentContact(), conference));
}

// showRow is cleared first, so every early return leaves the caller with a hidden row.
void CallDock::rebuildPrecedenceCombo(bool& showRow) {
  showRow = false;
  if (controller_ == nullptr || precedenceCombo_.GetSafeHwnd() == nullptr) return;
  if (Data::TelvoxModeManager::instance().isConverged() ||
      (controller_->getEnabledFeatures() & VRQ::Data::ServicePackage::Precedence) == 0)
    return;
  // The choice is kept by position, not by priority: with 2 remembered and only two levels in the
  // new list, the selection falls back to 0.
  const int remembered = precedenceCombo_.GetCurSel();
  precedenceCombo_.ResetContent();
  const auto package = Data::ProvisioningManager::instance().getServicePackage();
  if (!package || !package->isMLPPEnabled()) return;
  const auto& user = package->getMLPPUserConfig();
  for (const auto& level : user.getPriorityMap()) {
    const int index = precedenceCombo_.AddString(level.second.getPriorityName().c_str());
    // The map key is stored with the index AddString returned, so name and key stay together even
    // where a combo sorts its entries.
    if (index >= 0) precedenceCombo_.SetItemData(index, static_cast<DWORD_PTR>(level.first));
  }
  const int count = precedenceCombo_.GetCount();
  if (count > 0) precedenceCombo_.SetCurSel(remembered != CB_ERR && remembered < count ? remembered : 0);
  showRow = !user.isRoutine();
}

}  // namespace UI
}  // namespace VRQ
