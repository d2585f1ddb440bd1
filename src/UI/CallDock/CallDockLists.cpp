// The call dock's lists: the two redial lists of the recent calls, the call
// list of the docked calls (selection, activation, its height), which of the
// call list and the pickup call list is shown, and a call's precedence name.

#include <afxwin.h>
#include <commctrl.h>

#include <algorithm>
#include <ctime>

#include "Controller/Calls/CallController.h"
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "UI/CallDock/CallDock.h"
#include "UI/CallDock/CallDockViews.h"
#include "Controls/SkinComponentUtils.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SessionLog.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace UI {

namespace {

constexpr std::size_t kRedialEntries = 10;

// A party without a display name is shown by its user name.
std::wstring shownName(const Data::CallLogger::MostRecentEntry& entry) {
  return entry.displayName.empty() ? entry.userName : entry.displayName;
}

}  // namespace

// The selected bit of a row changed (key-downs carry no state).
bool CallDock::selectionChanged(const NMHDR* header) {
  if (header->code == LVN_ITEMCHANGED) {
    const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(header);
    return ((change->uOldState ^ change->uNewState) & LVIS_SELECTED) != 0;
  }
  if (header->code == LVN_ODSTATECHANGED) {
    const NMLVODSTATECHANGE* change = reinterpret_cast<const NMLVODSTATECHANGE*>(header);
    return ((change->uOldState ^ change->uNewState) & LVIS_SELECTED) != 0;
  }
  return false;
}

// ---- The redial lists ----

void CallDock::onRecentCallsChanged() {
  const Data::SessionLog& log = Data::SessionLog::instance();
  const auto callers = log.getRecentCallers(kRedialEntries);
  const auto callees = log.getRecentCallees(kRedialEntries);
  incomingRedialCalls_.assign(callers.begin(), callers.end());
  outgoingRedialCalls_.assign(callees.begin(), callees.end());
  UpdateListBox(redialIncomingList_, incomingRedialCalls_);
  UpdateListBox(redialOutgoingList_, outgoingRedialCalls_);
}

void CallDock::UpdateListBox(SkinGrid& grid, const std::vector<Data::CallLogger::MostRecentEntry>& entries) {
  if (grid.GetSafeHwnd() == nullptr) return;
  ScopedPaintDisabler noPaint(&grid, true);
  grid.clear();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SkinGrid::Item* row = grid.addItem(true);
    if (row == nullptr) break;
    row->getSubItem(0)->setText(shownName(entries[i]));
    const std::time_t when = static_cast<std::time_t>(entries[i].time);
    std::tm local{};
    localtime_r(&when, &local);
    row->getSubItem(1)->setText(Data::ResourcesManager::instance().formatTime(L"%x", local));
    row->setUserData(static_cast<unsigned>(i));
  }
}

void CallDock::onShowRedial() {
  redialShown_ = true;
  updateVisbleContainers();
  onShowIncomingRedial();
}

void CallDock::onHideRedial() {
  incomingRedialSelected_ = false;
  redialShown_ = false;
  updateVisbleContainers();
}

void CallDock::showRedialList(bool incoming) {
  (incoming ? redialOutgoingContainer_ : redialIncomingContainer_).ShowWindow(SW_HIDE);
  (incoming ? redialIncomingContainer_ : redialOutgoingContainer_).ShowWindow(SW_SHOW);
  redialIncomingButton_.setChecked(incoming);
  redialOutgoingButton_.setChecked(!incoming);
  incomingRedialSelected_ = incoming;
  redialButton_.EnableWindow(FALSE);
  (incoming ? redialIncomingList_ : redialOutgoingList_).clearSelection();
}

void CallDock::onShowIncomingRedial() { showRedialList(true); }
void CallDock::onShowOutgoingRedial() { showRedialList(false); }

SkinGrid& CallDock::currentRedialList() {
  return incomingRedialSelected_ ? redialIncomingList_ : redialOutgoingList_;
}

void CallDock::onRedialSelectionChanged() {
  const auto& entries = incomingRedialSelected_ ? incomingRedialCalls_ : outgoingRedialCalls_;
  SkinGrid::Item* selected = currentRedialList().getSelectedItem();
  if (selected == nullptr) return;
  const std::size_t index = selected->getUserData();
  if (index >= entries.size()) return;
  std::wstring text = extractUserAtDomain(entries[index].callableUrl.getFullSipAddress(), true);
  if (text.empty()) text = extractUserAtDomain(entries[index].address.getFullSipAddress(), true);
  setNewCallBoxText(text);
  redialButton_.EnableWindow(TRUE);
}

