// The make-session dialog's sources of targets: the recent calls and
// collaborations, the buddy tree, the quick dials and the combo boxes, and
// what a selection in each of them puts into the callee field.

#include <afxwin.h>

#include <list>

#include "Controller/Calls/MakeSessionUtils.h"
#include "Misc/DbgMsg.h"
#include "ImageEngine/ImageEngine.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "Controls/WindowText.h"
#include "UI/MakeSession/MakeSessionDialog.h"
#include "vrqdata/AssistedUserInfo.h"
#include "vrqdata/AssistedUsersManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/QuickDialPrefs.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {

namespace {
// The keys of the two tree headings, MAKESESSION_LAST5CALLSMADE and MAKESESSION_LAST5CALLSRECV,
// speak of five calls, so this number and those texts have to change together.
constexpr std::size_t kRecentCount = 5;
// Used for the transfer combo alone, which asks the log itself for a longer list instead of
// reading recentCallees_.
constexpr std::size_t kRecentCallees = 10;

// A party without a display name is shown by its user name.
std::wstring shownName(const std::wstring& displayName, const std::wstring& userName) {
  return displayName.empty() ? userName : displayName;
}
}  // namespace

// Fills every list from its source. The call list also refills the phone number combo, and the
// buttons come last because the friends and quick-dial updates do not refresh them.
void MakeSessionDialog::updateLists() {
  updateRecentCallList();
  updateRecentCollabList();
  updateFriendsList();
  updateQuickDialList();
  updateActionButtons();
}

void MakeSessionDialog::onRecentCallsChanged() { updateRecentCallList(); }
void MakeSessionDialog::onRecentCollabsChanged() { updateRecentCollabList(); }
void MakeSessionDialog::onDirectoryContactsUpdated() { updateFriendsList(); }
void MakeSessionDialog::onDirectoryPresenceUpdated() { updateFriendsList(); }

void MakeSessionDialog::onCurrentWorkingContactsChanged() {
  if (controller_ == nullptr) return;
  const Controller::DirectoryController* directory = controller_->getDirectoryController();
  // With no working contacts the fields keep what they hold, so an emptied set does not wipe an
  // address the user has typed.
  if (directory->getWorkingContactsBegin() == directory->getWorkingContactsEnd()) return;
  const std::wstring address = directory->getSelectedContactAddress();
  setTextOf(calleeEdit_, address);
  SetDestinationType(directory->getDestinationType());
  // The phone number is the part before the @: "2001@host" gives "2001". Without an @, find
  // returns npos and substr keeps the whole address.
  setTextOf(phoneNumberCombo_, address.substr(0, address.find(L'@')));
  // With single selection the address now comes from the directory, so a row still marked in one
  // of the lists would point to another party than the field does. With multiple selection the
  // marked rows stay part of the choice.
  if (!multiSelect_) {
    friendsTree_.clearSelection();
    recentCollabList_.clearSelection();
    recentCallTree_.clearSelection();
    quickDialList_.clearSelection();
  }
  // Copies from calleeEdit_, so it has to stay after the line that fills that field.
  if (isMode({Transfer, TransferQuickDial})) setTextOf(calleeCombo_, windowTextOf(calleeEdit_));
}
void MakeSessionDialog::onAddrBookChangeFailure() { VRQ_TRACE_FUNCTION(); }

// Protocol 0 means that no scheme is put in front. An empty address is shown as it is too, since
// otherwise the field would hold a bare scheme and no longer count as empty.
void MakeSessionDialog::showCalleeAddress(const std::wstring& address, int protocol) {
  setTextOf(calleeEdit_, protocol != 0 && !address.empty() ? addSipUrlScheme(address, protocol) : address);
}

void MakeSessionDialog::updateSubjectsList() {
  for (const std::wstring& subject : Controller::MakeSessionUtils::getSubjects()) subjectCombo_.AddString(subject.c_str());
}

void MakeSessionDialog::populateChatroomTypeComboBox() {
  // Emptied before the controller check, so without a controller the combo ends up empty and does
  // not keep old types.
  roomTypeCombo_.ResetContent();
  if (controller_ == nullptr) return;
  for (const std::wstring& type : controller_->getChatroomTypes()) roomTypeCombo_.AddString(type.c_str());
  if (roomTypeCombo_.GetCount() > 0) roomTypeCombo_.SetCurSel(0);
}

