#pragma once
// The favorites panes: the favorites before the friends, in the buddy
// list's tree (FavoritesWindow) or with the network presence's devices and
// self panel (FavoritesPresenceWindow). A not-watched favourite shows no
// presence; removing takes contacts off the favorites.

#include "Controller/Contacts/FavoritesController.h"
#include "Controller/Presence/FavoritesPresenceController.h"
#include "UI/BuddyList/FavoritesPane.h"
#include "UI/BuddyList/FriendsOnlineWindow.h"
#include "UI/BuddyList/NetworkPresenceWindow.h"

namespace VRQ {
namespace UI {

class FavoritesWindow : public FavoritesPane<FriendsOnlineWindow, VRQ::Controller::FavoritesController> {
 public:
  enum { favoritesWindowID = 6096 };

  // Built and skinned at once; the controller must outlive the window.
  FavoritesWindow(VRQ::Controller::FavoritesController* controller, IDockServer* dockServer);

  bool showView(int showState) override;
  void onDirectoryContactsUpdated() override;
  void closeWindow() override;

 protected:
  void updateTreeItem(TreeNodeID treeItem, const ShownContact& contact) override;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()
};

class FavoritesPresenceWindow
    : public FavoritesPane<NetworkPresenceWindow, VRQ::Controller::FavoritesPresenceController> {
 public:
  enum { favoritesPresenceWindowID = 6097 };

  // Built and skinned at once; the controller must outlive the window.
  FavoritesPresenceWindow(VRQ::Controller::FavoritesPresenceController* controller, IDockServer* dockServer);

  bool showView(int showState) override;
  void onDirectoryContactsUpdated() override;

 protected:
  void updateTreeItem(TreeNodeID treeItem, const ShownContact& contact) override;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()
};

}  // namespace UI
}  // namespace VRQ
