#include "vrqdata/AssistedUsersManager.h"
#include "Misc/Runtime.h"

namespace VRQ {
namespace Data {

AssistedUsersManager& AssistedUsersManager::instance() {
  return VRQ::Misc::Runtime::current().object<AssistedUsersManager>([] { return new AssistedUsersManager; });
}

void AssistedUsersManager::setAssistedUsers(const std::vector<std::wstring>& uris) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_) return;
    std::vector<std::wstring> removed;
    std::vector<std::wstring> added;
    users_.assign(uris, removed, added);
    if (removed.empty() && added.empty()) return;
  }
  assistedUsersListeners_.callHandlers(&IAssistedUsersListener::onAssistedUsersChanged);
}

std::vector<std::wstring> AssistedUsersManager::getAssistedUsers() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return users_.users();
}

bool AssistedUsersManager::isAssisted(const std::wstring& uri) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return users_.contains(uri);
}

bool AssistedUsersManager::hasAssistedUsers() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !users_.users().empty();
}

void AssistedUsersManager::deactivate() {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = false;
}

}  // namespace Data
}  // namespace VRQ
