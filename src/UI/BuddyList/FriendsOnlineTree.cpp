// The buddy tree of the pane: groups sorted by name, each with the rows of
// its contacts, kept in line with the controller's friends list; the
// contacts behind the selected rows; and the tooltips of the rows.
#include <commctrl.h>

#include <cwchar>
#include <vector>

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "UI/BuddyList/FriendsOnlineRow.h"
#include "UI/BuddyList/FriendsOnlineWindow.h"
#include "UI/Components/FOListGroup.h"
#include "UI/Components/FOListItem.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {

namespace {

bool newPresenceMode() { return Data::KeswinIni::instance().getNewPresenceAlgorithm(); }

std::wstring presenceText(const Data::Directory::Contact& contact) {
  const Net::PresenceStatusInfo status(contact.getSummaryPresState(), contact.getSummaryPresNote(), false);
  return Data::UserStatusManager::presenceInfoToString(status);
}

}  // namespace

void FriendsOnlineWindow::updateFriendsList() {
  if (controller_ == nullptr) return;
  ContactList friends = controller_->getFriends();
  for (auto shown = treeItemContacts_.begin(); shown != treeItemContacts_.end();) {
    auto match = friends.begin();
    while (match != friends.end() &&
           !(match->nickname == shown->second.nickname && match->group == shown->second.group))
      ++match;
    if (match == friends.end()) {
      removeTreeItem(shown->first);
      shown = treeItemContacts_.erase(shown);
      continue;
    }
    updateTreeItem(shown->first, *match);
    shown->second = *match;
    friends.erase(match);
    ++shown;
  }
  for (const Contact& contact : friends) {
    const TreeNodeID id = addTreeItem(contact);
    if (id == InvalidTreeNodeID) {
      VRQ_TRACE_ERROR("Unable to add new item to tree view");
      continue;
    }
    treeItemContacts_[id] = contact;
  }
}

TreeNodeID FriendsOnlineWindow::addTreeItem(const Contact& contact) {
  std::wstring groupName = contact.group;
  if (groupName.empty()) groupName = Data::ResourcesManager::instance().getString(L"FRIENDSONLINE_OTHERCONTACTS");
  TreeNodeID parent = InvalidTreeNodeID;
  TreeNodeID before = InvalidTreeNodeID;
  if (!groupName.empty()) {
    auto group = groupItems_.find(groupName);
    if (group == groupItems_.end()) {
      parent = addGroup(groupName);
      if (parent == InvalidTreeNodeID) VRQ_TRACE_ERROR("Unable to create group:" << groupName);
      groupItems_[groupName] = parent;
    } else {
      parent = group->second;
      // The first contact row whose text sorts after the nickname.
      for (TreeNodeID child = friendsTree_.getFirstChild(parent); child != InvalidTreeNodeID;
           child = friendsTree_.getNextSibling(child)) {
        if (isGroupItem(child)) continue;
        SkinXtdTreeItem* row = friendsTree_.getNode(child);
        if (row != nullptr && stringCompareIgnoreCase(row->getText(), contact.nickname, ~0u) > 0) {
          before = child;
          break;
        }
      }
    }
  }
  return insertTreeItem(parent, before, contact);
}

TreeNodeID FriendsOnlineWindow::addGroup(const std::wstring& name) {
  TreeNodeID before = friendsTree_.getFirstChild(InvalidTreeNodeID);
  while (before != InvalidTreeNodeID && isGroupItem(before)) {
    SkinXtdTreeItem* row = friendsTree_.getNode(before);
    if (stringCompareIgnoreCase(row->getText(), name, ~0u) > 0) break;
    before = friendsTree_.getNextSibling(before);
  }
  auto* group = new FOListGroup();
  group->setText(name);
  const TreeNodeID id = friendsTree_.insert(group, InvalidTreeNodeID, before);
  if (id == InvalidTreeNodeID) delete group;
  return id;
}

TreeNodeID FriendsOnlineWindow::insertTreeItem(TreeNodeID& parent, TreeNodeID& before, const Contact& contact) {
  auto* row = new FOListItem();
  const TreeNodeID id = friendsTree_.insert(row, parent, before);
  if (id == InvalidTreeNodeID) {
    delete row;
    return id;
  }
  updateTreeItem(id, contact);
  return id;
}

void FriendsOnlineWindow::removeTreeItem(TreeNodeID treeItem) {
  VRQ_ASSERT(treeItem != InvalidTreeNodeID && friendsTree_.isValidNode(treeItem));
  if (treeItem == InvalidTreeNodeID || !friendsTree_.isValidNode(treeItem)) return;
  const TreeNodeID parent = friendsTree_.getParent(treeItem);
  for (TreeNodeID child = friendsTree_.getFirstChild(treeItem); child != InvalidTreeNodeID;
       child = friendsTree_.getFirstChild(treeItem))
    removeTreeItem(child);
  friendsTree_.remove(treeItem);
  if (parent != InvalidTreeNodeID && friendsTree_.getParent(parent) == InvalidTreeNodeID &&
      friendsTree_.getFirstChild(parent) == InvalidTreeNodeID) {
    SkinXtdTreeItem* group = friendsTree_.getNode(parent);
    if (group != nullptr) groupItems_.erase(group->getText());
    removeGroup(parent);
  }
}

