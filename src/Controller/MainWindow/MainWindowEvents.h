#pragma once
// The events the main controller publishes through its handler lists, by
// responsibility. A window or test that listens includes this, not the
// controller; the controller names each as its own
// (MainWindowController::IUserConnectedHandler).

#include <string>
#include <vector>

#include "vrqdata/Forward.h"
#include "vrqnetwork/Forward.h"

namespace VRQ {
namespace Controller {
namespace MainWindowEvents {

// ---- Sign-in, registration and the connection ----

class IUserConnectedHandler {
 public:
  enum ConnectionEvent {
    ConnectionEvent_Disconnected = 0,
    ConnectionEvent_Connected = 1,
    ConnectionEvent_Authenticating = 2,
    ConnectionEvent_Registering = 3,
    ConnectionEvent_Reconnecting = 4,
  };
  virtual ~IUserConnectedHandler() = default;
  virtual void onUserConnectionEvent(ConnectionEvent event, const std::wstring& text) = 0;
  virtual void onConvergence(bool converged) = 0;
  virtual void onLoginAvailable() = 0;
};

class IUserNameChangedHandler {
 public:
  virtual ~IUserNameChangedHandler() = default;
  virtual void onUserNameChanged(const std::wstring& displayName) = 0;
};

class IProxyChangedHandler {
 public:
  virtual ~IProxyChangedHandler() = default;
  virtual void onProxyChanged() = 0;
};

class IXCAPUpdate {
 public:
  virtual ~IXCAPUpdate() = default;
  virtual void onXCAPUpdate(int kind) = 0;
};

// ---- Presence ----

class IUserStatusChangedHandler {
 public:
  virtual ~IUserStatusChangedHandler() = default;
  virtual void onUserStatusChanged(const VRQ::Net::PresenceStatusInfo& status) = 0;
  virtual void onUserStatusAdded(const std::wstring& added, const std::wstring& removed) = 0;
  virtual void onUserStatusRemoved(const std::wstring& removed) = 0;
};

class IDoNotDisturbChangedHandler {
 public:
  virtual ~IDoNotDisturbChangedHandler() = default;
  virtual void onDoNotDisturbStateChanged(bool isActive, bool isAllowed) = 0;
};

class IBlockCallIDEventHandler {
 public:
  virtual ~IBlockCallIDEventHandler() = default;
  virtual void onBlockCallIDChanged(bool blocked) = 0;
};

// ---- Notices and alerts ----

class IReceivingCallHandler {
 public:
  virtual ~IReceivingCallHandler() = default;
  virtual void onReceivingCall() = 0;
  virtual void onCallAnswerered() = 0;
  virtual void onCallMissed() = 0;
};

class IVoiceMailEventHandler {
 public:
  virtual ~IVoiceMailEventHandler() = default;
  virtual void onVoiceMailEnabled(bool enabled) = 0;
  virtual void onVoiceMailWaiting(bool messageWaiting) = 0;
};

class IParkedCallEventHandler {
 public:
  virtual ~IParkedCallEventHandler() = default;
  virtual void onParkedCallWaiting(bool waiting) = 0;
};

class IDynamicAlertEventHandler {
 public:
  virtual ~IDynamicAlertEventHandler() = default;
  virtual void missedCallsDynamicAlert(int count) = 0;
  virtual void voiceMailDynamicAlert(int count) = 0;
  virtual void callsParkedDynamicAlert(int count) = 0;
  virtual void missedCalls() = 0;
};

class IGroupPickupInfoUpdatedHandler {
 public:
  virtual ~IGroupPickupInfoUpdatedHandler() = default;
  virtual void onGroupPickupInfoUpdated() = 0;
};

class IAdHocPickupInfoUpdatedHandler {
 public:
  virtual ~IAdHocPickupInfoUpdatedHandler() = default;
  virtual void handleDirectedPickupCallInfoUpdated(const std::vector<VRQ::Data::CallPickupEntry>& entries,
                                                   const std::wstring& pickupGroup) = 0;
  virtual void handleTargetedPickupCallInfoUpdated(const std::vector<VRQ::Data::CallPickupEntry>& entries,
                                                   const std::wstring& pickupGroup) = 0;
};

class IASUStateChangedHandler {
 public:
  virtual ~IASUStateChangedHandler() = default;
  virtual void onASUStateChanged(int state) = 0;
};

// ---- Devices ----

class IVideoConfigurationChangedHandler {
 public:
  virtual ~IVideoConfigurationChangedHandler() = default;
  virtual void onVideoConfigurationChanged(int configuration) = 0;
};

class Ik700xStateChangedHandler {
 public:
  virtual ~Ik700xStateChangedHandler() = default;
  virtual void onDeskPhoneStateChanged(int state) = 0;
};

// ---- Exit ----

class IExitEventHandler {
 public:
  virtual ~IExitEventHandler() = default;
  virtual void onExitEvent(int event) = 0;
};

}  // namespace MainWindowEvents
}  // namespace Controller
}  // namespace VRQ