void MakeSessionDialog::updateCallTransferList() {
  for (const Data::AssistedUserInfo* user : services_.assistedUsers.getAssistedUsersList())
    if (user != nullptr) calleeCombo_.AddString(user->getAddress().c_str());
  for (const auto& callee : services_.data.sessionLog.getRecentCallees(kRecentCallees))
    calleeCombo_.AddString(callee.getAddressForCall().c_str());
}

// Rebuilds the drop-down without disturbing the user. ResetContent also clears the edit field of a
// combo box, so the typed text and the caret are saved first and put back afterwards. It reads
// recentCallees_, so updateRecentCallList calls it only after refreshing that vector.
void MakeSessionDialog::updatePhoneNumberComboBox() {
  const std::wstring typed = textOf(phoneNumberCombo_);
  const DWORD selection = phoneNumberCombo_.GetEditSel();
  phoneNumberCombo_.ResetContent();
  for (const Data::AssistedUserInfo* user : services_.assistedUsers.getAssistedUsersList())
    if (user != nullptr) phoneNumberCombo_.AddString(extractUser(user->getAddress()).c_str());
  for (const auto& callee : recentCallees_) phoneNumberCombo_.AddString(extractUser(callee.getAddressForCall()).c_str());
  setTextOf(phoneNumberCombo_, typed);
  // GetEditSel packs the start of the selection into the low word and its end into the high word.
  // It is restored after the text, because setting the text resets it.
  phoneNumberCombo_.SetEditSel(LOWORD(selection), HIWORD(selection));
}

// Rebuilds the tree and both vectors together. Each call row stores its index in recentCallers_ or
// recentCallees_, and its parent heading tells which of the two is meant. Replacing a vector
// without the rows would make onRecentCallTreeSelChanged pick the wrong party.
void MakeSessionDialog::updateRecentCallList() {
  Data::SessionLog& log = services_.data.sessionLog;
  recentCallers_ = log.getRecentCallers(kRecentCount);
  recentCallees_ = log.getRecentCallees(kRecentCount);
  recentCallTree_.DeleteAllItems();
  // DeleteAllItems has made the former heading handles invalid, so both members are set anew
  // before any row is added below them or compared with them.
  callsMadeItem_ = recentCallTree_.InsertItem(Data::text(L"MAKESESSION_LAST5CALLSMADE").c_str(), TVI_ROOT, TVI_LAST);
  callsReceivedItem_ =
      recentCallTree_.InsertItem(Data::text(L"MAKESESSION_LAST5CALLSRECV").c_str(), TVI_ROOT, TVI_LAST);
  for (std::size_t i = 0; i < recentCallers_.size(); ++i) {
    const auto& caller = recentCallers_[i];
    const std::wstring name = shownName(caller.displayName, caller.userName);
    HTREEITEM item = recentCallTree_.InsertItem(name.c_str(), callsReceivedItem_, TVI_LAST);
    recentCallTree_.SetItemData(item, i);
  }
  // Expanded after the rows are in, because a tree item without children cannot be expanded.
  recentCallTree_.Expand(callsReceivedItem_, TVE_EXPAND);
  for (std::size_t i = 0; i < recentCallees_.size(); ++i) {
    const auto& callee = recentCallees_[i];
    // An address containing "accesscode" is listed as "Meetme Conference" whatever its display
    // name. Only the label changes: the entry in recentCallees_ keeps its address, and that is
    // what a selection shows.
    const bool meetMe = callee.getAddressForCall().find(L"accesscode") != std::wstring::npos;
    const std::wstring name =
        shownName(meetMe ? std::wstring(L"Meetme Conference") : callee.displayName, callee.userName);
    HTREEITEM item = recentCallTree_.InsertItem(name.c_str(), callsMadeItem_, TVI_LAST);
    recentCallTree_.SetItemData(item, i);
  }
  recentCallTree_.Expand(callsMadeItem_, TVE_EXPAND);
  updatePhoneNumberComboBox();
  updateActionButtons();
}

void MakeSessionDialog::updateRecentCollabList() {
  recentCollabs_ = services_.data.sessionLog.getRecentCollaborators(kRecentCount);
  recentCollabList_.ResetContent();
  // InsertString puts the row at the given position, where AddString would sort it in a list with
  // the sort style. Row i must stay recentCollabs_[i], because the selection handler uses the row
  // number as the index.
  for (std::size_t i = 0; i < recentCollabs_.size(); ++i)
    recentCollabList_.InsertString(static_cast<int>(i), recentCollabs_[i].displayName.c_str());
  updateActionButtons();
}