void CallDock::OnIncomingCallStateChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (selectionChanged(header)) onRedialSelectionChanged();
}

void CallDock::OnOutgoingCallStateChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (selectionChanged(header)) onRedialSelectionChanged();
}

void CallDock::OnRedialItemActivated(NMHDR*, LRESULT* result) {
  *result = 0;
  onRedialSelectionChanged();
  onDial();
}

void CallDock::onRedial() {
  redialContainer_.ShowWindow(SW_HIDE);
  redialShown_ = false;
  updateVisbleContainers();
  onDial();
}

void CallDock::toggleRedialList() {
  if (!redialShown_) {
    onShowRedial();
  } else if (incomingRedialSelected_) {
    onShowOutgoingRedial();
  } else {
    onHideRedial();
  }
}

void CallDock::selectPreviousRedialEntry() {
  if (!redialShown_) onShowRedial();
  SkinGrid& list = currentRedialList();
  list.SetFocus();
  list.PostMessage(WM_KEYDOWN, VK_UP, 0);
}

void CallDock::selectNextRedialEntry() {
  if (!redialShown_) onShowRedial();
  SkinGrid& list = currentRedialList();
  if (list.getItemCount() == 0) return;
  list.SetFocus();
  list.PostMessage(WM_KEYDOWN, VK_DOWN, 0);
}

// ---- The call list ----

void CallDock::OnCallListStateChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (!selectionChanged(header)) return;
  SkinGrid::Item* selected = callList_.getSelectedItem();
  if (selected == nullptr) return;
  auto entry = findDockedByRow(selected);
  if (entry == dockedCalls_.end()) return;
  // The selected call's video takes the dock's video windows first.
  if (IDockedCall* call = asCall(entry->first)) {
    if (currentVideoCall_ != nullptr) reconfigureVideoWindows(layoutOf(call), false);
  }
  showDockedCall(entry->first);
  // A call that docks while the person works in another window selects its
  // row without taking the keyboard from there; nor from a control being
  // pressed, whose press the keyboard's going would cancel.
  if (!Controller::ClientContext::current().callDockViews().fullScreenVideoShown() &&
      ::GetActiveWindow() == ::GetAncestor(m_hWnd, GA_ROOT) && !PressHold::pressedIn(m_hWnd))
    callList_.SetFocus();
}

IDockedCall* CallDock::selectedCall(SkinGrid& list, std::list<DockedEntry>& entries) {
  SkinGrid::Item* selected = list.GetSafeHwnd() != nullptr ? list.getSelectedItem() : nullptr;
  if (selected == nullptr) return nullptr;
  for (const DockedEntry& entry : entries)
    if (entry.second == selected) return asCall(entry.first);
  return nullptr;
}

void CallDock::activateCall(IDockedCall* call, bool holdOtherwise) {
  if (call == nullptr || call->callPanelWindow() == nullptr) return;
  Controller::CallController* controller = call->getCallController();
  if (controller != nullptr && controller->getCallInfo().pickupCall)
    call->pickUpCall();
  else if (holdOtherwise && controller_ != nullptr)
    controller_->onToggleHold(call->callPanelWindow());
}

void CallDock::OnCallDockListItemActivated(NMHDR*, LRESULT* result) {
  *result = 0;
  activateCall(selectedCall(callList_, dockedCalls_), true);
}

bool CallDock::isActiveCallConference() {
  IDockedCall* call = selectedCall(callList_, dockedCalls_);
  return call != nullptr && call->getCurrentConferenceStatus();
}

void CallDock::updateCallListSize(SkinGrid& list, int adding) {
  if (list.GetSafeHwnd() == nullptr) {
    VRQ_TRACE_ERROR("callListToDisplay should not be null");
    return;
  }
  if (holdCallListLayout()) return;
  int rows = static_cast<int>(list.getItemCount());
  if (rows != 2 && rows != 3) return;
  if (adding != 0) ++rows;
  fitCallList(rows * list.getItemHeight());
}

// Shown only while there are calls to pick up behind the call list.
void CallDock::updatePickupListButton() {
  if (displayPickupListButton_.GetSafeHwnd() == nullptr) return;
  displayPickupListButton_.enable(controller_ != nullptr && controller_->callPickupAllowed() &&
                                  adHocPickupCallList_.getItemCount() > 0 && callListMode_ == 0);
}

