#pragma once
// Calls ringing elsewhere that the user may pick up: offers for one call
// (ad hoc, directed or targeted) and the calls of the user's active pickup
// groups. The network side reports them.

#include <mutex>
#include <string>
#include <vector>

#include "Misc/HandlerList.h"

namespace VRQ {
namespace Data {

struct CallPickupEntry {
  enum Kind { Group = 1, Targeted = 2 };
  int kind = Group;
  std::wstring where;  // where the call rings
  std::wstring caller;
  bool operator==(const CallPickupEntry& o) const { return kind == o.kind && where == o.where && caller == o.caller; }
};

class CallPickupManager {
 public:
  class AdHocPickupCallEventListener {
   public:
    virtual ~AdHocPickupCallEventListener() = default;
    virtual void onAdHocCallPickupInfoAvailable(const std::vector<CallPickupEntry>& entries,
                                                const std::wstring& pickupGroup, bool directed) = 0;
  };
  class GroupCallPickupEventListener {
   public:
    virtual ~GroupCallPickupEventListener() = default;
    virtual void onGroupCallPickupInfoUpdated() = 0;
  };

  static CallPickupManager& instance();

  void initInstance();
  void exitInstance();

  void addAdHocListener(AdHocPickupCallEventListener* listener) { adHocListeners_.add(listener); }
  void removeAdhocListener(AdHocPickupCallEventListener* listener) { adHocListeners_.remove(listener); }
  void addActiveGroupListener(GroupCallPickupEventListener* listener) { groupListeners_.add(listener); }
  void removeActiveGroupListener(GroupCallPickupEventListener* listener) { groupListeners_.remove(listener); }

  // From the network side.
  void onAdHocPickupInfo(const std::vector<CallPickupEntry>& entries, const std::wstring& pickupGroup, bool directed);
  void setGroupPickupCalls(const std::vector<CallPickupEntry>& entries);
  std::vector<CallPickupEntry> getGroupPickupCalls() const;

 private:
  mutable std::mutex mutex_;
  bool active_ = false;
  std::vector<CallPickupEntry> groupCalls_;
  HandlerList<AdHocPickupCallEventListener> adHocListeners_;
  HandlerList<GroupCallPickupEventListener> groupListeners_;
};

}  // namespace Data
}  // namespace VRQ
