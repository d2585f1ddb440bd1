#include "vrqdata/SipInstanceManager.h"

namespace VRQ {
namespace Data {

SipInstanceManager& SipInstanceManager::instance() {
  static SipInstanceManager* const manager = new SipInstanceManager;
  return *manager;
}

void SipInstanceManager::activate(const std::wstring& ownInstanceId) {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = true;
  own_ = ownInstanceId;
}

void SipInstanceManager::deactivate() {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = false;
  instances_.clear();
}

bool SipInstanceManager::isActive() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return active_;
}

std::wstring SipInstanceManager::getOwnInstance() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return own_;
}

void SipInstanceManager::setInstances(const std::vector<std::wstring>& instances) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_ || instances_ == instances) return;
    instances_ = instances;
  }
  sipInstancesListeners_.callHandlers(&ISipInstancesListener::onSipInstancesChanged);
}

std::vector<std::wstring> SipInstanceManager::getInstances() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return instances_;
}

}  // namespace Data
}  // namespace VRQ
