#include "UI/BuddyList/FavoritesWindow.h"

#include "Misc/DbgMsg.h"
#include "Controls/FOListItem.h"
#include "Controls/MultiPresUser.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {

// ---- Favorites ----

BEGIN_MESSAGE_MAP(FavoritesWindow, FriendsOnlineWindow)
  ON_WM_CREATE()
END_MESSAGE_MAP()

FavoritesWindow::FavoritesWindow(Controller::FavoritesController* controller, IDockServer* dockServer)
    : FavoritesPane(controller, dockServer, favoritesWindowID) {
  create();
}

int FavoritesWindow::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (FriendsOnlineWindow::OnCreate(lpCreateStruct) == -1) return -1;
  createFavoritesParts();
  return 0;
}

bool FavoritesWindow::showView(int showState) {
  updateControls();
  return FriendsOnlineWindow::showView(showState);
}

void FavoritesWindow::onDirectoryContactsUpdated() { contactsUpdated(); }

void FavoritesWindow::closeWindow() {
  stopFollowingLists();
  FriendsOnlineWindow::closeWindow();
}

void FavoritesWindow::updateTreeItem(TreeNodeID treeItem, const ShownContact& contact) {
  FriendsOnlineWindow::updateTreeItem(treeItem, contact);
  auto* item = shownItem<FOListItem>(treeItem);
  if (item == nullptr) return;
  // Nobody watches a not-watched favourite's presence: whatever the
  // directory says, it is unknown.
  if (contact.notWatched) item->setPresenceState(0);
}

// ---- Favorites with presence ----

BEGIN_MESSAGE_MAP(FavoritesPresenceWindow, NetworkPresenceWindow)
  ON_WM_CREATE()
END_MESSAGE_MAP()

FavoritesPresenceWindow::FavoritesPresenceWindow(Controller::FavoritesPresenceController* controller,
                                                 IDockServer* dockServer)
    : FavoritesPane(controller, dockServer, favoritesPresenceWindowID) {
  create();
}

int FavoritesPresenceWindow::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (NetworkPresenceWindow::OnCreate(lpCreateStruct) == -1) return -1;
  createFavoritesParts();
  return 0;
}

bool FavoritesPresenceWindow::showView(int showState) {
  if (showState == HIDE) storefriendsCollapseState();
  updateControls();
  return NetworkPresenceWindow::showView(showState);
}

void FavoritesPresenceWindow::onDirectoryContactsUpdated() { contactsUpdated(); }

void FavoritesPresenceWindow::updateTreeItem(TreeNodeID treeItem, const ShownContact& contact) {
  NetworkPresenceWindow::updateTreeItem(treeItem, contact);
  auto* item = shownItem<MultiPresUser>(treeItem);
  if (item == nullptr) return;
  if (contact.notWatched) item->setStatus(Net::PresenceStatusInfo(Net::PresenceStatusInfo::Unknown, L"", false));
}

}  // namespace UI
}  // namespace VRQ