void MakeSessionDialog::updateQuickDialList() {
  quickDialMap_ = services_.data.prefs.getQuickDialPrefs().getQuickDialMap();
  quickDialList_.ResetContent();
  // The row text is the key of the map. onQuickDialListSelChanged finds the number through that
  // text, so the order of the rows does not matter.
  for (const auto& entry : quickDialMap_) quickDialList_.AddString(entry.first.c_str());
}

// ---- Buddy tree ----

void MakeSessionDialog::updateFriendsList() {
  // Directory notices can only be applied while the tree has a window, so before its creation and
  // after its end this does nothing.
  if (controller_ == nullptr || !::IsWindow(friendsTree_.GetSafeHwnd())) return;
  // Brings the tree into line with this list instead of rebuilding it, so rows that stay keep
  // their handles. Matched contacts are struck off the list, and what remains is new. With Ann and
  // Bob in the tree and Bob and Cy in the list, Ann is removed, Bob updated and Cy added.
  Data::Directory::ContactList friends = controller_->getFriends();
  for (auto entry = friends_.begin(); entry != friends_.end();) {
    // Nickname and group together identify a row. A person in two groups has two rows, and one who
    // changes group is removed from the old place and added at the new one.
    auto found = friends.begin();
    while (found != friends.end() &&
           !(found->nickname == entry->second.nickname && found->group == entry->second.group))
      ++found;
    if (found != friends.end()) {
      updateTreeItem(entry->first, *found);
      // Striking off the match keeps the second loop from adding it again, and pairs two equal
      // contacts with two rows, one each.
      friends.erase(found);
      ++entry;
    } else {
      // The handle is the key of the map entry, so the row goes first while the key can still be
      // read. Erasing invalidates the iterator, and the loop goes on from the one that erase
      // returns.
      removeTreeItem(entry->first);
      entry = friends_.erase(entry);
    }
  }
  for (const Data::Directory::Contact& contact : friends) {
    HTREEITEM item = addTreeItem(contact);
    if (item != nullptr)
      friends_[item] = contact;
    else
      VRQ_TRACE_ERROR("Unable to add new item to tree view");
  }
  // A row is either a contact or a group heading, so the two maps should add up to the tree's
  // count. A difference is only traced, and nothing is repaired.
  if (friendsTree_.GetCount() != friends_.size() + groups_.size())
    VRQ_TRACE_ERROR("Assertion failed: (friendsTree_.GetCount()) == friends_.size() + groups_.size() : "
                    << "Friends Tree not matching with friends and groups lists. Tree item count: "
                    << friendsTree_.GetCount() << " friends count: " << friends_.size()
                    << "  groups count: " << groups_.size());
}

// Finds or makes the parent heading, then the place among its children, and returns the new row or
// null. It records a new group in groups_ itself but leaves the entry in friends_ to the caller.
HTREEITEM MakeSessionDialog::addTreeItem(const Data::Directory::Contact& contact) {
  VRQ_TRACE_FUNCTION_ARGS(L"contact.nickname=" << contact.nickname);
  HTREEITEM parent = TVI_ROOT;
  HTREEITEM after = TVI_FIRST;
  bool sorted = true;
  if (!contact.group.empty()) {
    auto group = groups_.find(contact.group);
    if (group != groups_.end() && group->second != nullptr) {
      parent = group->second;
    } else {
      HTREEITEM made = addGroup(contact.group);
      if (made == nullptr) {
        VRQ_TRACE_ERROR(L"Unable to create group:" << contact.group);
        // When the heading cannot be made, the group is mapped to TVI_ROOT, so this contact and
        // later ones of the same group go to the top level.
        made = TVI_ROOT;
      }
      groups_[contact.group] = made;
      parent = made;
      after = TVI_LAST;
      // A heading made just now has no children, so there is no place to look for.
      sorted = false;
    }
  }
  // Walks the siblings until a contact row sorts after the nickname. Rows with children are
  // headings and are stepped over, which puts ungrouped contacts below the groups. With rows for
  // Ann and Cy, Bob passes Ann, stops at Cy and goes in between. If the first row already sorts
  // after it, "after" is still TVI_FIRST. The comparison goes by character code, so "Zoe" comes
  // before "adam".
  if (sorted) {
    HTREEITEM child = parent == TVI_ROOT ? friendsTree_.GetRootItem() : friendsTree_.GetChildItem(parent);
    for (; child != nullptr; child = friendsTree_.GetNextSiblingItem(child)) {
      if (!friendsTree_.ItemHasChildren(child) &&
          !(std::wstring(friendsTree_.GetItemText(child)) <= contact.nickname))
        break;
      after = child;
    }
  }
  // Inserted without a text, since updateTreeItem composes both the text and the picture, for new
  // rows as for old ones.
  HTREEITEM item = friendsTree_.InsertItem(L"", parent, after);
  if (item != nullptr) {
    updateTreeItem(item, contact);
    if (parent != TVI_ROOT) friendsTree_.Expand(parent, TVE_EXPAND);
  }
  return item;
}

