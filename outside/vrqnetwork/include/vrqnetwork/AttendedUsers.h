#pragma once
// The users an assistant attends, as the service reports them: each with
// its presence, its assistant route and its calls of the moment (ringing,
// talking, held, or parked for the user).

#include <cstdint>
#include <string>
#include <vector>

#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace Net {

// A parked call, as retrieving it needs it.
struct ParkedCallInfo {
  std::wstring token;          // the service's key of the parked call
  std::wstring parkedFor;      // the user the call is parked for
  std::wstring remoteAddress;  // the party waiting
  std::wstring remoteDisplayName;
  bool operator==(const ParkedCallInfo& o) const {
    return token == o.token && parkedFor == o.parkedFor && remoteAddress == o.remoteAddress &&
           remoteDisplayName == o.remoteDisplayName;
  }
};

struct AttendedCall {
  enum State { Talking = 1, Ringing = 2, Held = 3, Parked = 4 };
  std::wstring id;
  int state = Ringing;
  std::int64_t startSeconds = 0;  // since 1970, UTC
  std::wstring remoteAddress;
  std::wstring remoteDisplayName;
  std::wstring remotePictureURL;
  ParkedCallInfo parked;  // a parked call's
  bool operator==(const AttendedCall& o) const {
    return id == o.id && state == o.state && startSeconds == o.startSeconds && remoteAddress == o.remoteAddress &&
           remoteDisplayName == o.remoteDisplayName && remotePictureURL == o.remotePictureURL && parked == o.parked;
  }
};

struct AttendedUser {
  std::wstring address;
  std::wstring displayName;
  int order = 0;  // where the console lists the user
  PresenceStatusInfo presence;
  bool routeEnabled = false;
  std::vector<AttendedCall> calls;
};

}  // namespace Net
}  // namespace VRQ