void CallDock::updateCallListVisibility(int mode) {
  // Only the row menu's own loop ends with its rows: a cancel sent to its
  // window would end whatever menu the thread tracks, such as the buddy
  // list's context menu open while a call comes in.
  listContextMenu_.cancelContextMenu();
  callListMode_ = mode;
  if (callList_.GetSafeHwnd() == nullptr) return;
  SkinGrid* shown = nullptr;
  std::list<DockedEntry>* entries = nullptr;
  if (mode == 0) {
    callList_.uncollapse();
    adHocPickupCallList_.collapse();
    shown = &callList_;
    entries = &dockedCalls_;
  } else if (mode == 1) {
    callList_.collapse();
    adHocPickupCallList_.uncollapse();
    shown = &adHocPickupCallList_;
    entries = &pickupCalls_;
  } else {
    VRQ_TRACE_ERROR("updateCallListVisibility:unsupported mode");
    return;
  }
  updatePickupListButton();
  const unsigned rows = shown->getItemCount();
  if (rows == 0) {
    collapseVideoControls(true);
    if (videoSlideOutWindow_ != nullptr) videoSlideOutWindow_->hide(false);
    activeDockClient_ = nullptr;
  }
  if ((visible(pickupGroupListContainer_) && rows > 0) || rows > 1) {
    SkinGrid::Item* selected = shown->getSelectedItem();
    if (selected == nullptr) {
      shown->setSelected(0);
      selected = shown->getSelectedItem();
    }
    for (const DockedEntry& entry : *entries) {
      if (entry.second == selected && entry.second != nullptr) {
        showDockedCall(entry.first);
        break;
      }
    }
  }
  layOutCallList();
}

bool CallDock::holdCallListLayout() {
  return pressHold_.holdWhilePressed(GetSafeHwnd(), [this] { layOutCallList(); });
}

void CallDock::layOutCallList() {
  // The controls below the list move with it: not while one is pressed.
  if (holdCallListLayout()) return;
  const SkinGrid& shown = callListMode_ == 1 ? adHocPickupCallList_ : callList_;
  const unsigned rows = shown.getItemCount();
  if ((visible(pickupGroupListContainer_) && rows > 0) || rows > 1) {
    callListContainer_.uncollapse();
    // The skin gives the list no height of its own: from two calls it shows
    // its rows, up to four, and the dock grows with it.
    if (rows > 1) fitCallList(static_cast<int>(std::min(rows, 4u)) * shown.getItemHeight());
  } else if (callListContainer_.getCollapsedState() == 0) {
    callListContainer_.collapse();
    resizeCallDock(0, -callListRoom_, nullptr);
    callListRoom_ = 0;
  }
}

void CallDock::fitCallList(int height) {
  // The dock grows by what it has not yet given the list: an uncollapsed
  // container is back at its old height, which the dock gave back when it
  // collapsed.
  const int change = height - callListRoom_;
  callListRoom_ = height;
  if (change != 0) resizeCallDock(0, change, nullptr);
  int x, y, width, present;
  callListContainer_.getBounds(x, y, width, present);
  if (present == height && change == 0) return;
  callListContainer_.setBounds(x, y, width, height, true);
  // The new height lays the dock out again from its skin: the separators
  // follow the scroll bar once more.
  if (separatorsNarrowed_) {
    separatorsNarrowed_ = false;
    adjustSeparatorsToScrollBar();
  }
}

std::wstring CallDock::getPrecedenceSuffix(IDockedCall* call) {
  if (call == nullptr || controller_ == nullptr ||
      (controller_->getEnabledFeatures() & VRQ::Data::ServicePackage::Precedence) == 0)
    return std::wstring();
  if (call->getCallView() == nullptr && call->callPanelWindow() == nullptr) return std::wstring();
  Controller::CallController* controller = call->getCallController();
  if (controller == nullptr) return std::wstring();
  switch (controller->getCallStatus()) {
    case 3: case 6: case 7: case 8: case 9: break;
    default: return std::wstring();
  }
  const auto package = Data::ProvisioningManager::instance().getServicePackage();
  const Net::MlppResourcePriority& priority = controller->getCallInfo().priority;
  if (!package || !priority.hasPriority()) return std::wstring();
  Net::ServicePackage::MLPPNamespaceConfig space;
  if (!package->getMLPPNamespace(priority.getNetworkDomain(), space)) return std::wstring();
  const Net::ServicePackage::MLPPPriorityData* level = space.find(priority.getValue());
  if (level == nullptr || level->getPriorityName().empty()) return std::wstring();
  return L" (" + level->getPriorityName() + L")";
}

}  // namespace UI
}  // namespace VRQ
