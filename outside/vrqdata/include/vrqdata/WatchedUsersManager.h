#pragma once
// The users whose presence the user asked to be told about (a watched user
// coming online or going away); listeners hear of additions and removals.

#include <mutex>
#include <string>
#include <vector>

#include "Misc/HandlerList.h"
#include "vrqdata/UserList.h"

namespace VRQ {
namespace Data {

class IWatchedUserEventListener {
 public:
  virtual ~IWatchedUserEventListener() = default;
  virtual void onWatchedUserRemoved(const std::wstring& user) = 0;
  virtual void onWatchedUserAdded(const std::wstring& user) = 0;
};

class WatchedUsersManager {
 public:
  static WatchedUsersManager& instance();
  WatchedUsersManager() = default;
  WatchedUsersManager(const WatchedUsersManager&) = delete;
  WatchedUsersManager& operator=(const WatchedUsersManager&) = delete;

  void addWatchedUserListener(IWatchedUserEventListener* listener) { listeners_.add(listener); }
  void removeWatchedUserListener(IWatchedUserEventListener* listener) { listeners_.remove(listener); }

  // False (and nobody told) when nothing changes or after deactivate.
  bool addWatchedUser(const std::wstring& uri);
  bool removeWatchedUser(const std::wstring& uri);
  // From the service: the list it keeps; each change is told.
  void setWatchedUsers(const std::vector<std::wstring>& uris);
  bool isWatched(const std::wstring& uri) const;
  std::vector<std::wstring> getWatchedUsers() const;

  void deactivate();
  // Takes changes again (a later client of the same process, tests).
  void activate();

 private:
  mutable std::mutex mutex_;
  bool active_ = true;
  UserList users_;
  HandlerList<IWatchedUserEventListener> listeners_;
};

}  // namespace Data
}  // namespace VRQ
