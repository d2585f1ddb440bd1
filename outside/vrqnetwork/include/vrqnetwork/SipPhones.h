#pragma once
// The user's other SIP phones as the service reports their registrations,
// and the TR/87 test call that rings one of them from the client.

#include <string>
#include <vector>

namespace VRQ {
namespace Net {

// One registration of the user's account.
struct RegContact {
  std::wstring instanceId;
  std::wstring displayName;
  std::wstring registrationState;  // "active", "terminated", ...
  std::wstring deviceId;           // what the test call rings
  std::wstring address;            // the registered contact address
  std::wstring userAgent;
  bool operator==(const RegContact& other) const {
    return instanceId == other.instanceId && displayName == other.displayName &&
           registrationState == other.registrationState && deviceId == other.deviceId && address == other.address &&
           userAgent == other.userAgent;
  }
  bool operator!=(const RegContact& other) const { return !(*this == other); }
};

class ISipInstancesListener {
 public:
  virtual ~ISipInstancesListener() = default;
  virtual void onContactsUpdated(const std::vector<RegContact>& contacts) = 0;
  virtual void onContactsLost() = 0;
};

// The states of a test call; 6 when it ended (stopped, or no answer).
class ITR87Listener {
 public:
  enum { Ringing = 2, Ended = 6 };
  virtual ~ITR87Listener() = default;
  virtual void onTR87StateChanged(int state, int value) = 0;
  virtual void onTR87Failed(int value, int value2) = 0;
};

}  // namespace Net
}  // namespace VRQ
