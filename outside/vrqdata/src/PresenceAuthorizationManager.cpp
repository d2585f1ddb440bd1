/*
 * Keeps a local copy of the service's watcher lists, with a state for each, and stands between the
 * network that fetches and moves watchers and the handlers that want to hear of it. A refresh
 * marks its list Retrieving and asks the network; the answer arrives in onWatcherList, which
 * replaces the copy and makes it Current, or in one of the failure methods. Lists, states, feature
 * flag and network pointer share one mutex. It is not recursive, so handlers and the network are
 * called after it is released and may call back in.
 */
#include "vrqdata/PresenceAuthorizationManager.h"
#include "Misc/Runtime.h"

#include <algorithm>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Data {

PresenceAuthorizationManager& PresenceAuthorizationManager::instance() {
  return VRQ::Misc::Runtime::current().object<PresenceAuthorizationManager>([] { return new PresenceAuthorizationManager; });
}

// Null is allowed: refreshes and moves then end in their failure callbacks.
void PresenceAuthorizationManager::setNetwork(VRQ::Net::INetwork* network) {
  std::lock_guard<std::mutex> lock(mutex_);
  network_ = network;
}

int PresenceAuthorizationManager::getWatcherListState(int listID) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return valid(listID) ? states_[listID] : WatcherList::NotRetrieved;
}

const PresenceAuthorizationManager::WatcherList& PresenceAuthorizationManager::getWatcherList(int listID) const {
  static const WatcherList none;
  std::lock_guard<std::mutex> lock(mutex_);
  return valid(listID) ? lists_[listID] : none;
}

bool PresenceAuthorizationManager::assertWatcherListNotDirty(int listID) const {
  // Updating counts as dirty too, although the copy can still be shown while a move is under way.
  return getWatcherListState(listID) == WatcherList::Current;
}

bool PresenceAuthorizationManager::isPresenceWatchFeatureEnabled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return watchFeature_;
}

void PresenceAuthorizationManager::refreshWatcherList(int listID) {
  VRQ::Net::INetwork* network;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    network = network_;
    // Marked only when a request will really go out; otherwise the failure path below sets the
    // state.
    if (valid(listID) && network != nullptr) states_[listID] = WatcherList::Retrieving;
  }
  if (!valid(listID) || network == nullptr) {
    onWatcherListRetrievalFailure(listID);
    return;
  }
  // Handlers hear this before the request is made, so an answer given during the call cannot reach
  // them ahead of it.
  handlers_.callHandlers(&IHandler::onWatcherListDirty, listID);
  network->refreshWatcherList(listID);
}

void PresenceAuthorizationManager::moveWatchers(int fromListID, int toListID,
                                                const std::vector<std::wstring>& addresses) {
  VRQ::Net::INetwork* network;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    network = network_;
    const bool possible = valid(fromListID) && valid(toListID) && fromListID != toListID &&
                          toListID != VRQ::Net::WatcherList::ACTIVE && network != nullptr;
    // From here a null `network` stands for every refusal: an unknown list, a move onto the same
    // list, a move into ACTIVE, or no network.
    if (!possible) network = nullptr;
    if (network != nullptr) {
      // The copies still show until the service's answer replaces them.
      if (states_[fromListID] == WatcherList::Current) states_[fromListID] = WatcherList::Updating;
      if (states_[toListID] == WatcherList::Current) states_[toListID] = WatcherList::Updating;
    }
  }
  if (network == nullptr) {
    onWatcherListUpdateFailure(fromListID);
    return;
  }
  network->moveWatchers(fromListID, toListID, addresses);
}

void PresenceAuthorizationManager::onWatcherList(int listID, const std::vector<Watcher>& watchers) {
  if (!valid(listID)) {
    VRQ_TRACE_ERROR("Watcher list " << listID << " from the service ignored");
    return;
  }
  bool newPending = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    WatcherList& list = lists_[listID];
    if (listID == VRQ::Net::WatcherList::PENDING) {
      // Compared with the old copy before it is overwritten, by address without regard to case. If
      // the copy held A and the answer has A and B, B is new; on a first retrieval the copy is
      // empty, so any watcher counts as new.
      for (const Watcher& w : watchers)
        if (std::none_of(list.begin(), list.end(), [&](const Watcher& o) { return equalsIgnoreCase(o.uri, w.uri); }))
          newPending = true;
    }
    list.assign(watchers.begin(), watchers.end());
    states_[listID] = WatcherList::Current;
  }
  handlers_.callHandlers(&IHandler::onWatcherListChanged, listID);
  if (newPending) handlers_.callHandlers(&IHandler::onNewPendingWatchers);
}

void PresenceAuthorizationManager::onWatcherListRetrievalFailure(int listID) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The old entries stay in the copy; the state alone says that they may be out of date.
    if (valid(listID)) states_[listID] = WatcherList::RetrievalFailed;
  }
  handlers_.callHandlers(&IHandler::onWatcherListRetrievalFailure, listID);
}

void PresenceAuthorizationManager::onWatcherListUpdateFailure(int listID) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The copies were not changed: they are the service's still.
    for (int& state : states_)
      if (state == WatcherList::Updating) state = WatcherList::Current;
  }
  handlers_.callHandlers(&IHandler::onWatcherListUpdateFailure, listID);
}

void PresenceAuthorizationManager::onPresenceWatchFeature(bool enabled) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A repeated report of the same value reaches no handler.
    if (watchFeature_ == enabled) return;
    watchFeature_ = enabled;
  }
  handlers_.callHandlers(&IHandler::onPresenceWatchFeatureChanged, enabled);
}

// Forgets the lists without telling the handlers. The network pointer and the feature flag stay as
// they were.
void PresenceAuthorizationManager::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (WatcherList& list : lists_) list.clear();
  states_.fill(WatcherList::NotRetrieved);
}

}  // namespace Data
}  // namespace VRQ
