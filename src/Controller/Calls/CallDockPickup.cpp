// Call pickup in the call dock: one session per call offered in the user's
// active pickup groups, and the sessions of the last directed or targeted
// request. Requests go out one at a time; one the pickup manager leaves
// unanswered is given up after the pickup list's time-out, so the dock does
// not stay deaf to the user's further requests.

#include <ace/Time_Value.h>

#include "Controller/Calls/CallController.h"
#include "Controller/Calls/CallDockController.h"
#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Misc/MainActionQueue.h"
#include "Misc/TimerScheduler.h"
#include "Misc/VRQException.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace Controller {

namespace {

const char* const kAdHocNotDocked = "the pickup call is not a dockablecall";
const char* const kGroupNotDocked = "pickup call  is not a dockable call";

// The session layer's forms, used unless the dock or a test supplies its own.
CallDockController::PickupSessions defaultPickupSessions() {
  CallDockController::PickupSessions sessions;
  sessions.create = [](const Data::CallPickupEntry& entry) {
    return SessionListenersManager::instance().onNewPickupCall(entry);
  };
  sessions.callOf = [](ISessionListener* session, CallController*& call) {
    call = dynamic_cast<CallController*>(session->getNewCallListener());
    return true;
  };
  sessions.close = [](ISessionListener* session) { session->stopSession(false); };
  return sessions;
}

}  // namespace

ACE_Time_Value CallDockController::pickupListTimeout() {
  // A setting of none or less stands for the usual half minute.
  const int seconds = Data::KeswinIni::instance().getPickupListTimeout();
  return ACE_Time_Value(seconds > 0 ? seconds : 30);
}

void CallDockController::onDirectedPickupCommand(const std::wstring& target) {
  if (adHocCallPickupInprogress_) {
    VRQ_TRACE_ERROR("onDirectedPickupCommand:ad hoc pickup is in progress ");
    return;
  }
  startAdHocPickup(target, true);
}

void CallDockController::onTargetPickupCommand(const std::wstring& target) {
  if (adHocCallPickupInprogress_) {
    VRQ_TRACE_ERROR("onTargetPickupCommand:ad hoc pickup is in progress ");
    return;
  }
  startAdHocPickup(target, false);
}

bool CallDockController::startAdHocPickup(const std::wstring& target, bool directed) {
  adHocCallPickupInprogress_ = true;
  adHocRequestTimer_ = timerScheduler_.schedule(bindToLife(life_, this, &CallDockController::onAdHocPickupTimeout),
                                                getMainActionQueue(), pickupListTimeout());
  Data::CallPickupManager& manager = data_.callPickup;
  return directed ? manager.requestDirectedPickup(target) : manager.requestTargetedPickup(target);
}

void CallDockController::onAdHocPickupTimeout() {
  adHocRequestTimer_ = nullptr;
  if (!adHocCallPickupInprogress_) return;
  VRQ_TRACE_ERROR("ad hoc pickup request unanswered, given up");
  data_.callPickup.cancelAdHocRequest();
  onAdHocCallPickupFailure(0, false, data_.texts.getString(L"CALLDOCK_PICKUP_NO_ANSWER"));
}

void CallDockController::onAdHocCallPickupInfoAvailable(const std::vector<Data::CallPickupEntry>& entries,
                                                        const std::wstring& target, bool directed) {
  destroyAllAdHocPickupCalls();
  if (!adHocCallPickupInprogress_) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "received unexpected adhoc pickup call information");
    return;
  }
  if (adHocRequestTimer_ != nullptr) timerScheduler_.cancel(adHocRequestTimer_);
  adHocRequestTimer_ = nullptr;
  if (!pickupSessions_.create) pickupSessions_ = defaultPickupSessions();
  for (const Data::CallPickupEntry& entry : entries) adHocPickupCalls_.push_back(pickupSessions_.create(entry));
  if (view_ != nullptr) {
    if (directed)
      view_->onDirectedPickupCallInfoUpdated(entries, target);
    else
      view_->onTargetedPickupCallInfoUpdated(entries, target);
  }
  adHocCallPickupInprogress_ = false;
}

