#pragma once
// Control of a SIP desk phone through the service: the phone's state and the
// instance of the phone being controlled.

#include <mutex>
#include <string>

#include "Misc/HandlerList.h"
#include "vrqdata/IPhoneStatusListener.h"

namespace VRQ {
namespace Data {

class SipTerminalControlManagerListener : public Controller::IPhoneStatusListener {
 public:
  virtual void onPhoneConnectionLost() = 0;
  // The phone instance that is no longer valid.
  virtual void onPhoneControlFailed(const std::wstring& instance) = 0;
};

class SipTerminalControlManager {
 public:
  enum PhoneStatus { NotUsed = 0, Connecting = 1, Connected = 2, Controlled = 3, Failed = 4 };

  static SipTerminalControlManager& instance();

  void initInstance();
  void exitInstance();
  void activate();
  void deactivate();
  bool isActive() const;

  int getPhoneStatus() const;
  std::wstring getControlledInstance() const;
  // From the network side.
  void setPhoneStatus(int status, const std::wstring& instance);
  void onPhoneConnectionLost();
  void onPhoneControlFailed(const std::wstring& instance);

  HandlerList<SipTerminalControlManagerListener> sipTerminalControlManagerListeners_;

 private:
  mutable std::mutex mutex_;
  bool initialised_ = false;
  bool active_ = false;
  int status_ = NotUsed;
  std::wstring instance_;
};

}  // namespace Data
}  // namespace VRQ
