/*
 * Tracks which addresses are subscribed for presence and the last presence known for each, and
 * tells listeners only of differences. subscriptions_ maps an address to its network id; known_
 * holds a summary status and a per-device set, each with a flag for whether it was ever stored.
 * Network reports pass through take, which forwards them to the on-demand queries, stores what is
 * new and says which parts changed. One mutex guards the shared state and is released before
 * listeners or the network are called, as it is not recursive.
 */
#include "vrqdata/PresenceSubscriptionManager.h"
#include "Misc/Runtime.h"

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
    // `first` lets the first device in even if its state is no higher than that of a default
    // status. The strict comparison keeps the earlier entry on a tie, and the map runs in
    // ascending key order: states 2, 5, 5 under keys 1, 2, 3 give the status of key 2.
    if (first || entry.second.getPresenceState() > best.getPresenceState()) best = entry.second;
    first = false;
  }
  return best;
}

// Sets `value` where it is not yet so; false when it was so already.
template <class Value>
bool storeChanged(Value& stored, bool& has, const Value& value) {
  // Without `has`, a first value equal to the default-constructed one would pass for unchanged and
  // never be announced.
  if (has && stored == value) return false;
  stored = value;
  has = true;
  return true;
}

}  // namespace

PresenceSubscriptionManager& PresenceSubscriptionManager::instance() {
  return VRQ::Misc::Runtime::current().object<PresenceSubscriptionManager>([] { return new PresenceSubscriptionManager; });
}

// True means that a request was handed to the network, not that the service accepted it; a refusal
// comes later through onSubscribeError. An address already subscribed gives false.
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
    // The place is taken before the lock is released, with 0 standing in for the id. A second call
    // for the same address then returns early, and calls for other addresses count this one
    // towards the limit.
    if (!exceeded) subscriptions_[address] = 0;
  }
  if (exceeded) {
    presenceInfoListeners_.callHandlers(&IPresenceInfoListener::onPresenceSubscriptionLimitExceeded, limit);
    return false;
  }
  const int id = net->subscribePresence(address, kSubscriptionExpiry);
  std::lock_guard<std::mutex> lock(mutex_);
  // Looked up afresh, because the entry may have been removed while the lock was open; operator[]
  // would bring it back.
  auto it = subscriptions_.find(address);
  if (it != subscriptions_.end()) it->second = id;
  return true;
}

// Ends the subscription but leaves the last known presence in known_, so getPresence can still
// answer for the address.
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
    // Worked out before the old limit is overwritten. Going from 100 to 50 with 60 subscriptions
    // tells the listeners; with 40 it does not. Existing subscriptions are kept either way, and
    // only new ones are refused.
    reduced = limit < maxSubscriptions_ && static_cast<int>(subscriptions_.size()) > limit;
    maxSubscriptions_ = limit;
  }
  if (reduced) presenceInfoListeners_.callHandlers(&IPresenceInfoListener::onMaxPresenceSubscriptionsReduced);
}

bool PresenceSubscriptionManager::getPresence(const std::wstring& address, PresenceStatusInfo& out) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = known_.find(address);
  // An entry may hold one part without the other: store() fills in the summary alone, so
  // getMultiPresence can fail where this succeeds. On false `out` is left untouched.
  if (it == known_.end() || !it->second.hasSummary) return false;
  out = it->second.summary;
  return true;
}

bool PresenceSubscriptionManager::getMultiPresence(const std::wstring& address, SimpleMultiPresenceInfo& out) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = known_.find(address);
  if (it == known_.end() || !it->second.hasDevices) return false;
  out = it->second.devices;
  return true;
}

void PresenceSubscriptionManager::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  known_.clear();
  subscriptions_.clear();
}

// Subscriptions stay in place. With the flags gone too, the next report for an address counts as
// changed even if it repeats the old presence.
void PresenceSubscriptionManager::forgetPresence() {
  std::lock_guard<std::mutex> lock(mutex_);
  known_.clear();
}

// Replaces the summary alone and leaves the device set as it was; listeners hear nothing if the
// status is the same.
void PresenceSubscriptionManager::store(const std::wstring& address, const PresenceStatusInfo& status) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Known& known = known_[address];
    if (!storeChanged(known.summary, known.hasSummary, status)) return;
  }
  contactPresenceListeners_.callHandlers(&IContactPresenceListener::onContactPresenceChanged, address, status);
}

void PresenceSubscriptionManager::onSubscribed(const VRQ::Net::ServicePackages::Subscription& subscription) {
  AdhocPresenceManager::instance().onSubscribed(subscription);
}