void CallDockController::onAdHocCallPickupFailure(int, bool, const std::wstring& text) {
  VRQ_ASSERT_MSG(adHocCallPickupInprogress_, "no adhoc call pickup was initiated");
  adHocCallPickupInprogress_ = false;
  if (adHocRequestTimer_ != nullptr) timerScheduler_.cancel(adHocRequestTimer_);
  adHocRequestTimer_ = nullptr;
  context_.buddyList().infoBox(text, L"CALLPICKUP_EMPTY_CALL_LIST_ERROR_TITLE", 1, 0);
}

void CallDockController::closeIfOffer(ISessionListener* session, const char* notDockedText) {
  if (!pickupSessions_.callOf) pickupSessions_ = defaultPickupSessions();
  CallController* call = nullptr;
  if (!pickupSessions_.callOf(session, call)) {
    VRQ_TRACE_ERROR("Assertion failed: dc (" << notDockedText << ")");
    return;
  }
  // A call the user has picked up lives on as an ordinary call.
  if (call != nullptr && call->getCallInfo().pickupCall) pickupSessions_.close(session);
}

void CallDockController::destroyAllAdHocPickupCalls() {
  // Closing may tell the dock, which may ask to release: work on a copy.
  const std::vector<ISessionListener*> sessions = adHocPickupCalls_;
  adHocPickupCalls_.clear();
  for (ISessionListener* session : sessions)
    if (session != nullptr) closeIfOffer(session, kAdHocNotDocked);
}

void CallDockController::onGroupCallPickupInfoUpdated() {
  const std::vector<Data::CallPickupEntry> entries = data_.callPickup.getAllActiveGroupPickupCalls();
  auto offered = [&entries](const std::wstring& key) {
    for (const auto& entry : entries)
      if (entry.getPickupKey() == key) return true;
    return false;
  };
  for (auto it = groupPickupCalls_.begin(); it != groupPickupCalls_.end();) {
    if (offered(it->first)) {
      ++it;
      continue;
    }
    ISessionListener* session = it->second;
    // Forgotten at once, so the same call offered again gets a session.
    it = groupPickupCalls_.erase(it);
    if (session == nullptr) continue;
    VRQ_TRACE(DbgMsg::AdvUserLogId, "trying to close a group pickup call");
    closeIfOffer(session, kGroupNotDocked);
  }
  if (!pickupSessions_.create) pickupSessions_ = defaultPickupSessions();
  for (const auto& entry : entries) {
    const std::wstring key = entry.getPickupKey();
    if (groupPickupCalls_.count(key) != 0) continue;
    // A session that could not be made is not remembered: the next update
    // tries again.
    if (ISessionListener* session = pickupSessions_.create(entry)) groupPickupCalls_[key] = session;
  }
  if (view_ != nullptr) view_->onGroupPickupCallInfoUpdated();
}

void CallDockController::releasePickupCall(CallController* call) {
  if (call == nullptr) return;
  if (!pickupSessions_.callOf) pickupSessions_ = defaultPickupSessions();
  for (ISessionListener*& session : adHocPickupCalls_) {
    if (session == nullptr) continue;
    CallController* own = nullptr;
    if (!pickupSessions_.callOf(session, own)) {
      VRQ_TRACE_ERROR("Assertion failed: dc (" << kAdHocNotDocked << ")");
      continue;
    }
    if (own == call) {
      session = nullptr;
      return;
    }
  }
  for (auto& entry : groupPickupCalls_) {
    if (entry.second == nullptr) continue;
    CallController* own = nullptr;
    if (!pickupSessions_.callOf(entry.second, own)) {
      VRQ_TRACE_ERROR("Assertion failed: dc (" << kGroupNotDocked << ")");
      continue;
    }
    if (own == call) {
      // The key stays, so the picked-up call is not offered a second time.
      entry.second = nullptr;
      VRQ_TRACE(DbgMsg::AdvUserLogId, "a group pickup call has been released");
      return;
    }
  }
}

}  // namespace Controller
}  // namespace VRQ
