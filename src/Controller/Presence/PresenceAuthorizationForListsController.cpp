// The lists behind the presence-authorization window. The lists are never
// kept here: every operation works on fresh copies from the directory.

#include "Controller/Presence/PresenceAuthorizationForListsController.h"

#include <algorithm>

#include "Misc/VRQException.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Controller {

namespace {

using Entries = IAuthorizationLists::Entries;

class DirectoryAuthorizationLists : public IAuthorizationLists {
 public:
  Entries getAllowedList() const override { return dir().getAllowedList(); }
  Entries getBlockedList() const override { return dir().getBlockedList(); }
  Entries getPendingList() const override { return dir().getPendingList(); }
  void addContactToAllowedList(const std::wstring& a) override { dir().addContactToAllowedList(a); }
  void addContactToBlockedList(const std::wstring& a) override { dir().addContactToBlockedList(a); }
  void removeContactFromAllowedList(const std::wstring& a) override { dir().removeContactFromAllowedList(a); }
  void removeContactFromBlockedList(const std::wstring& a) override { dir().removeContactFromBlockedList(a); }
  void removeContactFromPendingList(const std::wstring& a) override { dir().removeContactFromPendingList(a); }
  void synchAllowedList() override { dir().synchAllowedList(); }
  void synchBlockedList() override { dir().synchBlockedList(); }
  void synchPendingList() override { dir().synchPendingList(); }
  std::wstring getUserSipAddress() const override {
    const VRQ::Data::UserPrefs& user = VRQ::Data::PreferencesManager::instance().getUserPrefs();
    std::wstring address = user.getPreferredIdentity();
    if (address.empty()) address = user.getSipUserName();
    return removeSipUrlScheme(address);
  }

 private:
  static VRQ::Data::Directory& dir() { return VRQ::Data::Directory::instance(); }
};

// The first entry naming the same contact as `address`: forms that differ
// only by the scheme are one contact.
Entries::iterator findEntry(Entries& list, const std::wstring& address) {
  const std::wstring wanted = FullSipAddress(address).getFullSipAddress();
  return std::find_if(list.begin(), list.end(), [&](const VRQ::Net::XCAPTypes::ListEntry& e) {
    return FullSipAddress(e.uri).getFullSipAddress() == wanted;
  });
}

std::wstring fullAddress(const VRQ::Net::XCAPTypes::ListEntry& entry) {
  return FullSipAddress(entry.uri).getFullSipAddress();
}

}  // namespace

IAuthorizationLists& directoryAuthorizationLists() {
  static DirectoryAuthorizationLists lists;
  return lists;
}

PresenceAuthorizationForListsController::PresenceAuthorizationForListsController(UI::ViewManager& views)
    : PresenceAuthorizationForListsController(&views, directoryAuthorizationLists(), VRQ::Data::Directory::instance(),
                                              VRQ::Data::PresenceAuthorizationManager::instance()) {}

PresenceAuthorizationForListsController::PresenceAuthorizationForListsController(
    UI::ViewManager* views, IAuthorizationLists& lists, VRQ::Data::Directory& directory,
    VRQ::Data::PresenceAuthorizationManager& watchers)
    : views_(views), lists_(lists), directory_(directory), watchers_(watchers) {
  directory_.addXDMListsInfoHandler(this);
  watchers_.handlers_.add(this);
  directory_.addPresRulesHandler(this);
}

PresenceAuthorizationForListsController::~PresenceAuthorizationForListsController() {
  directory_.removePresRulesHandler(this);
  directory_.removeXDMListsInfoHandler(this);
  watchers_.handlers_.remove(this);
}

void PresenceAuthorizationForListsController::close() {
  if (views_ != nullptr) {
    views_->destroyView(kViewId, false);
    views_->removeController(kViewId);
  }
  delete this;
}

bool PresenceAuthorizationForListsController::hasView() const {
  VRQ_ASSERT(view_ != NULL);
  return view_ != nullptr;
}

void PresenceAuthorizationForListsController::resolveListConflicts(Entries& allowedList, Entries& blockedList,
                                                                   Entries& pendingList) {
  bool allowedChanged = false;
  bool pendingChanged = false;
  const Entries allowedAtEntry = allowedList;
  for (const auto& entry : allowedAtEntry) {
    const std::wstring address = fullAddress(entry);
    // A contact in both lists stays blocked: dropping it from both would
    // silently lift a block the user set.
    if (findEntry(blockedList, address) != blockedList.end()) {
      auto itAllowed = findEntry(allowedList, address);
      VRQ_ASSERT(itAllowed != allowedList.end());
      if (itAllowed != allowedList.end()) allowedList.erase(itAllowed);
      lists_.removeContactFromAllowedList(address);
      allowedChanged = true;
    }
    auto itPending = findEntry(pendingList, address);
    if (itPending != pendingList.end()) {
      pendingList.erase(itPending);
      lists_.removeContactFromPendingList(address);
      pendingChanged = true;
    }
  }
  for (const auto& blocked : blockedList) {
    auto itPending = findEntry(pendingList, blocked.uri);
    if (itPending == pendingList.end()) continue;
    pendingList.erase(itPending);
    lists_.removeContactFromPendingList(fullAddress(blocked));
    pendingChanged = true;
  }
  if (allowedChanged) lists_.synchAllowedList();
  if (pendingChanged) lists_.synchPendingList();
}

