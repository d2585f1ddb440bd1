/*
 * Turns what the facade reports about calls into API events and raises them through INetwork2. The
 * usual path is `send`, which fills the common call fields, takes the state name from `stateAfter`
 * and lets a lambda add the event's own fields; onNewCall does these steps itself, and events that
 * belong to no call skip them. State names are remembered per call in `states_` under `mutex_`, so
 * a happening that changes no state still reports the last one.
 */
#include "ApiCallEvents.h"

#include "ApiConvert.h"
#include "CallSink.h"
#include "vrqnetwork/ApiValueTables.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/INetwork2.h"

namespace VRQ {
namespace ClientAPI {

using namespace VRQClientAPI;
using Ev = Net::CallEvent;

namespace {

void fill(API__CallEventBase& e, const Net::ClientApiTap::CallInfo& info, const std::string& state) {
  e.dialogId = toApi(info.dialog);
  e.remotePartyInfo = toApi(info.party);
  e.stateName = state;
  e.sipMessage = apiSipMessage(info.sipMessage);
}

}  // namespace

// Defined in this source and not in the header, so only code here can instantiate it. `set` runs
// after `fill`, so it may replace a common field, and before `raise`, which has to see the
// finished event.
template <class Event, class Set>
void ApiCallEvents::send(Net::CallId call, const CallInfo& info, const char* state, Set set) {
  Event e;
  fill(e, info, stateAfter(call, state));
  set(e);
  network2_.raise(e);
}

// A call seen for the first time gets an empty entry, so a null `newState` yields an empty name
// for it. After Hold has stored "Held", a Muted event passes null and again reports "Held". The
// result is a copy made under the lock, so callers hold no reference into the map.
std::string ApiCallEvents::stateAfter(Net::CallId call, const char* newState) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string& s = states_[call];
  if (newState != nullptr) s = newState;
  return s;
}

void ApiCallEvents::onNewCall(Net::CallId call, const CallInfo& info,
                              const Net::INewCallListener::CallDetails& details) {
  API__NewCallEvent e;
  // Parked is tested first: with both callPark and incoming set the state is "Parked", while
  // callDetails.incoming still says true.
  fill(e, info, stateAfter(call, details.callPark ? "Parked" : details.incoming ? "Incoming" : "Calling"));
  e.callDetails.incoming = details.incoming;
  e.callDetails.voiceMail = details.voiceMail;
  e.callDetails.isParked = details.callPark;
  e.callDetails.subject = details.subject;
  e.callDetails.alertInfo = details.alertInfo;
  e.callDetails.remoteVideo = details.videoOffered;
  e.callDetails.autoRetrieved = details.autoRetrieved;
  // The related call arrives as a handle, which means nothing to an API client, so it is
  // translated to its dialog identity. If the network is gone or the call is no longer known,
  // relatedCall keeps its default and the event is raised all the same.
  if (details.relatedCall != nullptr)
    if (Net::INetwork* net = Net::INetwork::instance()) {
      CallInfo related;
      if (net->callSink().infoOf(reinterpret_cast<Net::CallId>(details.relatedCall), related))
        e.callDetails.relatedCall = toApi(related.dialog);
    }
  network2_.raise(e);
}

void ApiCallEvents::onCallEvent(Net::CallId call, const CallInfo& info, const Ev& event) {
  switch (event.slot) {
    case Ev::Ringing:
      return send<API__CallRingingEvent>(call, info, "Ringing", [&](auto& e) { e.mediaStreaming = event.flag; });
    case Ev::Activated:
      return send<API__CallActivatedEvent>(call, info, "Connected", [&](auto& e) {
        // In this event `value` carries the audio quality and `value2` serves as a flag, any
        // non-zero number meaning an emergency call.
        e.audioQuality = Tables::kAudioQuality.toApi(event.value);
        e.emergencyCall = event.value2 != 0;
      });
    case Ev::CallPartyChanged:
      // Nothing to add: the changed party is already in `info`, which `fill` copies.
      return send<API__CallPartyInfoChangedEvent>(call, info, nullptr, [](auto&) {});
    case Ev::Hold:
      return send<API__CallHeldEvent>(call, info, "Held",
                                      [&](auto& e) { e.holdType = Tables::kHoldType.toApi(event.value); });
    case Ev::Muted:
      return send<API__CallMutedEvent>(call, info, nullptr, [&](auto& e) { e.muted = event.flag; });
    case Ev::HangUp:
      // The state entry outlives the hangup, so events that follow it still say "Disconnected"
      // until CallDone removes the entry.
      return send<API__CallHangupEvent>(call, info, "Disconnected",
                                        [&](auto& e) { e.hangupReason = Tables::kHangupReason.toApi(event.value); });
    case Ev::CallDone: {
      {
        // Locked in a scope of its own, so `mutex_` is free again before forgetCall takes
        // INetwork2's mutex; the two are not nested here.
        std::lock_guard<std::mutex> lock(mutex_);
        states_.erase(call);
      }
      network2_.forgetCall(call);
      return;
    }
    case Ev::OutgoingCallFailed:
      return send<API__OutgoingCallFailedEvent>(call, info, "Failed", [&](auto& e) {
        e.reason = Tables::kOutgoingFailure.toApi(event.value);
        e.reasonPhrase = event.text2.empty() ? event.text : event.text + L" (" + event.text2 + L")";
      });
    case Ev::ActivationFailed:
      return send<API__CallActivationFailedEvent>(
          call, info, nullptr, [&](auto& e) { e.error = Tables::kActivationError.toApi(event.value); });
    case Ev::TransferInitiated:
      return send<API__CallTransferInitiatedEvent>(call, info, "Transferring",
                                                   [&](auto& e) { e.destination = event.text; });
    case Ev::TransferResult:
      return send<API__CallTransferResultEvent>(call, info, nullptr, [&](auto& e) {
        // Zero is the success value here; every other value counts as a failed transfer.
        e.succeeded = event.value == 0;
        e.phrase = event.text;
      });
    case Ev::VideoDirectionChanged:
      return send<API__VideoDirectionChangedEvent>(
          call, info, nullptr, [&](auto& e) { e.videoDirection = Tables::kVideoDirection.toApi(event.value); });
    case Ev::VideoWindowSizeChanged:
      return send<API__VideoWindowSizeChangedEvent>(
          call, info, nullptr, [&](auto& e) { e.videoWindowSize = Tables::kVideoWindowSize.toApi(event.value); });
    case Ev::VideoStatusMessage:
      return send<API__VideoStatusChangedEvent>(
          call, info, nullptr, [&](auto& e) { e.videoStatus = Tables::kVideoStatus.toApi(event.value); });
    default:
      // Media levels, park tokens, precedence and the like have no API event.
      return;
  }
}

// `info` already holds the new dialog, so the event's common dialogId equals newDialogId. A client
// that knows the call by its former identity can match it only through oldDialogId.
void ApiCallEvents::onDialogUpdated(Net::CallId call, const CallInfo& info, const Net::SipDialog& old) {
  send<API__UpdateDialogEvent>(call, info, nullptr, [&](auto& e) {
    e.oldDialogId = toApi(old);
    e.newDialogId = toApi(info.dialog);
  });
}

// The event carries the contact in place of a dialog identity, since no call id comes with the
// error; no state is stored either.
void ApiCallEvents::onNewCallError(const std::wstring& contact, int code) {
  API__NewCallErrorEvent e;
  e.contact = contact;
  e.error = Tables::kNewCallError.toApi(code);
  network2_.raise(e);
}

void ApiCallEvents::onCallCountChange(int count) {
  API__CallCountEvent e;
  e.count = count;
  network2_.raise(e);
}

// The transferId lets the client answer this particular request: it comes back, with the dialog
// identity, through INetwork2::completeTransfer.
void ApiCallEvents::onTransferRequest(Net::CallId call, const CallInfo& info, const std::wstring& from,
                                      const std::wstring& target, unsigned transferId) {
  send<API__TranserRequestEvent>(call, info, nullptr, [&](auto& e) {
    e.transferId = static_cast<int>(transferId);
    e.referredBy = from;
    e.referTo = target;
  });
}

}  // namespace ClientAPI
}  // namespace VRQ
