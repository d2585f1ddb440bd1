#include "vrqdata/WatchedUsersManager.h"
#include "Misc/Runtime.h"

namespace VRQ {
namespace Data {

WatchedUsersManager& WatchedUsersManager::instance() {
  return VRQ::Misc::Runtime::current().object<WatchedUsersManager>([] { return new WatchedUsersManager; });
}

bool WatchedUsersManager::addWatchedUser(const std::wstring& uri) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_ || !users_.add(uri)) return false;
  }
  listeners_.callHandlers(&IWatchedUserEventListener::onWatchedUserAdded, uri);
  return true;
}

bool WatchedUsersManager::removeWatchedUser(const std::wstring& uri) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_ || !users_.remove(uri)) return false;
  }
  listeners_.callHandlers(&IWatchedUserEventListener::onWatchedUserRemoved, uri);
  return true;
}

void WatchedUsersManager::setWatchedUsers(const std::vector<std::wstring>& uris) {
  std::vector<std::wstring> removed;
  std::vector<std::wstring> added;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_) return;
    users_.assign(uris, removed, added);
  }
  for (const std::wstring& u : removed) listeners_.callHandlers(&IWatchedUserEventListener::onWatchedUserRemoved, u);
  for (const std::wstring& u : added) listeners_.callHandlers(&IWatchedUserEventListener::onWatchedUserAdded, u);
}

bool WatchedUsersManager::isWatched(const std::wstring& uri) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return users_.contains(uri);
}

std::vector<std::wstring> WatchedUsersManager::getWatchedUsers() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return users_.users();
}

void WatchedUsersManager::deactivate() {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = false;
}

void WatchedUsersManager::activate() {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = true;
}

}  // namespace Data
}  // namespace VRQ
