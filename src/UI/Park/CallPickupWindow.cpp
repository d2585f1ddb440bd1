/*
 * Lists the calls that can be picked up and, in a second list stacked with it, the groups matching
 * a typed search. Group updates, a chosen group and the answers to directed or targeted requests
 * all end in updatePickupCallListView, which brings callList_ and callMap_ in line with the
 * entries given. mode_ and target_ remember which query filled the list, so that a later group
 * update can repeat it. Retrieving acts on a selected group first, otherwise on the selected call,
 * which leaves the list and is handed to a new session's call controller.
 */
#include "UI/Park/CallPickupWindow.h"

#include "Controller/Calls/CallController.h"
#include "Controller/Calls/CallPickupDialogController.h"
#include "Controller/Calls/ParkPickupServices.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Controls/CreateChildren.h"
#include "Controls/ICollapsible.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "UI/Park/CallPickupDialog.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqmisc/SipAddress.h"
#include "vrqmisc/TextWrap.h"

namespace VRQ {
namespace UI {

namespace {
Data::CallPickupManager& manager() { return Data::CallPickupManager::instance(); }

// Only a change of the selection itself, not of focus or of the item.
bool selectionFlipped(const NMHDR* header) {
  // The XOR leaves only the state bits that changed. Old 0 and new LVIS_SELECTED (2) gives 2 and
  // counts; gaining only LVIS_FOCUSED (1) gives 1 and does not. Losing the selection counts as
  // well.
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  return change != nullptr && change->uChanged == LVIF_STATE &&
         ((change->uOldState ^ change->uNewState) & LVIS_SELECTED) != 0;
}
}  // namespace

BEGIN_MESSAGE_MAP(CallPickupWindow, SkinDockClient)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_NOTIFY(LVN_ITEMCHANGED, CallPickupWindow::Id::callPickupListExtView, &CallPickupWindow::onListExtItemChanged)
  ON_NOTIFY(LVN_ITEMCHANGED, CallPickupWindow::Id::callPickupList, &CallPickupWindow::onListItemChanged)
  ON_NOTIFY(LVN_ITEMACTIVATE, CallPickupWindow::Id::callPickupListExtView, &CallPickupWindow::onListItemDBClicked)
  ON_NOTIFY(LVN_ITEMACTIVATE, CallPickupWindow::Id::callPickupList, &CallPickupWindow::onListItemDBClicked)
  END_MESSAGE_MAP()