// Keeps the headings in name order above the ungrouped contacts. With "Family" and "Work" present,
// "Friends" passes the first, stops at the second and is inserted after "Family".
HTREEITEM MakeSessionDialog::addGroup(const std::wstring& name) {
  VRQ_TRACE_FUNCTION_ARGS(L"group=" << name);
  HTREEITEM after = TVI_FIRST;
  for (HTREEITEM child = friendsTree_.GetRootItem(); child != nullptr; child = friendsTree_.GetNextSiblingItem(child)) {
    // A top-level row without children is a contact, so the headings end here. This holds because
    // a new heading gets its first contact at once and removeTreeItem deletes one that has become
    // empty.
    if (!friendsTree_.ItemHasChildren(child)) break;
    if (std::wstring(friendsTree_.GetItemText(child)) > name) break;
    after = child;
  }
  // Picture 0, for both the plain and the selected state, is the folder at the head of
  // kFriendsImages.
  return friendsTree_.InsertItem(name.c_str(), 0, 0, TVI_ROOT, after);
}

void MakeSessionDialog::removeTreeItem(HTREEITEM item) {
  if (item == nullptr) {
    VRQ_TRACE_ERROR("Assertion failed: treeItem != NULL");
    return;
  }
  // Asked for before the deletion, because the handle of a deleted item can no longer be used.
  HTREEITEM parent = friendsTree_.GetParentItem(item);
  friendsTree_.DeleteItem(item);
  if (parent != nullptr && !friendsTree_.ItemHasChildren(parent)) {
    // The heading's text is the key in groups_, as addGroup was given that key for its label. It
    // has to be read before the heading is deleted.
    groups_.erase(std::wstring(friendsTree_.GetItemText(parent)));
    friendsTree_.DeleteItem(parent);
  }
}

void MakeSessionDialog::updateTreeItem(HTREEITEM item, const Data::Directory::Contact& contact) {
  if (item == nullptr) {
    VRQ_TRACE_ERROR("Assertion failed: treeItem != NULL");
    return;
  }
  const std::wstring presence = Data::UserStatusManager::presenceInfoToString(
      Net::PresenceStatusInfo(contact.getSummaryPresState(), contact.getSummaryPresNote()));
  // The nickname comes first in the text because addTreeItem sorts by comparing whole row texts
  // with a nickname. Contact "Ann" with presence "Away" reads "Ann (Away)" and two trailing
  // spaces.
  friendsTree_.SetItemText(item, (contact.nickname + L" (" + presence + L")  ").c_str());
  const int image = presenceImageIndex(contact.getSummaryPresState(), contact.getSummaryPresNote(),
                                       services_.data.ini.getNewPresenceAlgorithm());
  friendsTree_.SetItemImage(item, image, image);
}

namespace {
// The tree's pictures, by index: the group folder, the classic presence
// lights (1 to 6), then the new ones (7 to 17).
const wchar_t* const kFriendsImages[] = {
    L"folder_closed.png",          L"unknown.png",
    L"unavailable.png",            L"away.png",
    L"connected.png",              L"active_available.png",
    L"active_on_phone.png",        L"new_presence_available.png",
    L"new_presence_away.png",      L"new_presence_busy.png",
    L"new_presence_dnd.png",       L"new_presence_personal.png",
    L"new_presence_onThePhone.png", L"new_presence_inactive.png",
    L"new_presence_unknown.png",   L"new_presence_cantDetermine.png",
    L"new_presence_forbidden.png", L"new_presence_pending.png"};
}  // namespace

