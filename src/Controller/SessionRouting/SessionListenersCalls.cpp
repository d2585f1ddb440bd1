// Call events wiring, the client-wide call count, call-log events, emergency
// mode and the smaller pass-through callbacks of the network library.

#include <ctime>

#include <kernel/thread.h>

#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "power/ExecutionState.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {

// Takes call events from the network library and passes them on to sessions and other listeners.
// Call-log events drive the client-wide count: the first Connected of a call raises it, its Ended
// lowers it, and both go through onCallCountChange, which also controls whether the system may
// sleep. Takeovers and transfer requests go to a single session instead, found by requester, by
// call handle or by party. callLogIds_ ties the library's call ids to log entries from Created
// until Ended.
Data::CallLogger::Time now() { return static_cast<Data::CallLogger::Time>(_time64(nullptr)); }

}  // namespace

void SessionListenersManager::registerCallEventListener(Net::CallHandler* call, Net::ICallEventListener* listener) {
  VRQ_ASSERT(0!=call);
  VRQ_ASSERT(0!=listener);
  // The listener is stored without its call, so it must be registered for the call now being
  // delivered; otherwise it would land among the listeners of a different call.
  VRQ_ASSERT_MSG(call==currentNewCall_, "call=" << static_cast<const void*>(call)
                                                << " current=" << static_cast<const void*>(currentNewCall_));
  newCallEventListeners_.push_back(listener);
}

void SessionListenersManager::onCallCountChange(int count) {
  VRQ_TRACE(DbgMsg::EntryId, "count=" << count);
  VRQ_TRACE(DbgMsg::AdvUserLogId, "SessionListenersManager::onCallCountChange: count=" << count);
  VRQ_ASSERT(0<=count);
  // Keep the system awake while a call is live.
  if (previousCallCount_ == 0 && count > 0) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Wyx transit from being idle to be on call");
    // SetThreadExecutionState returns the previous flags, so this call serves to read them, and
    // the next one puts them back with ES_SYSTEM_REQUIRED added. Only the step from 0 upward gets
    // here; going from 1 to 2 changes nothing. The flags belong to the calling thread, so the
    // return to idle has to run on the same thread to undo this.
    const EXECUTION_STATE state = SetThreadExecutionState(ES_CONTINUOUS);
    SetThreadExecutionState(state | ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
  } else if (previousCallCount_ > 0 && count == 0) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Wyx transit from being on call to be idle");
    const EXECUTION_STATE state = SetThreadExecutionState(ES_CONTINUOUS);
    // Only ES_SYSTEM_REQUIRED is taken out, so any other continuous requirement that was read back
    // stays in force.
    SetThreadExecutionState((state & ~ES_SYSTEM_REQUIRED) | ES_CONTINUOUS);
  }
  // Stored before anyone is told, so that callCount() already gives the new value inside the
  // callbacks.
  previousCallCount_ = count;
  // The loop walks a copy, because a session that registers or unregisters during its callback
  // would otherwise change the list under the iterator.
  for (ISessionListener* session : SessionList(listeners_)) {
    Controller::INewCallListener* call = session != nullptr ? session->getNewCallListener() : nullptr;
    if (call != nullptr) call->onCallCountChange(count);
  }
  callCountHandlers_.callHandlers(&ICallCountHandler::onCallCountChange, count);
  if (deskPhone_ != nullptr) deskPhone_->onCallCountChange(count);
}

void SessionListenersManager::addLoggedCall() {
  ++loggedCalls_;
  onCallCountChange(loggedCalls_);
}

void SessionListenersManager::removeLoggedCall() {
  --loggedCalls_;
  // A removal without a matching add must not push the count below zero. It asserts, goes back to
  // 0 and still announces that 0.
  if (loggedCalls_ < 0) {
    VRQ_ASSERT_MSG(false, "loggedCalls_=" << loggedCalls_);
    loggedCalls_ = 0;
  }
  onCallCountChange(loggedCalls_);
}

