/*
 * Keeps a tree of contacts in step with a controller and turns user input into calls on that
 * controller. News comes in through listener callbacks, which either rebuild the whole list or
 * redraw single rows; clicks, keys and buttons come in through the message map and act on the
 * current selection. The tree, treeItemContacts_, contactRows_ and groupItems_ describe the same
 * rows and have to change together. Listeners are registered at the end of OnCreate and taken back
 * once, before the window is destroyed.
 */
#include "UI/BuddyList/FriendsOnlineWindow.h"

#include <commctrl.h>
#include <malloc.h>

#include "Controls/CreateChildren.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinNotify.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Skin/PropertyMarshaller.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

namespace {
// The presence feature of the enabled features.
// The presence authorization window for lists.
constexpr unsigned long presenceAuthorizationForListsWindowID = 6463;
// Once the whole list has been rebuilt and no other rebuild came for this
// long, what the rebuilds freed goes back to the system: a list of
// thousands (the sign-in's) frees megabytes the allocator would keep.
constexpr UINT_PTR kTrimTimer = 0x7121;
constexpr UINT kTrimAfterMs = 400;
}  // namespace

BEGIN_MESSAGE_MAP(FriendsOnlineWindow, SkinDockClient)
ON_NOTIFY(NM_CLICK, FriendsOnlineWindow::Id::friendsOnlineFriendsTree, &FriendsOnlineWindow::onFriendsTreeLClick)
ON_NOTIFY(NM_RCLICK, FriendsOnlineWindow::Id::friendsOnlineFriendsTree, &FriendsOnlineWindow::onFriendsTreeRClick)
ON_NOTIFY(NM_DBLCLK, FriendsOnlineWindow::Id::friendsOnlineFriendsTree, &FriendsOnlineWindow::onFriendsTreeDblClick)
ON_NOTIFY(TVN_GETINFOTIPW, FriendsOnlineWindow::Id::friendsOnlineFriendsTree,
          &FriendsOnlineWindow::onFriendsTreeGetInfoTip)
ON_BN_CLICKED(FriendsOnlineWindow::Id::friendsOnlineAddContactButton, &FriendsOnlineWindow::onAddContactButtonClicked)
ON_BN_CLICKED(FriendsOnlineWindow::Id::friendsOnlineEmailButton, &FriendsOnlineWindow::onEmailButtonClicked)
ON_BN_CLICKED(FriendsOnlineWindow::Id::friendsOnlineMoreButton, &FriendsOnlineWindow::onMoreButtonClicked)
ON_BN_CLICKED(FriendsOnlineWindow::Id::friendsOnlineRefreshButton, &FriendsOnlineWindow::onRefreshButtonClicked)
ON_BN_CLICKED(FriendsOnlineWindow::Id::friendsOnlineContactRequestButton,
              &FriendsOnlineWindow::onContactRequestButtonClicked)
ON_MESSAGE(WM_VRQNOTIFY, &FriendsOnlineWindow::onVRQNotify)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_CONTEXTMENU()
ON_WM_TIMER()
END_MESSAGE_MAP()

FriendsOnlineWindow::FriendsOnlineWindow(Controller::FriendsOnlineController* controller, IDockServer* dockServer)
    : FriendsOnlineWindow(controller, dockServer, Id::friendsOnlineWindowID) {
  // The delegated constructor has finished by now, so the members exist when OnCreate runs.
  // Derived panes call the other constructor and create the window themselves: during this base
  // constructor, virtual calls would still reach this class's versions instead of their overrides.
  create();
}

FriendsOnlineWindow::FriendsOnlineWindow(Controller::FriendsOnlineController* controller, IDockServer* dockServer,
                                         int viewId)
    : ManagedWindow(controller, viewId, dockServer), showPresenceInTooltip_(false) {
  VRQ_TRACE_FUNCTION();
}

