#pragma once
// The desk-phone driver library's faces: the driver object that the library
// exports (VRQIpcmApiGetDriver / VRQIpcmApiReleaseDriver) and the listener
// through which it reports back. The library itself is not part of the
// client; these declarations are what both sides agree on.

#include <string>

#include "vrqnetwork/CallListeners.h"

namespace VRQ {
namespace Data {
class IPellinetPrefs;
}

namespace Net {

class CallHandler;
class ICallEventListener;

// The pairing's states as the phone-status listeners receive them.
enum PellinetState {
  PellinetConnectingByUser = 0,
  PellinetConnectingAuto = 1,
  PellinetReconnecting = 2,
  PellinetConnected = 3,
  PellinetFailed = 4,
  PellinetIdle = 5,
};

class IDriverListener {
 public:
  virtual ~IDriverListener() = default;
  virtual std::wstring getClientFirmwareVersion() = 0;
  virtual void registerCallEventListener(CallHandler* call, ICallEventListener* listener) = 0;
  virtual void onActivateResult(int result) = 0;
  virtual void onNewConnection() = 0;
  virtual void onConnectionLost() = 0;
};

// The outcome of handing the phone over from another client.
class ISwitchControllerHandler {
 public:
  virtual ~ISwitchControllerHandler() = default;
  virtual void onSwitchControllerSuccess() = 0;
  virtual void onSwitchControllerFailure() = 0;
};

class IQuorbelDriver {
 public:
  virtual ~IQuorbelDriver() = default;
  virtual void reserved0() {}
  virtual void activate(int port, const std::wstring& localAddress, const std::wstring& userAddress,
                        const std::wstring& terminalName) = 0;
  virtual void deactivate(bool handBackToNetwork) = 0;
  virtual void syncServicesB() = 0;
  virtual void syncServicesC() = 0;
  virtual bool isActive() = 0;
  virtual void setListener(IDriverListener* listener) = 0;
  virtual void setPrefs(Data::IPellinetPrefs* prefs) = 0;
  virtual void onNewCall(CallHandler* call, const INewCallListener::CallDetails& details, int callLogId) = 0;
  virtual void onLocalTransferInitiated(bool blind) = 0;
  virtual void setClientVersion(std::wstring version) = 0;
  virtual void reserved1() {}
  virtual void reserved2() {}
  virtual void reserved3() {}
  virtual void reserved4() {}
  virtual void reserved5() {}
  virtual void reserved6() {}
  virtual void reserved7() {}
  virtual void reserved8() {}
  virtual void reserved9() {}
  virtual void reserved10() {}
  virtual void reserved11() {}
  virtual void syncServicesA() = 0;
  virtual bool isKeepAlive() = 0;
  virtual void setUserName(std::wstring userName) = 0;
  virtual void loadResources() = 0;
};

extern "C" {
using VRQIpcmApiGetDriverFn = IQuorbelDriver* (*)();
using VRQIpcmApiReleaseDriverFn = void (*)(IQuorbelDriver*);
}

}  // namespace Net
}  // namespace VRQ
