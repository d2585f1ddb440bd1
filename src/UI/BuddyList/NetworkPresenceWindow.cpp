/*
 * Extends the friends list with device rows under each contact and a foldable panel for the user's
 * own presence. Once its controls exist the window subscribes to self-presence changes, and each
 * change redraws the panel from the controller's data. Contact rows hold their folding themselves,
 * so it is written out through the controller before skinning, hiding, closing or a directory
 * update can drop or redraw them. The panel's folding is read back after skinning and stored when
 * the button is clicked.
 */
#include "UI/BuddyList/NetworkPresenceWindow.h"

#include <cstdlib>

#include "Controls/CreateChildren.h"
#include "Controls/MultiPresUser.h"
#include "Misc/DbgMsg.h"
#include "UI/BuddyList/DeviceRows.h"
#include "UI/BuddyList/FriendsOnlineRow.h"
#include "ViewKit/Views/ControlCreation.h"
#include "vrqdata/SimpleMultiPresenceInfo.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {

using VRQ::Net::PresenceStatusInfo;

BEGIN_MESSAGE_MAP(NetworkPresenceWindow, FriendsOnlineWindow)
ON_BN_CLICKED(NetworkPresenceWindow::Id::networkPresenceDevicesButton,
              &NetworkPresenceWindow::onSelfPresenceDeviceButton)
ON_WM_CREATE()
END_MESSAGE_MAP()

NetworkPresenceWindow::NetworkPresenceWindow(Controller::NetworkPresenceController* controller, IDockServer* dockServer)
    : NetworkPresenceWindow(controller, dockServer, Id::networkPresenceWindowID) {
  // Created here rather than in the constructor delegated to, so that a deriving class using that
  // one can create the window from its own constructor, when its members and overrides are in
  // place.
  create();
}

NetworkPresenceWindow::NetworkPresenceWindow(Controller::NetworkPresenceController* controller,
                                             IDockServer* dockServer, int viewId)
    : FriendsOnlineWindow(controller, dockServer, viewId),
      networkController_(controller),
      deviceTypes_{SoftphoneDevice, DeskPhoneDevice, MobileDevice, OtherDevice} {
  friendsTree_.setAutoDeleteItems(true);
  networkPresenceSelfTree_.setAutoDeleteItems(true);
}

NetworkPresenceWindow::~NetworkPresenceWindow() {
  // Comes first so that no presence change reaches controls that are being destroyed. It does
  // nothing if closeWindow() already unsubscribed.
  unregisterSelfPresence();
  networkPresenceSelfTree_.clear();
}

void NetworkPresenceWindow::unregisterSelfPresence() {
  if (!listeningToSelf_) return;
  listeningToSelf_ = false;
  if (networkController_ != nullptr) networkController_->selfPresenceHandlers_.remove(this);
}

int NetworkPresenceWindow::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (FriendsOnlineWindow::OnCreate(lpCreateStruct) == -1) return -1;
  createOrFail<CreateNetworkPresenceWindowException>("Network Presence Window creation failed.", [this] {
    createChildren(this, child(networkPresenceSelfContainer_, Id::networkPresenceSelfContainer),
                   child(networkPresenceMyPresence_, Id::networkPresenceMyPresence, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
                   child(networkPresenceDevicesButton_, Id::networkPresenceDevicesButton));
    // Checked stands for an unfolded panel; doneSkinning() then replaces this with the stored
    // setting.
    networkPresenceDevicesButton_.setChecked(true);
    createChildren(this, child(networkPresenceSelfTreeContainer_, Id::networkPresenceSelfTreeContainer),
                   child(networkPresenceSelfTree_, Id::networkPresenceSelfTree, false),
                   child(networkPresenceFriendsContainer_, Id::networkPresenceFriendsContainer),
                   child(networkPresenceFriendsSubContainer_, Id::networkPresenceFriendsSubContainer));
  });
  // Subscribed last, because the handler writes to the controls made above.
  if (networkController_ != nullptr) networkController_->selfPresenceHandlers_.add(this);
  listeningToSelf_ = true;
  return 0;
}

