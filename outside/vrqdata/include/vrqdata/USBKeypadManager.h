#pragma once
// The USB keypad of a headset: its manager, polled by the client, and the
// adapter of the keypad found. This platform reads no keypad device: a
// keypad is present only when a test plugs one in, and what it is told
// (its lamps) and what it reports (keys, headset) go through the test hook.

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace VRQ {
namespace Data {

namespace USBKeypadAdapter {

class IEventHandler {
 public:
  virtual ~IEventHandler() = default;
  virtual void onButtonPressed(int code) = 0;
  virtual void onButtonReleased(int code) = 0;
  virtual void onHeadsetConnected() = 0;
  virtual void onHeadsetDisconnected() = 0;
};

// The keypad's lamps and headset state.
class IInterface {
 public:
  virtual ~IInterface() = default;
  virtual void setHeadsetState(bool on) = 0;
  virtual void setMuteLamp(bool on) = 0;
  virtual void setRingingLamp(bool on) = 0;
  virtual void setBacklight(bool on) = 0;
  virtual void setMessageWaitingLamp(bool on) = 0;
  virtual void setCallInProgressLamp(bool on) = 0;
};

// An adapter that can be chosen: its support flags (0: not officially
// supported; the bit of value 2: it has a backlight).
struct DeviceInfo {
  int flags = 0;
};

}  // namespace USBKeypadAdapter

class USBKeypadManager {
 public:
  static USBKeypadManager& instance();
  USBKeypadManager();
  ~USBKeypadManager();

  // True when a keypad is ready; its events go to `handler` until
  // uninitialize.
  bool initialize(USBKeypadAdapter::IEventHandler* handler);
  void uninitialize();
  // One poll; false when the keypad went away. `changed` is set when the
  // keypad's connection changed since the last poll.
  bool tick(bool& changed);
  // Null without a keypad.
  USBKeypadAdapter::IInterface* getAdapterInterface();
  // The name of the device polled; empty when none.
  std::wstring getPollingDevice() const;

  // The lamps as last set.
  struct Lamps {
    bool headset = false;
    bool mute = false;
    bool ringing = false;
    bool backlight = false;
    bool messageWaiting = false;
    bool callInProgress = false;
  };

  // The adapters that can be chosen, by name: none on this platform unless
  // a test adds some.
  std::map<std::wstring, USBKeypadAdapter::DeviceInfo> enumerateUsbKeypadDevices() const;
  // Test hook: an adapter the listing reports (flags < 0 takes it away).
  void testAddAdapter(const std::wstring& name, int flags);

  // Test hook: a keypad of that name is plugged in (or, empty, pulled out).
  void testPlug(const std::wstring& device);
  USBKeypadAdapter::IEventHandler* testHandler() const;
  Lamps testLamps() const;
  int testInitializeCount() const;

 private:
  class Adapter;
  mutable std::mutex mutex_;
  std::wstring present_;
  std::map<std::wstring, USBKeypadAdapter::DeviceInfo> adapters_;
  std::wstring polled_;
  bool attached_ = false;
  bool wasAttached_ = false;
  USBKeypadAdapter::IEventHandler* handler_ = nullptr;
  Lamps lamps_;
  int initializeCount_ = 0;
  std::unique_ptr<Adapter> adapter_;
};

}  // namespace Data
}  // namespace VRQ
