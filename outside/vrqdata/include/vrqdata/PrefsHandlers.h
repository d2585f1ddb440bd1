#pragma once
// Listener interfaces shared by several preference groups.

namespace VRQ {
namespace Data {
namespace Prefs {

// The network preferences (server entries, DNS, sign-in) changed.
class INetworkPrefsHandler {
 public:
  virtual ~INetworkPrefsHandler() = default;
  virtual void onNetworkPrefsChanged() = 0;
};

// The user name of the account changed.
class IUsernameHandler {
 public:
  virtual ~IUsernameHandler() = default;
  virtual void onUsernameChanged() = 0;
};

// A call feature of the user settings changed (do-not-disturb, caller-id
// blocking, call forwarding).
class ICallFeatureChangeHandler {
 public:
  virtual ~ICallFeatureChangeHandler() = default;
  virtual void onCallFeatureChanged() = 0;
};

// The presence preferences changed.
class IPresencePrefsHandler {
 public:
  virtual ~IPresencePrefsHandler() = default;
  virtual void onPresencePrefsChanged() = 0;
};

}  // namespace Prefs
}  // namespace Data
}  // namespace VRQ