void SessionListenersManager::onCallLogEvent(const CallLogEvent& event) {
  Data::SessionLog& log = data_.sessionLog;
  switch (event.kind) {
    case CallLogEvent::Created: {
      Data::CallLogger::CallLogEntry entry;
      const std::wstring& address = event.remoteAddress;
      // The user name ends at the first semicolon or at sign: 1234;a=b gives 1234. With neither,
      // the whole address is used, and it also stands in for a missing display name.
      entry.userName = address.substr(0, address.find_first_of(L";@"));
      entry.displayName = event.displayName.empty() ? entry.userName : event.displayName;
      entry.address = FullSipAddress(address);
      entry.callableUrl = FullSipAddress(address, event.protocol);
      entry.isIncoming = false;
      entry.time = now();
      log.addCallLogEntry(entry);
      // Connected and Ended find the log entry again through this record. It starts as not
      // started, so a call that never connects is not counted.
      callLogIds_[event.callId] = LoggedCallId{entry.getID(), false};
      break;
    }
    case CallLogEvent::Connected: {
      auto it = callLogIds_.find(event.callId);
      // An unknown call or a repeated Connected is dropped. Counting a call twice would leave the
      // total too high, since Ended takes off only one.
      if (it == callLogIds_.end() || it->second.started) break;
      it->second.started = true;
      log.setCallStartTime(it->second.entryId, false, now());
      addLoggedCall();
      break;
    }
    case CallLogEvent::Ended: {
      auto it = callLogIds_.find(event.callId);
      if (it == callLogIds_.end()) break;
      // Copied because the erase below invalidates the iterator. The record goes even if the call
      // never connected, but only a started call closes its log entry and lowers the count.
      const LoggedCallId logged = it->second;
      callLogIds_.erase(it);
      if (logged.started) {
        log.closeCallLogEntry(logged.entryId, false, now());
        removeLoggedCall();
      }
      break;
    }
    default:
      break;
  }
}

void SessionListenersManager::activateEmergencyMode(unsigned long viewId) {
  // Set before the handlers run, so isEmergencyMode() agrees with the event they are receiving.
  emergencyMode_ = true;
  emergencyCallHandlers_.callHandlers(&IEmergencyCallHandler::onEmergencyModeActivated, viewId);
}

void SessionListenersManager::deactivateEmergencyMode() {
  emergencyMode_ = false;
  emergencyCallHandlers_.callHandlers(&IEmergencyCallHandler::onEmergencyModeDeactivated);
}

void SessionListenersManager::onCallsSuspended(bool suspended) {
  VRQ_TRACE(DbgMsg::EntryId, "suspended=" << suspended);
  for (ISessionListener* session : SessionList(listeners_)) {
    Controller::INewCallListener* call = session != nullptr ? session->getNewCallListener() : nullptr;
    if (call != nullptr) call->onCallSuspended(suspended);
  }
}

void SessionListenersManager::onClosingHandlers() {
  if (Net::INetwork* net = network()) net->doHangUpEveryone();
}

void SessionListenersManager::onMonitoringDataAvailable(std::vector<MonitoringData> data) {
  // Sessions need not support monitoring: the cast gives null for those that do not implement the
  // listener, and they are skipped.
  for (ISessionListener* session : SessionList(listeners_))
    if (auto* monitoring = dynamic_cast<Net::IMediaMonitoringListener*>(session))
      monitoring->onMonitoringDataAvailable(data);
}

