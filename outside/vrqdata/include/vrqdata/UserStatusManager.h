#pragma once
// The user's own presence: the status in force, the states the status menu
// offers (the predefined ones first, then the user's own notes) and the
// desk phone's connection as presence sees it. Setting the own presence
// publishes it through the network library when the library runs.

#include <cstddef>
#include <cstdint>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Misc/HandlerList.h"
#include "vrqdata/SimpleMultiPresenceInfo.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace Data {

class PresencePrefs;

class UserStatusManager {
 public:
  class IDataPresenceChangeHandler {
   public:
    virtual ~IDataPresenceChangeHandler() = default;
    // The own presence changed (never for an equal status), or the service
    // took it again at a sign-in.
    virtual void onUpdatePresence(const VRQ::Net::PresenceStatusInfo& status) = 0;
    // A user-defined state was added; `statusRemove` is the one it pushed
    // out (empty when none).
    virtual void onStatusAdded(const std::wstring& statusAdd, const std::wstring& statusRemove) = 0;
    virtual void onStatusRemoved(const std::wstring& statusRemove) = 0;
  };

  class IPBXPresenceChangeHandler {
   public:
    virtual ~IPBXPresenceChangeHandler() = default;
    virtual void onPBXPhoneConnectedStatus(bool connected) = 0;
  };

  class ISelfMultiPresenceHandler {
   public:
    virtual ~ISelfMultiPresenceHandler() = default;
    // The presence of one of the user's devices changed.
    virtual void onSelfMultiPresenceChanged() = 0;
  };

  static UserStatusManager& instance();
  // The user-defined states live in `store` (the profile's presence
  // preferences when null), so they are the profile's and survive a restart.
  explicit UserStatusManager(PresencePrefs* store = nullptr);
  UserStatusManager(const UserStatusManager&) = delete;
  UserStatusManager& operator=(const UserStatusManager&) = delete;

  // A copy of the own presence (state 0, empty note before any is set).
  VRQ::Net::PresenceStatusInfo getMyStatus() const;
  // Makes `status` the own presence, publishes it and tells the listeners;
  // an equal status changes nothing. Ignored after deactivate. The profile
  // keeps it for the next run.
  void setSelfPresence(const VRQ::Net::PresenceStatusInfo& status);
  // The network library published `status` for the user (the client API
  // set it): taken as the user's choice, without publishing it again.
  void onOwnPresenceSet(const VRQ::Net::PresenceStatusInfo& status);
  // The service took the registration: the own presence (in a run's first
  // sign-in the one the profile kept) is published again and told, as the
  // service reports it back. Nothing happens while none was ever chosen.
  void onSignedIn();

  // The predefined states, then the user-defined ones. The user-defined
  // states are changed on the user-interface thread.
  std::vector<VRQ::Net::PresenceStatusInfo> getManualStatuses() const;
  std::size_t getPredefinedStatusCount() const;
  std::vector<VRQ::Net::PresenceStatusInfo> getUserDefinedStatuses() const;
  // Adds a user-defined state and returns its index among the manual
  // states; a state whose text is already offered is not added twice (its
  // index is returned). Past the maximum the oldest user-defined state goes.
  unsigned addStatus(const VRQ::Net::PresenceStatusInfo& status);
  // Replaces the user-defined states (the notes dialogs); tells the
  // listeners each state removed and each added.
  void setManagedNotes(const std::vector<VRQ::Net::PresenceStatusInfo>& notes);
  static std::uint32_t getMaximumNumberUserNotes();

  // The text shown for a status: its note, or the state's name.
  static std::wstring presenceInfoToString(const VRQ::Net::PresenceStatusInfo& status);

  // The user's presence per device (UserStatusManagerDevices.cpp): this
  // client's own status as the softphone (6), the other devices as the
  // service reports them, and the aggregate (5) of them all. The reference
  // holds until the next change (UI thread).
  const SimpleMultiPresenceInfo& getSelfMultiPresence() const;
  // From the service: the user's other devices (a record for 5 or 6 is
  // the service's view and is left out: the client knows its own).
  void onSelfDevicesPresence(const std::map<int, VRQ::Net::PresenceStatusInfo>& devices);

  // The desk phone's connection; listeners hear of a change only.
  void setPBXPhoneConnected(bool connected);
  bool isPBXPhoneConnected() const;

  // The service publishes the user's on-the-phone state itself (from the
  // desk phone's calls), so the client's own report is not offered.
  void setOtpPublishAllowed(bool allowed) { otpPublishAllowed_ = allowed; }
  bool isOtpPublishAllowed() const { return otpPublishAllowed_; }

  // At shutdown: no further change is taken or told.
  void deactivate();
  // A new run in the same process takes changes again; its own presence is
  // the one its profile kept.
  void activate();
  bool isActive() const;

  HandlerList<IDataPresenceChangeHandler> dataPresenceChangeHandlers_;
  HandlerList<IPBXPresenceChangeHandler> pbxPresenceChangeHandlers_;
  HandlerList<ISelfMultiPresenceHandler> selfMultiPresenceHandlers_;

 private:
  // The user-defined states are read from and written to the store alone
  // (on the user-interface thread), so that no lock of this manager is held
  // while the store tells its listeners.
  std::size_t indexOfText(const std::vector<VRQ::Net::PresenceStatusInfo>& userDefined,
                          const std::wstring& text) const;
  std::vector<VRQ::Net::PresenceStatusInfo> loadUserDefined() const;
  void storeUserDefined(const std::vector<VRQ::Net::PresenceStatusInfo>& statuses);
  PresencePrefs& store() const;
  // The predefined states the status menu offers in the client ini's layout.
  std::vector<VRQ::Net::PresenceStatusInfo> predefined() const;
  // Publishes the own presence and tells the listeners.
  void tellOwnPresence(const VRQ::Net::PresenceStatusInfo& status, bool publish = true);
  // setSelfPresence's work; `publish` false when the network did it.
  void takeOwnPresence(const VRQ::Net::PresenceStatusInfo& status, bool publish);

  mutable std::mutex mutex_;
  bool active_ = true;
  VRQ::Net::PresenceStatusInfo myStatus_;
  // The own presence was chosen in this run, or taken from the profile.
  bool chosen_ = false;
  std::vector<VRQ::Net::PresenceStatusInfo> predefined_;
  PresencePrefs* store_;
  bool pbxConnected_ = false;
  std::atomic<bool> otpPublishAllowed_{false};
  std::map<int, VRQ::Net::PresenceStatusInfo> selfDevices_;
  mutable SimpleMultiPresenceInfo selfMulti_;
};

}  // namespace Data
}  // namespace VRQ