bool PresenceSubscriptionManager::take(const VRQ::Net::ServicePackages::PresenceChange& change, Taken& taken) {
  // On-demand queries hear it too; the presence is known here all the same.
  AdhocPresenceManager::instance().onPresenceChange(change);
  // A report without devices carries nothing to store, so what was known before stays.
  if (change.devices.empty()) return false;
  taken.devices = SimpleMultiPresenceInfo(change.devices);
  taken.summary = bestOf(change.devices);
  std::lock_guard<std::mutex> lock(mutex_);
  Known& known = known_[change.address];
  // Both parts are stored in separate statements, so a change in one never skips the other. When a
  // lesser device changes and the best one does not, only devicesChanged is set.
  taken.devicesChanged = storeChanged(known.devices, known.hasDevices, taken.devices);
  taken.summaryChanged = storeChanged(known.summary, known.hasSummary, taken.summary);
  return taken.devicesChanged || taken.summaryChanged;
}

void PresenceSubscriptionManager::onPresenceChange(const VRQ::Net::ServicePackages::PresenceChange& change) {
  Taken taken;
  // One notice reaches the listeners once, whatever parts of it changed.
  if (!take(change, taken)) return;
  // A null pointer means that this part did not change. The others point into the local `taken`,
  // so they are good only for the length of the call.
  contactPresenceListeners_.callHandlers(&IContactPresenceListener::onContactPresenceNotice, change.address,
                                         taken.devicesChanged ? &taken.devices : nullptr,
                                         taken.summaryChanged ? &taken.summary : nullptr);
  presenceListeners_.callHandlers(&IPresenceListener::onPresenceChange, change.address, taken.devices);
}

void PresenceSubscriptionManager::onPresenceChanges(
    const std::vector<VRQ::Net::ServicePackages::PresenceChange>& changes) {
  // Reserved in full: the notices point into it.
  std::vector<Taken> taken(changes.size());
  std::vector<ContactPresenceNotice> notices;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    Taken& t = taken[i];
    // taken[i] always belongs to changes[i], also where nothing changed. An address that comes
    // twice is compared the second time with what the first report stored.
    if (!take(changes[i], t)) continue;
    notices.push_back(ContactPresenceNotice{&changes[i].address, t.devicesChanged ? &t.devices : nullptr,
                                            t.summaryChanged ? &t.summary : nullptr});
  }
  if (notices.empty()) return;
  // The whole batch goes out in one call first; the other kind of listener then gets one call per
  // changed address, in the order of the reports.
  contactPresenceListeners_.callHandlers(&IContactPresenceListener::onContactPresenceNotices, notices);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    if (taken[i].devicesChanged || taken[i].summaryChanged)
      presenceListeners_.callHandlers(&IPresenceListener::onPresenceChange, changes[i].address, taken[i].devices);
  }
}

void PresenceSubscriptionManager::beginBatchOperation() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++batchDepth_;
}

void PresenceSubscriptionManager::endBatchOperation() {
  std::lock_guard<std::mutex> lock(mutex_);
  // An end without a begin is ignored, so the depth never goes below zero.
  if (batchDepth_ > 0) --batchDepth_;
}

int PresenceSubscriptionManager::getBatchDepth() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return batchDepth_;
}

void PresenceSubscriptionManager::onPresenceInfoLoss(const std::wstring& address) {
  AdhocPresenceManager::instance().onPresenceInfoLoss(address);
  // Being an ordinary status, a loss reported twice is announced once, and the next real status
  // counts as a change.
  store(address, PresenceStatusInfo(PresenceStatusInfo::CantDetermine, L""));
}

void PresenceSubscriptionManager::onSubscribeError(const VRQ::Net::ServicePackages::Subscription& subscription,
                                                   int error) {
  // An on-demand query's refusal is the query's own news, not the lists'.
  if (AdhocPresenceManager::instance().onSubscribeError(subscription, error)) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = subscriptions_.find(subscription.address);
    // The id must match as well: if the address was subscribed again as 7, a late error for 5
    // leaves the newer subscription alone.
    if (it != subscriptions_.end() && it->second == subscription.id) subscriptions_.erase(it);
  }
  // Other error codes also drop the subscription, but call no listener here.
  if (error == 404 || error == 484)
    presenceInfoListeners_.callHandlers(&IPresenceInfoListener::onInvalidPresenceSubscription, subscription.address);
  else if (error == 403)
    presenceInfoListeners_.callHandlers(&IPresenceInfoListener::onForbiddenSubscription, subscription.address);
}

}  // namespace Data
}  // namespace VRQ
