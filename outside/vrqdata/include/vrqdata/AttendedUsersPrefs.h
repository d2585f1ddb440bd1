#pragma once
// The users this user attends as an assistant: the list the watched-users
// manager keeps for the assistant console, read through the preferences
// like the other groups (one list, never a copy of it).

#include <string>
#include <vector>

namespace VRQ {
namespace Data {

class AttendedUsersPrefs {
 public:
  std::vector<std::wstring> getAttendedUsersList() const;
};

}  // namespace Data
}  // namespace VRQ
