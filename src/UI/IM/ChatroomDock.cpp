/*
 * Lets the user browse, search, join and create chat rooms from a docked panel. The controller
 * delivers the room list, which is kept in rooms_; searching rebuilds the visible rows from that
 * copy without a new request. Joining and creating are handed to the controller, and its answer
 * comes back through onReportResult, which resets the fields or closes the create panel. The rows
 * in the list control are owned by rows_, so they have to be unlinked from the control before they
 * are freed. Most input handlers end in updateEnabledControls, which derives the button states
 * from the current contents.
 */
#include "UI/IM/ChatroomDock.h"

#include <commctrl.h>

#include <algorithm>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Context/ClientContext.h"
#include "Controls/ChatRoomListItem.h"
#include "Controls/CreateChildren.h"
#include "Controls/SkinNotify.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqmisc/SecureWString.h"

namespace VRQ {
namespace UI {

using Controller::ChatroomDockController;

namespace {

// The message box's warning icon.

// The user part of an address: what stands before its first "@".
std::wstring userPart(const std::wstring& address) { return address.substr(0, address.find(L'@')); }

}  // namespace

BEGIN_MESSAGE_MAP(ChatroomDock, SkinDockClient)
ON_WM_CLOSE()
ON_WM_CREATE()
ON_EN_CHANGE(ChatroomDock::Id::chatroomDockRoomEdit, &ChatroomDock::onRoomEditChanged)
ON_EN_CHANGE(ChatroomDock::Id::chatroomDockRoomNameEdit, &ChatroomDock::onNewRoomEditChanged)
ON_CBN_SELCHANGE(ChatroomDock::Id::chatroomDockRoomTypeCombo, &ChatroomDock::onRoomTypeSelChange)
ON_CBN_EDITCHANGE(ChatroomDock::Id::chatroomDockInviteOtherCombo, &ChatroomDock::onInviteeComboEditChange)
ON_CBN_SELCHANGE(ChatroomDock::Id::chatroomDockInviteOtherCombo, &ChatroomDock::onInviteeComboSelChange)
ON_LBN_SELCHANGE(ChatroomDock::Id::chatroomDockInviteList, &ChatroomDock::onInviteeSelChange)
ON_NOTIFY(NM_DBLCLK, ChatroomDock::Id::chatroomDockRoomsList, &ChatroomDock::onRoomListDblClick)
ON_MESSAGE(WM_VRQNOTIFY, &ChatroomDock::onVRQNotify)
END_MESSAGE_MAP()

ChatroomDock::ChatroomDock(ChatroomDockController* controller, IDockServer* dockServer)
    : ManagedWindow(controller, Id::chatroomDockID, dockServer) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  create();
}

ChatroomDock::~ChatroomDock() {
  VRQ_TRACE_FUNCTION();
  // attached_ is set only when OnCreate got as far as attaching, so viewDetached is not called
  // without a viewAttached before it. The pointer is cleared first, so the controller no longer
  // reaches this dock while it is detaching.
  if (attached_ && controller_ != nullptr) {
    controller_->view_ = nullptr;
    controller_->viewDetached();
  }
  // The rows are unlinked while the list control still exists as a member.
  cleanupList();
  rooms_.clear();
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int ChatroomDock::OnCreate(LPCREATESTRUCT createStruct) {
  if (SkinDockClient::OnCreate(createStruct) == -1) return -1;
  createOrFail<CreateChatroomDockException>("ChatroomDock creation failed.", [this] {
    createChildren(
        this, child(joinButton_, Id::chatroomDockJoinChatRoom).onClick(&ChatroomDock::onJoinChatRoomButton),
        child(openCreateButton_, Id::chatroomDockCreateChatRoom).onClick(&ChatroomDock::onCreateChatRoomButton),
        child(refreshButton_, Id::chatroomDockRefresh).onClick(&ChatroomDock::onRefreshButton),
        child(roomEdit_, Id::chatroomDockRoomEdit), child(roomsList_, Id::chatroomDockRoomsList, false),
        child(searchText_, Id::chatroomDockSearchText),
        child(searchButton_, Id::chatroomDockSearchButton).onClick(&ChatroomDock::onSearchButton),
        child(showAllButton_, Id::chatroomDockShowAllButton).onClick(&ChatroomDock::onShowAllButton),
        child(createContainer_, Id::chatroomDockCreateContainer), child(mainContainer_, Id::chatroomDockMainContainer),
        child(roomNameEdit_, Id::chatroomDockRoomNameEdit));
    // The limit is a message to the edit window, so it can be set only after the field has been
    // created. It holds for typed and pasted text, not for text set from code.
    roomNameEdit_.SendMessage(EM_LIMITTEXT, kMaxRoomNameLength, 0);
    createChildren(this, child(topicEdit_, Id::chatroomDockTopicEdit),
                   child(roomTypeCombo_, Id::chatroomDockRoomTypeCombo));
    // changeStyle takes the styles to remove, then those to add. It comes before create() so that
    // the field masks its text from the start.
    passwordEdit_.changeStyle(0, ES_PASSWORD);
    passwordEdit_.create(this, Id::chatroomDockPasswordEdit);
    passwordConfirmEdit_.changeStyle(0, ES_PASSWORD);
    passwordConfirmEdit_.create(this, Id::chatroomDockPasswordConfirmEdit);
    // An address may be typed as well as chosen.
    inviteCombo_.changeStyle(WS_TABSTOP | CBS_DROPDOWNLIST, CBS_DROPDOWN);
    createChildren(this, child(inviteCombo_, Id::chatroomDockInviteOtherCombo),
                   child(createButton_, Id::chatroomDockCreateChatroomButton).onClick(&ChatroomDock::onCreateChatRoom),
                   child(inviteList_, Id::chatroomDockInviteList, true),
                   child(cancelButton_, Id::chatroomDockCancel).onClick(&ChatroomDock::onCancelButton),
                   child(addButton_, Id::chatroomDockAdd).onClick(&ChatroomDock::onAddInvitee),
                   child(removeButton_, Id::chatroomDockRemove).onClick(&ChatroomDock::onRemoveInvitee));
  });
  // The room types are not loaded yet, so no type is selected and the password fields are
  // disabled. Selecting the first type below sends no CBN_SELCHANGE, and index 0 would leave them
  // disabled too.
  updateEnabledControls();
  if (controller_ != nullptr) {
    // The pointer is set before viewAttached, so the controller can already reach the dock from
    // within that call. All child controls exist by now.
    controller_->view_ = this;
    attached_ = true;
    controller_->viewAttached();
  }
  createContainer_.ShowWindow(SW_HIDE);
  mainContainer_.ShowWindow(SW_SHOW);
  roomTypeCombo_.ResetContent();
  if (controller_ != nullptr)
    for (const std::wstring& type : controller_->getChatroomTypes()) roomTypeCombo_.AddString(type.c_str());
  if (roomTypeCombo_.GetCount() > 0) roomTypeCombo_.SetCurSel(0);
  // Fills the invitee combo for the first time; later calls refresh it.
  onRecentListUpdated();
  return 0;
}

bool ChatroomDock::showView(int showState) { return showDockView(showState); }

void ChatroomDock::closeWindow() {
  VRQ_ASSERT(controller_ != NULL);
  if (controller_ != nullptr) controller_->close();
}

void ChatroomDock::OnClose() {
  VRQ_ASSERT(controller_ != NULL);
  SkinDockClient::OnClose();
  if (controller_ != nullptr) controller_->close();
}

// ---- Enabling ----

void ChatroomDock::updateEnabledControls() {
  // All states are worked out afresh from the controls, so this may be called at any time and as
  // often as wanted.
  joinButton_.EnableWindow(roomEdit_.GetWindowTextLength() > 0);
  // The type at index 2 is the one that takes a password, so this depends on the order in which
  // getChatroomTypes returns the types.
  const bool passwordType = roomTypeCombo_.GetCurSel() == 2;
  passwordEdit_.EnableWindow(passwordType);
  passwordConfirmEdit_.EnableWindow(passwordType);
  createButton_.EnableWindow(roomNameEdit_.GetWindowTextLength() > 0);
  // A typed address or a chosen entry is enough to add an invitee.
  addButton_.EnableWindow(inviteCombo_.GetWindowTextLength() > 0 || inviteCombo_.GetCurSel() != CB_ERR);
  removeButton_.EnableWindow(inviteList_.GetSelCount() > 0);
}

void ChatroomDock::enableControls(bool enable) {
  for (CWnd* control : std::initializer_list<CWnd*>{&joinButton_, &openCreateButton_, &refreshButton_, &searchButton_,
                                                    &showAllButton_, &createButton_, &cancelButton_, &roomEdit_,
                                                    &roomsList_, &searchText_})
    control->EnableWindow(enable);
  // Enabling everything alone would also turn on Join and Create with empty name fields, so the
  // rules for single controls are applied again afterwards.
  if (enable) updateEnabledControls();
}

void ChatroomDock::onBusy(bool busy) { enableControls(!busy); }

void ChatroomDock::onRoomEditChanged() { updateEnabledControls(); }
void ChatroomDock::onNewRoomEditChanged() { updateEnabledControls(); }
void ChatroomDock::onRoomTypeSelChange() { updateEnabledControls(); }
void ChatroomDock::onInviteeSelChange() { updateEnabledControls(); }

void ChatroomDock::onInviteeComboEditChange() {
  updateEnabledControls();
  // While typing, the text alone decides: an emptied field turns Add off even if an entry still
  // counts as selected.
  addButton_.EnableWindow(inviteCombo_.GetWindowTextLength() > 0);
}

void ChatroomDock::onInviteeComboSelChange() {
  updateEnabledControls();
  // CBN_SELCHANGE arrives before the edit field shows the new choice, so the selection is asked
  // for and not the text.
  addButton_.EnableWindow(inviteCombo_.GetCurSel() != CB_ERR);
}

// ---- Rooms ----

void ChatroomDock::onRoomList(const std::list<VRQ::Net::ChatroomListEntry>& rooms) {
  // The full list is kept so that a search can work on it later. A new list shows every room, even
  // if a search text is still in its field.
  rooms_ = rooms;
  showMatchingRooms(std::wstring());
}

void ChatroomDock::cleanupList() {
  // The collection is unlinked even when the list's window is gone already,
  // so that it never holds a row freed here.
  TreeNodeID node = roomsList_.getFirstChild(InvalidTreeNodeID);
  while (node != InvalidTreeNodeID) {
    // The next node is fetched first, as it could not be reached from a node that has been
    // removed.
    const TreeNodeID next = roomsList_.getNextSibling(node);
    roomsList_.remove(node);
    node = next;
  }
  // Frees the rows, which no node refers to any more.
  rows_.clear();
}

void ChatroomDock::showMatchingRooms(const std::wstring& filter) {
  cleanupList();
  // Both sides are lowered, so case does not matter, and the text may stand anywhere in the name:
  // "Sal" finds "Sales" and "Wholesale" but not "Support". An empty filter keeps every room.
  const std::wstring wanted = lowered(filter);
  for (const VRQ::Net::ChatroomListEntry& room : rooms_) {
    if (!wanted.empty() && lowered(room.name).find(wanted) == std::wstring::npos) continue;
    auto row = std::make_unique<ChatroomListItem>();
    row->setText(room.name);
    row->setIcon(room.passwordProtected ? 1 : 0);
    row->setUserCount(std::to_wstring(room.userCount));
    // The control gets a plain pointer, while rows_ takes the ownership below. Moving the
    // unique_ptr does not move the row itself, so the pointer stays valid until cleanupList.
    roomsList_.insert(row.get(), InvalidTreeNodeID, InvalidTreeNodeID);
    rows_.push_back(std::move(row));
  }
}

std::list<std::wstring> ChatroomDock::shownRooms() {
  std::list<std::wstring> names;
  // Walks the control and not rooms_, so a search in effect narrows the result.
  for (TreeNodeID node = roomsList_.getFirstChild(InvalidTreeNodeID); node != InvalidTreeNodeID;
       node = roomsList_.getNextSibling(node))
    names.push_back(roomsList_.getNode(node)->getText());
  return names;
}

void ChatroomDock::onSearchButton() { showMatchingRooms(windowTextOf(searchText_)); }

void ChatroomDock::onShowAllButton() {
  // Shows the rooms already known at once, without waiting for the refreshed list that is
  // requested next.
  showMatchingRooms(std::wstring());
  onRefreshButton();
}

void ChatroomDock::onRefreshButton() {
  if (controller_ != nullptr) controller_->refreshRoomList();
}

LRESULT ChatroomDock::onVRQNotify(WPARAM wParam, LPARAM) {
  auto* header = reinterpret_cast<notifyHeader*>(wParam);
  VRQ_ASSERT_MSG(header, "Notify header must not be null.");
  if (header == nullptr) return 0;
  if (header->id == Id::chatroomDockRoomsList && header->code == 15) {
    // The selected room is only copied into the edit field; joining takes the Join button or a
    // double-click.
    const TreeNodeID selected = roomsList_.getSelectedItem();
    if (selected != InvalidTreeNodeID) roomEdit_.SetWindowText(roomsList_.getNode(selected)->getText().c_str());
  }
  return 0;
}

void ChatroomDock::onRoomListDblClick(NMHDR*, LRESULT* result) {
  *result = 0;
  POINT point{};
  if (!::GetCursorPos(&point)) {
    VRQ_TRACE_ERROR("Unable to find cursor position. GetLastError():" << ::GetLastError());
    return;
  }
  // The cursor position is in screen coordinates, but the hit test needs those of the list.
  roomsList_.ScreenToClient(&point);
  const TreeNodeID hit = roomsList_.hitTest(point, false);
  // A double-click beside the rows joins nothing, even when a row is selected.
  if (hit == InvalidTreeNodeID) return;
  // This is a copy of the name, so it outlives the row if joining leads to a new room list and the
  // rows are rebuilt.
  const std::wstring name = roomsList_.getNode(hit)->getText();
  roomEdit_.SetWindowText(name.c_str());
  if (controller_ != nullptr) controller_->joinRoom(name);
}

void ChatroomDock::onJoinChatRoomButton() {
  if (controller_ != nullptr) controller_->joinRoom(windowTextOf(roomEdit_));
}

void ChatroomDock::onReportResult(int result) {
  switch (result) {
    case ChatroomDockController::ReportJoined:
      // The fields have served their purpose once the room is joined, and the list is requested
      // again to bring it up to date.
      roomEdit_.SetWindowText(L"");
      searchText_.SetWindowText(L"");
      onRefreshButton();
      break;
    case ChatroomDockController::ReportCreated:
      // Closing the create panel also clears it, including the passwords. Other results leave the
      // input in place.
      onCancelButton();
      break;
    default:
      break;
  }
}

// ---- Create panel ----

void ChatroomDock::onCreateChatRoomButton() {
  // Only switches to the create panel; the room itself is created by onCreateChatRoom.
  createContainer_.ShowWindow(SW_SHOW);
  mainContainer_.ShowWindow(SW_HIDE);
}

void ChatroomDock::onCancelButton() {
  createContainer_.ShowWindow(SW_HIDE);
  mainContainer_.ShowWindow(SW_SHOW);
  clearCreateFields();
}

void ChatroomDock::clearCreateFields() {
  for (SkinEdit* edit : {&roomNameEdit_, &topicEdit_, &passwordEdit_, &passwordConfirmEdit_})
    edit->SetWindowText(L"");
  inviteCombo_.SetWindowText(L"");
  // Setting the selection from code sends no CBN_SELCHANGE, so the password fields follow only
  // through updateEnabledControls at the end.
  if (roomTypeCombo_.GetCount() > 0) roomTypeCombo_.SetCurSel(0);
  inviteList_.ResetContent();
  updateEnabledControls();
}

void ChatroomDock::onCreateChatRoom() {
  if (controller_ == nullptr) return;
  const std::list<std::wstring> invitees = this->invitees();
  std::wstring typed = windowTextOf(passwordEdit_);
  std::wstring again = windowTextOf(passwordConfirmEdit_);
  const VRQ::SelfCleanWString password(typed);
  const VRQ::SelfCleanWString confirmation(again);
  // The plain strings are wiped as soon as the self-cleaning ones have been built from them, so
  // the typed passwords do not linger in them. Both entries go to the controller; they are not
  // compared here.
  VRQ::wipeString(typed);
  VRQ::wipeString(again);
  const int type = roomTypeCombo_.GetCurSel();
  // With no type selected GetCurSel gives -1, which would become a huge unsigned number, so type 0
  // is passed instead.
  controller_->createChatroom(windowTextOf(roomNameEdit_), windowTextOf(topicEdit_), invitees,
                              type < 0 ? 0u : static_cast<unsigned int>(type), password, confirmation);
}

std::list<std::wstring> ChatroomDock::invitees() const {
  std::list<std::wstring> names;
  for (int i = 0; i < inviteList_.GetCount(); ++i) names.push_back(listItemText(inviteList_, i));
  return names;
}

void ChatroomDock::onAddInvitee() {
  const std::wstring address = windowTextOf(inviteCombo_);
  for (const std::wstring& invitee : invitees()) {
    // Case is ignored, so "anna" is refused when "Anna" is listed. The typed text stays in the
    // field, where it can be corrected.
    if (VRQ::equalsIgnoreCase(invitee, address)) {
      Controller::ClientContext::current().buddyList().messageBox(controller_, L"CHATROOM_INVITEE_EXISTS", L"CHAT_ERRORTITLE",
                                                            0, kWarningIcon);
      return;
    }
  }
  inviteList_.AddString(address.c_str());
  // Both the selection and the text have to go, since either one would keep the Add button
  // enabled.
  inviteCombo_.SetCurSel(-1);
  inviteCombo_.SetWindowText(L"");
  updateEnabledControls();
}

void ChatroomDock::onRemoveInvitee() {
  // Goes backwards because deleting a row moves the later ones up. With rows 1 and 2 selected,
  // deleting row 1 first would turn row 2 into row 1, and a forward loop would skip it.
  for (int i = inviteList_.GetCount() - 1; i >= 0; --i)
    if (inviteList_.GetSel(i) > 0) inviteList_.DeleteString(static_cast<UINT>(i));
  updateEnabledControls();
}

void ChatroomDock::onRecentListUpdated() {
  if (controller_ == nullptr) return;
  // ResetContent also empties the edit field, so the text and the marked range are saved first. A
  // refresh thus does not disturb an address being typed.
  const std::wstring text = windowTextOf(inviteCombo_);
  const DWORD selection = static_cast<DWORD>(inviteCombo_.SendMessage(CB_GETEDITSEL, 0, 0));
  inviteCombo_.ResetContent();
  // Only the part before the "@" is offered: "1001@example" becomes "1001", and an address without
  // "@" is kept whole.
  for (const auto& entry : controller_->getRecentPhoneList())
    inviteCombo_.AddString(userPart(entry.address.toString()).c_str());
  inviteCombo_.SetWindowText(text.c_str());
  // The saved value holds the start in its low word and the end in its high word, the same layout
  // CB_SETEDITSEL expects. The text has to be back first, or there would be nothing to mark.
  inviteCombo_.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(LOWORD(selection), HIWORD(selection)));
}

void registerChatroomDockView(ViewManager& views) {
  ViewKind kind;
  // The main window is passed to the dock as its dock server, so it has to exist before the view
  // is made.
  kind.needsMainWindow = true;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    return new ChatroomDockController(Controller::ClientContext::given(creation.context));
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new ChatroomDock(dynamic_cast<ChatroomDockController*>(creation.controller), creation.mainWindow);
  };
  views.registerViewKind(ChatroomDock::Id::chatroomDockID, kind);
}

}  // namespace UI
}  // namespace VRQ
