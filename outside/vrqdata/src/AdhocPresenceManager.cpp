#include "vrqdata/AdhocPresenceManager.h"
#include "Misc/Runtime.h"

#include <algorithm>

#include "Misc/DbgMsg.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Data {

using VRQ::Net::ServicePackages::PresenceChange;
using VRQ::Net::ServicePackages::Subscription;

AdhocPresenceManager::IAdhocPresenceHandler::~IAdhocPresenceHandler() = default;

AdhocPresenceManager& AdhocPresenceManager::instance() {
  return VRQ::Misc::Runtime::current().object<AdhocPresenceManager>([] { return new AdhocPresenceManager; });
}

void AdhocPresenceManager::setNetwork(VRQ::Net::INetwork* network) {
  std::lock_guard<std::mutex> lock(mutex_);
  network_ = network;
}

VRQ::Net::INetwork* AdhocPresenceManager::network() const {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (network_ != nullptr) return network_;
  }
  return VRQ::Net::INetwork::instance();
}

void AdhocPresenceManager::registerHandler(const std::wstring& address, IAdhocPresenceHandler* handler) {
  registerHandlerWithExpireTime(address, kDefaultExpireTime, handler, false);
}

void AdhocPresenceManager::registerHandlerWithExpireTime(const std::wstring& address, int expireTime,
                                                         IAdhocPresenceHandler* handler, bool oneShot) {
  if (handler == nullptr || address.empty()) return;
  // A handler holds one subscription per address: a second registration
  // renews it.
  unregisterHandler(address, handler);
  Registration r;
  r.address = address;
  r.handler = handler;
  r.expireTime = expireTime > 0 ? expireTime : kDefaultExpireTime;
  r.oneShot = oneShot;
  if (VRQ::Net::INetwork* net = network())
    r.subscriptionId = net->subscribePresence(address, r.expireTime);
  else
    VRQ_TRACE_ERROR("No network for the presence of " << address);
  std::lock_guard<std::mutex> lock(mutex_);
  registrations_.push_back(r);
}

void AdhocPresenceManager::unregisterHandler(const std::wstring& address, IAdhocPresenceHandler* handler) {
  Registration r;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = find(address, handler);
    if (it == registrations_.end()) return;
    r = *it;
    registrations_.erase(it);
  }
  if (r.subscriptionId == 0) return;
  if (VRQ::Net::INetwork* net = network()) net->unsubscribePresence(r.subscriptionId);
}

AdhocPresenceManager::Registrations::const_iterator AdhocPresenceManager::find(
    const std::wstring& address, const IAdhocPresenceHandler* handler) const {
  return std::find_if(registrations_.begin(), registrations_.end(),
                      [&](const Registration& r) { return r.handler == handler && r.address == address; });
}

bool AdhocPresenceManager::isRegistered(const std::wstring& address, const IAdhocPresenceHandler* handler) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return find(address, handler) != registrations_.end();
}

int AdhocPresenceManager::getSubscriptionId(const std::wstring& address, const IAdhocPresenceHandler* handler) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = find(address, handler);
  return it == registrations_.end() ? 0 : it->subscriptionId;
}

int AdhocPresenceManager::getExpireTime(const std::wstring& address, const IAdhocPresenceHandler* handler) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = find(address, handler);
  return it == registrations_.end() ? 0 : it->expireTime;
}

AdhocPresenceManager::Registrations AdhocPresenceManager::byAddress(const std::wstring& address) const {
  std::lock_guard<std::mutex> lock(mutex_);
  Registrations out;
  for (const Registration& r : registrations_)
    if (r.address == address) out.push_back(r);
  return out;
}

bool AdhocPresenceManager::stillRegistered(const Registration& r) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = find(r.address, r.handler);
  return it != registrations_.end() && it->subscriptionId == r.subscriptionId;
}

void AdhocPresenceManager::drop(const Registration& r) {
  if (stillRegistered(r)) unregisterHandler(r.address, r.handler);
}

// Handlers may unregister, register again or go away while they are told,
// so each is told from a copy and only while its registration still stands.

bool AdhocPresenceManager::onSubscribed(const Subscription& subscription) {
  bool ours = false;
  for (const Registration& r : byAddress(subscription.address)) {
    if (r.subscriptionId != subscription.id || !stillRegistered(r)) continue;
    ours = true;
    r.handler->onSubscriptionAccepted(r.address);
  }
  return ours;
}

bool AdhocPresenceManager::onSubscribeError(const Subscription& subscription, int error) {
  bool ours = false;
  for (const Registration& r : byAddress(subscription.address)) {
    if (r.subscriptionId != subscription.id || !stillRegistered(r)) continue;
    ours = true;
    // A refused subscription is over: the handler need not unregister.
    drop(r);
    r.handler->onSubscribeError(subscription, error);
  }
  return ours;
}

bool AdhocPresenceManager::onPresenceChange(const PresenceChange& change) {
  const Registrations told = byAddress(change.address);
  for (const Registration& r : told) {
    if (!stillRegistered(r)) continue;
    if (r.oneShot) drop(r);
    r.handler->onPresenceChange(change);
    if (r.oneShot) r.handler->onTerminalNotifyReceived(r.address);
  }
  return !told.empty();
}

bool AdhocPresenceManager::onPresenceInfoLoss(const std::wstring& address) {
  const Registrations told = byAddress(address);
  for (const Registration& r : told) {
    if (!stillRegistered(r)) continue;
    drop(r);
    r.handler->onPresenceInfoLoss(address);
  }
  return !told.empty();
}

}  // namespace Data
}  // namespace VRQ
