/*
 * Ties one controller to four tab pages: list and error events reach the window through the
 * controller's view interface, while the pages ask it to show or hide tab buttons through the host
 * interface. The window holds its buttons and pages as plain members, so they live exactly as long
 * as it does. The selection is kept twice, as a list ID and as a page pointer, and the two have to
 * change together. Until a list is chosen they hold LAST and null.
 */
#pragma once
// The presence-authorization lists window: four tabs over the allowed,
// blocked and pending lists and the active watchers, a tab shown only while
// its list has entries, and Update, Accept and Cancel.

#include "Controller/Presence/PresenceAuthorizationForListsController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Presence/PresenceAuthorizationForListsActiveTabPage.h"
#include "UI/Presence/PresenceAuthorizationForListsAllowedTabPage.h"
#include "UI/Presence/PresenceAuthorizationForListsBlockedTabPage.h"
#include "UI/Presence/PresenceAuthorizationForListsPendingTabPage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace UI {

class ViewManager;

namespace PresenceAuthorizationForListsTabPages {
// List IDs run from 0 without gaps, so LAST is both the number of lists and a value that names
// none of them. A new list goes before LAST, and tabs_, sized with a literal 4, has to grow with
// it.
enum ID { ALLOWED = 0, BLOCKED = 1, PENDING = 2, ACTIVE = 3, LAST = 4 };
}

class PresenceAuthorizationForListsWindow
    : public ManagedWindow<SkinFrameWnd, Controller::PresenceAuthorizationForListsController>,
      public Controller::PresenceAuthorizationForListsController::IPresenceAuthorizationForListsView,
      public PresenceAuthorizationForListsTabPage::IPresenceAuthorizationForListsTabPageHostWindow {
 public:
  using Id = Skin::ControlId;
  enum {
    FIRST_PAGE = Id::presenceAuthorizationForListsAllowedTabPage,
  };
  using Entries = Controller::PresenceAuthorizationForListsController::Entries;

  explicit PresenceAuthorizationForListsWindow(Controller::PresenceAuthorizationForListsController* controller);
  ~PresenceAuthorizationForListsWindow() override;

  bool showView(int showState) override;
  void doneSkinning() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  // The controller's view.
  void onAllowedListUpdated(const Entries& list) override;
  void onBlockedListUpdated(const Entries& list) override;
  void onPendingListUpdated(const Entries& list) override;
  void onActiveListUpdated(const Entries& list) override;
  void onPresRulesUpdated() override;
  void onListsError(int error) override;
  // The pages' host.
  void showTabPageButton(int pageId, bool show) override;
  void updateTabPageVisibility() override;

  // Gives LAST, 4, while no list is selected, which is one past the end of tabs_; check it before
  // using it as an index.
  int getCurrentListID() const { return currentListID_; }
  PresenceAuthorizationForListsTabPage* getCurrentPage() const { return currentPage_; }
  PresenceAuthorizationForListsTabPage& page(int listID);

  SmartCollapsible<SkinButton> tabs_[4];
  SkinContainer tabPageContainer_;
  // The pages are declared after the container, so C++ destroys them before it.
  PresenceAuthorizationForListsAllowedTabPage allowedPage_;
  PresenceAuthorizationForListsBlockedTabPage blockedPage_;
  PresenceAuthorizationForListsPendingTabPage pendingPage_;
  PresenceAuthorizationForListsActiveTabPage activePage_;
  SkinButton updateButton_;
  SkinButton acceptButton_;
  SkinButton cancelButton_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();
  afx_msg void OnTabCommand(UINT id);
  afx_msg void OnUpdate();
  afx_msg void OnAccept();
  DECLARE_MESSAGE_MAP()

 private:
  void setListID(int listID);
  void conditionallyEnableUpdateButton(int listID);
  void modifyLists();
  void refreshView();
  static bool xcapStateAllowsChanges();

  // Refers to a page without owning it; null means that no page is current.
  PresenceAuthorizationForListsTabPage* currentPage_ = nullptr;
  int currentListID_ = PresenceAuthorizationForListsTabPages::LAST;
};

// The view manager's row for the lists window.
void registerPresenceAuthorizationForListsView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