void NetworkPresenceWindow::doneSkinning() {
  // The folding is read off the rows before the base class gets a chance to redraw them.
  storefriendsCollapseState();
  FriendsOnlineWindow::doneSkinning();
  // Applied after the base class is done, so the stored folding has the last word over the skin's
  // layout.
  if (networkController_ != nullptr) applySelfPresenceCollapsed(networkController_->getSelfPresenceCollapsed());
  updateSelfPresenceView();
}

bool NetworkPresenceWindow::showView(int showState) {
  // Only hiding stores the folding; the other show states pass straight through.
  if (showState == HIDE) storefriendsCollapseState();
  return FriendsOnlineWindow::showView(showState);
}

void NetworkPresenceWindow::closeWindow() {
  // Needs the rows and the controller, so it runs before the base class closes the window.
  storefriendsCollapseState();
  unregisterSelfPresence();
  FriendsOnlineWindow::closeWindow();
}

void NetworkPresenceWindow::onDirectoryContactsUpdated() {
  storefriendsCollapseState();
  FriendsOnlineWindow::onDirectoryContactsUpdated();
}

void NetworkPresenceWindow::keepRowState(TreeNodeID treeItem, ShownContact& shown) {
  // The row keeps the folding the user gave it: it goes to the directory for
  // this row alone, and the redraw reads it from the copy.
  if (!friendsTree_.isValidNode(treeItem)) return;
  // A row that is missing or of another type leaves the copy as it came.
  auto* item = dynamic_cast<MultiPresUser*>(friendsTree_.getNode(treeItem));
  if (item == nullptr) return;
  const bool collapsed = item->isCollapsed();
  // Example: the copy says unfolded but the user folded the row. True is stored and put in the
  // copy, so updateTreeItem() finds row and copy alike and leaves the row folded. An unchanged row
  // costs no write.
  if (collapsed != shown.collapsed && networkController_ != nullptr)
    networkController_->storeFriendCollapseState(shown.nickname, collapsed);
  shown.collapsed = collapsed;
}

void NetworkPresenceWindow::onSelfPresenceChanged() { updateSelfPresenceView(); }

void NetworkPresenceWindow::onSelfPresenceDeviceButton() {
  // The container's state decides, not the button's check mark. From an unfolded panel a click
  // folds it, unchecks the button and stores true.
  const bool collapsed = networkPresenceSelfTreeContainer_.getCollapsedState() != 0;
  applySelfPresenceCollapsed(!collapsed);
  if (networkController_ != nullptr) networkController_->setSelfPresenceCollapsed(!collapsed);
}

// Changes the view and stores nothing, so doneSkinning() can apply the saved setting without
// writing it back. Keeps the button checked exactly when the panel is unfolded.
void NetworkPresenceWindow::applySelfPresenceCollapsed(bool collapsed) {
  if (collapsed) {
    networkPresenceSelfTreeContainer_.collapse();
    networkPresenceDevicesButton_.setChecked(false);
  } else {
    networkPresenceSelfTreeContainer_.uncollapse();
    networkPresenceDevicesButton_.setChecked(true);
  }
  // The layout follows the folded or unfolded panel at the pane's size.
  RECT bounds{};
  GetWindowRect(&bounds);
  // Just the extents matter, so screen coordinates do: left 100 and right 400 give a width of 300.
  // The size is unchanged, but the call lays the children out again.
  resize(std::abs(bounds.right - bounds.left), std::abs(bounds.bottom - bounds.top));
}

void NetworkPresenceWindow::updateSelfPresenceView() {
  if (networkController_ == nullptr) return;
  const Data::SimpleMultiPresenceInfo& self = networkController_->getSelfMultiPresence();
  // The headline text comes from this combined record, while the rows below it come from the whole
  // set.
  const Data::SimplePresenceInfo* info = self.getDevicePresence(AggregatedDevice);
  VRQ_ASSERT_MSG(info, "NetworkPresenceWindow::updateSelfPresenceView(): presence container does not have an "
                       "aggregated presence");
  // Without the aggregate there is nothing sound to show: the panel stays
  // as it was.
  if (info == nullptr) return;
  const PresenceStatusInfo status(info->presenceState, info->note, false);
  networkPresenceMyPresence_.SetWindowText(Data::UserStatusManager::presenceInfoToString(status).c_str());
  networkPresenceMyPresence_.Invalidate(TRUE);
  insertDeviceItems(networkPresenceSelfTree_, InvalidTreeNodeID, self, false);
}