void FriendsOnlineWindow::removeGroup(TreeNodeID groupItem) {
  VRQ_ASSERT(groupItem != InvalidTreeNodeID);
  if (groupItem == InvalidTreeNodeID || !friendsTree_.isValidNode(groupItem)) return;
  // Removing the group's last contact row removes the group itself, so the
  // rows are taken one by one while the group is still there.
  while (friendsTree_.isValidNode(groupItem)) {
    const TreeNodeID child = friendsTree_.getFirstChild(groupItem);
    if (child == InvalidTreeNodeID) {
      friendsTree_.remove(groupItem);
      return;
    }
    removeTreeItem(child);
  }
}

void FriendsOnlineWindow::clearTree(TreeNodeID first) {
  TreeNodeID row = first == InvalidTreeNodeID ? friendsTree_.getFirstChild(InvalidTreeNodeID) : first;
  while (row != InvalidTreeNodeID) {
    const TreeNodeID child = friendsTree_.getFirstChild(row);
    if (child != InvalidTreeNodeID) clearTree(child);
    const TreeNodeID next = friendsTree_.getNextSibling(row);
    friendsTree_.remove(row);
    row = next;
  }
}

bool FriendsOnlineWindow::isGroupItem(TreeNodeID id) {
  return friendsTree_.isValidNode(id) && dynamic_cast<FOListGroup*>(friendsTree_.getNode(id)) != nullptr;
}

void FriendsOnlineWindow::updateTreeItem(TreeNodeID treeItem, const Contact& contact) {
  VRQ_ASSERT(friendsTree_.isValidNode(treeItem));
  if (!friendsTree_.isValidNode(treeItem)) return;
  auto* item = dynamic_cast<FOListItem*>(friendsTree_.getNode(treeItem));
  VRQ_ASSERT(item);
  if (item == nullptr) return;
  const std::wstring text = presenceText(contact);
  const bool newPresence = newPresenceMode();
  if (newPresence) {
    item->setFirstColumnText(FriendsOnlineRow::doubleAmpersands(contact.nickname));
    item->setSecondColumnText(text);
    item->setDrawColumns(true);
  } else {
    item->setDrawColumns(false);
    item->setText(FriendsOnlineRow::rowText(contact.nickname, text, showPresenceInTooltip_));
  }
  item->setPresenceState(FriendsOnlineRow::presenceImageIndex(contact.getSummaryPresState(),
                                                              contact.getSummaryPresNote(), newPresence));
  if (!contact.localPhotoPath.empty()) {
    item->setUserPicture(contact.localPhotoPath);
  } else {
    item->clearUserPicture();
  }
}

FriendsOnlineWindow::ContactList FriendsOnlineWindow::getCurrentContacts() {
  std::vector<TreeNodeID> ids;
  for (TreeNodeID row = friendsTree_.getNextItem(InvalidTreeNodeID, true); row != InvalidTreeNodeID;
       row = friendsTree_.getNextItem(row, true)) {
    if (!friendsTree_.isSelected(row)) continue;
    if (isGroupItem(row)) {
      // A group stands for all its contacts, folded or not.
      for (TreeNodeID child = friendsTree_.getFirstChild(row); child != InvalidTreeNodeID;
           child = friendsTree_.getNextSibling(child))
        ids.push_back(child);
    } else {
      ids.push_back(row);
    }
  }
  ContactList contacts;
  for (TreeNodeID id : ids) {
    auto found = treeItemContacts_.find(id);
    if (found != treeItemContacts_.end()) contacts.push_back(found->second);
  }
  return contacts;
}

std::list<std::wstring> FriendsOnlineWindow::getSelectedEmailAddresses() {
  std::list<std::wstring> addresses;
  for (const Contact& contact : getCurrentContacts())
    if (!contact.emailAddress.empty()) addresses.push_back(contact.emailAddress);
  return addresses;
}

void FriendsOnlineWindow::onFriendsTreeGetInfoTip(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  auto* request = reinterpret_cast<NMTVGETINFOTIPW*>(pNMHDR);
  const TreeNodeID row = reinterpret_cast<TreeNodeID>(request->hItem);
  auto found = treeItemContacts_.find(row);
  if (found == treeItemContacts_.end() || request->pszText == nullptr || request->cchTextMax <= 0) return;
  std::fill(request->pszText, request->pszText + request->cchTextMax, L'\0');
  const Contact& contact = found->second;
  // The tree converts the text itself for a narrow request.
  const std::wstring text =
      FriendsOnlineRow::tooltipText(contact.primaryContact, presenceText(contact),
                                    contact.getSummaryPresServiceDescription(), showPresenceInTooltip_,
                                    newPresenceMode());
  const std::size_t room = static_cast<std::size_t>(request->cchTextMax) - 1;
  std::wmemcpy(request->pszText, text.c_str(), std::min(room, text.size()));
  // Above a floating pane.
  const HWND tips = reinterpret_cast<HWND>(friendsTree_.SendMessage(TVM_GETTOOLTIPS, 0, 0));
  if (tips != nullptr) ::SetWindowPos(tips, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace UI
}  // namespace VRQ