FriendsOnlineWindow::~FriendsOnlineWindow() {
  VRQ_TRACE_FUNCTION();
  // The rows go while the tree window still exists. contactRows_ is emptied before
  // treeItemContacts_ because its keys are views of the nicknames stored there and its values are
  // iterators into it. The listeners leave before DestroyWindow, so that the controller has no
  // half-destroyed pane to call.
  clearTree(InvalidTreeNodeID);
  contactRows_.clear();
  treeItemContacts_.clear();
  groupItems_.clear();
  unregisterListeners();
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

void FriendsOnlineWindow::unregisterListeners() {
  // The flag makes a second call do nothing, and also covers a pane whose window was never
  // created, since only a completed OnCreate sets it.
  if (!listening_) return;
  listening_ = false;
  if (controller_ != nullptr) {
    controller_->removeFriendsView(this);
    controller_->dynamicTaskListHandlers_.remove(this);
    controller_->removeEnabledFeaturesListener(this);
  }
}

int FriendsOnlineWindow::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Returning -1 from OnCreate makes Windows abandon the creation of the window.
  if (SkinDockClient::OnCreate(lpCreateStruct) == -1) return -1;
  createOrFail<CreateFriendsOnlineWindowException>("Friends Online Window creation failed.", [this] {
    friendsTree_.create(this, Id::friendsOnlineFriendsTree, true);
    friendsTree_.EnableToolTips(TRUE);
    createChildren(this, child(contextMenu_, Id::friendsOnlineContextMenu),
                   child(contextTaskList_, Id::friendsOnlineContextTaskList),
                   child(addContactButton_, Id::friendsOnlineAddContactButton),
                   child(emailButton_, Id::friendsOnlineEmailButton), child(moreButton_, Id::friendsOnlineMoreButton),
                   child(refreshButton_, Id::friendsOnlineRefreshButton),
                   child(contactRequestButton_, Id::friendsOnlineContactRequestButton));
    // Nothing is selected yet, so these two start disabled until updateSelectionButtons finds a
    // selection. The next two start hidden until onEnabledFeaturesChanged decides about them.
    emailButton_.EnableWindow(FALSE);
    moreButton_.EnableWindow(FALSE);
    contactRequestButton_.ShowWindow(SW_HIDE);
    refreshButton_.ShowWindow(SW_HIDE);
  });
  // The tree deletes its rows as they leave it.
  friendsTree_.setAutoDeleteItems(true);
  // Registration waits until the children exist, because the callbacks use the tree, the task list
  // and the buttons directly.
  if (controller_ != nullptr) {
    controller_->addFriendsView(this);
    controller_->dynamicTaskListHandlers_.add(this);
    controller_->addEnabledFeaturesListener(this);
  }
  listening_ = true;
  return 0;
}

// ---- Skin window ----

void FriendsOnlineWindow::setProperty(const std::wstring& name, const std::wstring& value) {
  using Value = const std::wstring&;
  // Built on the first call and shared by all panes, so the handlers capture nothing and get the
  // pane as an argument. A name that is not in the table goes on to the base class.
  static const UI::PropertyTable<FriendsOnlineWindow> table{
      {L"showpresenceintooltip",
       [](FriendsOnlineWindow& s, Value, Value value) {
         // A malformed value leaves the pane as it was and is the skin's error.
         try {
           Skin::PropertyMarshaller::unmarshalProperty(value, s.showPresenceInTooltip_);
         } catch (const VRQException& e) {
           VRQ_TRACE_ERROR("Invalid showpresenceintooltip value: " << e.what());
         }
       }},
  };
  if (!table.dispatch(*this, name, value)) SkinDockClient::setProperty(name, value);
}

void FriendsOnlineWindow::resetProperties() {
  // Same default as in the constructor, so a skin that does not mention the property does not
  // inherit the previous skin's value.
  showPresenceInTooltip_ = false;
  SkinDockClient::resetProperties();
}

void FriendsOnlineWindow::doneSkinning() {
  SkinDockClient::doneSkinning();
  // The rows are filled in only after the base class has finished skinning.
  updateFriendsList();
}

// ---- IManagedView ----

bool FriendsOnlineWindow::showView(int showState) { return showDockView(showState); }

// ---- Listeners ----

void FriendsOnlineWindow::onDirectoryContactsUpdated() {
  // The list comes first: the commands and the button states are worked out from the selection in
  // the tree, which the rebuild may change.
  updateFriendsList();
  dynamicTaskListUpdate();
  updateSelectionButtons();
  // Setting a timer with the same id on the same window replaces the pending one. With updates at
  // 0 ms and 300 ms, the trim runs once at about 700 ms, not at 400 ms.
  if (GetSafeHwnd() != nullptr) SetTimer(kTrimTimer, kTrimAfterMs, nullptr);  // again: the wait starts over
}

