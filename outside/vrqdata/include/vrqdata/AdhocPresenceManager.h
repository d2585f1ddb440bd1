#pragma once
// Presence of addresses that are not on the user's list, asked for on
// demand. Each registration holds one subscription at the service; its
// handler hears the answers for its address until it unregisters, or until
// the subscription ends on its own (refused, presence lost, or a one-shot
// query answered), after which the registration is gone and the handler
// owes the manager nothing.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "vrqnetwork/PresenceListeners.h"

namespace VRQ {
namespace Net {
class INetwork;
}
}  // namespace VRQ

namespace VRQ {
namespace Data {

class AdhocPresenceManager {
 public:
  class IAdhocPresenceHandler {
   public:
    virtual ~IAdhocPresenceHandler();
    virtual void onSubscribeError(const VRQ::Net::ServicePackages::Subscription& subscription, int error) = 0;
    virtual void onPresenceChange(const VRQ::Net::ServicePackages::PresenceChange& change) = 0;
    virtual void onPresenceInfoLoss(const std::wstring& address) = 0;
    // The service ended a one-shot subscription after its answer.
    virtual void onTerminalNotifyReceived(const std::wstring& address) { (void)address; }
    // The service accepted the subscription; the presence follows.
    virtual void onSubscriptionAccepted(const std::wstring& address) { (void)address; }
  };

  static constexpr int kDefaultExpireTime = 3600;  // seconds

  static AdhocPresenceManager& instance();
  AdhocPresenceManager() = default;
  AdhocPresenceManager(const AdhocPresenceManager&) = delete;
  AdhocPresenceManager& operator=(const AdhocPresenceManager&) = delete;

  // The library the subscriptions go to; without one, the library of the
  // running client.
  void setNetwork(VRQ::Net::INetwork* network);

  void registerHandler(const std::wstring& address, IAdhocPresenceHandler* handler);
  // An expire time of 0 or less asks for the default. With `oneShot` the
  // subscription ends after the service's first answer.
  void registerHandlerWithExpireTime(const std::wstring& address, int expireTime, IAdhocPresenceHandler* handler,
                                     bool oneShot);
  void unregisterHandler(const std::wstring& address, IAdhocPresenceHandler* handler);

  bool isRegistered(const std::wstring& address, const IAdhocPresenceHandler* handler) const;
  // The service's id of the handler's subscription for the address (0 when
  // not registered, or when no network ran at registration).
  int getSubscriptionId(const std::wstring& address, const IAdhocPresenceHandler* handler) const;
  int getExpireTime(const std::wstring& address, const IAdhocPresenceHandler* handler) const;

  // From the presence subscription manager, which receives every presence
  // event of the network library. True when the event was one of ours.
  bool onSubscribed(const VRQ::Net::ServicePackages::Subscription& subscription);
  bool onSubscribeError(const VRQ::Net::ServicePackages::Subscription& subscription, int error);
  bool onPresenceChange(const VRQ::Net::ServicePackages::PresenceChange& change);
  bool onPresenceInfoLoss(const std::wstring& address);

 private:
  struct Registration {
    std::wstring address;
    IAdhocPresenceHandler* handler = nullptr;
    int subscriptionId = 0;
    int expireTime = 0;
    bool oneShot = false;
  };
  using Registrations = std::vector<Registration>;

  Registrations::const_iterator find(const std::wstring& address, const IAdhocPresenceHandler* handler) const;
  Registrations byAddress(const std::wstring& address) const;
  bool stillRegistered(const Registration& r) const;
  // Ends a registration at the service as well as here.
  void drop(const Registration& r);

  VRQ::Net::INetwork* network() const;

  mutable std::mutex mutex_;
  VRQ::Net::INetwork* network_ = nullptr;
  Registrations registrations_;
};

}  // namespace Data
}  // namespace VRQ
