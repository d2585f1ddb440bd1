#pragma once
// Who may watch the user's presence: the allowed, blocked and pending
// watcher lists the service keeps, and the user's decisions on them. A
// watcher is on one list at most; listeners hear of changes only.

#include <mutex>
#include <string>
#include <vector>

#include "Misc/HandlerList.h"
#include "vrqnetwork/PresenceListeners.h"

namespace VRQ {
namespace Data {

class PresenceAuthorizationManager {
 public:
  using Watcher = VRQ::Net::XCAPTypes::ListEntry;

  class IHandler {
   public:
    virtual ~IHandler() = default;
    // The service sent its lists (after sign-in).
    virtual void onWatcherListsReceived() = 0;
    // The lists could not be read or written; an XCAP response code.
    virtual void onWatcherListsError(int code) = 0;
    // Someone new asks to watch the user.
    virtual void onNewPendingWatchers() = 0;
    virtual void onWatcherAuthorized(const std::wstring& uri) = 0;
    virtual void onWatcherBlocked(const std::wstring& uri) = 0;
    virtual void onWatcherRemoved(const std::wstring& uri) = 0;
  };

  static PresenceAuthorizationManager& instance();
  PresenceAuthorizationManager() = default;
  PresenceAuthorizationManager(const PresenceAuthorizationManager&) = delete;
  PresenceAuthorizationManager& operator=(const PresenceAuthorizationManager&) = delete;

  // ALL gives every list, allowed first, then blocked, then pending.
  std::vector<Watcher> getWatcherList(VRQ::Net::WatcherList::Type list) const;

  // From the network side: the lists as the service keeps them. New pending
  // watchers are told as such.
  void setWatcherLists(const std::vector<Watcher>& allowed, const std::vector<Watcher>& blocked,
                       const std::vector<Watcher>& pending);
  // From the network side: someone asks to watch. False when the address
  // is already on a list.
  bool addPendingWatcher(const Watcher& watcher);
  void onWatcherListsError(int code);

  // The user's decisions; false when the watcher is already where asked.
  bool authorizeWatcher(const std::wstring& uri);
  bool blockWatcher(const std::wstring& uri);
  bool removeWatcher(const std::wstring& uri);
  // Sign-out: the lists are forgotten.
  void reset();

  HandlerList<IHandler> handlers_;

 private:
  // With mutex_ held: takes the watcher off whichever list holds it.
  bool take(const std::wstring& uri, Watcher& out);
  // Puts the watcher on `list` (one of the three); false when it is there.
  bool moveTo(std::vector<Watcher>& list, const std::wstring& uri);

  mutable std::mutex mutex_;
  std::vector<Watcher> allowed_;
  std::vector<Watcher> blocked_;
  std::vector<Watcher> pending_;
};

}  // namespace Data
}  // namespace VRQ