void FriendsOnlineWindow::OnTimer(UINT_PTR id) {
  if (id != kTrimTimer) {
    SkinDockClient::OnTimer(id);
    return;
  }
  // A window timer repeats until it is killed; this makes it fire once per quiet period.
  KillTimer(kTrimTimer);
  ::malloc_trim(0);
}

// News about the presence of the directory as a whole names no contacts, so it takes the path of a
// full rebuild, trim timer included.
void FriendsOnlineWindow::onDirectoryPresenceUpdated() { onDirectoryContactsUpdated(); }

void FriendsOnlineWindow::onFriendsPresenceChanged(const ContactList& friends) {
  // Collected over the loop so that the commands are fetched once at the end, however many
  // selected contacts changed.
  bool selectedChanged = false;
  for (const Contact& contact : friends) {
    const auto row = contactRows_.find(contact.nickname);
    // A nickname without a row is mapped to treeItemContacts_.end(), so the check below handles it
    // first and never reads a group through an invalid iterator.
    const auto shown = row == contactRows_.end() ? treeItemContacts_.end() : row->second;
    // A contact without its row, or in another group than its row's, is a
    // list change: the whole list is brought in line.
    if (shown == treeItemContacts_.end() || shown->second.group != contact.group) {
      // For example, a row kept under group "Work" whose contact now says "Family" has to move,
      // which a redraw cannot do. The return is needed: the rebuild covers the remaining friends
      // too, and `row` and `shown` may no longer be valid after it.
      onDirectoryContactsUpdated();
      return;
    }
    // The row's copy takes the news first: the redraw reads from it. Only
    // the presence changed, and copying the whole contact (a score of
    // strings) cost more than the row's redraw.
    shown->second.multiPresence = contact.multiPresence;
    shown->second.summaryPresence = contact.summaryPresence;
    // Has to stand between the copy and the redraw, because an override may correct the copy that
    // updateTreeItem then draws.
    keepRowState(shown->first, shown->second);
    updateTreeItem(shown->first, shown->second);
    if (friendsTree_.isSelected(shown->first)) selectedChanged = true;
  }
  // The commands follow the presence of the selected contacts only.
  if (selectedChanged) dynamicTaskListUpdate();
}

void FriendsOnlineWindow::keepRowState(TreeNodeID, ShownContact&) {}

void FriendsOnlineWindow::onAddrBookChangeFailure() { VRQ_TRACE_FUNCTION(); }

void FriendsOnlineWindow::dynamicTaskListUpdate() {
  if (controller_ == nullptr) return;
  // The task list asks for commands with true, while both context menu paths ask with false.
  // Without a controller the commands already shown stay as they are.
  contextTaskList_.setCommands(controller_->getPossibleCommands(getCurrentContacts(), true));
  contextTaskList_.updateContextTaskList();
}

void FriendsOnlineWindow::onEnabledFeaturesChanged() {
  dynamicTaskListUpdate();
  const bool newPresence = Data::KeswinIni::instance().getNewPresenceAlgorithm();
  // Only the Presence bit of the feature mask counts here, and a missing controller counts as no
  // presence. The refresh button needs this bit as well as the configuration setting.
  const bool presence =
      controller_ != nullptr && (controller_->getEnabledFeatures() & VRQ::Data::ServicePackage::Presence) != 0;
  refreshButton_.ShowWindow(newPresence && presence ? SW_SHOW : SW_HIDE);
  contactRequestButton_.ShowWindow(displayContactRequestButton() ? SW_SHOW : SW_HIDE);
}

bool FriendsOnlineWindow::displayContactRequestButton() {
  // Checked first, so the controller is not asked about requests while the setting is off. Unlike
  // the refresh button, this one does not depend on the Presence bit.
  if (!Data::KeswinIni::instance().getNewPresenceAlgorithm()) return false;
  return controller_ != nullptr && controller_->hasUnansweredContactRequests();
}

