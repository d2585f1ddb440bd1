#pragma once
// The users the signed-in user assists (an assistant's executives), as the
// service provisions them; listeners hear when the list changes.

#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Misc/HandlerList.h"
#include "vrqdata/AssistedUserInfo.h"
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
  // The users attended, with their calls (AssistedUsersManagerEvents.cpp),
  // in the service's order; the pointers hold while the user is attended.
  std::list<const AssistedUserInfo*> getAssistedUsersList() const;
  // Null for a user no longer attended.
  const AssistedUserInfo* getAssistedUserInfo(const AssistedUserInfo::ID* id) const;
  AssistedUserEventHandler* getAssistedUserEventHandler(const AssistedUserInfo::ID* id);
  // From the network side: every attended user (`whole`), or the users that
  // changed. The listeners hear of each user added, changed or removed.
  void onAttendedUsers(const std::vector<VRQ::Net::AttendedUser>& users, bool whole);
  // Whether a call can be transferred by announcing it first: a parked call
  // cannot, it has no consultation leg.
  static bool isCompleteTransferSupported(bool parked) { return !parked; }

  void deactivate();

  HandlerList<IAssistedUsersListener> assistedUsersListeners_;
  HandlerList<IAssistedUserEventListener> assistedUserEventListeners_;

 private:
  mutable std::mutex mutex_;
  bool active_ = true;
  UserList users_;
  // Under the lock: brings a record to the service's view of the user.
  static void updateEvents(AssistedUserInfo& info, const VRQ::Net::AttendedUser& user);
  std::vector<std::unique_ptr<AssistedUserInfo>> infos_;
  std::map<const AssistedUserInfo::ID*, std::unique_ptr<AssistedUserEventHandler>> routes_;
};

}  // namespace Data
}  // namespace VRQ
