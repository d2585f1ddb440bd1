#include "vrqdata/AttendedUsersPrefs.h"

#include "vrqdata/WatchedUsersManager.h"

namespace VRQ {
namespace Data {

std::vector<std::wstring> AttendedUsersPrefs::getAttendedUsersList() const {
  return WatchedUsersManager::instance().getWatchedUsers();
}

}  // namespace Data
}  // namespace VRQ