void FriendsOnlineWindow::updateSelectionButtons() {
  const bool selected = friendsTree_.getSelectedItem() != InvalidTreeNodeID;
  // Addresses are collected only if something is selected. A selection without any address
  // therefore enables the more button but not the e-mail button.
  emailButton_.EnableWindow(selected && !getSelectedEmailAddresses().empty() ? TRUE : FALSE);
  moreButton_.EnableWindow(selected ? TRUE : FALSE);
}

LRESULT FriendsOnlineWindow::onVRQNotify(WPARAM wParam, LPARAM lParam) {
  // The header pointer travels in wParam here, unlike WM_NOTIFY, which carries it in lParam.
  auto* header = reinterpret_cast<notifyHeader*>(wParam);
  VRQ_ASSERT_MSG(header, "Notify header must not be null.");
  if (header == nullptr) return 0;
  // Both the code and the control id must match; the same code from another control goes to the
  // base class. The handled case ends here and is not passed on.
  if (header->code == 15 && header->id == Id::friendsOnlineFriendsTree) {
    dynamicTaskListUpdate();
    updateSelectionButtons();
    return 0;
  }
  // Size changes of the pane's containers keep the dock client's handling.
  return SkinDockClient::onVRQNotify(wParam, lParam);
}

// ---- Buttons ----

void FriendsOnlineWindow::onAddContactButtonClicked() {
  VRQ_ASSERT(controller_ != 0);
  if (controller_ != nullptr) controller_->addNewContact();
}

void FriendsOnlineWindow::onEmailButtonClicked() {
  VRQ_ASSERT(controller_ != 0);
  if (controller_ != nullptr) controller_->sendEmail(getSelectedEmailAddresses());
}

void FriendsOnlineWindow::onMoreButtonClicked() {
  POINT cursor{};
  if (!::GetCursorPos(&cursor)) {
    VRQ_TRACE_ERROR("Unable to find cursor position. GetLastError():" << ::GetLastError());
    return;
  }
  // Unlike popupContextMenu, this path opens no menu when the selection yields no contacts.
  const ContactList contacts = getCurrentContacts();
  if (contacts.empty() || controller_ == nullptr) return;
  contextMenu_.setCommand(controller_->getPossibleCommands(contacts, false));
  contextMenu_.showContextMenu(cursor);
}

void FriendsOnlineWindow::onRefreshButtonClicked() {
  // A missing controller and a refused refresh end the same way: the click is logged and nothing
  // else happens.
  if (controller_ == nullptr || !controller_->refreshPresence()) {
    VRQ_TRACE(DbgMsg::AdvUserLogId,
              "FriendsOnlineWindow::onRefreshButtonClicked(): Presence Refresh Timer has not been expired yet: "
              "Ignoring the action");
    return;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "FriendsOnlineWindow::onRefreshButtonClicked(): Refreshing presence states in the Favorites window");
}

void FriendsOnlineWindow::onContactRequestButtonClicked() {
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "FriendsOnlineWindow::onContactRequestButtonClicked(): opening the presence authorization for lists "
            "window");
  ViewManager& views = ViewManager::instance();
  const unsigned long id = views.createView(presenceAuthorizationForListsWindowID, nullptr, true);
  if (id != ViewManager::INVALID_VIEW_ID) views.showView(id, IManagedView::SHOW);
}

// ---- Tree clicks and menus ----

bool FriendsOnlineWindow::cursorInTree(POINT& screen, POINT& client) {
  if (!::GetCursorPos(&screen)) {
    VRQ_TRACE_ERROR("Unable to find cursor position. GetLastError():" << ::GetLastError());
    return false;
  }
  // Both forms are handed back because hit tests need client coordinates while the context menu is
  // placed in screen coordinates.
  client = screen;
  friendsTree_.ScreenToClient(&client);
  return true;
}

void FriendsOnlineWindow::onFriendsTreeLClick(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  POINT screen{}, client{};
  if (!cursorInTree(screen, client)) return;
  // A click on empty space leaves the task list alone.
  if (friendsTree_.hitTest(client, false) != InvalidTreeNodeID) dynamicTaskListUpdate();
}