ISessionListener* SessionListenersManager::onNewPickupCall(const Data::CallPickupEntry& entry) {
  VRQ_TRACE(DbgMsg::EntryId, "contact:" << toUtf8(entry.remoteAddress));
  SessionViewParams params;
  params.remoteParty = getRemotePartyInfoFromSipAddress(entry.remoteAddress, getSipUrlScheme(entry.remoteAddress), false);
  // The offer's own name replaces the one from the directory. reportedParty is copied only
  // afterwards, so both parties carry the same name.
  if (!entry.displayName.empty()) params.remoteParty.setRawDisplayName(entry.displayName);
  params.reportedParty = params.remoteParty;
  params.incoming = true;
  params.pickupKind = entry.adHoc != Data::CallPickupEntry::GroupCall ? 2 : 1;
  ISessionListener* session = openSessionWindow(0, params, false);
  if (session == nullptr) {
    VRQ_TRACE_ERROR("createView() didn't get us a new InSessionWindow, can't handle pickup call");
    return nullptr;
  }
  if (Controller::INewCallListener* listener = session->getNewCallListener()) listener->onNewPickupCall(entry);
  return session;
}

// The takeover call goes to the call controller that asked for it, with a
// log entry of its own; nobody asked (the session went meanwhile): it ends.
void SessionListenersManager::onPickupCall(Net::CallHandler* call, void* requester) {
  for (ISessionListener* session : listeners_) {
    auto* controller =
        dynamic_cast<IPickupTaker*>(session != nullptr ? session->getNewCallListener() : nullptr);
    if (controller == nullptr || controller->pickupRequester() != requester) continue;
    // A second takeover of an offer already taken over is not this session's.
    if (!controller->holdsPickupOffer()) break;
    // Docked, the offer did not count among the session windows; the call does.
    if (data_.prefs.getUserIntfPrefs().getSkinMode() == 1) views().onCallPickedup();
    const Data::CallPickupEntry& offer = controller->pickupOffer();
    Data::CallLogger::CallParty party;
    party.address = offer.remoteAddress;
    party.callableUrl = offer.remoteAddress;
    party.displayName = offer.displayName;
    party.incoming = true;
    Data::CallLogger::CallLogEntry entry = Data::createCallLogEntry(party);
    data_.sessionLog.addCallLogEntry(entry);
    // The log entry has to be made first, because its id is handed over together with the call.
    controller->pickingUpCall(call, entry.getID());
    return;
  }
  VRQ_TRACE_ERROR("SessionListenersManager::onPickupCall - no session waits for this picked-up call");
  // Its events would reach the controller that asked, which is on another
  // call by now (or gone).
  network()->callHandler_RegisterListener(call, nullptr);
  network()->callHandler_RegisterMediaListener(call, nullptr);
  network()->callHandler_Hangup(call);
  // Release comes last, since detaching the listeners and hanging up still use the handle.
  network()->callHandler_Release(call);
}

// The session whose call the remote side asks to transfer answers it; only
// when no session holds that call does the sender's first session, so that
// another session of the same party never answers for a call it lacks.
void SessionListenersManager::onTransferRequest(Net::CallHandler* call, const std::wstring& from,
                                                const std::wstring& target, unsigned transferId,
                                                const Net::MlppResourcePriority& priority) {
  VRQ_TRACE(DbgMsg::EntryId, "handler=" << static_cast<const void*>(call) << " from=" << toUtf8(from)
                                        << " target=" << toUtf8(target) << " transfer id=" << transferId);
  for (ISessionListener* session : listeners_) {
    Controller::INewCallListener* listener = session != nullptr ? session->getNewCallListener() : nullptr;
    if (listener != nullptr && listener->getCallHandler() == call) {
      listener->onTransferRequest(call, from, target, transferId, priority);
      return;
    }
  }
  const Net::RemotePartyInfo party = getRemotePartyInfoFromSipAddress(from, getSipUrlScheme(from), false);
  // Matches come best first, so the closest session with a call listener answers and the rest are
  // not asked.
  for (ISessionListener* session : findMatchingSessions(party)) {
    if (Controller::INewCallListener* listener = session->getNewCallListener()) {
      listener->onTransferRequest(call, from, target, transferId, priority);
      return;
    }
  }
  // Nobody took the request, so it is completed here with false, under the same transferId and
  // priority a session would have received.
  network()->completeTransfer(call, false, transferId, priority);
}

}  // namespace Controller
}  // namespace VRQ
