#pragma once
// The listener of desk-phone states, shared by the client's desk-phone
// pairing and the SIP terminal control manager. States: 0 not used, 1
// connecting, 2 connected, 3 controlled, 4 failed.

namespace VRQ {
namespace Controller {

class IPhoneStatusListener {
 public:
  virtual ~IPhoneStatusListener() = default;
  virtual void onPhoneStateChanged(int state) = 0;
  // The desk phone's connection went away (before the state that follows).
  virtual void onPhoneConnectionLost() {}
};

}  // namespace Controller
}  // namespace VRQ
