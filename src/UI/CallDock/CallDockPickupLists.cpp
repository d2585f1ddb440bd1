// The call dock's pickup lists: the pickup button reading the new-call box
// as a group, a group's number or alias, or a search of the group names;
// the pickup-group list; and the pickup call list, which stands in for the
// call list while the calls of one group or user are offered. A directed or
// targeted list ages out after the client ini's pickup-list time-out.

#include <afxwin.h>
#include <commctrl.h>

#include <ace/Time_Value.h>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Calls/CallController.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/MainActionQueue.h"
#include "Misc/Texts.h"
#include "UI/CallDock/CallDock.h"
#include "vrqmisc/SipAddress.h"
#include "vrqmisc/TextWrap.h"

namespace VRQ {
namespace UI {

namespace {

enum PickupKind { kGroupPickup = 0, kDirectedPickup = 1, kTargetedPickup = 2 };
enum GroupImage { kInactive = 0, kActive = 1, kInactiveSelected = 2, kActiveSelected = 3 };
constexpr int kInfoIcon = 1;
constexpr int kBoxPriority = 5;

void infoBox(const std::wstring& message, const wchar_t* titleKey) {
  Controller::ClientContext::current().buddyList().infoBox(message, titleKey, kInfoIcon, 0);
}

}  // namespace

void CallDock::showNotAuthorisedBox(const std::wstring& name) {
  infoBox(formatString(Data::text(L"CALL_PICKUP_NOT_AUTHORIZED"), name), L"CALLPICKUP_EMPTY_CALL_LIST_ERROR_TITLE");
}

void CallDock::onCallPickupButton() {
  if (controller_ == nullptr) return;
  const std::wstring typed = getNewCallBoxText();
  pickupGroupList_.clear();
  pickupGroups_.clear();
  Data::CallPickupManager& manager = Data::CallPickupManager::instance();
  const std::wstring user = extractUser(typed);
  std::wstring group;
  const bool namesGroup = manager.isValidGroup(user) || manager.getGroupNamebyDirNumber(user, group) ||
                          manager.getGroupNameByAlias(user, group);
  if (namesGroup) {
    if (group.empty()) group = user;
    if (manager.isActiveGroup(group) && controller_->groupCallPickupAllowed())
      updatePickupCallListSubView(group, kGroupPickup);
    else if (controller_->directedCallPickupAllowed())
      controller_->onDirectedPickupCommand(group);
    else
      showNotAuthorisedBox(group);
    return;
  }
  for (const Data::PickupGroupInfo& info : manager.getAllGroupInfo()) {
    if (!stringContains(info.name, typed) && !stringContains(info.displayText, typed)) continue;
    SkinGrid::Item* row = pickupGroupList_.addItem(true);
    if (row == nullptr) break;
    row->getSubItem(0)->setImageIndex(info.active ? kActive : kInactive);
    row->getSubItem(1)->setText(info.displayText);
    row->setUserData(static_cast<unsigned>(pickupGroups_.size()));
    pickupGroups_.push_back(info);
  }
  if (!pickupGroups_.empty()) {
    updateCallDockSize(kPickupGroupPanel, true);
  } else if (controller_->targetedCallPickupAllowed()) {
    controller_->onTargetPickupCommand(typed);
  } else {
    showNotAuthorisedBox(typed);
  }
}

void CallDock::OnPickupGroupListItemStateChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (!selectionChanged(header)) return;
  SkinGrid::Item* selected = pickupGroupList_.getSelectedItem();
  for (unsigned i = 0; i < pickupGroupList_.getItemCount(); ++i) {
    SkinGrid::Item* row = pickupGroupList_.getItem(static_cast<int>(i));
    if (row == nullptr) {
      VRQ_TRACE_ERROR("CallDock::OnPickupGroupListItemStateChanged, curItem is NULL");
      continue;
    }
    SkinGrid::SubItem* image = row->getSubItem(0);
    if (image == nullptr) {
      VRQ_TRACE_ERROR("CallDock::OnPickupGroupListItemStateChanged, groupImage is NULL");
      continue;
    }
    const int index = image->getImageIndex();
    if (row == selected) {
      if (index == kInactive || index == kActive) image->setImageIndex(index + 2);
    } else if (index == kInactiveSelected || index == kActiveSelected) {
      image->setImageIndex(index - 2);
    }
  }
}

void CallDock::OnPickupGroupListDblClick(NMHDR*, LRESULT* result) {
  *result = 0;
  SkinGrid::Item* selected = pickupGroupList_.getSelectedItem();
  if (selected == nullptr || controller_ == nullptr) return;
  const bool activeSelected = selected->getSubItem(0)->getImageIndex() == kActiveSelected;
  const unsigned index = selected->getUserData();
  if (index >= pickupGroups_.size()) {
    VRQ_TRACE_ERROR(" the goup index out of bound");
    return;
  }
  const std::wstring name = pickupGroups_[index].name;
  if (activeSelected && controller_->groupCallPickupAllowed()) {
    onCallPickupListClose();
    updatePickupCallListSubView(name, kGroupPickup);
  } else if (controller_->directedCallPickupAllowed()) {
    controller_->onDirectedPickupCommand(name);
  } else {
    showNotAuthorisedBox(name);
  }
}

void CallDock::onCallPickupListClose() {
  pickupGroupList_.clear();
  pickupGroups_.clear();
  updateCallDockSize(kPickupGroupPanel, false);
}

void CallDock::updatePickupCallListSubView(const std::wstring& name, int kind) {
  adHocPickupCallList_.clear();
  pickupEntries_.clear();
  const std::wstring wanted = extractUser(name);
  unsigned counter = 0;
  for (DockedEntry& entry : pickupCalls_) {
    entry.second = nullptr;
    IDockedCall* call = asCall(entry.first);
    Controller::CallController* controller = call != nullptr ? call->getCallController() : nullptr;
    if (controller == nullptr) {
      VRQ_TRACE_ERROR("pickup call without a controller");
      continue;
    }
    const Controller::CallController::CallInfo& info = controller->getCallInfo();
    // A group's call rings for one of its members: it is the group's by the
    // group named in its entry, or when it was announced for the group itself.
    const bool matches = extractUser(info.pickupEntry.calleeAddress) == wanted ||
                         (kind == kGroupPickup && !name.empty() && info.pickupEntry.groupName == name);
    if (!info.pickupCall || !matches) continue;
    SkinGrid::Item* row = adHocPickupCallList_.addItem(true);
    if (row == nullptr) {
      VRQ_TRACE_ERROR("add item failed.");
      return;
    }
    row->getSubItem(0)->setImageIndex(kind);
    std::wstring label = call->getCurrentDisplayName();
    const std::wstring status = call->getCurrentStatus();
    if (showStatusInCallList_ && !status.empty()) label += L" - " + status;
    row->getSubItem(1)->setText(label);
    pickupEntries_.push_back(info.pickupEntry);
    row->setUserData(counter++);
    entry.second = row;
  }
  if (adHocPickupCallList_.getItemCount() == 0) {
    infoBox(formatString(Data::text(L"CALLPICKUP_EMPTY_CALL_LIST"), wanted), L"CALLPICKUP_INFO_OBSOLETE_TITLE");
    return;
  }
  adHocPickupCallList_.setSelected(0);
  updateCallListVisibility(1);
  updateVisbleContainers();
  if (kind == kGroupPickup) return;
  if (pickupListTimer_ != nullptr) timerScheduler_.cancel(pickupListTimer_);
  pickupListTimer_ =
      timerScheduler_.schedule(bindToLife(life_, this, &CallDock::pickupCallListViewTimeout), getMainActionQueue(),
                               Controller::CallDockController::pickupListTimeout());
}

void CallDock::onGroupPickupCallInfoUpdated() {}

void CallDock::onDirectedPickupCallInfoUpdated(const std::vector<VRQ::Data::CallPickupEntry>&,
                                               const std::wstring& target) {
  onCallPickupListClose();
  updatePickupCallListSubView(target, kDirectedPickup);
}

void CallDock::onTargetedPickupCallInfoUpdated(const std::vector<VRQ::Data::CallPickupEntry>&,
                                               const std::wstring& target) {
  onCallPickupListClose();
  updatePickupCallListSubView(target, kTargetedPickup);
}

void CallDock::pickupCallListViewTimeout() {
  pickupListTimer_ = nullptr;
  bool adHoc = false;
  if (adHocPickupCallList_.getItemCount() > 0) {
    SkinGrid::Item* first = adHocPickupCallList_.getItem(0);
    if (first == nullptr) {
      VRQ_TRACE_ERROR("an non-empty pickup call list doesn't have an item");
    } else if (first->getSubItem(0)->getImageIndex() != kGroupPickup) {
      adHoc = true;
      if (ActionQueue* queue = getMainActionQueue())
        queue->push_back(bindToLife(life_, this, &CallDock::displayWarningForAdHocPickupInfo), kBoxPriority);
    }
  }
  if (controller_ != nullptr) controller_->destroyAllAdHocPickupCalls();
  if (!adHoc) return;
  adHocPickupCallList_.clear();
  pickupEntries_.clear();
  for (DockedEntry& entry : pickupCalls_) entry.second = nullptr;
  onBacktoMainCallListButton();
}

void CallDock::displayWarningForAdHocPickupInfo() {
  infoBox(Data::text(L"CALLPICKUP_INFO_OBSOLETE_ERROR"), L"CALLPICKUP_INFO_OBSOLETE_TITLE");
}

void CallDock::onDisplayPickupListButton() {
  if (adHocPickupCallList_.getItemCount() == 0) {
    VRQ_TRACE_ERROR("onDisplayPickupListButton, pickup list is empty but the DisplayPickupListButton is enabled");
    return;
  }
  updateCallListVisibility(1);
  updateVisbleContainers();
}

void CallDock::OnPickupCallListStateChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (!selectionChanged(header)) return;
  SkinGrid::Item* selected = adHocPickupCallList_.getSelectedItem();
  if (selected == nullptr) return;
  for (const DockedEntry& entry : pickupCalls_) {
    if (entry.second != selected) continue;
    // No focus taken here: the person's click or key in the list has given
    // it the keyboard already, and a row the program selects (a listing
    // arriving, a pickup call leaving) would take it from the dial box or
    // cancel a press on a button of the dock.
    showDockedCall(entry.first);
    return;
  }
}

void CallDock::OnPickupCallListActivated(NMHDR*, LRESULT* result) {
  *result = 0;
  activateCall(selectedCall(adHocPickupCallList_, pickupCalls_), false);
}

}  // namespace UI
}  // namespace VRQ
