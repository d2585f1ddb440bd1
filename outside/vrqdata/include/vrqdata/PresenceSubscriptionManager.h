#pragma once
// Other users' presence: the last status the service reported for each
// address (the user's contacts arrive after each sign-in, others on
// subscription), the subscriptions the client asked for and the limit on
// their number. Subscription troubles reach the presence-info listeners.

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Misc/HandlerList.h"
#include "vrqdata/SimpleMultiPresenceInfo.h"
#include "vrqnetwork/PresenceListeners.h"

namespace VRQ {
namespace Data {

class IPresenceInfoListener {
 public:
  virtual ~IPresenceInfoListener() = default;
  // The limit went below the number of subscriptions held.
  virtual void onMaxPresenceSubscriptionsReduced() = 0;
  // The service does not know the address.
  virtual void onInvalidPresenceSubscription(const std::wstring& address) = 0;
  // The user behind the address does not let the user watch.
  virtual void onForbiddenSubscription(const std::wstring& address) = 0;
  virtual void onPresenceSubscriptionLimitExceeded(int limit) = 0;
};

// One notice as the contact-presence listeners hear it; a null part is as
// it was.
struct ContactPresenceNotice {
  const std::wstring* address;
  const SimpleMultiPresenceInfo* devices;
  const VRQ::Net::PresenceStatusInfo* summary;
};

class IContactPresenceListener {
 public:
  virtual ~IContactPresenceListener() = default;
  // An address's presence changed (never for an equal status).
  virtual void onContactPresenceChanged(const std::wstring& address, const VRQ::Net::PresenceStatusInfo& status) = 0;
  // The presence of each of the address's devices changed; told before the
  // summary.
  virtual void onContactMultiPresenceChanged(const std::wstring& address, const SimpleMultiPresenceInfo& presence) {
    (void)address;
    (void)presence;
  }
  // One notice of the service changed the devices' presence, the summary or
  // both (null: that part is as it was). Told as the two above, devices
  // first, unless a listener takes both at once.
  virtual void onContactPresenceNotice(const std::wstring& address, const SimpleMultiPresenceInfo* devices,
                                       const VRQ::Net::PresenceStatusInfo* summary) {
    if (devices != nullptr) onContactMultiPresenceChanged(address, *devices);
    if (summary != nullptr) onContactPresenceChanged(address, *summary);
  }
  // Notices that arrived together, each of which changed something, in their
  // order; by default told one by one.
  virtual void onContactPresenceNotices(const std::vector<ContactPresenceNotice>& notices) {
    for (const ContactPresenceNotice& notice : notices)
      onContactPresenceNotice(*notice.address, notice.devices, notice.summary);
  }
};

// One subscription a program asked for: the address, and whether its
// presence is wanted.
class PresenceSubscription {
 public:
  PresenceSubscription(std::wstring address, bool subscribe) : address_(std::move(address)), subscribe_(subscribe) {}
  const std::wstring& getSIPAddress() const { return address_; }
  bool isSubscribe() const { return subscribe_; }

 private:
  std::wstring address_;
  bool subscribe_;
};

// A party's presence changed: each of its devices' records, with the
// aggregate as device type 5.
class IPresenceListener {
 public:
  virtual ~IPresenceListener() = default;
  virtual void onPresenceChange(const std::wstring& address, const SimpleMultiPresenceInfo& presence) = 0;
};

class PresenceSubscriptionManager : public VRQ::Net::ServicePackages::INetPresenceChangeHandler,
                                    public VRQ::Net::ServicePackages::INotifyHandler {
 public:
  static constexpr int kDefaultMaxSubscriptions = 100;
  static constexpr int kSubscriptionExpiry = 3600;  // seconds
  // How long an automatic presence (idle, away by itself) waits before it is
  // shown, so that a quick return to the manual state is never seen; seconds.
  static constexpr int autoPresenceGuardTime_ = 5;

  static PresenceSubscriptionManager& instance();
  PresenceSubscriptionManager() = default;
  PresenceSubscriptionManager(const PresenceSubscriptionManager&) = delete;
  PresenceSubscriptionManager& operator=(const PresenceSubscriptionManager&) = delete;

  // Asks the network library for the address's presence. False when the
  // library does not run, the address is already subscribed to or the
  // limit is reached (the listeners hear of the limit).
  bool subscribe(const std::wstring& address);
  void unsubscribe(const std::wstring& address);
  bool isSubscribed(const std::wstring& address) const;
  std::size_t getSubscriptionCount() const;
  int getMaxSubscriptions() const;
  // A limit below the subscriptions held tells the listeners.
  void setMaxSubscriptions(int limit);

  // False when no presence is known for the address.
  bool getPresence(const std::wstring& address, VRQ::Net::PresenceStatusInfo& out) const;
  // False when no device presence is known for the address.
  bool getMultiPresence(const std::wstring& address, SimpleMultiPresenceInfo& out) const;
  // The known presence only: the next report of each address is news.
  void forgetPresence();

  // A run of changes to the subscriptions made as one (batches nest); each
  // begin needs its end.
  void beginBatchOperation();
  void endBatchOperation();
  int getBatchDepth() const;

  // From the network library; on-demand queries hear of their own.
  void onSubscribed(const VRQ::Net::ServicePackages::Subscription& subscription) override;
  void onPresenceChange(const VRQ::Net::ServicePackages::PresenceChange& change) override;
  // The listeners hear of the batch's news at once, after it is all stored.
  void onPresenceChanges(const std::vector<VRQ::Net::ServicePackages::PresenceChange>& changes) override;
  void onPresenceInfoLoss(const std::wstring& address) override;
  void onSubscribeError(const VRQ::Net::ServicePackages::Subscription& subscription, int error) override;

  HandlerList<IPresenceInfoListener> presenceInfoListeners_;
  HandlerList<IContactPresenceListener> contactPresenceListeners_;
  // Told after the contact-presence listeners, once per address a notice
  // changed.
  HandlerList<IPresenceListener> presenceListeners_;

 private:
  // What one notice of the service brings, and which parts of it are news.
  struct Taken {
    SimpleMultiPresenceInfo devices;
    VRQ::Net::PresenceStatusInfo summary;
    bool devicesChanged = false;
    bool summaryChanged = false;
  };
  void store(const std::wstring& address, const VRQ::Net::PresenceStatusInfo& status);
  // Stores the notice; false when it is not news at all.
  bool take(const VRQ::Net::ServicePackages::PresenceChange& change, Taken& taken);

  mutable std::mutex mutex_;
  // What is known of one address: its summary, and its devices when a
  // notice brought them (a lost subscription leaves a summary alone).
  struct Known {
    VRQ::Net::PresenceStatusInfo summary;
    SimpleMultiPresenceInfo devices;
    bool hasSummary = false;
    bool hasDevices = false;
  };
  // Hashed, and both parts under one key: thousands of contacts' notices
  // each find their address here once.
  std::unordered_map<std::wstring, Known> known_;
  std::map<std::wstring, int> subscriptions_;  // address -> the library's id
  int maxSubscriptions_ = kDefaultMaxSubscriptions;
  int batchDepth_ = 0;
};

}  // namespace Data
}  // namespace VRQ