void FriendsOnlineWindow::messageInTree(POINT& client) {
  const DWORD at = ::GetMessagePos();
  // The position is packed as two 16-bit halves that must be read as signed. On a monitor left of
  // the primary one, a low word of 0xFF9C is x = -100; without the cast it would become 65436 and
  // the hit test would miss.
  client = POINT{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  friendsTree_.ScreenToClient(&client);
}

void FriendsOnlineWindow::onFriendsTreeDblClick(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  POINT client{};
  messageInTree(client);
  const TreeNodeID hit = friendsTree_.hitTest(client, false);
  // The result stays 0 for empty space and group rows, so the double click is not reported as
  // handled. For any other row it becomes 1 below.
  if (hit == InvalidTreeNodeID || isGroupItem(hit)) return;
  auto found = treeItemContacts_.find(hit);
  if (found != treeItemContacts_.end() && controller_ != nullptr) {
    // Copied: the action may rebuild the tree.
    const std::wstring nickname = found->second.nickname;
    controller_->activateContact(nickname);
  }
  *pResult = 1;
}

void FriendsOnlineWindow::onFriendsTreeRClick(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  POINT screen{}, client{};
  if (!cursorInTree(screen, client)) return;
  const TreeNodeID hit = friendsTree_.hitTest(client, false);
  // The menu acts on the selection, not on the row under the cursor, so it opens only if that row
  // is part of the selection.
  if (hit != InvalidTreeNodeID && friendsTree_.isSelected(hit)) popupContextMenu(screen);
}

void FriendsOnlineWindow::popupContextMenu(POINT point) {
  // Brings the task list in line with the same selection the menu is about to use.
  dynamicTaskListUpdate();
  if (controller_ == nullptr) return;
  contextMenu_.setCommand(controller_->getPossibleCommands(getCurrentContacts(), false));
  contextMenu_.showContextMenu(point);
}

void FriendsOnlineWindow::OnContextMenu(CWnd*, CPoint point) {
  // Only the keyboard's menu: a mouse click comes as the tree's own notification.
  if (point.x >= 0 && point.y >= 0) return;
  // The menu belongs to the tree's selection, so the key is ignored while another control, such as
  // one of the buttons, has the focus.
  if (::GetFocus() != friendsTree_.GetSafeHwnd()) return;
  // Without a valid selected row the menu opens at the top left corner of the tree.
  POINT at{0, 0};
  const TreeNodeID selected = friendsTree_.getSelectedItem();
  if (selected != InvalidTreeNodeID && friendsTree_.isValidNode(selected)) {
    // Scrolling may move the row, so its rectangle is read only afterwards. A row with left 10 and
    // bottom 58 puts the menu at (10, 58), just below it, and ClientToScreen then shifts that
    // point to the screen.
    friendsTree_.ensureVisible(selected);
    const RECT row = friendsTree_.getItemRect(selected);
    at = POINT{row.left, row.bottom};
  }
  friendsTree_.ClientToScreen(&at);
  popupContextMenu(at);
}

BOOL FriendsOnlineWindow::PreTranslateMessage(MSG* pMsg) {
  // Runs before the key reaches the focused control. With a selection the Delete key is consumed
  // even if no contacts come of it; without one it continues on its normal way.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE &&
      friendsTree_.getSelectedItem() != InvalidTreeNodeID) {
    const ContactList contacts = getCurrentContacts();
    if (!contacts.empty() && controller_ != nullptr) controller_->deleteContacts(contacts);
    return TRUE;
  }
  return SkinDockClient::PreTranslateMessage(pMsg);
}

// ---- Life cycle ----

void FriendsOnlineWindow::closeWindow() {
  VRQ_ASSERT(controller_ != 0);
  // The rows and their indexes are dropped while the window is still alive, in the same order as
  // in the destructor, which can repeat these steps on the emptied containers if it runs later.
  clearTree(InvalidTreeNodeID);
  contactRows_.clear();
  treeItemContacts_.clear();
  groupItems_.clear();
  // Ends the view and the controller: nothing of this object after it.
  if (controller_ != nullptr) controller_->close();
}

void FriendsOnlineWindow::OnClose() { SkinDockClient::OnClose(); }

}  // namespace UI
}  // namespace VRQ
