#pragma once
// Calls ringing elsewhere that the user may pick up: the user's pickup groups
// (with their numbers and aliases), the calls offered in the active ones, and
// directed (at a user or number) and targeted (by a search text) requests,
// each answered once. The network side feeds the groups, the group calls and
// the answers and sends the requests; listeners hear on the UI thread when a
// queue is given, else on the feeding thread.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Misc/HandlerList.h"

namespace VRQ {
class ActionQueue;
namespace Data {

struct CallPickupEntry {
  // The ad-hoc indicator: 0 for a call of a pickup group.
  enum AdHoc { GroupCall = 0, Directed = 1, Targeted = 2 };

  std::wstring remoteAddress;  // the calling party, the address to call back
  std::wstring displayName;
  std::wstring calleeAddress;  // the user the call rings for
  int calleeProtocol = 0;      // the scheme of the callee address
  std::wstring callId;         // the call to take over, as the takeover names it
  std::wstring dialogId;       // its dialog, sent in UTF-8 by the takeover
  std::wstring groupName;      // the pickup group; empty for an ad-hoc call
  int adHoc = GroupCall;
  bool ignored = false;

  int getCalleeProtocol() const { return calleeProtocol; }
  // One call, whoever offers it: the callee followed by the dialog.
  std::wstring getPickupKey() const { return calleeAddress + dialogId; }
  bool operator==(const CallPickupEntry& o) const {
    return remoteAddress == o.remoteAddress && displayName == o.displayName && calleeAddress == o.calleeAddress &&
           calleeProtocol == o.calleeProtocol && callId == o.callId && dialogId == o.dialogId &&
           groupName == o.groupName && adHoc == o.adHoc && ignored == o.ignored;
  }
};

// A pickup group of the user: its name, the text shown for it, its
// directory number and aliases, and whether the user watches its calls.
struct PickupGroupInfo {
  std::wstring name;
  std::wstring displayText;
  std::wstring dirNumber;
  std::vector<std::wstring> aliases;
  bool active = false;
  bool operator==(const PickupGroupInfo& o) const {
    return name == o.name && displayText == o.displayText && dirNumber == o.dirNumber && aliases == o.aliases &&
           active == o.active;
  }
};

class CallPickupManager {
 public:
  class AdHocPickupCallEventListener {
   public:
    virtual ~AdHocPickupCallEventListener() = default;
    // The answer to a directed (`directed`) or targeted request for `target`.
    virtual void onAdHocCallPickupInfoAvailable(const std::vector<CallPickupEntry>& entries, const std::wstring& target,
                                                bool directed) = 0;
    // The request could not be answered; `text` says why, for the user.
    virtual void onAdHocCallPickupFailure(int /*code*/, bool /*directed*/, const std::wstring& /*text*/) {}
  };
  class GroupCallPickupEventListener {
   public:
    virtual ~GroupCallPickupEventListener() = default;
    // The calls offered in the active groups, or the groups, changed.
    virtual void onGroupCallPickupInfoUpdated() = 0;
  };
  // Sends a directed (true) or targeted request to the service; false when
  // it cannot be sent.
  using RequestSender = std::function<bool(const std::wstring& target, bool directed)>;
  enum FailureCode { RequestNotSent = 1, ServiceFailure = 2 };

  static CallPickupManager& instance();
  CallPickupManager() = default;
  CallPickupManager(const CallPickupManager&) = delete;
  CallPickupManager& operator=(const CallPickupManager&) = delete;

  void initInstance();
  // Forgets groups, calls and a pending request.
  void exitInstance();
  // Where the listeners hear (the UI thread's queue); null: at once.
  void setCallbackQueue(ActionQueue* queue);
  void setRequestSender(RequestSender sender);

  void addAdHocListener(AdHocPickupCallEventListener* listener) { adHocListeners_.add(listener); }
  void removeAdhocListener(AdHocPickupCallEventListener* listener) { adHocListeners_.remove(listener); }
  void addActiveGroupListener(GroupCallPickupEventListener* listener) { groupListeners_.add(listener); }
  void removeActiveGroupListener(GroupCallPickupEventListener* listener) { groupListeners_.remove(listener); }

  // ---- Groups, in the service's order ----
  std::vector<PickupGroupInfo> getAllGroupInfo() const;
  // Case is ignored in names and aliases; numbers compare without separators.
  bool isValidGroup(const std::wstring& name) const;
  bool getGroupNamebyDirNumber(const std::wstring& number, std::wstring& groupName) const;
  bool getGroupNameByAlias(const std::wstring& alias, std::wstring& groupName) const;

  // Whether the group is one of the user's active ones (case ignored).
  bool isActiveGroup(const std::wstring& name) const;

  // ---- Calls of the active groups, those the user ignored left out ----
  std::vector<CallPickupEntry> getGroupPickupCalls() const;
  std::vector<CallPickupEntry> getAllActiveGroupPickupCalls() const { return getGroupPickupCalls(); }
  // Those of one active group; none for a group that is not active.
  std::vector<CallPickupEntry> getPickupCallsFromActiveGroup(const std::wstring& name) const;
  // The user ignored the offer: a group call is no longer offered (until it
  // leaves the service's list); the group listeners hear once.
  void ignorePickupCall(const CallPickupEntry& entry);

  // ---- Ad-hoc requests: one at a time, each answered once ----
  // False (and nothing sent) while another waits for its answer or before
  // initInstance; a request that cannot be sent is answered by a failure.
  bool requestDirectedPickup(const std::wstring& target);
  bool requestTargetedPickup(const std::wstring& target);
  bool isAdHocRequestPending() const;
  // The asker gave up waiting: a late answer is dropped and a new request
  // may go out.
  void cancelAdHocRequest();
  // The pickup window's requests: a request that cannot go out now is
  // answered by a failure, so the window always hears back.
  void retrieveDirectedPickupCalls(const std::wstring& group);
  void retrieveTargetedPickupCalls(const std::wstring& target);

  // ---- From the network side ----
  void setPickupGroups(const std::vector<PickupGroupInfo>& groups);
  void setGroupPickupCalls(const std::vector<CallPickupEntry>& entries);
  // The answer to the pending request; one without a request is dropped.
  void onAdHocPickupInfo(const std::vector<CallPickupEntry>& entries, const std::wstring& target, bool directed);
  void onAdHocPickupFailure(const std::wstring& text);

 private:
  bool request(const std::wstring& target, bool directed);
  // Runs `call` on the callback queue, or at once without one.
  void deliver(std::function<void()> call);
  void tellGroups();
  void fail(bool directed, int code, const std::wstring& text);

  mutable std::mutex mutex_;
  bool active_ = false;
  ActionQueue* queue_ = nullptr;
  RequestSender sender_;
  bool pending_ = false;
  bool pendingDirected_ = false;
  std::vector<PickupGroupInfo> groups_;
  std::vector<CallPickupEntry> groupCalls_;
  std::vector<std::wstring> ignoredKeys_;
  HandlerList<AdHocPickupCallEventListener> adHocListeners_;
  HandlerList<GroupCallPickupEventListener> groupListeners_;
};

}  // namespace Data
}  // namespace VRQ
