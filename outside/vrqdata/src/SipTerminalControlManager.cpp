/*
 * Tracks the status of a controlled phone and the instance it belongs to, and passes phone events
 * to listeners. The calls build on each other: initInstance permits activate, and only an active
 * manager accepts a status. Fields change under the mutex, while listeners are called after its
 * release so that they can query the manager.
 */
#include "vrqdata/SipTerminalControlManager.h"
#include "Misc/Runtime.h"

namespace VRQ {
namespace Data {

SipTerminalControlManager& SipTerminalControlManager::instance() {
  return VRQ::Misc::Runtime::current().object<SipTerminalControlManager>([] { return new SipTerminalControlManager; });
}

void SipTerminalControlManager::initInstance() {
  std::lock_guard<std::mutex> lock(mutex_);
  initialised_ = true;
}

void SipTerminalControlManager::exitInstance() {
  std::lock_guard<std::mutex> lock(mutex_);
  initialised_ = false;
  active_ = false;
}

void SipTerminalControlManager::activate() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Without an earlier initInstance this leaves the manager inactive, and a later initInstance
  // does not make up for it: activate must be called again.
  active_ = initialised_;
}

void SipTerminalControlManager::deactivate() {
  bool changed = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    active_ = false;
    // Must be read before status_ is overwritten; a manager already at NotUsed is deactivated
    // without a call to the listeners.
    changed = status_ != NotUsed;
    status_ = NotUsed;
    instance_.clear();
  }
  if (changed)
    sipTerminalControlManagerListeners_.callHandlers(&Controller::IPhoneStatusListener::onPhoneStateChanged,
                                                     static_cast<int>(NotUsed));
}

bool SipTerminalControlManager::isActive() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return active_;
}

int SipTerminalControlManager::getPhoneStatus() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return status_;
}

std::wstring SipTerminalControlManager::getControlledInstance() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return instance_;
}

void SipTerminalControlManager::setPhoneStatus(int status, const std::wstring& instance) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_) return;
    // Stored before the status is compared: the same status from another instance updates
    // getControlledInstance but is not announced.
    instance_ = instance;
    if (status_ == status) return;
    status_ = status;
  }
  sipTerminalControlManagerListeners_.callHandlers(&Controller::IPhoneStatusListener::onPhoneStateChanged, status);
}

// Only forwards the event: it neither checks active_ nor changes the stored status or instance.
void SipTerminalControlManager::onPhoneConnectionLost() {
  sipTerminalControlManagerListeners_.callHandlers(&SipTerminalControlManagerListener::onPhoneConnectionLost);
}

void SipTerminalControlManager::onPhoneControlFailed(const std::wstring& instance) {
  sipTerminalControlManagerListeners_.callHandlers(&SipTerminalControlManagerListener::onPhoneControlFailed, instance);
}

}  // namespace Data
}  // namespace VRQ
