#pragma once
// The "Presence Watchers" window: the watchers of one watcher list at a time
// (Allowed, Banned, Show Offline, Pending) as rows with their details, and
// approve, decline or ban with the add-as-friend and show-offline choices.

#include <map>
#include <string>
#include <vector>

#include "Controller/Presence/PresenceAuthorizationController.h"
#include "Controls/PresenceWatchListItem.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinXtdTree.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace UI {

class ViewManager;

class PresenceAuthorizationWindow
    : public ManagedWindow<SkinFrameWnd, VRQ::Controller::PresenceAuthorizationController>,
      public Controller::PresenceAuthorizationController::IPresenceAuthorizationControllerHandler,
      public PresenceWatchListItem::IHandler,
      public SkinXtdTree::ISkinXtdTreeListener {
 public:
  using Id = Skin::ControlId;
  // Show state 4: on top without activation, then shown as 0.
  enum { SHOW_ON_TOP = 4 };
  using Controller = VRQ::Controller::PresenceAuthorizationController;

  explicit PresenceAuthorizationWindow(Controller* controller);
  ~PresenceAuthorizationWindow() override;

  bool showView(int showState) override;
  void doneSkinning() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The controller's view.
  void onWatcherListDirty() override;
  void onWatcherListChanged(const Controller::WatcherList& list) override;
  void onContactDetailsRetrieved(const Controller::Watcher& watcher) override;
  void onContactDetailsNotFound(const std::wstring& address) override;
  void onContactDetailsError(const std::wstring& address) override;
  void onPendingListAvailability(bool available) override;
  // A row's details link.
  void onDetails(PresenceWatchListItem* item) override;
  // The tree's selection.
  void onSelectionUpdated() override;

  void setListID(int listID);
  PresenceWatchListItem* findListItem(const std::wstring& address);
  std::vector<std::wstring> getSelectedContacts() const;

  SkinButton tabs_[4];
  SkinXtdTree tree_;
  SkinButton approveButton_;
  SkinCheckbox acceptAsFriendCheckBox_;
  SkinButton declineButton_;
  SkinCheckbox showOfflineCheckBox_;
  SkinButton selectAllButton_;
  SkinButton selectNoneButton_;
  SkinButton closeButton_;

  afx_msg void OnApprove();
  afx_msg void OnDecline();
  afx_msg void OnSelectAll();
  afx_msg void OnSelectNone();
  afx_msg void OnClose();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnTabCommand(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  void updateLabels();
  void updateButtons();
  void updateList(const Controller::WatcherList& list);
  void showDetailsProblem(const std::wstring& address, const wchar_t* textKey);

  // Each row's watcher as it was when the row was made.
  std::map<TreeNodeID, Controller::ManagerWatcher> rowWatchers_;
};

// The view manager's row for the watcher-list window; its controller data
// names the list it opens on.
void registerPresenceAuthorizationView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