void MakeSessionDialog::buildFriendsImages() {
  // The two sevens are the starting size and the growth step, not a limit: the list grows to take
  // all 18 pictures.
  imageList_.Create(16, 16, ILC_COLOR32 | ILC_MASK, 7, 7);
  std::list<std::wstring> files;
  // The order of the files becomes the image index. presenceImageIndex and addGroup return or pass
  // these numbers, so a picture put in the middle would shift all that follow.
  for (const wchar_t* name : kFriendsImages) files.push_back(getAppImageFullPath(name));
  ImageEngine::appendToImageList(imageList_.m_hImageList, files, RGB(255, 0, 255));
  // The tree does not take over the image list, so imageList_ has to live as long as the tree
  // shows it.
  friendsTree_.SetImageList(&imageList_, TVSIL_NORMAL);
}

// Turns a presence state and its note into an index into kFriendsImages. The new set uses 7 to 17,
// the classic one 1 to 6, and -1 stands for no picture.
int MakeSessionDialog::presenceImageIndex(int state, const std::wstring& note, bool newImages) {
  using Info = Net::PresenceStatusInfo;
  if (newImages) {
    switch (state) {
      case 0: return 14;
      case 1:
      case 2:
      case 3: {
        const std::pair<const std::wstring*, int> notes[] = {{&Info::Note_Available_, 7}, {&Info::Note_Away_, 8},
                                                             {&Info::Note_Busy_, 9},      {&Info::Note_DND_, 10},
                                                             {&Info::Note_OnThePhone_, 12}, {&Info::Note_Inactive_, 13}};
        // Notes count only in states 1 to 3 and must match exactly. State 2 with Note_DND_ gives
        // 10, while a known note in other letter case counts as a personal one and gives 11.
        for (const auto& known : notes)
          if (note == *known.first) return known.second;
        return note.empty() ? -1 : 11;
      }
      case 4:
      case 5: return 16;
      case 6: return 17;
      case 7: return 15;
      default: return -1;
    }
  }
  switch (state) {
    case 0:
    case 5: return 1;
    case 1: return 2;
    case 2:
      if (equalsIgnoreCase(note, Info::Note_OnThePhone_)) return 6;
      // The || binds tighter than the ?:, so an empty note and the available note both give 4 and
      // any other note gives 3.
      return note.empty() || equalsIgnoreCase(note, Info::Note_Available_) ? 4 : 3;
    case 3: return note == Info::Note_OnThePhone_ ? 6 : 5;
    case 7: return 3;
    // States 4 and 6 have pictures in the new set only, so here they are traced and give -1.
    default:
      VRQ_TRACE_ERROR("Invalid presence state " << state);
      return -1;
  }
}

// ---- Selections ----

void MakeSessionDialog::clearListSelections() {
  // The quick-dial list is not among the lists cleared here.
  recentCollabList_.clearSelection();
  friendsTree_.clearSelection();
  recentCallTree_.clearSelection();
}

void MakeSessionDialog::onCalleeEditChange() {
  const bool clears = isMode({InstantMessage, Sharing, SendFile, InviteToChatroom}) || !multiSelect_;
  // The field also changes when a list handler writes an address into it. Only a change made with
  // the focus in the field counts as typing. Without this test, picking a row would at once clear
  // the selection that was just made.
  if (clears && CWnd::GetFocus() == &calleeEdit_) clearListSelections();
  updateActionButtons();
}

void MakeSessionDialog::onInviteOtherEditChange() { updateActionButtons(); }

void MakeSessionDialog::onFriendsTreeSelChanged(NMHDR*, LRESULT* result) {
  const Data::Directory::ContactList selected = getSelectedFriends();
  // An empty selection leaves the field alone, so clearing the tree from another handler does not
  // wipe the address which that handler shows.
  if (!selected.empty()) {
    // Takes the focus off the callee field before the text is set, so that onCalleeEditChange does
    // not mistake the change for typing.
    friendsTree_.SetFocus();
    setTextOf(calleeEdit_, selected.front().primaryContact);
    if (!multiSelect_) recentCollabList_.clearSelection();
  }
  updateActionButtons();
  if (result) *result = 0;
}

