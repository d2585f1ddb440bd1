#pragma once
// The user's pickup groups and the calls offered in them, as the service
// provisions and reports them.

#include <string>
#include <vector>

namespace VRQ {
namespace Net {

// A pickup group of the user.
struct PickupGroup {
  std::wstring name;
  std::wstring displayText;
  std::wstring dirNumber;
  std::vector<std::wstring> aliases;
  bool active = true;  // the user watches its calls
};

// A call ringing at a member of one of the user's active pickup groups.
struct PickupCall {
  std::wstring remoteAddress;
  std::wstring displayName;
  std::wstring calleeAddress;
  std::wstring callId;  // what NewPickUpCallParams names to take it over
  std::wstring dialogId;
  std::wstring groupName;
};

}  // namespace Net
}  // namespace VRQ