// With the list set in the constructor, the types go over as other, mobile, desk phone, softphone.
void NetworkPresenceWindow::insertDeviceItems(SkinXtdTree& tree, TreeNodeID parent,
                                              const Data::SimpleMultiPresenceInfo& presence, bool skip) {
  // Walked from the last device type to the first, each row going last.
  DeviceRows::rebuild(tree, parent, presence, std::vector<int>(deviceTypes_.rbegin(), deviceTypes_.rend()), skip);
}

// Supplies the row type that updateTreeItem(), keepRowState() and storefriendsCollapseState() cast
// to; with another type they would not handle the row.
TreeNodeID NetworkPresenceWindow::insertTreeItem(TreeNodeID& parent, TreeNodeID& before, const ShownContact& contact) {
  return insertContactRow(new MultiPresUser(this), parent, before, contact);
}

void NetworkPresenceWindow::updateTreeItem(TreeNodeID treeItem, const ShownContact& contact) {
  VRQ_ASSERT(friendsTree_.isValidNode(treeItem));
  if (!friendsTree_.isValidNode(treeItem)) return;
  auto* item = dynamic_cast<MultiPresUser*>(friendsTree_.getNode(treeItem));
  VRQ_ASSERT(item);
  if (item == nullptr) return;
  const PresenceStatusInfo status(contact.getSummaryPresState(), contact.getSummaryPresNote(), false);
  // Picks between two ways of drawing a row: name and status in separate columns, or both as one
  // user text. Only the column form blanks the status of a contact that is not watched.
  const bool newPresence = Data::KeswinIni::instance().getNewPresenceAlgorithm();
  const std::wstring statusText =
      newPresence && contact.notWatched ? std::wstring() : Data::UserStatusManager::presenceInfoToString(status);
  const std::wstring name = FriendsOnlineRow::doubleAmpersands(contact.nickname);
  // A presence change is one change of the row, and none when the row shows
  // what it showed: only what differs is set (the setters tell of a change
  // even with the same value).
  const SkinXtdTreeItem::ChangeBatch batch(*item);
  if (newPresence) {
    if (name != item->getFirstColumnText()) item->setFirstColumnText(name);
    if (statusText != item->getSecondColumnText()) item->setSecondColumnText(statusText);
    item->setDrawColumns(true);
  } else {
    item->setDrawColumns(false);
    // Name and status are set together here, so a change in either one sets both.
    if (name != item->getUserName() || statusText != item->getStatusText()) item->setUserText(name, statusText);
  }
  item->updateStatus(status);
  const int state = status.getPresenceState();
  const bool head = state != PresenceStatusInfo::Unknown && state != PresenceStatusInfo::CantDetermine;
  if (head != item->isHeadIconOn()) item->toggleHeadIcon(head);
  // For a contact that is not watched the skip flag is set: its old device rows go and no new ones
  // come.
  insertDeviceItems(friendsTree_, treeItem, contact.multiPresence, contact.notWatched);
  const bool button = contact.multiPresence.getNumberOfRecords() > 1;
  if (button != item->isCollapseButtonVisible()) item->showCollapseButton(button);
  // Comes after the device rows are rebuilt, so the folding applies to the new ones.
  if (contact.collapsed != item->isCollapsed()) item->setCollapsed(contact.collapsed);
}

// Writes each row under the contact's nickname, changed or not, unlike keepRowState(). Entries
// whose node has left the tree are passed over, as there is no folding left to read.
void NetworkPresenceWindow::storefriendsCollapseState() {
  if (networkController_ == nullptr) return;
  for (const auto& shown : treeItemContacts_) {
    if (!friendsTree_.isValidNode(shown.first)) continue;
    auto* item = dynamic_cast<MultiPresUser*>(friendsTree_.getNode(shown.first));
    VRQ_ASSERT(item);
    if (item == nullptr) return;
    networkController_->storeFriendCollapseState(shown.second.nickname, item->isCollapsed());
  }
}

}  // namespace UI
}  // namespace VRQ
