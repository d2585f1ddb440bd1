// The buddy tree of the pane: groups sorted by name, each with the rows of
// its contacts, kept in line with the controller's friends list; the
// contacts behind the selected rows; and the tooltips of the rows.
#include <commctrl.h>

#include <cwchar>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "UI/BuddyList/FriendsOnlineRow.h"
#include "UI/BuddyList/FriendsOnlineWindow.h"
#include "Controls/FOListGroup.h"
#include "Controls/FOListItem.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {

namespace {

bool newPresenceMode() { return Data::KeswinIni::instance().getNewPresenceAlgorithm(); }

std::wstring presenceText(const FriendsOnlineWindow::ShownContact& contact) {
  const Net::PresenceStatusInfo status(contact.getSummaryPresState(), contact.getSummaryPresNote(), false);
  return Data::UserStatusManager::presenceInfoToString(status);
}

}  // namespace

FriendsOnlineWindow::ShownContact& FriendsOnlineWindow::ShownContact::operator=(const Contact& contact) {
  nickname = contact.nickname;
  primaryContact = contact.primaryContact;
  group = contact.group;
  localPhotoPath = contact.localPhotoPath;
  multiPresence = contact.multiPresence;
  summaryPresence = contact.summaryPresence;
  notWatched = contact.notWatched;
  collapsed = contact.collapsed;
  return *this;
}

void FriendsOnlineWindow::updateFriendsList() {
  if (controller_ == nullptr) return;
  ContactList friends = controller_->getFriends();
  // A shown row matches the friend of the same nickname and group.
  auto rowKey = [](const auto& contact) {
    std::wstring key = contact.nickname;
    key.push_back(L'\0');
    return key + contact.group;
  };
  std::unordered_map<std::wstring, ContactList::iterator> waiting;
  waiting.reserve(friends.size());
  for (auto it = friends.begin(); it != friends.end(); ++it) waiting.emplace(rowKey(*it), it);
  for (auto shown = treeItemContacts_.begin(); shown != treeItemContacts_.end();) {
    const auto match = waiting.find(rowKey(shown->second));
    if (match == waiting.end()) {
      contactRows_.erase(shown->second.nickname);
      removeTreeItem(shown->first);
      shown = treeItemContacts_.erase(shown);
      continue;
    }
    shown->second = *match->second;
    updateTreeItem(shown->first, shown->second);
    indexRow(shown);
    friends.erase(match->second);
    waiting.erase(match);
    ++shown;
  }
  std::vector<ShownContact> rows;
  rows.reserve(friends.size());
  for (const Contact& contact : friends) rows.emplace_back(contact);
  friends.clear();
  std::vector<const ShownContact*> added;
  added.reserve(rows.size());
  for (const ShownContact& row : rows) added.push_back(&row);
  const std::vector<TreeNodeID> ids = addTreeItems(added);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == InvalidTreeNodeID) {
      VRQ_TRACE_ERROR("Unable to add new item to tree view");
      continue;
    }
    indexRow(treeItemContacts_.insert_or_assign(ids[i], std::move(rows[i])).first);
  }
}

void FriendsOnlineWindow::indexRow(ShownContacts::iterator row) {
  // The row's copy may have been given its nickname again: the key is made
  // from the text it holds now.
  const std::wstring_view nickname(row->second.nickname);
  const auto known = contactRows_.find(nickname);
  if (known != contactRows_.end()) {
    if (known->first.data() == nickname.data() && known->second == row) return;
    contactRows_.erase(known);
  }
  contactRows_.emplace(nickname, row);
}

TreeNodeID FriendsOnlineWindow::addTreeItem(const ShownContact& contact) { return addTreeItems({&contact}).front(); }

