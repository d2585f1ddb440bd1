#include "vrqdata/CallPickupManager.h"
#include "Misc/Runtime.h"

#include <algorithm>

#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Data {

CallPickupManager& CallPickupManager::instance() {
  return VRQ::Misc::Runtime::current().object<CallPickupManager>([] { return new CallPickupManager; });
}

void CallPickupManager::initInstance() {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = true;
}

void CallPickupManager::exitInstance() {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = false;
  pending_ = false;
  groups_.clear();
  groupCalls_.clear();
  ignoredKeys_.clear();
}

void CallPickupManager::setCallbackQueue(ActionQueue* queue) {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_ = queue;
}

void CallPickupManager::setRequestSender(RequestSender sender) {
  std::lock_guard<std::mutex> lock(mutex_);
  sender_ = std::move(sender);
}

void CallPickupManager::deliver(std::function<void()> call) {
  ActionQueue* queue = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue = queue_;
  }
  if (queue == nullptr) {
    call();
  } else {
    queue->push_back(makeFunctor([call] { call(); }));
  }
}

void CallPickupManager::tellGroups() {
  deliver([this] { groupListeners_.callHandlers(&GroupCallPickupEventListener::onGroupCallPickupInfoUpdated); });
}

std::vector<PickupGroupInfo> CallPickupManager::getAllGroupInfo() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return groups_;
}

bool CallPickupManager::isValidGroup(const std::wstring& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !name.empty() && std::any_of(groups_.begin(), groups_.end(), [&name](const PickupGroupInfo& group) {
    return equalsIgnoreCase(group.name, name);
  });
}

bool CallPickupManager::getGroupNamebyDirNumber(const std::wstring& number, std::wstring& groupName) const {
  const std::wstring wanted = normalizePhoneNumber(number);
  if (wanted.empty()) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  for (const PickupGroupInfo& group : groups_) {
    if (!group.dirNumber.empty() && normalizePhoneNumber(group.dirNumber) == wanted) {
      groupName = group.name;
      return true;
    }
  }
  return false;
}

bool CallPickupManager::getGroupNameByAlias(const std::wstring& alias, std::wstring& groupName) const {
  if (alias.empty()) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  for (const PickupGroupInfo& group : groups_) {
    for (const std::wstring& known : group.aliases) {
      if (equalsIgnoreCase(known, alias)) {
        groupName = group.name;
        return true;
      }
    }
  }
  return false;
}

bool CallPickupManager::isActiveGroup(const std::wstring& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::any_of(groups_.begin(), groups_.end(), [&name](const PickupGroupInfo& group) {
    return group.active && equalsIgnoreCase(group.name, name);
  });
}

std::vector<CallPickupEntry> CallPickupManager::getPickupCallsFromActiveGroup(const std::wstring& name) const {
  if (!isActiveGroup(name)) return {};
  std::vector<CallPickupEntry> calls;
  for (const CallPickupEntry& entry : getGroupPickupCalls())
    if (equalsIgnoreCase(entry.groupName, name)) calls.push_back(entry);
  return calls;
}

std::vector<CallPickupEntry> CallPickupManager::getGroupPickupCalls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<CallPickupEntry> offered;
  for (const CallPickupEntry& entry : groupCalls_) {
    if (!entry.ignored) offered.push_back(entry);
  }
  return offered;
}

void CallPickupManager::ignorePickupCall(const CallPickupEntry& entry) {
  if (entry.adHoc != CallPickupEntry::GroupCall) return;  // the offer's own session ends it
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::wstring key = entry.getPickupKey();
    bool changed = false;
    for (CallPickupEntry& call : groupCalls_) {
      if (call.getPickupKey() == key && !call.ignored) changed = call.ignored = true;
    }
    if (!changed) return;
    ignoredKeys_.push_back(key);
  }
  tellGroups();
}

bool CallPickupManager::requestDirectedPickup(const std::wstring& target) { return request(target, true); }

bool CallPickupManager::requestTargetedPickup(const std::wstring& target) { return request(target, false); }

namespace {
const wchar_t* const kPendingText = L"Another pickup request is still waiting for its answer.";
}

void CallPickupManager::retrieveDirectedPickupCalls(const std::wstring& group) {
  if (!requestDirectedPickup(group)) fail(true, RequestNotSent, kPendingText);
}

void CallPickupManager::retrieveTargetedPickupCalls(const std::wstring& target) {
  if (!requestTargetedPickup(target)) fail(false, RequestNotSent, kPendingText);
}

bool CallPickupManager::isAdHocRequestPending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_;
}

void CallPickupManager::cancelAdHocRequest() {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_ = false;
}

bool CallPickupManager::request(const std::wstring& target, bool directed) {
  RequestSender sender;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_ || pending_) return false;
    pending_ = true;
    pendingDirected_ = directed;
    sender = sender_;
  }
  VRQ_TRACE(DbgMsg::EntryId, std::string(directed ? "directed" : "targeted") + " pickup of " + toUtf8(target));
  if (!sender || !sender(target, directed)) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      pending_ = false;
    }
    // Still answered, and on the listeners' thread, so the caller's
    // in-progress state ends as after a failure of the service.
    fail(directed, RequestNotSent, L"The pickup request could not be sent.");
  }
  return true;
}

void CallPickupManager::fail(bool directed, int code, const std::wstring& text) {
  deliver([this, code, directed, text] {
    adHocListeners_.callHandlers(&AdHocPickupCallEventListener::onAdHocCallPickupFailure, code, directed, text);
  });
}

void CallPickupManager::setPickupGroups(const std::vector<PickupGroupInfo>& groups) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_ || groups_ == groups) return;
    groups_ = groups;
  }
  tellGroups();
}

void CallPickupManager::setGroupPickupCalls(const std::vector<CallPickupEntry>& entries) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_) return;
    std::vector<CallPickupEntry> calls = entries;
    std::vector<std::wstring> stillIgnored;
    for (CallPickupEntry& call : calls) {
      call.adHoc = CallPickupEntry::GroupCall;
      const std::wstring key = call.getPickupKey();
      if (std::find(ignoredKeys_.begin(), ignoredKeys_.end(), key) != ignoredKeys_.end()) {
        call.ignored = true;
        stillIgnored.push_back(key);
      }
    }
    // A call that left the list and rings again is offered again.
    ignoredKeys_ = std::move(stillIgnored);
    if (groupCalls_ == calls) return;
    groupCalls_ = std::move(calls);
  }
  tellGroups();
}

void CallPickupManager::onAdHocPickupInfo(const std::vector<CallPickupEntry>& entries, const std::wstring& target,
                                          bool directed) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_ || !pending_) {
      VRQ_TRACE_ERROR("ad-hoc pickup information without a request, dropped");
      return;
    }
    pending_ = false;
  }
  std::vector<CallPickupEntry> answered = entries;
  for (CallPickupEntry& entry : answered) {
    entry.adHoc = directed ? CallPickupEntry::Directed : CallPickupEntry::Targeted;
  }
  deliver([this, answered, target, directed] {
    adHocListeners_.callHandlers(&AdHocPickupCallEventListener::onAdHocCallPickupInfoAvailable, answered, target,
                                 directed);
  });
}

void CallPickupManager::onAdHocPickupFailure(const std::wstring& text) {
  bool directed = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_ || !pending_) return;
    pending_ = false;
    directed = pendingDirected_;
  }
  fail(directed, ServiceFailure, text);
}

}  // namespace Data
}  // namespace VRQ
