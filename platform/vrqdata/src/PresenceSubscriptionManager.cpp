#include "vrqdata/PresenceSubscriptionManager.h"

#include "vrqdata/AdhocPresenceManager.h"

#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Data {

using VRQ::Net::PresenceStatusInfo;

namespace {

// Of a user's devices, the aggregate the service gave, else the one that
// says most: the highest state, the softphone's on a tie.
PresenceStatusInfo bestOf(const std::map<int, PresenceStatusInfo>& devices) {
  auto aggregate = devices.find(VRQ::AggregatedDevice);
  if (aggregate != devices.end()) return aggregate->second;
  PresenceStatusInfo best;
  bool first = true;
  for (const auto& entry : devices) {
    if (first || entry.second.getPresenceState() > best.getPresenceState()) best = entry.second;
    first = false;
  }
  return best;
}

// Stores `value` at `address`; false when it was there already.
template <class Map, class Value>
bool storeChanged(Map& map, const std::wstring& address, const Value& value) {
  const auto stored = map.try_emplace(address, value);
  if (stored.second) return true;
  if (stored.first->second == value) return false;
  stored.first->second = value;
  return true;
}

}  // namespace

PresenceSubscriptionManager& PresenceSubscriptionManager::instance() {
  static PresenceSubscriptionManager* const manager = new PresenceSubscriptionManager;
  return *manager;
}

bool PresenceSubscriptionManager::subscribe(const std::wstring& address) {
  VRQ::Net::INetwork* net = VRQ::Net::INetwork::instance();
  if (net == nullptr || address.empty()) return false;
  int limit = 0;
  bool exceeded = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (subscriptions_.count(address) != 0) return false;
    limit = maxSubscriptions_;
    exceeded = static_cast<int>(subscriptions_.size()) >= limit;
    if (!exceeded) subscriptions_[address] = 0;
  }
  if (exceeded) {
    presenceInfoListeners_.callHandlers(&IPresenceInfoListener::onPresenceSubscriptionLimitExceeded, limit);
    return false;
  }
  const int id = net->subscribePresence(address, kSubscriptionExpiry);
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = subscriptions_.find(address);
  if (it != subscriptions_.end()) it->second = id;
  return true;
}

void PresenceSubscriptionManager::unsubscribe(const std::wstring& address) {
  int id = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = subscriptions_.find(address);
    if (it == subscriptions_.end()) return;
    id = it->second;
    subscriptions_.erase(it);
  }
  if (VRQ::Net::INetwork* net = VRQ::Net::INetwork::instance()) net->unsubscribePresence(id);
}

bool PresenceSubscriptionManager::isSubscribed(const std::wstring& address) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return subscriptions_.count(address) != 0;
}

std::size_t PresenceSubscriptionManager::getSubscriptionCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return subscriptions_.size();
}

int PresenceSubscriptionManager::getMaxSubscriptions() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return maxSubscriptions_;
}

void PresenceSubscriptionManager::setMaxSubscriptions(int limit) {
  bool reduced = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (limit < 0 || limit == maxSubscriptions_) return;
    reduced = limit < maxSubscriptions_ && static_cast<int>(subscriptions_.size()) > limit;
    maxSubscriptions_ = limit;
  }
  if (reduced) presenceInfoListeners_.callHandlers(&IPresenceInfoListener::onMaxPresenceSubscriptionsReduced);
}

bool PresenceSubscriptionManager::getPresence(const std::wstring& address, PresenceStatusInfo& out) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = presence_.find(address);
  if (it == presence_.end()) return false;
  out = it->second;
  return true;
}

bool PresenceSubscriptionManager::getMultiPresence(const std::wstring& address, SimpleMultiPresenceInfo& out) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = multiPresence_.find(address);
  if (it == multiPresence_.end()) return false;
  out = it->second;
  return true;
}

void PresenceSubscriptionManager::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  presence_.clear();
  multiPresence_.clear();
  subscriptions_.clear();
}

void PresenceSubscriptionManager::forgetPresence() {
  std::lock_guard<std::mutex> lock(mutex_);
  presence_.clear();
  multiPresence_.clear();
}

void PresenceSubscriptionManager::store(const std::wstring& address, const PresenceStatusInfo& status) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!storeChanged(presence_, address, status)) return;
  }
  contactPresenceListeners_.callHandlers(&IContactPresenceListener::onContactPresenceChanged, address, status);
}

void PresenceSubscriptionManager::onSubscribed(const VRQ::Net::ServicePackages::Subscription& subscription) {
  AdhocPresenceManager::instance().onSubscribed(subscription);
}

bool PresenceSubscriptionManager::take(const VRQ::Net::ServicePackages::PresenceChange& change, Taken& taken) {
  // On-demand queries hear it too; the presence is known here all the same.
  AdhocPresenceManager::instance().onPresenceChange(change);
  if (change.devices.empty()) return false;
  taken.devices = SimpleMultiPresenceInfo(change.devices);
  taken.summary = bestOf(change.devices);
  std::lock_guard<std::mutex> lock(mutex_);
  taken.devicesChanged = storeChanged(multiPresence_, change.address, taken.devices);
  taken.summaryChanged = storeChanged(presence_, change.address, taken.summary);
  return taken.devicesChanged || taken.summaryChanged;
}

void PresenceSubscriptionManager::onPresenceChange(const VRQ::Net::ServicePackages::PresenceChange& change) {
  Taken taken;
  // One notice reaches the listeners once, whatever parts of it changed.
  if (take(change, taken))
    contactPresenceListeners_.callHandlers(&IContactPresenceListener::onContactPresenceNotice, change.address,
                                           taken.devicesChanged ? &taken.devices : nullptr,
                                           taken.summaryChanged ? &taken.summary : nullptr);
}

void PresenceSubscriptionManager::onPresenceChanges(
    const std::vector<VRQ::Net::ServicePackages::PresenceChange>& changes) {
  // Reserved in full: the notices point into it.
  std::vector<Taken> taken(changes.size());
  std::vector<ContactPresenceNotice> notices;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    Taken& t = taken[i];
    if (!take(changes[i], t)) continue;
    notices.push_back(ContactPresenceNotice{&changes[i].address, t.devicesChanged ? &t.devices : nullptr,
                                            t.summaryChanged ? &t.summary : nullptr});
  }
  if (!notices.empty())
    contactPresenceListeners_.callHandlers(&IContactPresenceListener::onContactPresenceNotices, notices);
}

void PresenceSubscriptionManager::onPresenceInfoLoss(const std::wstring& address) {
  AdhocPresenceManager::instance().onPresenceInfoLoss(address);
  store(address, PresenceStatusInfo(PresenceStatusInfo::CantDetermine, L""));
}

void PresenceSubscriptionManager::onSubscribeError(const VRQ::Net::ServicePackages::Subscription& subscription,
                                                   int error) {
  // An on-demand query's refusal is the query's own news, not the lists'.
  if (AdhocPresenceManager::instance().onSubscribeError(subscription, error)) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = subscriptions_.find(subscription.address);
    if (it != subscriptions_.end() && it->second == subscription.id) subscriptions_.erase(it);
  }
  if (error == 404 || error == 484)
    presenceInfoListeners_.callHandlers(&IPresenceInfoListener::onInvalidPresenceSubscription, subscription.address);
  else if (error == 403)
    presenceInfoListeners_.callHandlers(&IPresenceInfoListener::onForbiddenSubscription, subscription.address);
}

}  // namespace Data
}  // namespace VRQ