std::vector<TreeNodeID> FriendsOnlineWindow::addTreeItems(const std::vector<const ShownContact*>& contacts) {
  std::vector<TreeNodeID> ids(contacts.size(), InvalidTreeNodeID);
  if (contacts.empty()) return ids;
  // The contacts of each group in their order; the groups in the order of
  // their first contact, which is the order they would be made in.
  const std::wstring otherContacts = Data::ResourcesManager::instance().getString(L"FRIENDSONLINE_OTHERCONTACTS");
  std::vector<std::pair<std::wstring, std::vector<std::size_t>>> groups;
  std::unordered_map<std::wstring, std::size_t> groupIndex;
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    const std::wstring& name = contacts[i]->group.empty() ? otherContacts : contacts[i]->group;
    const auto found = groupIndex.emplace(name, groups.size());
    if (found.second) groups.emplace_back(name, std::vector<std::size_t>());
    groups[found.first->second].second.push_back(i);
  }
  for (const auto& group : groups) {
    const std::wstring& groupName = group.first;
    TreeNodeID parent = InvalidTreeNodeID;
    if (!groupName.empty()) {
      auto known = groupItems_.find(groupName);
      if (known == groupItems_.end()) {
        parent = addGroup(groupName);
        if (parent == InvalidTreeNodeID) VRQ_TRACE_ERROR("Unable to create group:" << groupName);
        groupItems_[groupName] = parent;
      } else {
        parent = known->second;
      }
    }
    // Each row goes before the first contact row whose text sorts after the
    // nickname. The rows passed over for one nickname sort at or before it,
    // so the next nickname, when it sorts no earlier, goes on from the row
    // just added instead of from the first; the group is walked once for a
    // sorted batch.
    TreeNodeID cursor = InvalidTreeNodeID;
    const std::wstring* previous = nullptr;
    for (std::size_t index : group.second) {
      const ShownContact& contact = *contacts[index];
      TreeNodeID before = InvalidTreeNodeID;
      if (parent != InvalidTreeNodeID) {
        if (previous == nullptr || stringCompareIgnoreCase(contact.nickname, *previous, ~0u) < 0)
          cursor = friendsTree_.getFirstChild(parent);
        while (cursor != InvalidTreeNodeID) {
          if (!isGroupItem(cursor)) {
            SkinXtdTreeItem* row = friendsTree_.getNode(cursor);
            if (row != nullptr && stringCompareIgnoreCase(row->getText(), contact.nickname, ~0u) > 0) break;
          }
          cursor = friendsTree_.getNextSibling(cursor);
        }
        before = cursor;
      }
      ids[index] = insertTreeItem(parent, before, contact);
      if (ids[index] != InvalidTreeNodeID) {
        cursor = ids[index];
        previous = &contact.nickname;
      }
    }
  }
  return ids;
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

TreeNodeID FriendsOnlineWindow::insertTreeItem(TreeNodeID& parent, TreeNodeID& before, const ShownContact& contact) {
  return insertContactRow(new FOListItem(), parent, before, contact);
}

TreeNodeID FriendsOnlineWindow::insertContactRow(SkinXtdTreeItem* row, TreeNodeID& parent, TreeNodeID& before,
                                                 const ShownContact& contact) {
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

void FriendsOnlineWindow::updateTreeItem(TreeNodeID treeItem, const ShownContact& contact) {
  auto* item = dynamic_cast<FOListItem*>(friendsTree_.findNode(treeItem));
  VRQ_ASSERT(item);
  if (item == nullptr) return;
  // A new presence changes the text and the picture: the tree hears of one
  // change of the row, and of none when it shows what it showed.
  const SkinXtdTreeItem::ChangeBatch batch(*item);
  const std::wstring text = presenceText(contact);
  const bool newPresence = newPresenceMode();
  // The setters tell of a change even with the same value: only what
  // differs is set.
  if (newPresence) {
    std::wstring name = FriendsOnlineRow::doubleAmpersands(contact.nickname);
    if (name != item->getFirstColumnText()) item->setFirstColumnText(std::move(name));
    if (text != item->getSecondColumnText()) item->setSecondColumnText(text);
    item->setDrawColumns(true);
  } else {
    item->setDrawColumns(false);
    std::wstring rowText = FriendsOnlineRow::rowText(contact.nickname, text, showPresenceInTooltip_);
    if (rowText != item->getText()) item->setText(std::move(rowText));
  }
  const int picture =
      FriendsOnlineRow::presenceImageIndex(contact.getSummaryPresState(), contact.getSummaryPresNote(), newPresence);
  if (picture != item->getPresenceState()) item->setPresenceState(picture);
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
  // The whole contacts are the directory's; a row keeps its presence and
  // folding, which may be newer than the directory's copy.
  ContactList contacts;
  if (controller_ == nullptr) return contacts;
  for (TreeNodeID id : ids) {
    auto found = treeItemContacts_.find(id);
    if (found == treeItemContacts_.end()) continue;
    const ShownContact& shown = found->second;
    try {
      contacts.push_back(controller_->getContact(shown.nickname));
    } catch (const Data::ContactNotFoundException&) {
      continue;  // gone from the directory since the row was made
    }
    Contact& contact = contacts.back();
    contact.multiPresence = shown.multiPresence;
    contact.summaryPresence = shown.summaryPresence;
    contact.notWatched = shown.notWatched;
    contact.collapsed = shown.collapsed;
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
  const ShownContact& contact = found->second;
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
