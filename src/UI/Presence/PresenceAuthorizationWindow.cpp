/*
 * Shows one of four watcher lists as tree rows and turns the user's choices into controller calls.
 * The list data comes from the controller: setListID tells it which list is wanted,
 * onWatcherListDirty locks the tree, and onWatcherListChanged unlocks it and has updateList merge
 * the new data into the rows. rowWatchers_ maps tree nodes to watchers and has to change together
 * with the tree, since button states and selected addresses are read from both. Details travel
 * separately: a row asks through onDetails, and the answer finds its row again by address.
 */
#include "UI/Presence/PresenceAuthorizationWindow.h"

#include <cstdint>

#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "ViewKit/Views/ManagedViewShow.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqnetwork/PresenceListeners.h"

namespace VRQ {
namespace UI {

using Controller = VRQ::Controller::PresenceAuthorizationController;
namespace Lists = VRQ::Net::WatcherList;

namespace {

PresenceWatchListItem* watchRow(SkinXtdTree& tree, TreeNodeID node) {
  return dynamic_cast<PresenceWatchListItem*>(tree.getNode(node));
}

}  // namespace

BEGIN_MESSAGE_MAP(PresenceAuthorizationWindow, SkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_COMMAND_RANGE(PresenceAuthorizationWindow::Id::presenceAuthorizationAllowedTab,
                   PresenceAuthorizationWindow::Id::presenceAuthorizationPendingTab,
                   &PresenceAuthorizationWindow::OnTabCommand)
  END_MESSAGE_MAP()

  PresenceAuthorizationWindow::PresenceAuthorizationWindow(Controller* controller) : ManagedWindow(controller) {
    VRQ_ASSERT(controller_ != 0);
    // Creating the window runs OnCreate before this call returns, and OnCreate attaches the view,
    // so the base class must already hold the controller.
    create();
  }

PresenceAuthorizationWindow::~PresenceAuthorizationWindow() {
  // The listener goes first, so that taking out the rows below cannot call onSelectionUpdated on a
  // window that is being torn down.
  tree_.listeners_.remove(this);
  if (controller_ != nullptr) {
    controller_->setView(nullptr);
    controller_->viewDetached();
  }
  // The rows go with the tree's items.
  for (const auto& row : rowWatchers_) tree_.remove(row.first);
  rowWatchers_.clear();
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

BOOL PresenceAuthorizationWindow::PreCreateWindow(CREATESTRUCT& cs) {
  // The skin draws the title and the frame's buttons; the frame stays resizable.
  cs.style &= ~static_cast<LONG>(WS_CAPTION);
  // WS_CAPTION includes WS_BORDER and WS_DLGFRAME, so clearing it strips those too; WS_THICKFRAME
  // then gives the window a sizing border again.
  cs.style |= WS_POPUP | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  return SkinFrameWnd::PreCreateWindow(cs);
}

int PresenceAuthorizationWindow::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreatePresenceAuthorizationWindowException>("PresenceAuthorizationWindow creation failed.", [this] {
    // Tab i has the first tab's ID plus i and stands for list i, so the control IDs have to stay
    // consecutive and in list order; OnTabCommand relies on the same arithmetic.
    for (int i = 0; i < 4; ++i) tabs_[i].create(this, Id::presenceAuthorizationAllowedTab + i);
    tabs_[Lists::ALLOWED].setCheck(true);
    tree_.create(this, Id::presenceAuthorizationRequestList, true);
    // The tree deletes the rows as they leave it.
    tree_.setAutoDeleteItems(true);
    tree_.listeners_.add(this);
    createChildren(
        this,
        child(approveButton_, Id::presenceAuthorizationApproveButton).onClick(&PresenceAuthorizationWindow::OnApprove),
        child(acceptAsFriendCheckBox_, Id::presenceAuthorizationAcceptAsFriendCheckBox),
        child(declineButton_, Id::presenceAuthorizationDeclineButton).onClick(&PresenceAuthorizationWindow::OnDecline),
        child(showOfflineCheckBox_, Id::presenceAuthorizationShowOfflineCheckBox),
        child(selectAllButton_, Id::presenceAuthorizationSelectAllButton)
            .onClick(&PresenceAuthorizationWindow::OnSelectAll),
        child(selectNoneButton_, Id::presenceAuthorizationSelectNoneButton)
            .onClick(&PresenceAuthorizationWindow::OnSelectNone),
        child(closeButton_, Id::presenceAuthorizationCloseButton).onClick(&PresenceAuthorizationWindow::OnClose));
  });
  if (controller_ == nullptr) return 0;
  // The controller gets its view only now that all controls exist, because its callbacks touch the
  // tree, the tabs and the buttons.
  controller_->setView(this);
  controller_->viewAttached();
  if (!controller_->isPendingListAvailable()) tabs_[Lists::PENDING].ShowWindow(SW_HIDE);
  setListID(controller_->getListID());
  return 0;
}

void PresenceAuthorizationWindow::doneSkinning() {
  SkinFrameWnd::doneSkinning();
  // The skin may have shown the tab again.
  if (controller_ != nullptr && !controller_->isPendingListAvailable() &&
      controller_->getListID() != Lists::PENDING)
    tabs_[Lists::PENDING].ShowWindow(SW_HIDE);
  updateLabels();
  updateButtons();
}

void PresenceAuthorizationWindow::OnTabCommand(UINT id) {
  VRQ_ASSERT(Id::presenceAuthorizationAllowedTab <= id && id <= Id::presenceAuthorizationPendingTab);
  // The distance from the first tab's ID is the list ID, so the tab two places after the first
  // gives 2.
  const int listID = static_cast<int>(id) - Id::presenceAuthorizationAllowedTab;
  VRQ_ASSERT(Lists::ALLOWED <= listID && listID < Lists::LAST);
  if (listID < Lists::ALLOWED || listID > Lists::PENDING) return;
  setListID(listID);
}

void PresenceAuthorizationWindow::setListID(int listID) {
  for (int i = 0; i < 4; ++i) tabs_[i].setCheck(i == listID);
  if (controller_ != nullptr) controller_->setListID(listID);
  // updateLabels asks the controller for the current list, so it has to run after the controller
  // has been given the new one.
  updateLabels();
}

void PresenceAuthorizationWindow::updateLabels() {
  if (controller_ == nullptr || approveButton_.GetSafeHwnd() == nullptr) return;
  const bool pending = controller_->getListID() == Lists::PENDING;
  approveButton_.setText(
      Data::text(pending ? L"PRESENCEAUTHORIZATION_APPROVE" : L"PRESENCEAUTHORIZATION_SHOW_PRESENCE"));
  declineButton_.setText(Data::text(pending ? L"PRESENCEAUTHORIZATION_DECLINE" : L"PRESENCEAUTHORIZATION_BAN"));
}

// The old rows stay on show but disabled until onWatcherListChanged, so nobody picks from data
// about to change. With the selection cleared, getSelectedContacts returns nothing in the
// meantime.
void PresenceAuthorizationWindow::onWatcherListDirty() {
  tree_.clearSelection();
  tree_.EnableWindow(FALSE);
}

void PresenceAuthorizationWindow::onWatcherListChanged(const Controller::WatcherList& list) {
  tree_.EnableWindow(TRUE);
  updateList(list);
  if (tree_.getSelectedItem() == InvalidTreeNodeID) tree_.selectFirstItem();
}

// Merges instead of rebuilding, so a row that stays keeps its node and its details state. The
// first pass updates rows with a known address and inserts the others; the second drops rows whose
// address has left the list. With rows A and B and a new list of B and C, B is updated, C is
// inserted and A is removed.
void PresenceAuthorizationWindow::updateList(const Controller::WatcherList& list) {
  for (const Controller::Watcher& entry : list) {
    const Controller::ManagerWatcher& watcher = entry.watcher;
    PresenceWatchListItem* row = findListItem(watcher.uri);
    const bool created = row == nullptr;
    if (created) {
      row = new PresenceWatchListItem;
      // The row reports its details link through handler_, and sipAddress_ is the key by which
      // findListItem finds it again, so both are set before the tree gets the row.
      row->handler_ = this;
      row->sipAddress_ = watcher.uri;
    }
    row->displayName_ = watcher.displayName;
    switch (watcher.contactStatus) {
      case Controller::ManagerWatcher::None:
        row->statusText_.clear();
        break;
      case Controller::ManagerWatcher::PersonalContact:
        row->statusText_ = Data::text(L"PRESENCEWATCH_LISTITEM_CONTACT");
        break;
      case Controller::ManagerWatcher::Friend:
        row->statusText_ = Data::text(L"PRESENCEWATCH_LISTITEM_FRIEND");
        break;
      default:
        VRQ_TRACE_ERROR("Unknown Data::PresenceAuthorizationManager::Watcher::ContactStatus value: "
                        << watcher.contactStatus);
    }
    if (created) {
      const TreeNodeID node = tree_.insert(row, InvalidTreeNodeID, InvalidTreeNodeID);
      rowWatchers_[node] = watcher;
    } else {
      row->notifyChanged();
    }
  }
  for (auto it = rowWatchers_.begin(); it != rowWatchers_.end();) {
    if (list.contains(it->second.uri)) {
      ++it;
      continue;
    }
    // The tree's node goes while its ID can still be read from the entry; erase then returns the
    // next entry, which keeps the walk valid.
    tree_.remove(it->first);
    it = rowWatchers_.erase(it);
  }
  // Comes last, because the button states are worked out from the tree and rowWatchers_, which
  // agree again only at this point.
  updateButtons();
}

PresenceWatchListItem* PresenceAuthorizationWindow::findListItem(const std::wstring& address) {
  for (TreeNodeID node = tree_.getNextItem(InvalidTreeNodeID, false); node != InvalidTreeNodeID;
       node = tree_.getNextItem(node, false)) {
    PresenceWatchListItem* row = watchRow(tree_, node);
    if (row != nullptr && row->sipAddress_ == address) return row;
  }
  return nullptr;
}

void PresenceAuthorizationWindow::onPendingListAvailability(bool available) {
  tabs_[Lists::PENDING].ShowWindow(available ? SW_SHOW : SW_HIDE);
  // When the list on show loses its tab, the window moves to the allowed list, so that a visible
  // tab is checked.
  if (!available && controller_ != nullptr && controller_->getListID() == Lists::PENDING) setListID(Lists::ALLOWED);
}

void PresenceAuthorizationWindow::onSelectionUpdated() { updateButtons(); }

void PresenceAuthorizationWindow::OnSelectAll() { tree_.selectAll(); }

void PresenceAuthorizationWindow::OnSelectNone() { tree_.clearSelection(); }

// One walk over the rows gathers three facts, and the current list decides the rest. Take two rows
// on the pending list with only one selected, a friend: approve, decline and show-offline are
// enabled, add-as-friend is not, and both selection buttons are, because one row can still be
// added and one taken away.
void PresenceAuthorizationWindow::updateButtons() {
  if (controller_ == nullptr || approveButton_.GetSafeHwnd() == nullptr) return;
  // Only an unselected row makes allSelected false, so an empty tree leaves it true and disables
  // the select-all button as well.
  bool anySelected = false, allSelected = true, noContactSelected = true;
  for (TreeNodeID node = tree_.getNextItem(InvalidTreeNodeID, false); node != InvalidTreeNodeID;
       node = tree_.getNextItem(node, false)) {
    if (!tree_.isSelected(node)) {
      allSelected = false;
      continue;
    }
    anySelected = true;
    const auto it = rowWatchers_.find(node);
    if (it != rowWatchers_.end() && (it->second.contactStatus == Controller::ManagerWatcher::PersonalContact ||
                                     it->second.contactStatus == Controller::ManagerWatcher::Friend))
      noContactSelected = false;
  }
  const int list = controller_->getListID();
  const bool approve = anySelected && list != Lists::ALLOWED;
  approveButton_.EnableWindow(approve);
  acceptAsFriendCheckBox_.EnableWindow(approve && noContactSelected);
  declineButton_.EnableWindow(anySelected);
  // The box is disabled on the banned and show-offline lists, yet OnDecline still reads it, so its
  // value is forced below.
  showOfflineCheckBox_.EnableWindow(anySelected && list != Lists::BANNED && list != Lists::OFFLINE);
  selectAllButton_.EnableWindow(!allSelected);
  selectNoneButton_.EnableWindow(anySelected);
  // A ban on the banned list shows offline, and on the show-offline list
  // bans outright.
  if (!anySelected)
    showOfflineCheckBox_.setChecked(false);
  else if (list == Lists::BANNED)
    showOfflineCheckBox_.setChecked(true);
  else if (list == Lists::OFFLINE)
    showOfflineCheckBox_.setChecked(false);
}

std::vector<std::wstring> PresenceAuthorizationWindow::getSelectedContacts() const {
  std::vector<std::wstring> addresses;
  for (const auto& entry : rowWatchers_)
    if (tree_.isSelected(entry.first)) addresses.push_back(entry.second.uri);
  return addresses;
}

void PresenceAuthorizationWindow::OnApprove() {
  if (controller_ != nullptr) controller_->approveWatchers(getSelectedContacts(), acceptAsFriendCheckBox_.isChecked());
}

void PresenceAuthorizationWindow::OnDecline() {
  if (controller_ != nullptr) controller_->declineWatchers(getSelectedContacts(), showOfflineCheckBox_.isChecked());
}

void PresenceAuthorizationWindow::onDetails(PresenceWatchListItem* item) {
  // Only a row in its summary state asks, so one that already shows details or an error sends no
  // second query.
  if (item == nullptr || item->state_ != PresenceWatchListItem::STATE_SUMMARY) return;
  if (controller_ != nullptr) controller_->invokeDetailsQuery(item->sipAddress_);
}

void PresenceAuthorizationWindow::onContactDetailsRetrieved(const Controller::Watcher& watcher) {
  PresenceWatchListItem* row = findListItem(watcher.watcher.uri);
  // The watcher may have left the list while the query ran; the late answer is then dropped.
  if (row == nullptr) return;
  row->state_ = PresenceWatchListItem::STATE_DETAILS;
  row->displayName_ = watcher.watcher.displayName;
  // Six values in a fixed order, one per line. An empty value keeps its line, so a watcher with
  // only an email gets that email followed by five empty lines.
  row->detailValues_ = watcher.email + L"\r\n" + watcher.businessPhone + L"\r\n" + watcher.homePhone + L"\r\n" +
                       watcher.mobilePhone + L"\r\n" + watcher.pager + L"\r\n" + watcher.fax;
  row->notifyChanged();
  tree_.Invalidate();
}

void PresenceAuthorizationWindow::showDetailsProblem(const std::wstring& address, const wchar_t* textKey) {
  PresenceWatchListItem* row = findListItem(address);
  if (row == nullptr) return;
  row->state_ = PresenceWatchListItem::STATE_ERROR;
  row->errorText_ = Data::text(textKey);
  row->notifyChanged();
  tree_.Invalidate();
}

void PresenceAuthorizationWindow::onContactDetailsNotFound(const std::wstring& address) {
  showDetailsProblem(address, L"PRESENCEWATCH_LISTITEM_NOTFOUND");
}

void PresenceAuthorizationWindow::onContactDetailsError(const std::wstring& address) {
  showDetailsProblem(address, L"PRESENCEWATCH_LISTITEM_ERROR");
}

BOOL PresenceAuthorizationWindow::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
  // Escape closes it as its Close button does (nothing of it after that).
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && (::GetKeyState(VK_CONTROL) & 0x8000) == 0 &&
      (::GetKeyState(VK_SHIFT) & 0x8000) == 0) {
    OnClose();
    return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN && (::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
    // A letter's virtual key code is its capital, so 'A' matches whatever the state of Shift or
    // Caps Lock. Returning TRUE ends the message here, and the focused control does not see the
    // key.
    switch (pMsg->wParam) {
      case 'A':
        OnSelectAll();
        return TRUE;
      case 'B':
      case 'D':
        OnDecline();
        return TRUE;
      case 'L':
        OnClose();
        return TRUE;
      case 'P':
      case 'R':
        OnApprove();
        return TRUE;
      default:
        break;
    }
  }
  return SkinFrameWnd::PreTranslateMessage(pMsg);
}

void PresenceAuthorizationWindow::OnClose() {
  VRQ_ASSERT(controller_ != NULL);
  // The controller ends this window through the view manager: nothing of
  // this object after it.
  if (controller_ != nullptr) controller_->close();
}

bool PresenceAuthorizationWindow::showView(int showState) {
  switch (showState) {
    case SHOW_ON_TOP:
      SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      ViewManager::instance().applyAlwaysOnTopToCWnd(this);
      SetForegroundWindow();
      ShowWindow(SW_SHOWNORMAL);
      return false;
    default:
      return showManagedWindow(*this, showState, ShowMode::ToFront);
  }
}

void registerPresenceAuthorizationView(ViewManager& views) {
  ViewKind kind;
  kind.makeController = [&views](const ViewCreation& creation) -> VRQ::Controller::IController* {
    // The pointer-sized data carries the list ID itself, not an address: a value of 2 opens list
    // 2, and null means list 0.
    const int listID = static_cast<int>(reinterpret_cast<std::intptr_t>(creation.controllerData));
    return new Controller(listID, &views);
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    // The static cast holds because makeController above creates exactly this type; the two have
    // to change together.
    return new PresenceAuthorizationWindow(static_cast<Controller*>(creation.controller));
  };
  views.registerViewKind(Controller::kViewId, kind);
}

}  // namespace UI
}  // namespace VRQ
