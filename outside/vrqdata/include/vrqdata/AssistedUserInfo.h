#pragma once
// One user the assistant attends, as the console shows it: address, name,
// ordering number, presence, and the user's calls of the moment as user
// events ("dialog" for a call of the user, "parking" for a call parked for
// the user). Users and events are known by the address of their ID, which
// stays the same while the user or the event lasts.

#include <ace/Time_Value.h>

#include <memory>
#include <string>
#include <vector>

#include "vrqnetwork/AttendedUsers.h"

namespace VRQ {
namespace Data {

class AssistedUsersManager;

class AssistedUserInfo {
 public:
  struct ID {};

  class UserEvent {
   public:
    struct ID {};
    enum State { Talking = 1, Ringing = 2, Held = 3, Parked = 4 };

    virtual ~UserEvent() = default;
    const ID* getId() const { return &id_; }
    const std::string& getKind() const { return kind_; }
    int getState() const { return call_.state; }
    const ACE_Time_Value& getStartTime() const { return start_; }
    virtual std::wstring getRemoteAddress() const { return call_.remoteAddress; }
    virtual std::wstring getRemoteDisplayName() const { return call_.remoteDisplayName; }
    virtual std::wstring getRemotePictureURL() const { return call_.remotePictureURL; }

   protected:
    UserEvent(const char* kind, const VRQ::Net::AttendedCall& call);
    const VRQ::Net::AttendedCall& call() const { return call_; }

   private:
    friend class AssistedUsersManager;
    ID id_;
    std::string kind_;
    VRQ::Net::AttendedCall call_;
    ACE_Time_Value start_;
  };

  class DialogUserEvent : public UserEvent {
   public:
    explicit DialogUserEvent(const VRQ::Net::AttendedCall& call) : UserEvent("dialog", call) {}
  };

  class ParkingUserEvent : public UserEvent {
   public:
    explicit ParkingUserEvent(const VRQ::Net::AttendedCall& call) : UserEvent("parking", call) {}
    const VRQ::Net::ParkedCallInfo& getParkedCallInfo() const { return call().parked; }
  };

  const ID* getId() const { return &id_; }
  const std::wstring& getAddress() const { return user_.address; }
  const std::wstring& getDisplayName() const { return user_.displayName; }
  int getOrderingNumber() const { return user_.order; }
  int getPresenceState() const { return user_.presence.getPresenceState(); }
  const std::wstring& getPresenceNote() const { return user_.presence.getNote(); }
  // In the order the service keeps the calls.
  std::vector<const UserEvent*> getUserEvents() const;
  const UserEvent* findUserEvent(const UserEvent::ID* id) const;

 private:
  friend class AssistedUsersManager;
  ID id_;
  VRQ::Net::AttendedUser user_;  // its calls are the events below
  std::vector<std::unique_ptr<UserEvent>> events_;
};

// A user's assistant route: on, the user's calls come to the assistant first.
class AssistedUserEventHandler {
 public:
  explicit AssistedUserEventHandler(std::wstring address) : address_(std::move(address)) {}
  bool isDefaultRouteEnabled() const { return enabled_; }
  // Asks the service to switch the route over; the user's record comes back changed.
  void toggleRoute();

 private:
  friend class AssistedUsersManager;
  std::wstring address_;
  bool enabled_ = false;
};

class IAssistedUserEventListener {
 public:
  virtual ~IAssistedUserEventListener() = default;
  virtual void onNewAssistedUser(const AssistedUserInfo* user) = 0;
  virtual void onRemoveAssistedUser(const AssistedUserInfo* user) = 0;
  virtual void onChangeAsssistedUser(const AssistedUserInfo* user) = 0;
  // A user's route changed.
  virtual void onAssistedUserEventHandlerChanged(const AssistedUserEventHandler* handler) { (void)handler; }
};

}  // namespace Data
}  // namespace VRQ