void PresenceAuthorizationForListsController::fetchResolved(Entries& allowed, Entries& blocked, Entries& pending) {
  allowed = lists_.getAllowedList();
  blocked = lists_.getBlockedList();
  pending = lists_.getPendingList();
  resolveListConflicts(allowed, blocked, pending);
}

void PresenceAuthorizationForListsController::modifyLists(const std::vector<std::wstring>& toAllow,
                                                          const std::vector<std::wstring>& toBlock) {
  Entries allowed = lists_.getAllowedList();
  Entries blocked = lists_.getBlockedList();
  Entries pending = lists_.getPendingList();
  bool allowedChanged = false, blockedChanged = false, pendingChanged = false;
  // Takes `address` off `list` through `remove`; true when it was there.
  auto takeOff = [](Entries& list, const std::wstring& address, auto remove) {
    auto it = findEntry(list, address);
    if (it == list.end()) return false;
    remove(fullAddress(*it));
    list.erase(it);
    return true;
  };
  for (const std::wstring& address : toAllow) {
    if (findEntry(allowed, address) != allowed.end()) continue;
    if (takeOff(blocked, address, [&](const std::wstring& a) { lists_.removeContactFromBlockedList(a); }))
      blockedChanged = true;
    if (takeOff(pending, address, [&](const std::wstring& a) { lists_.removeContactFromPendingList(a); }))
      pendingChanged = true;
    lists_.addContactToAllowedList(address);
    allowed.emplace_back(address);
    allowedChanged = true;
  }
  for (const std::wstring& address : toBlock) {
    if (findEntry(blocked, address) != blocked.end()) continue;
    if (takeOff(allowed, address, [&](const std::wstring& a) { lists_.removeContactFromAllowedList(a); }))
      allowedChanged = true;
    if (takeOff(pending, address, [&](const std::wstring& a) { lists_.removeContactFromPendingList(a); }))
      pendingChanged = true;
    lists_.addContactToBlockedList(address);
    blocked.emplace_back(address);
    blockedChanged = true;
  }
  if (allowedChanged) lists_.synchAllowedList();
  if (blockedChanged) lists_.synchBlockedList();
  if (pendingChanged) lists_.synchPendingList();
}

PresenceAuthorizationForListsController::Entries PresenceAuthorizationForListsController::getActiveWatchersList()
    const {
  const VRQ::Data::PresenceAuthorizationManager::WatcherList watchers =
      watchers_.getWatcherList(VRQ::Net::WatcherList::ACTIVE);
  const std::wstring self = lists_.getUserSipAddress();
  Entries active;
  // The user's own subscription is never shown.
  for (const auto& watcher : watchers)
    if (removeSipUrlScheme(watcher.uri) != self) active.emplace_back(watcher.uri);
  return active;
}

void PresenceAuthorizationForListsController::onActiveWatchersUpdated() {
  if (hasView()) view_->onActiveListUpdated(getActiveWatchersList());
}

void PresenceAuthorizationForListsController::onFavoritesListUpdated() {
  if (!hasView()) return;
  Entries allowed, blocked, pending;
  fetchResolved(allowed, blocked, pending);
  view_->onAllowedListUpdated(allowed);
  view_->onBlockedListUpdated(blocked);
  view_->onPendingListUpdated(pending);
  view_->onActiveListUpdated(getActiveWatchersList());
}

void PresenceAuthorizationForListsController::onAllowedListUpdated() {
  if (!hasView()) return;
  Entries allowed, blocked, pending;
  fetchResolved(allowed, blocked, pending);
  view_->onAllowedListUpdated(allowed);
}

void PresenceAuthorizationForListsController::onBlockedListUpdated() {
  if (!hasView()) return;
  Entries allowed, blocked, pending;
  fetchResolved(allowed, blocked, pending);
  view_->onBlockedListUpdated(blocked);
}

void PresenceAuthorizationForListsController::onPendingListUpdated() {
  if (!hasView()) return;
  Entries allowed, blocked, pending;
  fetchResolved(allowed, blocked, pending);
  view_->onPendingListUpdated(pending);
}

void PresenceAuthorizationForListsController::onListsError(ErrorType error) {
  if (hasView()) view_->onListsError(static_cast<int>(error));
}

void PresenceAuthorizationForListsController::onWatcherListChanged(int listID) {
  if (listID != VRQ::Net::WatcherList::ACTIVE) return;
  const int state = watchers_.getWatcherListState(listID);
  if (state != VRQ::Data::PresenceAuthorizationManager::WatcherList::Current &&
      state != VRQ::Data::PresenceAuthorizationManager::WatcherList::Updating) {
    VRQ_ASSERT(false);
    return;
  }
  if (view_ != nullptr) view_->onActiveListUpdated(getActiveWatchersList());
}

void PresenceAuthorizationForListsController::onPresenceWatchFeatureChanged(bool enabled) {
  if (!enabled) close();
}

void PresenceAuthorizationForListsController::onPresRulesUpdated() {
  onAllowedListUpdated();
  onBlockedListUpdated();
  onPendingListUpdated();
  if (hasView()) view_->onPresRulesUpdated();
}

}  // namespace Controller
}  // namespace VRQ
