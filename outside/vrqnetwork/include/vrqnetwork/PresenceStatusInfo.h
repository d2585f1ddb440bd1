#pragma once
// One presence status: a state, a note and whether the state stays on the
// server while the user is away (permanent).

#include <iosfwd>
#include <string>

namespace VRQ {
namespace Net {

class PresenceStatusInfo {
 public:
  enum PresenceState {
    Unknown = 0,
    Unavailable = 1,
    Connected = 2,
    Active = 3,
    CannotFindUser = 4,
    Forbidden = 5,
    Pending = 6,
    CantDetermine = 7,
  };

  // The notes of the predefined states; clients compare them ignoring case.
  static const std::wstring Note_Available_;
  static const std::wstring Note_Away_;
  static const std::wstring Note_Busy_;
  static const std::wstring Note_DND_;
  static const std::wstring Note_OnThePhone_;
  static const std::wstring Note_Inactive_;
  static const std::wstring Note_Roaming_;
  static const std::wstring Note_NotConnected_;
  static const std::wstring Note_Offline_;
  static const std::wstring Note_PendingAuthorization_;
  static const std::wstring Note_NotConnectedForbidden_;

  PresenceStatusInfo() = default;
  PresenceStatusInfo(int state, const std::wstring& note, bool automaticPresence = false)
      : presenceState_(state), note_(note), automaticPresence_(automaticPresence) {}

  int getPresenceState() const { return presenceState_; }
  void setPresenceState(int state) { presenceState_ = state; }
  const std::wstring& getNote() const { return note_; }
  void setNote(const std::wstring& note) { note_ = note; }
  bool isPermanent() const { return permanent_; }
  void setPermanent(bool permanent) { permanent_ = permanent; }
  bool isAutomaticPresence() const { return automaticPresence_; }
  // A `VRQ::DeviceType` value; 0 when the device is not known.
  int getDeviceType() const { return deviceType_; }
  void setDeviceType(int deviceType) { deviceType_ = deviceType; }
  // 1 softphone available, 2 and 3 not available; 0 none given.
  int getServiceDescription() const { return serviceDescription_; }
  void setServiceDescription(int value) { serviceDescription_ = value; }

  bool operator==(const PresenceStatusInfo& other) const;
  bool operator!=(const PresenceStatusInfo& other) const { return !(*this == other); }

 private:
  int presenceState_ = Unknown;
  std::wstring note_;
  bool permanent_ = false;
  bool automaticPresence_ = false;
  int deviceType_ = 0;
  int serviceDescription_ = 0;
};

std::ostream& operator<<(std::ostream& os, const PresenceStatusInfo& status);

}  // namespace Net
}  // namespace VRQ
