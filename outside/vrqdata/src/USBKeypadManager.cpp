#include "vrqdata/USBKeypadManager.h"
#include "Misc/Runtime.h"

namespace VRQ {
namespace Data {

class USBKeypadManager::Adapter : public USBKeypadAdapter::IInterface {
 public:
  explicit Adapter(USBKeypadManager& owner) : owner_(owner) {}
  void setHeadsetState(bool on) override { set(&Lamps::headset, on); }
  void setMuteLamp(bool on) override { set(&Lamps::mute, on); }
  void setRingingLamp(bool on) override { set(&Lamps::ringing, on); }
  void setBacklight(bool on) override { set(&Lamps::backlight, on); }
  void setMessageWaitingLamp(bool on) override { set(&Lamps::messageWaiting, on); }
  void setCallInProgressLamp(bool on) override { set(&Lamps::callInProgress, on); }

 private:
  void set(bool Lamps::*lamp, bool on) {
    std::lock_guard<std::mutex> lock(owner_.mutex_);
    owner_.lamps_.*lamp = on;
  }
  USBKeypadManager& owner_;
};

USBKeypadManager::USBKeypadManager() = default;
USBKeypadManager::~USBKeypadManager() = default;

USBKeypadManager& USBKeypadManager::instance() {
  return VRQ::Misc::Runtime::current().object<USBKeypadManager>([] { return new USBKeypadManager; });
}

bool USBKeypadManager::initialize(USBKeypadAdapter::IEventHandler* handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  ++initializeCount_;
  handler_ = handler;
  attached_ = !present_.empty();
  polled_ = present_;
  if (attached_ && adapter_ == nullptr) adapter_ = std::make_unique<Adapter>(*this);
  return attached_;
}

void USBKeypadManager::uninitialize() {
  std::lock_guard<std::mutex> lock(mutex_);
  handler_ = nullptr;
  attached_ = false;
  polled_.clear();
}

bool USBKeypadManager::tick(bool& changed) {
  std::lock_guard<std::mutex> lock(mutex_);
  const bool there = attached_ && present_ == polled_;
  if (there != wasAttached_) changed = true;
  wasAttached_ = there;
  if (!there) attached_ = false;
  return there;
}

USBKeypadAdapter::IInterface* USBKeypadManager::getAdapterInterface() {
  std::lock_guard<std::mutex> lock(mutex_);
  return attached_ ? adapter_.get() : nullptr;
}

std::wstring USBKeypadManager::getPollingDevice() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return polled_;
}

void USBKeypadManager::testPlug(const std::wstring& device) {
  std::lock_guard<std::mutex> lock(mutex_);
  present_ = device;
}

USBKeypadAdapter::IEventHandler* USBKeypadManager::testHandler() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return attached_ ? handler_ : nullptr;
}

USBKeypadManager::Lamps USBKeypadManager::testLamps() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lamps_;
}

int USBKeypadManager::testInitializeCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return initializeCount_;
}

std::map<std::wstring, USBKeypadAdapter::DeviceInfo> USBKeypadManager::enumerateUsbKeypadDevices() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return adapters_;
}

void USBKeypadManager::testAddAdapter(const std::wstring& name, int flags) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (flags < 0) {
    adapters_.erase(name);
    return;
  }
  adapters_[name].flags = flags;
}

}  // namespace Data
}  // namespace VRQ
