#pragma once
// What a scenario says the service keeps for one user: the XCAP lists and
// their state over time, the presence rules, the parties that ask to watch
// the user, the global address books and how stores and searches fail.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "vrqnetwork/AttendedUsers.h"
#include "vrqnetwork/ServerStore.h"

namespace VRQ {
namespace Net {

struct UserStore {
  std::array<std::vector<XCAPTypes::ListEntry>, XCAPTypes::ListCount> lists;
  std::vector<XCAPTypes::ListEntry> alwaysOffline;  // the watcher list of parties shown the user offline

  struct StateChange {
    std::int64_t atMs = 0;
    int state = 0;
  };
  int listsState = 0;
  std::vector<StateChange> stateChanges;

  XCAPTypes::PresRules globalRules;
  XCAPTypes::PresRules adminRules;
  bool watchAuthorization = true;

  // A party that asks, some time after sign-in, to watch the user.
  struct WatchRequest {
    std::int64_t atMs = 0;
    std::wstring uri;
    std::wstring name;
    std::wstring requestTime;  // as written (odd ones pass through); empty: the service's clock
  };
  std::vector<WatchRequest> watchRequests;
  std::int64_t pendingKeptMs = 0;  // a request still unanswered after this long goes; 0: kept

  // Stores of the lists the service refuses, with this XCAP error, before it
  // takes one again.
  int storeRefusals = 0;
  int storeError = 409;

  struct Book {
    std::wstring name;
    bool down = false;
    std::vector<Opi::Contact> entries;
    // Entries made from a count and a seed, after those written: made at
    // the book's first search, as a company of thousands is not needed
    // before one (most runs never search).
    struct Generated {
      std::size_t count = 0;
      std::uint32_t seed = 1;
      std::wstring domain;
      std::size_t pictures = 0;
      std::wstring pictureBase;
    };
    std::shared_ptr<const Generated> generate;
    // The written entries and the generated ones.
    const std::vector<Opi::Contact>& allEntries() const;

   private:
    std::shared_ptr<std::mutex> making_ = std::make_shared<std::mutex>();
    mutable bool generated_ = false;
    mutable std::vector<Opi::Contact> made_;
  };
  std::vector<Book> books;
  int gabLimit = 100;

  // The user's other devices, as the service reports them over time.
  struct OwnDevices {
    std::int64_t atMs = 0;
    std::map<int, PresenceStatusInfo> devices;
  };
  std::vector<OwnDevices> ownDevices;

  // How the service answers a subscription to an address on demand.
  struct OnDemand {
    std::wstring uri;
    int respond = 200;  // 200, a refusal (403, 404, ...), or 0: no answer at all
    std::map<int, PresenceStatusInfo> devices;
  };
  std::vector<OnDemand> onDemand;

  // The users the assistant attends, and their calls over time.
  struct AttendedCallScript {
    struct Step {
      std::int64_t atMs = 0;
      int state = 0;  // AttendedCall::State; 0: the call ends
    };
    std::wstring id;
    std::wstring remoteAddress;
    std::wstring remoteDisplayName;
    std::wstring remotePictureURL;
    std::vector<Step> steps;
  };
  struct Attended {
    AttendedUser user;  // without calls
    std::vector<AttendedCallScript> calls;
  };
  std::vector<Attended> attended;
};

class ScenarioReader;

// [{"device": 6, "state": 2, "note": "..."}, ...]: one record a device type.
std::map<int, PresenceStatusInfo> readDeviceRecords(const ScenarioReader& reader, const nlohmann::json& v,
                                                    const std::string& path);

// Null when the user has none of the keys.
std::shared_ptr<const UserStore> readUserStore(const ScenarioReader& reader, const nlohmann::json& user,
                                               const std::string& path);


}  // namespace Net
}  // namespace VRQ