void MakeSessionDialog::onRecentCollabListSelChanged() {
  int first = -1;
  if (recentCollabList_.getSelectedItems(1, &first) > 0) {
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    if (first < 0 || static_cast<std::size_t>(first) >= recentCollabs_.size()) {
      VRQ_TRACE_ERROR("Assertion failed: firstSelIndex >= 0 && (uint)firstSelIndex < recentCollabs_.size()");
    } else {
      const auto& entry = recentCollabs_[static_cast<std::size_t>(first)];
      showCalleeAddress(entry.address.getFullSipAddress(), entry.address.getProtocol());
      if (!multiSelect_) friendsTree_.clearSelection();
    }
  }
  updateActionButtons();
}

void MakeSessionDialog::onRecentCallTreeSelChanged(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  HTREEITEM item = recentCallTree_.GetSelectedItem();
  if (item == nullptr) {
    updateActionButtons();
    return;
  }
  // Moved before any text is written, for the focus test in onCalleeEditChange: with the focus
  // left in the field, the selection would be cleared again.
  if (CWnd::GetFocus() == &calleeEdit_) recentCallTree_.SetFocus();
  HTREEITEM parent = recentCallTree_.GetParentItem(item);
  // Only call rows are given an index. A heading's value means nothing, and the branches below use
  // it only under one of the two headings.
  const std::size_t index = recentCallTree_.GetItemData(item);
  // The callable URL has priority, and the plain address stands in when that URL is not valid.
  auto showEntry = [this](const Data::CallLogger::MostRecentEntry& entry) {
    if (entry.callableUrl.isValid())
      showCalleeAddress(entry.callableUrl.getFullSipAddress(), entry.callableUrl.getProtocol());
    else
      showCalleeAddress(entry.address.getFullSipAddress(), entry.address.getProtocol());
  };
  // A heading names nobody to call, so the field is emptied.
  if (parent == nullptr) {
    setTextOf(calleeEdit_, L"");
  } else if (parent == callsReceivedItem_) {
    if (index < recentCallers_.size())
      showEntry(recentCallers_[index]);
    else
      VRQ_TRACE_ERROR("Assertion failed: index >= 0 && index < recentCallers_.size()");
  } else if (parent == callsMadeItem_) {
    if (index < recentCallees_.size())
      showEntry(recentCallees_[index]);
    else
      VRQ_TRACE_ERROR("Assertion failed: index >= 0 && index < recentCallees_.size()");
  } else {
    setTextOf(calleeEdit_, L"");
    VRQ_TRACE_ERROR("Bad selection state in recentCallTree_ control.");
  }
  // Runs after all branches, so the transfer combo also follows when the field was emptied.
  if (isMode({Transfer, TransferQuickDial})) setTextOf(calleeCombo_, textOf(calleeEdit_));
  updateActionButtons();
}

void MakeSessionDialog::onQuickDialListSelChanged() {
  int first = -1;
  // Where getSelectedItems reports nothing, GetCurSel is asked. It returns a negative value
  // without a selection, so the block runs only when one of the two has found a row.
  if (quickDialList_.getSelectedItems(1, &first) > 0 || (first = quickDialList_.GetCurSel()) >= 0) {
    if (first < 0 || static_cast<std::size_t>(first) >= quickDialMap_.size()) {
      VRQ_TRACE_ERROR("Assertion failed: firstSelIndex >= 0 && (uint)firstSelIndex < quickDialMap_.size()");
    } else {
      // Looked up by row text, not by position. The rows were made from the keys of this map, so
      // the entry is there and the brackets do not add one.
      const std::wstring number = quickDialMap_[listItemText(quickDialList_, first)];
      // The casts give both branches the same type, which the conditional needs to yield one
      // reference.
      setTextOf(viewId_ == TransferQuickDial ? static_cast<CWnd&>(calleeCombo_) : static_cast<CWnd&>(calleeEdit_),
                number);
    }
  }
  updateActionButtons();
}

void MakeSessionDialog::onFriendsTreeDblClick(NMHDR*, LRESULT* result) {
  // Zero lets the tree carry on with its own double-click handling, such as opening or closing a
  // heading.
  if (result) *result = 0;
  pickListDoubleClicked(PickList::Friends);
}

void MakeSessionDialog::onRecentCollabListDblClick() {
  pickListDoubleClicked(PickList::RecentCollab);
}

void MakeSessionDialog::onRecentCallTreeDblClick(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  pickListDoubleClicked(PickList::RecentCalls);
}

}  // namespace UI
}  // namespace VRQ
