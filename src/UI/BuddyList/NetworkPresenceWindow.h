#pragma once
// The network-presence pane: the buddy list whose contact rows unfold into
// one row per device of the contact, under a panel with the user's own
// presence and, foldable by a button, the user's own devices. The folding of
// each contact row is kept in the directory and the panel's in the user
// settings, so both survive a rebuild of the rows and a reopening.

#include <vector>

#include "Controller/Presence/NetworkPresenceController.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinStatic.h"
#include "Controls/SkinToggleButton.h"
#include "Controls/SmartCollapsible.h"
#include "Skin/ControlIds.h"
#include "UI/BuddyList/FriendsOnlineWindow.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace Data {
class SimpleMultiPresenceInfo;
}
namespace UI {

class NetworkPresenceWindow : public FriendsOnlineWindow,
                              public VRQ::Controller::NetworkPresenceController::ISelfPresenceHandler {
 public:
  using Id = Skin::ControlId;

  // Built and skinned at once; the controller must outlive the window.
  NetworkPresenceWindow(VRQ::Controller::NetworkPresenceController* controller, IDockServer* dockServer);
  ~NetworkPresenceWindow() override;

  bool showView(int showState) override;
  void doneSkinning() override;
  void onDirectoryContactsUpdated() override;
  void closeWindow() override;

  void onSelfPresenceChanged() override;

  // Read by tests.
  SkinXtdTree& getSelfTree() { return networkPresenceSelfTree_; }
  SkinStatic& getMyPresence() { return networkPresenceMyPresence_; }
  SkinToggleButton& getDevicesButton() { return networkPresenceDevicesButton_; }
  bool isSelfPresenceCollapsed() { return networkPresenceSelfTreeContainer_.getCollapsedState() != 0; }

 protected:
  // For the favorites-with-presence pane: the members for its view id; it
  // creates the window itself.
  NetworkPresenceWindow(VRQ::Controller::NetworkPresenceController* controller, IDockServer* dockServer, int viewId);

  void updateTreeItem(TreeNodeID treeItem, const ShownContact& contact) override;
  // The folding the user gave the row is kept.
  void keepRowState(TreeNodeID treeItem, ShownContact& shown) override;
  TreeNodeID insertTreeItem(TreeNodeID& parent, TreeNodeID& before, const ShownContact& contact) override;

  void applySelfPresenceCollapsed(bool collapsed);
  void updateSelfPresenceView();
  // The device rows of a record under `parent` (the whole tree for none);
  // with `skip` the old rows only go.
  void insertDeviceItems(SkinXtdTree& tree, TreeNodeID parent, const VRQ::Data::SimpleMultiPresenceInfo& presence,
                         bool skip);
  // Writes every contact row's folding to the directory, before the rows
  // are rebuilt or dropped.
  void storefriendsCollapseState();

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void onSelfPresenceDeviceButton();
  DECLARE_MESSAGE_MAP()

  VRQ::Controller::NetworkPresenceController* networkController_;

 private:
  void unregisterSelfPresence();

  std::vector<int> deviceTypes_;
  SkinContainer networkPresenceFriendsContainer_;
  SkinContainer networkPresenceFriendsSubContainer_;
  SkinContainer networkPresenceSelfContainer_;
  SkinStatic networkPresenceMyPresence_;
  SkinToggleButton networkPresenceDevicesButton_;
  SmartCollapsible<SkinContainer> networkPresenceSelfTreeContainer_;
  SkinXtdTree networkPresenceSelfTree_;
  bool listeningToSelf_ = false;
};

}  // namespace UI
}  // namespace VRQ
