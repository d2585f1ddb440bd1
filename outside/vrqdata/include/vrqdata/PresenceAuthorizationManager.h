#pragma once
// Who may watch the user's presence: the five watcher lists the service
// keeps (allowed, banned, always offline, pending, active), a state per
// list, and the user's moves between them. The lists are the service's: a
// refresh fetches one again and a move is carried out by the service, whose
// answer comes back as the changed lists. Listeners are called on the thread
// that delivers the service's answers (the UI thread).

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "Misc/HandlerList.h"
#include "vrqnetwork/PresenceListeners.h"

namespace VRQ {
namespace Net {
class INetwork;
}
namespace Data {

class PresenceAuthorizationManager {
 public:
  struct Watcher {
    enum ContactStatus { None = 0, PersonalContact = 1, Friend = 2 };
    std::uint32_t id = 0;  // the service's own number for the watcher
    std::wstring uri;
    std::wstring displayName;
    int contactStatus = None;
  };

  class WatcherList : public std::vector<Watcher> {
   public:
    // NotRetrieved: never fetched; Retrieving: being fetched (dirty);
    // RetrievalFailed: the last fetch failed; Current: the copy is the
    // service's; Updating: a move is with the service, the copy still shows.
    enum State { NotRetrieved = 0, Retrieving = 1, RetrievalFailed = 2, Current = 3, Updating = 4 };
  };

  class IHandler {
   public:
    virtual ~IHandler() = default;
    virtual void onWatcherListDirty(int listID) { (void)listID; }
    virtual void onWatcherListChanged(int listID) { (void)listID; }
    virtual void onNewPendingWatchers() {}
    virtual void onWatcherListUpdateFailure(int listID) { (void)listID; }
    virtual void onWatcherListRetrievalFailure(int listID) { (void)listID; }
    virtual void onPresenceWatchFeatureChanged(bool enabled) { (void)enabled; }
  };

  static PresenceAuthorizationManager& instance();
  PresenceAuthorizationManager() = default;
  PresenceAuthorizationManager(const PresenceAuthorizationManager&) = delete;
  PresenceAuthorizationManager& operator=(const PresenceAuthorizationManager&) = delete;

  // The network the refreshes and moves go to; null: they fail at once.
  void setNetwork(VRQ::Net::INetwork* network);

  int getWatcherListState(int listID) const;
  // The manager's copy, valid until the next change (UI thread); an empty
  // list for an identifier out of range.
  const WatcherList& getWatcherList(int listID) const;
  // Fetches the list again: dirty now, changed or failed later.
  void refreshWatcherList(int listID);
  // Asks the service to move these watchers; the lists come back changed,
  // or the update fails.
  void moveWatchers(int fromListID, int toListID, const std::vector<std::wstring>& addresses);
  // True when the list may be changed now (current, nothing in flight).
  bool assertWatcherListNotDirty(int listID) const;
  bool isPresenceWatchFeatureEnabled() const;

  // ---- From the network side ----
  // The list as the service keeps it. New addresses in the pending list are
  // told as new pending watchers, after the change.
  void onWatcherList(int listID, const std::vector<Watcher>& watchers);
  void onWatcherListRetrievalFailure(int listID);
  void onWatcherListUpdateFailure(int listID);
  void onPresenceWatchFeature(bool enabled);
  // Sign-out: the lists are forgotten.
  void reset();

  HandlerList<IHandler> handlers_;

 private:
  static bool valid(int listID) { return listID >= 0 && listID < VRQ::Net::WatcherList::LAST; }

  mutable std::mutex mutex_;
  VRQ::Net::INetwork* network_ = nullptr;
  std::array<WatcherList, VRQ::Net::WatcherList::LAST> lists_;
  std::array<int, VRQ::Net::WatcherList::LAST> states_{};
  bool watchFeature_ = false;
};

}  // namespace Data
}  // namespace VRQ
