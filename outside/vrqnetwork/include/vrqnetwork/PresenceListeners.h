#pragma once
// Presence of other users and the user's own lists, delivered on the
// callback queue.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vrqnetwork/LocationInfo.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace Net {

class ServicePackage;

namespace XCAPTypes {
// An entry of a server-stored list (buddies, favorites, allowed, blocked,
// pending). `text` is the entry's acknowledgement attribute: for a request
// to watch, whether the user postponed it ("false" until then); the request
// time is an ISO 8601 stamp as the service wrote it.
struct ListEntry {
  ListEntry() = default;
  ListEntry(std::wstring uri_, std::wstring displayName_ = {}, std::wstring text_ = {},
            std::wstring requestTime_ = {})
      : uri(std::move(uri_)),
        displayName(std::move(displayName_)),
        text(std::move(text_)),
        requestTime(std::move(requestTime_)) {}
  std::wstring uri;
  std::wstring displayName;
  std::wstring text;
  std::wstring requestTime;
  bool operator==(const ListEntry& o) const {
    return uri == o.uri && displayName == o.displayName && text == o.text && requestTime == o.requestTime;
  }
};
}  // namespace XCAPTypes

// The lists of the parties who watch, or ask to watch, the user's presence:
// approved, banned, always shown the user offline, not yet answered, and
// those subscribed right now. LAST bounds the identifiers.
namespace WatcherList {
enum ID { ALLOWED = 0, BANNED = 1, OFFLINE = 2, PENDING = 3, ACTIVE = 4, LAST = 5 };
using Type = ID;
}  // namespace WatcherList

namespace ServicePackages {

struct Subscription {
  int id = 0;
  std::wstring address;
};

// The presence of one address, per device type.
struct PresenceChange {
  std::wstring address;
  std::map<int, PresenceStatusInfo> devices;
};

class INotifyHandler {
 public:
  virtual ~INotifyHandler();
  virtual void onSubscribed(const Subscription& /*subscription*/) {}
  virtual void onSubscribeError(const Subscription& subscription, int error) = 0;
  virtual void onUnsubscribed(const Subscription& /*subscription*/) {}
};

class INetPresenceChangeHandler {
 public:
  virtual ~INetPresenceChangeHandler();
  virtual void onPresenceChange(const PresenceChange& change) = 0;
  virtual void onPresenceInfoLoss(const std::wstring& address) = 0;
  // Notices that arrived together, in their order: a handler that keeps a
  // large list takes them in one pass. By default one by one.
  virtual void onPresenceChanges(const std::vector<PresenceChange>& changes);
};

// The service package of the signed-in user and the lists the service keeps
// for them, after each registration.
class IServicePackageListener {
 public:
  virtual ~IServicePackageListener();
  virtual void onServicePackageReceived(const std::shared_ptr<const ServicePackage>& package) = 0;
  virtual void onContactListReceived(const std::vector<XCAPTypes::ListEntry>& contacts) = 0;
  // The service's network locations, with the service package.
  virtual void onLocationListReceived(const Opi::LocationInfo& /*locations*/) {}
};

}  // namespace ServicePackages
}  // namespace Net
}  // namespace VRQ
