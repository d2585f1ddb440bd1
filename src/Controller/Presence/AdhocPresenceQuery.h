#pragma once
// The presence of one address that is not on the user's list, asked for on
// demand, with the latest answer. A base: the session controller, the
// instant-presence and contact-details controllers and the automation
// object derive from it and override the notifications to refresh what
// they show.

#include <string>

#include "vrqdata/AdhocPresenceManager.h"
#include "vrqdata/SimpleMultiPresenceInfo.h"
#include "vrqnetwork/PresenceListeners.h"

namespace VRQ {
namespace Controller {

class AdhocPresenceQuery : public VRQ::Net::ServicePackages::INotifyHandler,
                           public VRQ::Net::ServicePackages::INetPresenceChangeHandler,
                           public VRQ::Data::AdhocPresenceManager::IAdhocPresenceHandler {
 public:
  enum State {
    Idle = 0,
    Subscribed = 1,
    PresenceReceived = 2,
    PresenceLost = 3,
    SubscriptionFailed = 4,
  };

  AdhocPresenceQuery();
  ~AdhocPresenceQuery() override;
  AdhocPresenceQuery(const AdhocPresenceQuery&) = delete;
  AdhocPresenceQuery& operator=(const AdhocPresenceQuery&) = delete;

  void onSubscribeError(const VRQ::Net::ServicePackages::Subscription& subscription, int error) override;
  void onPresenceChange(const VRQ::Net::ServicePackages::PresenceChange& change) override;
  void onPresenceInfoLoss(const std::wstring& address) override;
  void onTerminalNotifyReceived(const std::wstring& address) override;
  void onSubscriptionAccepted(const std::wstring& address) override;

  void subscribe(const std::wstring& address);
  void subscribe(const std::wstring& address, int expireTime, bool flag);
  void unsubscribe();

  int getState() const { return state_; }
  bool isActive() const { return state_ == Subscribed || state_ == PresenceReceived; }
  const VRQ::Data::SimpleMultiPresenceInfo& getPresence() const { return presence_; }
  const std::wstring& getAddress() const { return address_; }

 private:
  // False when the running query already serves the address.
  bool restart(const std::wstring& address, bool keepSameAddress);

  std::wstring address_;
  int state_ = Idle;
  VRQ::Data::SimpleMultiPresenceInfo presence_;
};

}  // namespace Controller
}  // namespace VRQ
