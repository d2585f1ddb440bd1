/*
 * Holds the four pages, shows one at a time and carries out the user's choices on Accept. The
 * controller passes each new list or rule set in; the page concerned refills itself and calls back
 * through tellHost(), which enables or disables its tab and moves away from a page that has become
 * empty. One index, 0 to 3, links tab, page and control ids, so their order must agree. OnAccept()
 * gathers the checked rows from the pages, hands list changes to the controller and favourites to
 * the directory, and then closes. While the directory's list state is not 0, the tabs other than
 * Active and the Update button are disabled.
 */
#include "UI/Presence/PresenceAuthorizationForListsWindow.h"

#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/ResourcesManager.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ManagedViewShow.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/PresenceAuthorizationForListsPrefs.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

using Controller::PresenceAuthorizationForListsController;
namespace Pages = PresenceAuthorizationForListsTabPages;

BEGIN_MESSAGE_MAP(PresenceAuthorizationForListsWindow, SkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_COMMAND_RANGE(PresenceAuthorizationForListsWindow::Id::presenceAuthorizationForListsAllowedTab,
                   PresenceAuthorizationForListsWindow::Id::presenceAuthorizationForListsActiveTab,
                   &PresenceAuthorizationForListsWindow::OnTabCommand)
  END_MESSAGE_MAP()

  PresenceAuthorizationForListsWindow::PresenceAuthorizationForListsWindow(
      PresenceAuthorizationForListsController* controller)
      : ManagedWindow(controller),
        allowedPage_(controller),
        blockedPage_(controller),
        pendingPage_(controller),
        activePage_(controller) {
    VRQ_ASSERT(controller_ != 0);
    // The controller gets its view before create(), because OnCreate already calls its
    // viewAttached().
    if (controller_ != nullptr) controller_->setView(this);
    create();
  }

// The controller drops its pointer to this view before the window is destroyed, so it cannot call
// into a half-ended object.
PresenceAuthorizationForListsWindow::~PresenceAuthorizationForListsWindow() {
  if (controller_ != nullptr) {
    controller_->setView(nullptr);
    controller_->viewDetached();
  }
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

BOOL PresenceAuthorizationForListsWindow::PreCreateWindow(CREATESTRUCT& cs) {
  // The skin draws the title and the close box; the frame stays resizable.
  cs.style &= ~static_cast<LONG>(WS_CAPTION | WS_MAXIMIZEBOX);
  cs.style |= WS_POPUP | WS_THICKFRAME | WS_MINIMIZEBOX;
  return SkinFrameWnd::PreCreateWindow(cs);
}

PresenceAuthorizationForListsTabPage& PresenceAuthorizationForListsWindow::page(int listID) {
  switch (listID) {
    case Pages::ALLOWED:
      return allowedPage_;
    case Pages::BLOCKED:
      return blockedPage_;
    case Pages::PENDING:
      return pendingPage_;
    // Any other number, LAST included, gives the Active page, so callers must check the range
    // themselves.
    default:
      return activePage_;
  }
}

bool PresenceAuthorizationForListsWindow::xcapStateAllowsChanges() {
  return Data::Directory::instance().getListState() == 0;
}

int PresenceAuthorizationForListsWindow::OnCreate(LPCREATESTRUCT cs) {
  // Returning -1 from WM_CREATE makes Windows destroy the window and the creation fail.
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreatePresenceAuthorizationForListsWindowException>(
      "PresenceAuthorizationForListsWindow creation failed.", [this] {
        for (int i = 0; i < 4; ++i) tabs_[i].create(this, Id::presenceAuthorizationForListsAllowedTab + i);
        tabPageContainer_.create(this, Id::presenceAuthorizationForListsTabPageContainer);
        // The pages are children of the container, which must therefore exist first. Their ids run
        // on from FIRST_PAGE, and showTabPageButton() turns them back into indexes: FIRST_PAGE + 2
        // is page 2.
        for (int i = 0; i < 4; ++i) page(i).create(&tabPageContainer_, FIRST_PAGE + i, 0);
        createChildren(this,
                       child(updateButton_, Id::presenceAuthorizationForListsUpdateButton)
                           .onClick(&PresenceAuthorizationForListsWindow::OnUpdate),
                       child(acceptButton_, Id::presenceAuthorizationForListsAcceptButton)
                           .onClick(&PresenceAuthorizationForListsWindow::OnAccept),
                       child(cancelButton_, Id::presenceAuthorizationForListsCancelButton)
                           .onClick(&PresenceAuthorizationForListsWindow::OnClose));
      });
  // The hosts are set before the controller hears of the view; a list filled in earlier would find
  // no host and leave the tabs as they were.
  for (int i = 0; i < 4; ++i) page(i).setHostWindow(this);
  if (controller_ != nullptr) controller_->viewAttached();
  return 0;
}

void PresenceAuthorizationForListsWindow::doneSkinning() {
  SkinFrameWnd::doneSkinning();
  // All pages are hidden first, and the current one is shown only after the updates below, which
  // may have changed which page that is.
  for (int i = 0; i < 4; ++i) page(i).showPage(false);
  if (controller_ != nullptr) {
    controller_->onPresRulesUpdated();
    controller_->onActiveWatchersUpdated();
  }
  if (currentPage_ != nullptr) currentPage_->showPage(true);
}

void PresenceAuthorizationForListsWindow::setListID(int listID) {
  // Pages::LAST matches no tab and so clears all four.
  for (int i = 0; i < 4; ++i) tabs_[i].setCheck(i == listID);
}

void PresenceAuthorizationForListsWindow::OnTabCommand(UINT id) {
  VRQ_ASSERT(Id::presenceAuthorizationForListsAllowedTab <= id && id <= Id::presenceAuthorizationForListsActiveTab);
  // The tab ids are consecutive, so the distance from the first is the page index: the first id
  // plus 2 gives 2. The range is tested again below because an assertion may be absent from a
  // release build.
  const int listID = static_cast<int>(id) - Id::presenceAuthorizationForListsAllowedTab;
  VRQ_ASSERT(Pages::ALLOWED <= listID && listID < Pages::LAST);
  if (listID < Pages::ALLOWED || listID >= Pages::LAST) return;
  // Comes before the early return, so that the tabs show the right one checked even when its page
  // is already current.
  setListID(listID);
  PresenceAuthorizationForListsTabPage* next = &page(listID);
  if (next == currentPage_) return;
  if (currentPage_ != nullptr) currentPage_->showPage(false);
  currentListID_ = listID;
  currentPage_ = next;
  currentPage_->showPage(true);
  if (currentPage_->GetSafeHwnd() != nullptr) {
    RECT bounds{};
    currentPage_->GetWindowRect(&bounds);
    // GetWindowRect gives screen coordinates, while InvalidateRect wants those of this window's
    // client area.
    ScreenToClient(&bounds);
    InvalidateRect(&bounds, TRUE);
  }
}

void PresenceAuthorizationForListsWindow::showTabPageButton(int pageId, bool show) {
  const int index = pageId - FIRST_PAGE;
  if (index < 0 || index > 3) return;
  if (tabs_[index].GetSafeHwnd() == nullptr) return;
  tabs_[index].enable(show);
  // The lists' state overrides `show` for the first three tabs; Active is left out, as
  // refreshView() also leaves it alone.
  if (index != Pages::ACTIVE && !xcapStateAllowsChanges()) tabs_[index].EnableWindow(FALSE);
}

void PresenceAuthorizationForListsWindow::updateTabPageVisibility() {
  // A current page with rows stays, and nothing is refreshed. Otherwise the first page with rows
  // is taken in tab order: if only pages 2 and 3 have any, page 2 opens.
  if (currentPage_ != nullptr && !currentPage_->listIsEmpty()) return;
  bool found = false;
  for (int i = 0; i < 4 && !found; ++i) {
    if (page(i).listIsEmpty()) continue;
    OnTabCommand(static_cast<UINT>(Id::presenceAuthorizationForListsAllowedTab + i));
    found = true;
  }
  if (!found) {
    if (currentPage_ != nullptr) currentPage_->showPage(false);
    // With every page empty there is no current page; the null pointer and LAST stand for that, so
    // users of currentPage_ must test it.
    currentPage_ = nullptr;
    currentListID_ = Pages::LAST;
    setListID(Pages::LAST);
  }
  refreshView();
}

void PresenceAuthorizationForListsWindow::refreshView() {
  for (int i = 0; i < 4; ++i) page(i).refreshView();
  // From here on controls are only disabled. The Update button comes back through
  // conditionallyEnableUpdateButton() when a list arrives.
  if (xcapStateAllowsChanges()) return;
  for (int i = Pages::ALLOWED; i < Pages::ACTIVE; ++i)
    if (tabs_[i].GetSafeHwnd() != nullptr) tabs_[i].EnableWindow(FALSE);
  if (updateButton_.GetSafeHwnd() != nullptr) updateButton_.EnableWindow(FALSE);
}

// The argument is not used: an update of any of the allowed, blocked or pending lists enables the
// button again.
void PresenceAuthorizationForListsWindow::conditionallyEnableUpdateButton(int) {
  if (updateButton_.GetSafeHwnd() != nullptr) updateButton_.EnableWindow(TRUE);
}

void PresenceAuthorizationForListsWindow::onAllowedListUpdated(const Entries& list) {
  allowedPage_.updateContactList(list);
  conditionallyEnableUpdateButton(Pages::ALLOWED);
}

void PresenceAuthorizationForListsWindow::onBlockedListUpdated(const Entries& list) {
  blockedPage_.updateContactList(list);
  conditionallyEnableUpdateButton(Pages::BLOCKED);
}

void PresenceAuthorizationForListsWindow::onPendingListUpdated(const Entries& list) {
  pendingPage_.updateContactList(list);
  conditionallyEnableUpdateButton(Pages::PENDING);
}

void PresenceAuthorizationForListsWindow::onActiveListUpdated(const Entries& list) { activePage_.updateContactList(list); }

void PresenceAuthorizationForListsWindow::onPresRulesUpdated() { allowedPage_.onPresRulesUpdated(); }

void PresenceAuthorizationForListsWindow::onListsError(int) { refreshView(); }

void PresenceAuthorizationForListsWindow::OnUpdate() {
  // Disabled until a list arrives, so that a second click cannot start another refresh meanwhile.
  updateButton_.EnableWindow(FALSE);
  Data::Directory& directory = Data::Directory::instance();
  directory.refreshAllLists();
  directory.refreshPresRules();
}

void PresenceAuthorizationForListsWindow::modifyLists() {
  const auto selected = [](PresenceAuthorizationForListsTabPage& page) {
    // A page whose action boxes were never clicked gives no addresses, even if rows are checked in
    // it.
    return page.isChanged() ? page.getCheckboxSkinGrid().getSelectedContacts() : std::vector<std::wstring>();
  };
  const std::vector<std::wstring> pending = selected(pendingPage_);
  const std::vector<std::wstring> allowed = selected(allowedPage_);
  const std::vector<std::wstring> blocked = selected(blockedPage_);
  std::vector<std::wstring> toAllow, toBlock;
  // With a and b checked under Pending and c under Blocked, both pages with Allow checked, toAllow
  // is a, b, c and toBlock stays empty. Pending addresses go to one side at most, because that
  // page keeps Allow and Block exclusive.
  if (pendingPage_.isAllowedCheckboxChecked()) toAllow = pending;
  if (blockedPage_.isAllowedCheckboxChecked()) toAllow.insert(toAllow.end(), blocked.begin(), blocked.end());
  if (pendingPage_.isBlockedCheckboxChecked()) toBlock = pending;
  if (allowedPage_.isBlockedCheckboxChecked()) toBlock.insert(toBlock.end(), allowed.begin(), allowed.end());
  if (controller_ != nullptr) controller_->modifyLists(toAllow, toBlock);
}

void PresenceAuthorizationForListsWindow::OnAccept() {
  int days = 0;
  const bool read = pendingPage_.getRemoveOlderThanEditValue(days);
  const Data::KeswinIni& ini = Data::KeswinIni::instance();
  const int minimum = ini.getRemoveRequestsOlderThanMin();
  const int maximum = ini.getRemoveRequestsOlderThanMax();
  // Tested before anything is changed, so a refused number leaves preferences and lists as they
  // were and the window open. Both limits are allowed values: with 1 and 90, 90 passes and 91 does
  // not.
  if (!read || days < minimum || days > maximum) {
    messageBox(controller_,
               formatString(Data::ResourcesManager::instance().getString(
                                L"PRESENCEAUTHORIZATIONFORLISTS_REMOVEOLDERREQUESTSINVALID_MESSAGE"),
                            minimum, maximum),
               L"PRESENCEAUTHORIZATIONFORLISTS_TITLE", 0, 3);
    return;
  }
  Data::PreferencesManager::instance().getPresenceAuthorizationForListsPrefs().setRemoveRequestsOlderThanValue(days);
  if (allowedPage_.isChanged() || blockedPage_.isChanged() || pendingPage_.isChanged()) modifyLists();
  Data::Directory& directory = Data::Directory::instance();
  if (pendingPage_.updateExpiredPendingContacts(days)) directory.synchPendingList();
  // One vector serves all three pages, so a nickname is queued once across them. The Blocked page
  // is left out, as it offers no favourites.
  PresenceAuthorizationForListsTabPage::NicknameContactList favorites;
  allowedPage_.userTable_.constructAddToFavoritesList(favorites);
  pendingPage_.table_.constructAddToFavoritesList(favorites);
  activePage_.table_.constructAddToFavoritesList(favorites);
  // Holds only contacts the directory already had; new ones were added while the vector was being
  // built.
  if (!favorites.empty()) directory.modifyContacts(favorites);
  // Ends this window and its controller: nothing of this object after it.
  if (controller_ != nullptr) controller_->close();
}

void PresenceAuthorizationForListsWindow::OnClose() {
  VRQ_ASSERT(controller_ != NULL);
  // The controller ends this window through the view manager.
  if (controller_ != nullptr) controller_->close();
}

bool PresenceAuthorizationForListsWindow::showView(int showState) {
  // The controls are refreshed only when showManagedWindow() returns false; that result is passed
  // on.
  if (showManagedWindow(*this, showState, ShowMode::ToFront)) return true;
  refreshView();
  return false;
}

void registerPresenceAuthorizationForListsView(ViewManager& views) {
  ViewKind kind;
  // The manager is captured by reference, so it must outlive each call of this function.
  kind.makeController = [&views](const ViewCreation&) -> Controller::IController* {
    return new PresenceAuthorizationForListsController(views);
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    // The cast is unchecked and relies on makeController above having made the controller passed
    // in.
    return new PresenceAuthorizationForListsWindow(static_cast<PresenceAuthorizationForListsController*>(creation.controller));
  };
  views.registerViewKind(PresenceAuthorizationForListsController::kViewId, kind);
}

}  // namespace UI
}  // namespace VRQ
