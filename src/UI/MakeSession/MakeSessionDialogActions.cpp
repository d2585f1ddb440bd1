// The make-session dialog's targets and actions: the merged target list,
// the participants list, Enter, and every action button with the code it
// ends the dialog with.

#include <afxwin.h>

#include <algorithm>
#include <list>

#include "Controller/Calls/MakeSessionParams.h"
#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/Calls/MakeSessionUtils.h"
#include "Controls/WindowText.h"
#include "Misc/ChatUtils.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "UI/MakeSession/MakeSessionDialog.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqmisc/SecureWString.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace UI {

namespace {

// Collects target addresses from the edits, combos, lists and trees, and passes them to the
// controller, which starts the call, chat, transfer or sharing. The get methods read the controls
// afresh on each call, and getAllParticipants merges their results into one sorted list. The
// participants list is the state that adding, removing and Enter work on, and changes to it or to
// a typed target end in updateActionButtons so that the buttons match. An action that goes through
// calls closeWindow with its own code, while a refused address usually leaves the dialog open.
// Room creation has two steps: createChatroom accepts the input, then onReportResult settles
// whether the dialog closes.
constexpr int kTelScheme = 2;

// Returns an empty string when the active index names no configured proxy. A negative index
// becomes a huge unsigned value in the cast, so the single upper bound check covers both ends.
std::wstring activeDomain(Data::NetworkPrefs& network) {
  const std::vector<Data::NetworkConfig> proxies = network.getProxies();
  const std::size_t active = static_cast<std::size_t>(network.getActiveProxy());
  return active < proxies.size() ? proxies[active].domain : std::wstring();
}

void append(std::vector<std::wstring>& to, const std::vector<std::wstring>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// The validation messages of a refused room, by code: title and text keys.
struct RoomRefusal {
  // Matches the value returned by createChatroom. Rows 0 to 5 are about the room name and rows 7
  // to 13 about the password; a code without a row brings up no box.
  unsigned int code;
  const wchar_t* title;
  const wchar_t* text;
};
const RoomRefusal kRoomRefusals[] = {
    {0, L"CREATECHATROOM_INVALIDROOMNAMETITLE", L"CREATECHATROOM_ROOMNAMEHASBLANK"},
    {1, L"CREATECHATROOM_INVALIDROOMNAMETITLE", L"CREATECHATROOM_MISSINGROOMNAME"},
    {2, L"CREATECHATROOM_INVALIDROOMNAMETITLE", L"CREATECHATROOM_ROOMNAMEALPHANUMONLY"},
    {3, L"CREATECHATROOM_INVALIDROOMNAMETITLE", L"CREATECHATROOM_ROOMNAMEALPHASTART"},
    {4, L"CREATECHATROOM_INVALIDROOMNAMETITLE", L"CREATECHATROOM_ROOMNAMETOOLONG"},
    {5, L"CREATECHATROOM_INVALIDROOMNAMETITLE", L"CREATECHATROOM_ROOMNAMETOOSHORT"},
    {7, L"CREATECHATROOM_INVALIDPASSWORDTITLE", L"CREATECHATROOM_PASSWORDHASBLANK"},
    {8, L"CREATECHATROOM_INVALIDPASSWORDTITLE", L"CREATECHATROOM_MISSINGPASSWORD"},
    {9, L"CREATECHATROOM_INVALIDPASSWORDTITLE", L"CREATECHATROOM_PASSWORDALPHANUMONLY"},
    {10, L"CREATECHATROOM_INVALIDPASSWORDTITLE", L"CREATECHATROOM_PASSWORDALPHASTART"},
    {11, L"CREATECHATROOM_INVALIDPASSWORDTITLE", L"CREATECHATROOM_PASSWORDTOOLONG"},
    {12, L"CREATECHATROOM_INVALIDPASSWORDTITLE", L"CREATECHATROOM_PASSWORDTOOSHORT"},
    {13, L"CREATECHATROOM_INVALIDPASSWORDTITLE", L"CREATECHATROOM_PASSWORDNOTCONFIRMED"},
};

}  // namespace

// ---- Sources ----

std::wstring MakeSessionDialog::getCalleeEditAddress() {
  std::wstring text = textOf(calleeEdit_);
  if (viewId_ == InviteToChatroom && !text.empty() && text.find(L'@') == std::wstring::npos)
    text += L"@" + activeDomain(services_.data.prefs.getNetworkPrefs());
  return text;
}

std::wstring MakeSessionDialog::getCalleeEditComboBoxAddress() { return textOf(calleeCombo_); }
std::wstring MakeSessionDialog::getInviteOtherEditAddress() { return textOf(inviteOtherEdit_); }

std::vector<std::wstring> MakeSessionDialog::getParticipantsFromParticipantsList() {
  std::vector<std::wstring> all;
  // Not every control need have a window, so the readers of lists and trees check the handle first
  // and report nothing chosen.
  if (!::IsWindow(participantsList_.GetSafeHwnd())) return all;
  for (int i = 0; i < participantsList_.GetCount(); ++i) {
    all.push_back(listItemText(participantsList_, i));
  }
  return all;
}

// The two heading items group the calls and stand for no call themselves, so selecting one yields
// no address.
bool MakeSessionDialog::isValidCallTreeEntry(HTREEITEM item) const {
  return item != nullptr && item != callsReceivedItem_ && item != callsMadeItem_;
}

std::deque<Data::CallLogger::MostRecentEntry> MakeSessionDialog::getSelectedRecentCalls() {
  std::deque<Data::CallLogger::MostRecentEntry> selected;
  if (!::IsWindow(recentCallTree_.GetSafeHwnd())) return selected;
  HTREEITEM item = recentCallTree_.GetSelectedItem();
  if (!isValidCallTreeEntry(item)) return selected;
  // The item data is an index into recentCallers_ or recentCallees_, depending on the parent
  // heading. Whoever fills the tree must keep both deques in step with it; an index past the end
  // is logged and yields nothing.
  const std::size_t index = recentCallTree_.GetItemData(item);
  if (recentCallTree_.GetParentItem(item) == callsReceivedItem_) {
    if (index < recentCallers_.size())
      selected.push_back(recentCallers_[index]);
    else
      VRQ_TRACE_ERROR("Assertion failed: index >= 0 && index < recentCallers_.size()");
  } else if (callsMadeItem_ != nullptr) {
    if (index < recentCallees_.size())
      selected.push_back(recentCallees_[index]);
    else
      VRQ_TRACE_ERROR("Assertion failed: index >= 0 && index < recentCallees_.size()");
  } else {
    VRQ_TRACE_ERROR("Bad selection state in recentCallTree_");
  }
  return selected;
}

std::deque<Data::CallLogger::MostRecentEntry> MakeSessionDialog::getSelectedRecentCollabs() {
  std::deque<Data::CallLogger::MostRecentEntry> selected;
  if (!::IsWindow(recentCollabList_.GetSafeHwnd())) return selected;
  // Keeps at least one slot, so that an empty list, or a count of -1 on error, still gives a valid
  // buffer instead of a huge size from the cast.
  std::vector<int> indexes(static_cast<std::size_t>(std::max(recentCollabList_.GetCount(), 1)));
  const int count = recentCollabList_.getSelectedItems(static_cast<int>(indexes.size()), indexes.data());
  for (int i = 0; i < count; ++i) {
    const int index = indexes[static_cast<std::size_t>(i)];
    if (index >= 0 && static_cast<std::size_t>(index) < recentCollabs_.size())
      selected.push_back(recentCollabs_[static_cast<std::size_t>(index)]);
    else
      VRQ_TRACE_ERROR("Bad selection state in recentCollabList_");
  }
  return selected;
}

// Walks two levels of the tree. A selected top item with children stands for all of them, and a
// child is taken once even if both it and its parent are selected. A top item without children is
// looked up as a contact itself.
Data::Directory::ContactList MakeSessionDialog::getSelectedFriends() {
  Data::Directory::ContactList selected;
  if (!::IsWindow(friendsTree_.GetSafeHwnd())) return selected;
  auto take = [this, &selected](HTREEITEM item) {
    // friends_ maps tree items to contacts, so it must be rebuilt together with the tree; a
    // selected item missing from it is logged and skipped.
    auto found = friends_.find(item);
    if (found == friends_.end())
      VRQ_TRACE_ERROR("Corrupt friends map");
    else
      selected.push_back(found->second);
  };
  auto isSelected = [this](HTREEITEM item) { return (friendsTree_.GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED) != 0; };
  for (HTREEITEM top = friendsTree_.GetRootItem(); top != nullptr; top = friendsTree_.GetNextSiblingItem(top)) {
    if (friendsTree_.ItemHasChildren(top)) {
      const bool whole = isSelected(top);
      for (HTREEITEM child = friendsTree_.GetChildItem(top); child != nullptr;
           child = friendsTree_.GetNextSiblingItem(child))
        if (whole || isSelected(child)) take(child);
    } else if (isSelected(top)) {
      take(top);
    }
  }
  return selected;
}

std::vector<std::wstring> MakeSessionDialog::getSelectedRecentCallAddresses() {
  std::vector<std::wstring> addresses;
  // Calls use getAddressForCall, whereas the collaboration list below uses
  // getAddressForMultimedia, so one entry type can supply a different address for each purpose.
  for (const auto& entry : getSelectedRecentCalls()) addresses.push_back(entry.getAddressForCall());
  return addresses;
}

std::vector<std::wstring> MakeSessionDialog::getSelectedRecentCollabAddresses() {
  std::vector<std::wstring> addresses;
  for (const auto& entry : getSelectedRecentCollabs()) addresses.push_back(entry.getAddressForMultimedia());
  return addresses;
}

std::vector<std::wstring> MakeSessionDialog::getSelectedFriendAddresses() {
  std::vector<std::wstring> addresses;
  for (const auto& contact : getSelectedFriends()) addresses.push_back(contact.primaryContact);
  return addresses;
}

std::vector<std::wstring> MakeSessionDialog::getSelectedDirectoryAddresses() {
  std::vector<std::wstring> addresses;
  if (controller_ == nullptr) return addresses;
  const Controller::DirectoryController* directory = controller_->getDirectoryController();
  for (auto it = directory->getWorkingContactsBegin(); it != directory->getWorkingContactsEnd(); ++it)
    addresses.push_back(it->primaryContact);
  return addresses;
}

// Merges every source, whether or not the address was added to the participants list yet, so a
// typed or merely selected target counts for the actions and for enabling buttons. The result is
// in sorted order, not the order of entry.
std::vector<std::wstring> MakeSessionDialog::getAllParticipants() {
  std::vector<std::wstring> all = getParticipantsFromParticipantsList();
  all.push_back(getCalleeEditAddress());
  all.push_back(getCalleeEditComboBoxAddress());
  all.push_back(getInviteOtherEditAddress());
  append(all, getSelectedRecentCallAddresses());
  append(all, getSelectedRecentCollabAddresses());
  append(all, getSelectedFriendAddresses());
  append(all, getSelectedDirectoryAddresses());
  // Trimming must come before sorting, and sorting before unique, which drops only equal
  // neighbours. For example "bob", " bob" and "" become "", "bob", "bob", then "", "bob", and at
  // last just "bob". The comparison is exact, so a difference in case keeps both.
  for (std::wstring& address : all) address = trim(address);
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  all.erase(std::remove(all.begin(), all.end(), std::wstring()), all.end());
  return all;
}

// A single tel address from any source is enough, even one only typed or selected; the button
// rules use this to disable chat, sharing and adding.
bool MakeSessionDialog::participantsContainTelURI() {
  for (const std::wstring& address : getAllParticipants())
    if (getSipUrlScheme(address) == kTelScheme) return true;
  return false;
}

// True only if the existing call has a priority whose namespace the service package knows and
// whose value is not routine there. Without a controller, parameters, package or known namespace
// the call counts as ordinary.
bool MakeSessionDialog::existingCallIsPrecedence() {
  const Controller::MakeSessionParams* params = controller_ ? controller_->getParams() : nullptr;
  const Net::MlppResourcePriority priority = params ? params->existingCallPriority : Net::MlppResourcePriority(-1);
  if (!priority.hasPriority()) return false;
  const auto package = services_.data.provisioning.getServicePackage();
  if (package == nullptr) return false;
  Net::ServicePackage::MLPPNamespaceConfig space;
  if (!package->getMLPPNamespace(priority.getNetworkDomain(), space)) return false;
  return !space.isRoutine(priority.getValue());
}

// ---- Participants ----

bool MakeSessionDialog::addToParticipantsList(const std::wstring& given) {
  // The result tells whether the address is taken care of, not whether a row was added: one
  // already listed also returns true, so the caller can empty its edit. Blank text, tel addresses
  // and names the controller rejects return false.
  const std::wstring address = trim(given);
  if (address.empty() || getSipUrlScheme(address) == kTelScheme) return false;
  if (controller_ == nullptr || !controller_->ensureContactNameValid(address)) return false;
  // Searching from -1 covers the whole list. FindStringExact ignores case, so an address differing
  // only in case adds no second row.
  if (participantsList_.FindStringExact(-1, address.c_str()) == LB_ERR) participantsList_.AddString(address.c_str());
  return true;
}

// Stops at the first refused address: of three with the second refused, the first stays in the
// list and the third is not tried.
bool MakeSessionDialog::addToParticipantsList(const std::vector<std::wstring>& addresses) {
  for (const std::wstring& address : addresses)
    if (!addToParticipantsList(address)) return false;
  return true;
}

// Sets keep to what the edit should show afterwards: nothing once the address is accepted, or the
// refused address so the user can correct it.
bool MakeSessionDialog::addressAdded(const std::wstring& address, std::wstring& keep) {
  const bool added = addToParticipantsList(address);
  keep = added ? std::wstring() : address;
  return added;
}

void MakeSessionDialog::onAddParticipantsButton() {
  // Both edits are read before either is rewritten. In the InviteToChatroom view a refused bare
  // name comes back with its domain attached, because the completed address is what gets kept.
  std::wstring callee, other;
  addressAdded(getCalleeEditAddress(), callee);
  addressAdded(getInviteOtherEditAddress(), other);
  takeSelection(PickList::RecentCalls);
  takeSelection(PickList::RecentCollab);
  takeSelection(PickList::Friends);
  addToParticipantsList(getSelectedDirectoryAddresses());
  directoryView_.clearAllSelection();
  setTextOf(calleeEdit_, callee);
  setTextOf(inviteOtherEdit_, other);
  // The focus leaves the button before updateActionButtons may disable it, since a disabled window
  // that holds the focus gets no keyboard input.
  participantsList_.SetFocus();
  updateActionButtons();
}

// The addresses come from the live selection, so they must be added before it is cleared.
void MakeSessionDialog::takeSelection(PickList list) {
  if (list == PickList::RecentCalls) {
    addToParticipantsList(getSelectedRecentCallAddresses());
    recentCallTree_.clearSelection();
  } else if (list == PickList::RecentCollab) {
    addToParticipantsList(getSelectedRecentCollabAddresses());
    recentCollabList_.clearSelection();
  } else {
    addToParticipantsList(getSelectedFriendAddresses());
    friendsTree_.clearSelection();
  }
}

void MakeSessionDialog::pickListDoubleClicked(PickList list) {
  // A double click adds to the participants only while the add button is the default one;
  // otherwise it acts like Enter and runs the dialog's current default action.
  if (getDefaultId() != addParticipantsButton_.GetDlgCtrlID()) {
    SkinFrameWnd::doDefaultAction();
    return;
  }
  takeSelection(list);
  updateActionButtons();
}

void MakeSessionDialog::onRemParticipantsButton() {
  int first = -1;
  // Deleting a row shifts those below it, so the first selected row is asked for again each time.
  // With rows 1 and 3 selected, deleting 1 moves the other to row 2, which the next pass finds.
  // The loop ends when no selection is left or the query fails.
  while (participantsList_.getSelectedItems(1, &first) > 0 && first >= 0) {
    participantsList_.DeleteString(static_cast<UINT>(first));
    participantsList_.SetFocus();
  }
  updateActionButtons();
}

void MakeSessionDialog::onParticipantsListSelChanged() { updateActionButtons(); }

// ---- Typed targets ----

void MakeSessionDialog::afterTargetTyped(const std::wstring& text) {
  // The call and sharing actions read calleeEdit_, so text from the combos is copied there.
  // Without multiple selection the old picks are cleared too, or getAllParticipants would still
  // report the earlier call beside the new target.
  setTextOf(calleeEdit_, text);
  if (!multiSelect_) {
    recentCallTree_.clearSelection();
    quickDialList_.clearSelection();
  }
  updateActionButtons();
}

void MakeSessionDialog::onEditPhoneNumber() { afterTargetTyped(textOf(phoneNumberCombo_)); }

void MakeSessionDialog::onSelectPhoneNumber() {
  // During a selection change the combo's edit part may still hold the old text, so the chosen
  // item's text is read by index instead. The assisted user combo below does the same.
  const int at = phoneNumberCombo_.GetCurSel();
  if (at < 0) return;
  afterTargetTyped(comboItemText(phoneNumberCombo_, at));
}

void MakeSessionDialog::onEditCalleeEditCombo() { afterTargetTyped(textOf(calleeCombo_)); }

void MakeSessionDialog::onSelectAssistedUser() {
  const int at = calleeCombo_.GetCurSel();
  if (at < 0) return;
  afterTargetTyped(comboItemText(calleeCombo_, at));
}

// Handles Enter. While the add button is the default, Enter in one of the two address edits adds
// just that edit's address, leaving other selections alone, and returns true as handled. In any
// other case the base class decides.
bool MakeSessionDialog::doDefaultAction() {
  if (getDefaultId() != addParticipantsButton_.GetDlgCtrlID()) return SkinFrameWnd::doDefaultAction();
  CWnd* focus = CWnd::GetFocus();
  std::wstring keep;
  if (focus == &calleeEdit_) {
    addressAdded(getCalleeEditAddress(), keep);
    setTextOf(calleeEdit_, keep);
    updateActionButtons();
    return true;
  }
  if (focus == &inviteOtherEdit_) {
    addressAdded(getInviteOtherEditAddress(), keep);
    setTextOf(inviteOtherEdit_, keep);
    updateActionButtons();
    return true;
  }
  return SkinFrameWnd::doDefaultAction();
}

// ---- Actions ----

int MakeSessionDialog::precedenceValue() {
  // Yields -1, meaning no precedence, when the feature is off or nothing is chosen. Otherwise the
  // value is the level that onEnabledFeaturesChanged stored as the item's data, not its row.
  const std::uint32_t bits = controller_ ? controller_->getEnabledFeatures() : 0;
  const int at = precedenceCombo_.GetCurSel();
  if ((bits & Data::ServicePackage::Precedence) == 0 || at < 0) return -1;
  return static_cast<int>(precedenceCombo_.GetItemData(at));
}

void MakeSessionDialog::placeCall(bool video) {
  VRQ_ASSERT(controller_ != NULL);
  if (controller_ == nullptr) return;
  const int code = video ? VideoCall : PhoneCall;
  const std::wstring callee = textOf(calleeEdit_);
  const std::wstring subject = textOf(subjectCombo_);
  std::wstring number;
  // Resolves the typed callee into the number to dial before any call is made. Without a
  // connection the dialog closes after the box, but an address that cannot be called keeps it open
  // for correction.
  switch (Controller::MakeSessionUtils::findContactNo(callee, number)) {
    case Controller::MakeSessionUtils::ContactNotConnected:
      controller_->makeSessionServices().showNotConnectedBox();
      closeWindow(code);
      return;
    case Controller::MakeSessionUtils::ContactNotCallable:
      controller_->makeSessionServices().showInvalidAddressBox();
      return;
    default: break;
  }
  // The destination type applies to voice calls only; a video call passes 0.
  const int result = controller_->makePhoneCall(number, subject, video, true,
                                                Net::MlppResourcePriority(precedenceValue()),
                                                video ? 0 : destinationType_);
  if (result == Controller::MakeSessionUtils::HandledByIMPlugin) {
    showInvalidOperationForContactTypeBox();
    closeWindow(code);
    return;
  }
  if (result == Controller::MakeSessionUtils::InvalidAddress) return;
  closeWindow(code);
}

void MakeSessionDialog::onMakePhoneCallButton() { placeCall(false); }
void MakeSessionDialog::onMakeVideoCallButton() { placeCall(true); }

// Shared path of the sharing buttons: start is the utility method to run on the typed callee, and
// code is what the dialog closes with. A contact handled by a plugin gets a box, yet the dialog
// still closes.
void MakeSessionDialog::collaborate(int (Controller::MakeSessionUtils::*start)(const std::wstring&) const, int code) {
  if (controller_ == nullptr) return;
  const int result = (controller_->sessionStarts().*start)(textOf(calleeEdit_));
  // A refused start leaves the dialog open with its box, so the user can
  // correct the address or sign in; the utilities only refuse silently.
  switch (result) {
    case Controller::MakeSessionUtils::NotConnected:
      controller_->makeSessionServices().showNotConnectedBox();
      return;
    case Controller::MakeSessionUtils::InvalidAddress:
      controller_->makeSessionServices().showInvalidAddressBox();
      return;
    case Controller::MakeSessionUtils::HandledByIMPlugin: showInvalidOperationForContactTypeBox(); break;
    default: break;
  }
  closeWindow(code);
}

void MakeSessionDialog::onShareWhiteBoardButton() { collaborate(&Controller::MakeSessionUtils::shareWhiteBoard, Whiteboard); }
void MakeSessionDialog::onSendWebPageButton() { collaborate(&Controller::MakeSessionUtils::sendWebPage, WebPage); }
void MakeSessionDialog::onTransferClipboardButton() {
  collaborate(&Controller::MakeSessionUtils::transferClipboard, Clipboard);
}
void MakeSessionDialog::onSelectFileButton() { collaborate(&Controller::MakeSessionUtils::transferFile, FileSent); }
void MakeSessionDialog::onShareAppButton() { collaborate(&Controller::MakeSessionUtils::shareApp, AppShared); }

void MakeSessionDialog::onDirectTransferButton() {
  if (controller_ == nullptr) return;
  // The second argument of transferCall picks the kind of transfer: 0 direct, 1 announced, 2 to
  // voice mail. Only the announced one carries the chosen precedence; the others pass -1.
  const int result = controller_->transferCall(getTransferTarget(), 0, Net::MlppResourcePriority(-1));
  // A cancelled prefix still ends the dialog, but with HungUp, so its caller can tell this from a
  // completed transfer.
  if (result == Controller::MakeSessionController::PrefixCancelled) {
    closeWindow(HungUp);
    return;
  }
  if (result == Controller::MakeSessionController::InvalidAddress) return;
  closeWindow(DirectTransfer);
}

void MakeSessionDialog::onAnnounceCallerButton() {
  if (controller_ == nullptr) return;
  const int result = controller_->transferCall(getTransferTarget(), 1, Net::MlppResourcePriority(precedenceValue()));
  if (result == Controller::MakeSessionController::InvalidAddress) return;
  closeWindow(AnnouncedTransfer);
}

void MakeSessionDialog::onTransferToVoiceMailButton() {
  if (controller_ == nullptr) return;
  std::wstring target = textOf(calleeCombo_);
  // With no user chosen in the combo, this fixed word is sent as the target in place of an
  // address.
  if (target.empty()) target = L"transfertovm";
  const int result = controller_->transferCall(target, 2, Net::MlppResourcePriority(-1));
  if (result == Controller::MakeSessionController::InvalidAddress) return;
  closeWindow(VoiceMailTransfer);
}

void MakeSessionDialog::onRedirectButton() {
  if (controller_ == nullptr) return;
  const int result = controller_->redirectCall(textOf(calleeEdit_));
  if (result == Controller::MakeSessionController::InvalidAddress) return;
  closeWindow(Redirected);
}

void MakeSessionDialog::onStartIMSessionButton() {
  VRQ_ASSERT(controller_ != NULL);
  const std::vector<std::wstring> targets = getAllParticipants();
  if (targets.empty()) {
    VRQ_TRACE_ERROR("\"Start IM Session\" button should be disabled");
    return;
  }
  if (controller_ == nullptr) return;
  // Each target gets its own session, and one success is enough to close: if two of three fail,
  // the dialog still ends with StartedIM. If all fail it stays open.
  bool started = false;
  for (const std::wstring& target : targets)
    if (controller_->sessionStarts().makeInstantMessage(FullSipAddress(target)) == 0) started = true;
  if (started) closeWindow(StartedIM);
}

void MakeSessionDialog::onStartBroadcastIMSessionButton() {
  VRQ_ASSERT(controller_ != NULL);
  const std::vector<std::wstring> targets = getAllParticipants();
  if (targets.empty()) {
    VRQ_TRACE_ERROR("\"Start Broadcast IM Session\" button should be disabled");
    return;
  }
  if (controller_ == nullptr) return;
  // One call covers all targets, and unlike the plain IM button the dialog closes without checking
  // a result.
  controller_->sessionStarts().makeBroadcastInstantMessage(targets, controller_->buddyListServices());
  closeWindow(StartedIM);
}

void MakeSessionDialog::onInviteButton() {
  VRQ_ASSERT(controller_ != NULL);
  const std::vector<std::wstring> targets = getAllParticipants();
  if (targets.empty() || controller_ == nullptr) return;
  controller_->inviteToChatroom(targets);
  closeWindow(Invited);
}

void MakeSessionDialog::onCreateChatroomButton() {
  if (controller_ == nullptr) return;
  // An empty list is allowed here, unlike for the IM and invite buttons, so a room can be created
  // without inviting anyone.
  const std::vector<std::wstring> targets = getAllParticipants();
  std::wstring password = textOf(passwordEdit_);
  std::wstring confirmation = textOf(passwordConfirmEdit_);
  // The self-cleaning copies are made first, then the plain strings are wiped before
  // createChatroom runs, so these locals do not keep the password readable during the call.
  const VRQ::SelfCleanWString secret(password);
  const VRQ::SelfCleanWString again(confirmation);
  wipeString(password);
  wipeString(confirmation);
  const int type = roomTypeCombo_.GetCurSel();
  const unsigned int code =
      controller_->createChatroom(textOf(roomNameEdit_), textOf(topicEdit_),
                                  std::list<std::wstring>(targets.begin(), targets.end()),
                                  type < 0 ? static_cast<unsigned int>(-1) : static_cast<unsigned int>(type), secret, again);
  if (code == ChatName_Valid) {
    // Accepted input does not finish the job: the dialog stays open but disabled, which prevents a
    // second request, until onReportResult enables or closes it.
    EnableWindow(FALSE);
    return;
  }
  for (const RoomRefusal& refusal : kRoomRefusals)
    if (refusal.code == code) messageBox(controller_, refusal.text, refusal.title, 0, 3, 0);
}

// Only 0 gives the dialog back to the user for another try. The other results close it, and values
// besides -1 and 1 end with StartedIM.
void MakeSessionDialog::onReportResult(int result) {
  switch (result) {
    case -1: closeWindow(ChatGone); break;
    case 0: EnableWindow(TRUE); break;
    case 1: closeWindow(RoomCreated); break;
    default: closeWindow(StartedIM); break;
  }
}

}  // namespace UI
}  // namespace VRQ
