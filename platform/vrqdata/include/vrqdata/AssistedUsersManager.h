#pragma once
// The users the signed-in user assists (an assistant's executives), as the
// service provisions them; listeners hear when the list changes.

#include <mutex>
#include <string>
#include <vector>

#include "Misc/HandlerList.h"
#include "vrqdata/UserList.h"

namespace VRQ {
namespace Data {

class IAssistedUsersListener {
 public:
  virtual ~IAssistedUsersListener() = default;
  virtual void onAssistedUsersChanged() = 0;
};

class AssistedUsersManager {
 public:
  static AssistedUsersManager& instance();
  AssistedUsersManager() = default;
  AssistedUsersManager(const AssistedUsersManager&) = delete;
  AssistedUsersManager& operator=(const AssistedUsersManager&) = delete;

  // From the service; the listeners hear of a change only.
  void setAssistedUsers(const std::vector<std::wstring>& uris);
  std::vector<std::wstring> getAssistedUsers() const;
  bool isAssisted(const std::wstring& uri) const;
  bool hasAssistedUsers() const;
  // The addresses of the users the user attends, in the service's order.
  std::vector<std::wstring> getAssistedUsersList() const { return getAssistedUsers(); }
  // Whether a call can be transferred by announcing it first: a parked call
  // cannot, it has no consultation leg.
  static bool isCompleteTransferSupported(bool parked) { return !parked; }

  void deactivate();

  HandlerList<IAssistedUsersListener> assistedUsersListeners_;

 private:
  mutable std::mutex mutex_;
  bool active_ = true;
  UserList users_;
};

}  // namespace Data
}  // namespace VRQ
