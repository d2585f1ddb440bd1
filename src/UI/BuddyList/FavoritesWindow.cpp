#include "UI/BuddyList/FavoritesWindow.h"

#include "Misc/DbgMsg.h"
#include "Controls/FOListItem.h"
#include "Controls/MultiPresUser.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {

// ---- Favorites ----

BEGIN_MESSAGE_MAP(FavoritesWindow, FavoritesPane<FriendsOnlineWindow>)
  ON_WM_CREATE()
END_MESSAGE_MAP()

FavoritesWindow::FavoritesWindow(Controller::FavoritesController* controller, IDockServer* dockServer)
    : FavoritesPane<FriendsOnlineWindow>(controller, controller, dockServer, favoritesWindowID),
      favoritesController_(controller) {
  create();
}

FavoritesWindow::~FavoritesWindow() {
  if (registered_ && favoritesController_ != nullptr) favoritesController_->removeIXCAPUpdateHandler(this);
}

int FavoritesWindow::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (FriendsOnlineWindow::OnCreate(lpCreateStruct) == -1) return -1;
  createPlaceholder();
  if (favoritesController_ != nullptr) favoritesController_->addIXCAPUpdateHandler(this);
  registered_ = true;
  return 0;
}

bool FavoritesWindow::showView(int showState) {
  updateControls();
  return FriendsOnlineWindow::showView(showState);
}

void FavoritesWindow::onDirectoryContactsUpdated() { contactsUpdated(); }

void FavoritesWindow::closeWindow() {
  if (registered_ && favoritesController_ != nullptr) favoritesController_->removeIXCAPUpdateHandler(this);
  registered_ = false;
  FriendsOnlineWindow::closeWindow();
}

void FavoritesWindow::onXCAPUpdate() { xcapUpdate(); }

void FavoritesWindow::updateTreeItem(TreeNodeID treeItem, const ShownContact& contact) {
  FriendsOnlineWindow::updateTreeItem(treeItem, contact);
  VRQ_ASSERT(friendsTree_.isValidNode(treeItem));
  if (!friendsTree_.isValidNode(treeItem)) return;
  auto* item = dynamic_cast<FOListItem*>(friendsTree_.getNode(treeItem));
  VRQ_ASSERT(item != NULL);
  if (item == nullptr) return;
  // Nobody watches a not-watched favourite's presence: whatever the
  // directory says, it is unknown.
  if (contact.notWatched) item->setPresenceState(0);
}

// ---- Favorites with presence ----

BEGIN_MESSAGE_MAP(FavoritesPresenceWindow, FavoritesPane<NetworkPresenceWindow>)
  ON_WM_CREATE()
END_MESSAGE_MAP()

FavoritesPresenceWindow::FavoritesPresenceWindow(Controller::FavoritesPresenceController* controller,
                                                 IDockServer* dockServer)
    : FavoritesPane<NetworkPresenceWindow>(controller, controller, dockServer, favoritesPresenceWindowID),
      favoritesController_(controller) {
  create();
}

FavoritesPresenceWindow::~FavoritesPresenceWindow() {
  if (registered_ && favoritesController_ != nullptr) favoritesController_->removeIXCAPUpdateHandler(this);
}

int FavoritesPresenceWindow::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (NetworkPresenceWindow::OnCreate(lpCreateStruct) == -1) return -1;
  createPlaceholder();
  if (favoritesController_ != nullptr) favoritesController_->addIXCAPUpdateHandler(this);
  registered_ = true;
  return 0;
}

bool FavoritesPresenceWindow::showView(int showState) {
  if (showState == HIDE) storefriendsCollapseState();
  updateControls();
  return NetworkPresenceWindow::showView(showState);
}

void FavoritesPresenceWindow::onDirectoryContactsUpdated() { contactsUpdated(); }

void FavoritesPresenceWindow::onXCAPUpdate() { xcapUpdate(); }

void FavoritesPresenceWindow::updateTreeItem(TreeNodeID treeItem, const ShownContact& contact) {
  NetworkPresenceWindow::updateTreeItem(treeItem, contact);
  VRQ_ASSERT(friendsTree_.isValidNode(treeItem));
  if (!friendsTree_.isValidNode(treeItem)) return;
  auto* item = dynamic_cast<MultiPresUser*>(friendsTree_.getNode(treeItem));
  VRQ_ASSERT(item != NULL);
  if (item == nullptr) return;
  if (contact.notWatched) item->setStatus(Net::PresenceStatusInfo(Net::PresenceStatusInfo::Unknown, L"", false));
}

}  // namespace UI
}  // namespace VRQ