  CallPickupWindow::CallPickupWindow(Controller::CallPickupController* controller, IDockServer* dockServer)
      : ManagedWindow(controller, Id::callPickupWindowID, dockServer), backToGroupsButton_(true) {
    VRQ_TRACE_FUNCTION();
    VRQ_ASSERT(controller_ != 0);
    create();
  }

CallPickupWindow::~CallPickupWindow() {
  VRQ_TRACE_FUNCTION();
  // attached_ is set only at the end of a successful OnCreate, so a window whose creation failed
  // does not detach or unregister what it never registered.
  if (controller_ != nullptr && attached_) {
    controller_->viewDetached();
    controller_->adHocHandlers_.remove(this);
    controller_->groupHandlers_.remove(this);
  }
  // The pending timeout is bound to this object, so it is cancelled before the members go.
  scheduler_.cancel(adHocTimer_);
  adHocTimer_ = nullptr;
  // The window may already have been destroyed through its parent or a close, hence the check.
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int CallPickupWindow::OnCreate(LPCREATESTRUCT cs) {
  if (SkinDockClient::OnCreate(cs) == -1) return -1;
  createOrFail<CreateCallPickupSelectionViewException>("Call PickUp creation failed.", [this] {
    createChildren(this,
                   child(retrieveButton_, Id::callPickupRetrieveButton).onClick(&CallPickupWindow::onRetrieveButton));
    // Nothing is selected yet; the item-changed handlers enable the button.
    retrieveButton_.EnableWindow(FALSE);
    createChildren(this,
                   child(anotherRetrieveButton_, Id::callPickupAnotherRetrieveButton)
                       .onClick(&CallPickupWindow::onAnotherRetrieveButton),
                   child(backToGroupsButton_, Id::callPickupBackToGroupCallsButton)
                       .onClick(&CallPickupWindow::onBackToMyGroupsButton),
                   child(groupList_, Id::callPickupListExtView, 2, true));
    // Both lists are created hidden and share the space, so showCallList below decides which one
    // is seen first.
    groupList_.ShowWindow(SW_HIDE);
    callList_.create(this, Id::callPickupList, 3, true);
    callList_.ShowWindow(SW_HIDE);
    showCallList();
  });
  if (controller_ != nullptr) {
    // Registered only after the controls exist, because an update delivered to these handlers
    // writes straight into the lists.
    controller_->adHocHandlers_.add(this);
    controller_->groupHandlers_.add(this);
    attached_ = true;
    controller_->viewAttached();
  }
  return 0;
}

void CallPickupWindow::OnDestroy() { SkinDockClient::OnDestroy(); }

void CallPickupWindow::doneSkinning() {
  SkinDockClient::doneSkinning();
  // Starts collapsed; updatePickupCallListView brings the button back when the list shows anything
  // but all active groups.
  backToGroupsButton_.collapse();
}

// Accepts states 0 to 4. State 4 first raises the window and is then shown as state 0; a state
// outside the range is logged and changes nothing, yet still returns true.
bool CallPickupWindow::showView(int state) {
  if (state < 0 || state > 4) {
    VRQ_TRACE_ERROR("Invalid show state.");
    return true;
  }
  if (state == 4) {
    // The flags make the zero position and size ignored and keep the focus where it was. The view
    // manager then applies its own always-on-top setting over the topmost state set here.
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ViewManager::instance().applyAlwaysOnTopToCWnd(this);
    state = 0;
  }
  return showDockView(state);
}

void CallPickupWindow::tellView(void* /*what*/) { VRQ_TRACE_FUNCTION(); }

void CallPickupWindow::closeWindow() {
  VRQ_ASSERT(controller_ != 0);
  // Ends the view and the controller: nothing of this object after it.
  if (controller_ != nullptr) controller_->close();
}

void CallPickupWindow::OnClose() { SkinDockClient::OnClose(); }

void CallPickupWindow::showCallList() {
  callList_.ShowWindow(SW_SHOW);
  // Showing alone would not be enough, as the other list may still be visible above this one.
  callList_.BringWindowToTop();
  callListOnTop_ = true;
}

void CallPickupWindow::showGroupList() {
  groupList_.ShowWindow(SW_SHOW);
  groupList_.BringWindowToTop();
  callListOnTop_ = false;
}

void CallPickupWindow::onListExtItemChanged(NMHDR* header, LRESULT* result) {
  if (result != nullptr) *result = 0;
  if (!selectionFlipped(header)) {
    retrieveButton_.EnableWindow(FALSE);
    return;
  }
  retrieveButton_.EnableWindow(TRUE);
  // All rows are walked because the row that lost the selection must get its plain image back, not
  // only the new one changed.
  const SkinGrid::Item* selected = groupList_.getSelectedItem();
  for (SkinGrid::Item* item = groupList_.getFirstItem(); item != nullptr; item = groupList_.getSuccessor(item)) {
    SkinGrid::SubItem* image = item->getSubItem(0);
    VRQ_ASSERT_MSG(!item || !image, "CallPickupWindow::OnPickupGroupListItemStateChanged, curItem or groupImage is NULL");
    if (image == nullptr) continue;
    const int index = image->getImageIndex();
    // The selected image sits two places after the plain one, so index n becomes n + 2 and returns
    // to n later. The comparisons with OtherGroupSelected keep a row from being shifted twice when
    // the handler runs again for the same selection.
    if (item == selected && index < OtherGroupSelected) image->setImageIndex(index + 2);
    if (item != selected && index >= OtherGroupSelected) image->setImageIndex(index - 2);
  }
}

void CallPickupWindow::onListItemChanged(NMHDR* header, LRESULT* result) {
  if (result != nullptr) *result = 0;
  retrieveButton_.EnableWindow(selectionFlipped(header) ? TRUE : FALSE);
}

void CallPickupWindow::onListItemDBClicked(NMHDR* /*header*/, LRESULT* result) {
  if (result != nullptr) *result = 0;
  // Works on the current selection, not on the item in the notification, so activation and the
  // button follow the same path.
  onRetrieveButton();
}

// An active group's calls are known to the manager and can be listed at once. An inactive group,
// or an active one without the group permission, falls back to a directed request, whose result
// enters through handleDirectedPickupCallInfoUpdated.
void CallPickupWindow::openGroup(const std::wstring& name, bool active) {
  if (active && controller_->groupCallPickupAllowed()) {
    const std::vector<Data::CallPickupEntry> calls = manager().getPickupCallsFromActiveGroup(name);
    // Set before the list is updated, which reads mode_ to decide whether the back button is
    // offered.
    mode_ = OneGroup;
    if (calls.empty()) displayWarningForNoIncomingCalls(name);
    // Also runs with no calls, so that rows of the previous query are removed.
    updatePickupCallListView(calls, name);
  } else if (controller_->directedCallPickupAllowed()) {
    controller_->onDirectedPickupCommand(name);
  } else {
    notAuthorized(name);
  }
}

void CallPickupWindow::onRetrieveButton() {
  retrieveButton_.EnableWindow(FALSE);
  // A selected group takes precedence over a selected call.
  if (SkinGrid::Item* row = groupList_.getSelectedItem()) {
    // Relies on onListExtItemChanged having switched the row to its selected image; a row still
    // carrying the plain ActiveGroup image would be taken as inactive.
    const bool active = row->getSubItem(0)->getImageIndex() == ActiveGroupSelected;
    // The name is copied out because openGroup can clear groupList_ and groupIds_, after which
    // neither row nor it may be used.
    std::wstring name;
    const auto it = groupIds_.find(row);
    if (it == groupIds_.end())
      VRQ_ASSERT_MSG(groupIds_.find(row) != groupIds_.end(), "a group id doesn't exist for the selected group");
    else
      name = it->second;
    openGroup(name, active);
    groupList_.ShowWindow(SW_HIDE);
    showCallList();
    return;
  }
  if (SkinGrid::Item* row = callList_.getSelectedItem()) onCallPickup(row);
}

void CallPickupWindow::onCallPickup(SkinGrid::Item* item) {
  if (item == nullptr) {
    VRQ_TRACE_ERROR("CallPickupWindow::onCallPickup, item is NULL");
    return;
  }
  Controller::ParkPickupServices& services = controller_->services();
  // Checked before anything is removed, so a call refused for too many windows stays in the list.
  if (!services.canOpenMoreWindows(1)) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "The limit of windows is exceeded.");
    services.showTooManyOpenWindowsBox();
    return;
  }
  const auto it = callMap_.find(item);
  if (it == callMap_.end()) {
    VRQ_TRACE_ERROR(" the call map doesn't record the information for this item");
    return;
  }
  // A copy, since the erase below destroys the map's entry while the session still needs it.
  const Data::CallPickupEntry entry = it->second;
  callMap_.erase(it);
  // The row and its map entry go together: a row without an entry could not be picked up, and an
  // entry without a row would make the next update skip the call as already listed.
  callList_.removeItem(item);
  if (Controller::ISessionListener* session = services.sessions().onNewPickupCall(entry)) {
    Controller::INewCallListener* listener = session->getNewCallListener();
    // The session offers only its listener interface; the pickup command belongs to the call
    // controller behind it.
    auto* callController = dynamic_cast<Controller::CallController*>(listener);
    if (callController != nullptr)
      callController->onCallPickupCommand();
    else
      VRQ_ASSERT_MSG(callController, "pickup call dosen't have call controller");
  }
  showCallList();
  retrieveButton_.EnableWindow(FALSE);
}

void CallPickupWindow::onAnotherRetrieveButton() {
  if (groupList_.getSelectedItem() == nullptr) groupList_.BringWindowToTop();
  std::wstring typed;
  Controller::ParkPickupServices& services = controller_->services();
  // The dialog writes into this local string through the pointer, which works because
  // showModalDialog returns before the string goes out of scope.
  services.createView(CallPickupDialog::VIEW_ID, &typed, true);
  if (services.showModalDialog(CallPickupDialog::VIEW_ID, controller_, nullptr) ==
      Controller::CallPickupDialogController::Chosen)
    onCallPickupWithId(typed);
}

// Tries the text in three steps: as a group's name, directory number or alias; then as part of a
// group's display text or name, listing the matches; and last as a person, by a targeted request.
// The first step that matches ends the search.
void CallPickupWindow::onCallPickupWithId(const std::wstring& typed) {
  VRQ_TRACE_FUNCTION_ARGS("text=" << toUtf8(typed));
  const std::vector<Data::PickupGroupInfo> groups = manager().getAllGroupInfo();
  // The ids are keyed by row pointers, so they must be cleared together with the rows.
  groupList_.clear();
  groupIds_.clear();
  const std::wstring user = extractUser(typed);
  std::wstring name;
  if (manager().isValidGroup(user) || manager().getGroupNamebyDirNumber(user, name) ||
      manager().getGroupNameByAlias(user, name)) {
    // A match by isValidGroup stops the condition before either lookup fills name, so the user
    // part is itself the group's name. A match by number or alias has put the name there.
    if (name.empty()) name = user;
    openGroup(name, manager().isActiveGroup(name));
    return;
  }
  bool found = false;
  for (const Data::PickupGroupInfo& group : groups) {
    // Compares the whole typed text, not the extracted user part used for the exact match.
    if (!stringContains(group.displayText, typed) && !stringContains(group.name, typed)) continue;
    SkinGrid::Item* row = groupList_.addItem();
    row->getSubItem(1)->setText(group.displayText);
    row->getSubItem(0)->setImageIndex(group.active ? ActiveGroup : OtherGroup);
    groupIds_[row] = group.name;
    found = true;
  }
  if (found) {
    // Nothing is picked up yet: the user selects a group, and onRetrieveButton opens it.
    showGroupList();
    return;
  }
  if (controller_->targetedCallPickupAllowed())
    controller_->onTargetPickupCommand(controller_->services().completeAddress(typed));
  else
    notAuthorized(typed);
}

void CallPickupWindow::onBackToMyGroupsButton() {
  mode_ = AllActiveGroups;
  handleGroupPickupInfoUpdated();
}

// In AdHocAnswer mode nothing happens, so a group update does not replace the answer to a directed
// or targeted request.
void CallPickupWindow::handleGroupPickupInfoUpdated() {
  if (mode_ == AllActiveGroups)
    updatePickupCallListView(manager().getAllActiveGroupPickupCalls(), std::wstring());
  else if (mode_ == OneGroup)
    updatePickupCallListView(manager().getPickupCallsFromActiveGroup(target_), target_);
}

void CallPickupWindow::adHocAnswer(const std::vector<Data::CallPickupEntry>& entries, const std::wstring& name) {
  mode_ = AdHocAnswer;
  if (entries.empty()) displayWarningForNoIncomingCalls(name);
  updatePickupCallListView(entries, name);
}

void CallPickupWindow::handleDirectedPickupCallInfoUpdated(const std::vector<Data::CallPickupEntry>& entries,
                                                           const std::wstring& group) {
  adHocAnswer(entries, group);
}

void CallPickupWindow::handleTargetedPickupCallInfoUpdated(const std::vector<Data::CallPickupEntry>& entries,
                                                           const std::wstring& contact) {
  adHocAnswer(entries, contact);
}

// Updates the list by difference, matching on callId. With A and B listed and entries B and C, C
// gets a row, A is removed and B keeps its row, its selection and its first time.
void CallPickupWindow::updatePickupCallListView(const std::vector<Data::CallPickupEntry>& entries,
                                                const std::wstring& target) {
  target_ = target;
  groupList_.clear();
  groupIds_.clear();
  for (const Data::CallPickupEntry& entry : entries) {
    bool listed = false;
    // Rows added earlier in this loop are in the map too, so a callId appearing twice in entries
    // gets only one row.
    for (const auto& row : callMap_) listed = listed || row.second.callId == entry.callId;
    if (listed) continue;
    SkinGrid::Item* row = callList_.addItem();
    // A caller without a display name is shown by address.
    row->getSubItem(0)->setText(entry.displayName.empty() ? entry.remoteAddress : entry.displayName);
    row->getSubItem(1)->setText(entry.calleeAddress);
    // The time at which the call was first listed here, not one carried by the entry.
    row->getSubItem(2)->setText(
        Data::ResourcesManager::instance().formatTime(L"%c", controller_->services().localTime()));
    callMap_[row] = entry;
  }
  for (auto it = callMap_.begin(); it != callMap_.end();) {
    bool still = false;
    for (const Data::CallPickupEntry& entry : entries) still = still || entry.callId == it->second.callId;
    if (still) {
      ++it;
      continue;
    }
    // The row is removed while the iterator still holds its pointer; erase then returns the next
    // valid position.
    callList_.removeItem(it->first);
    it = callMap_.erase(it);
  }
  showCallList();
  // Each update drops the previous timeout, so an old answer's timer cannot empty a newer list.
  scheduler_.cancel(adHocTimer_);
  adHocTimer_ = nullptr;
  // Only the first entry is examined, so one call list is taken to be of one kind. Group calls get
  // no timeout, since group updates keep them current.
  if (!entries.empty() && entries.front().adHoc != Data::CallPickupEntry::GroupCall) {
    const int seconds = controller_->services().callPickupTimeout();
    adHocTimer_ = scheduler_.schedule(bindToLife(life_, this, &CallPickupWindow::adhocPickupCallInfoTimeout),
                                      controller_->services().mainQueue(), ACE_Time_Value(seconds), false);
  }
  collapseIf(backToGroupsButton_, mode_ == AllActiveGroups);
}

void CallPickupWindow::adhocPickupCallInfoTimeout() {
  // The timer has fired, so its handle is forgotten before a later update or the destructor would
  // cancel it.
  adHocTimer_ = nullptr;
  // If the calls were already picked up or removed, the list ends without a warning.
  if (callList_.getItemCount() == 0) return;
  if (ActionQueue* queue = controller_->services().mainQueue())
    queue->push_back(bindToLife(life_, this, &CallPickupWindow::displayWarningForAdHocPickupInfo), 5);
  callList_.clear();
  callMap_.clear();
}

void CallPickupWindow::displayWarningForNoIncomingCalls(const std::wstring& name) {
  controller_->services().infoBoxText(formatString(Data::text(L"CALLPICKUP_EMPTY_CALL_LIST"), extractUser(name)),
                                      L"CALLPICKUP_INFO_OBSOLETE_TITLE", 1);
}

void CallPickupWindow::displayWarningForAdHocPickupInfo() {
  controller_->services().infoBox(L"CALLPICKUP_INFO_OBSOLETE_ERROR", L"CALLPICKUP_INFO_OBSOLETE_TITLE", 1);
}

void CallPickupWindow::notAuthorized(const std::wstring& name) {
  controller_->services().infoBoxText(formatString(Data::text(L"CALL_PICKUP_NOT_AUTHORIZED"), name),
                                      L"CALLPICKUP_EMPTY_CALL_LIST_ERROR_TITLE", 1);
}

// Registers how the view manager builds each window and its controller. The casts in makeView hold
// because the same kind's makeController creates exactly that controller type.
void registerCallPickupViews(ViewManager& views) {
  ViewKind window;
  window.needsMainWindow = true;
  window.makeController = [](const ViewCreation&) -> Controller::IController* {
    return new Controller::CallPickupController(Controller::ClientData::ofRun());
  };
  window.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new CallPickupWindow(static_cast<Controller::CallPickupController*>(creation.controller),
                                creation.mainWindow);
  };
  views.registerViewKind(CallPickupWindow::Id::callPickupWindowID, window);

  ViewKind dialog;
  dialog.makeController = [](const ViewCreation&) -> Controller::IController* {
    return new Controller::CallPickupDialogController;
  };
  dialog.makeView = [](const ViewCreation& creation) -> IManagedView* {
    // controllerData must be a std::wstring pointer or null, as the cast cannot check it;
    // onAnotherRetrieveButton passes the address of its local string.
    return new CallPickupDialog(static_cast<Controller::CallPickupDialogController*>(creation.controller),
                                creation.parentWindow, static_cast<std::wstring*>(creation.controllerData));
  };
  views.registerViewKind(CallPickupDialog::VIEW_ID, dialog);
}

}  // namespace UI
}  // namespace VRQ
