/*
 * Turns what the backend reports about calls into listener calls that run later on the callback
 * queue, and passes client requests the other way to the backend. Backend reports and client calls
 * meet in the book, a map of live calls guarded by its own mutex, and a record stays there until
 * the last reference on its handle is given back. A report updates or copies the record under the
 * lock, then queues work that looks up the current listener, lets go of the lock and calls it. The
 * queued work holds shared pointers to the state and the book instead of the sink itself, so it
 * does not depend on the sink still existing.
 */
#include "CallSink.h"

#include "CallbackQueue.h"

#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"

namespace VRQ {
namespace Net {

namespace {

using Book = INetwork::CallSink::Book;

// A CallId is the handle's pointer value in integer form. Which of the two types it may be cast
// back to depends on the call's mode: Duoline handles are created as ConvCallHandler, those of the
// other modes as CallHandler.
CallHandler* asCall(CallId id) { return reinterpret_cast<CallHandler*>(id); }
ConvCallHandler* asConv(CallId id) { return reinterpret_cast<ConvCallHandler*>(id); }

// The mode has to be the one the handle was created with, as it picks the type under which the
// registry counts the reference. The same holds for releaseOf, whose result is the number of
// references left; callers erase the call's record when it is 0.
long addRefOf(HandleRegistry& handles, CallId id, CallMode mode) {
  return mode == CallMode::Duoline ? handles.addRef(asConv(id)) : handles.addRef(asCall(id));
}
long releaseOf(HandleRegistry& handles, CallId id, CallMode mode) {
  return mode == CallMode::Duoline ? handles.release(asConv(id)) : handles.release(asCall(id));
}

// One event to the listeners of one call, as the slot names it.
void tell(ICallEventListener* l, IMediaFeedbackListener* m, IConvCallEventListener* c, const CallEvent& e) {
  // Media feedback goes to the media listener alone, so these slots return even when none is set
  // and do not reach the two call listeners below.
  switch (e.slot) {
    case CallEvent::MicrophoneLevel: if (m) m->onMicrophoneLevel(e.value); return;
    case CallEvent::SpeakersLevel: if (m) m->onSpeakersLevel(e.value); return;
    case CallEvent::VoiceActivity: if (m) m->onVoiceActivity(e.value, e.value2); return;
    case CallEvent::SignalLoss: if (m) m->onSignalLoss(e.value); return;
    case CallEvent::VideoStatus: if (m) m->onVideoStatus(e.value); return;
    default: break;
  }
  // Both kinds of call listener may be set, and the converged one hears the event first. It has a
  // single hold callback, so Activated arrives there as onHoldEvent(false) and Hold as
  // onHoldEvent(true). A slot without a counterpart in an interface is passed over for that
  // listener.
  if (c != nullptr) {
    switch (e.slot) {
      case CallEvent::CallDone: c->onCallDone(); break;
      case CallEvent::HangUp: c->onHangup(e.value); break;
      case CallEvent::CallAnswered: c->onCallAnswered(); break;
      case CallEvent::Activated: c->onHoldEvent(false); break;
      case CallEvent::Hold: c->onHoldEvent(true); break;
      case CallEvent::VideoStatusMessage: c->onVideoStatusMessage(e.value); break;
      case CallEvent::VideoWindowSizeChanged: c->onVideoSizeChange(e.value); break;
      case CallEvent::VideoDirectionChanged: c->onVideoDirectionChanged(e.value); break;
      case CallEvent::CallPartyChanged: c->onConvCallPartyChanged(e.party); break;
      default: break;
    }
  }
  if (l == nullptr) return;
  switch (e.slot) {
    case CallEvent::PrackTransaction: l->onPrackTransaction(e.flag); break;
    case CallEvent::Ringing: l->onRinging(e.flag); break;
    case CallEvent::Activated: l->onActivated(e.value, e.value2 != 0); break;
    case CallEvent::CallAnswered: l->onCallAnswered(); break;
    case CallEvent::CallPartyChanged: l->onCallPartyChanged(e.party); break;
    case CallEvent::CallPrecedenceChanged: l->onCallPrecedenceChanged(e.priority); break;
    case CallEvent::Hold: l->onHold(e.value); break;
    case CallEvent::Preempted: l->onPreempted(); break;
    case CallEvent::HangUp: l->onHangUp(e.value); break;
    case CallEvent::CallDone: l->onCallDone(); break;
    case CallEvent::OutgoingCallFailed: l->onOutgoingCallFailed(e.value, e.text, e.text2); break;
    case CallEvent::PickingUpCallFailed: l->onPickingUpCallFailed(e.text); break;
    case CallEvent::Muted: l->onMuted(e.flag); break;
    case CallEvent::TransferResult: l->onTransferResult(e.value, e.text, e.value2); break;
    case CallEvent::TransferInitiated: l->onTransferInitiated(); break;
    case CallEvent::ActivationFailed: l->onActivationFailed(e.value); break;
    case CallEvent::CallParkToken: l->onCallParkToken(e.text); break;
    case CallEvent::CallParkEvent: l->onCallParkEvent(e.value); break;
    case CallEvent::VideoDirectionChanged: l->onVideoDirectionChanged(e.value); break;
    case CallEvent::VideoWindowSizeChanged: l->onVideoWindowSizeChanged(e.value); break;
    case CallEvent::VideoStatusMessage: l->onVideoStatusMessage(e.value); break;
    case CallEvent::VideoPaused: l->onVideoPaused(e.flag); break;
    default: break;
  }
}

const char* modeName(CallMode mode) {
  switch (mode) {
    case CallMode::Sip: return "SIP";
    case CallMode::Duoline: return "Duoline";
    case CallMode::DL3: return "DL3";
    case CallMode::CSTA: return "CSTA";
  }
  return "?";
}

}  // namespace

CallBackend::Events::~Events() = default;
// Does nothing by default, so an event receiver with no interest in SIP dialogs need not override
// it.
void CallBackend::Events::onSipDialog(CallId, const SipDialog&, const std::string&) {}
CallBackend::~CallBackend() = default;
ICallEventListener::~ICallEventListener() = default;

// Maps a SIP final status to the listener's failure reasons. Codes with no case of their own fall
// to the default: 302 lies in 300 to 399 and gives FR_RedirectError, while 501 gives the general
// FR_Error.
int ICallEventListener::failureReasonOf(int sipCode) {
  switch (sipCode) {
    case 408: return FR_Timeout;
    case 603: return FR_Declined;
    case 404:
    case 410: return FR_UserNotFound;
    case 480: return FR_UserUnavailable;
    case 401:
    case 407: return FR_AuthError;
    case 486: return FR_UserBusy;
    case 487: return FR_RequestTerminated;
    case 500: return FR_ServerInternalError;
    case 503: return FR_ServiceUnavailable;
    case 403: return FR_Forbidden;
    case 600: return FR_BusyEverywhere;
    case 488:
    case 606: return FR_NotAcceptableHere;
    case 415: return FR_UnsupportedMediaType;
    default: return sipCode >= 300 && sipCode < 400 ? FR_RedirectError : FR_Error;
  }
}

IMediaFeedbackListener::~IMediaFeedbackListener() = default;
IConvCallEventListener::~IConvCallEventListener() = default;
IMediaMonitoringListener::~IMediaMonitoringListener() = default;
INewCallListener::~INewCallListener() = default;

// The backend receives a plain pointer to this sink. It is attached in the body, after state_ and
// book_ are set, so a report made during attachCalls already finds them. A null backend is
// allowed: the book still works, and request() logs an error instead of forwarding.
INetwork::CallSink::CallSink(std::shared_ptr<State> state, CallBackend* backend)
    : state_(std::move(state)), book_(std::make_shared<Book>()), backend_(backend) {
  if (backend_ != nullptr) backend_->attachCalls(this);
}

void INetwork::CallSink::queue(std::function<void()> work) {
  pushCallback(*state_, makeFunctor([work]() { work(); }), "a call report");
}

// The new record starts with libraryRef set: the handle's first reference belongs to the library
// and is given back when CallDone is reported. The record must exist before the backend reports on
// the call, as onNewCall and onCallEvent ignore ids that are not in the book.
CallId INetwork::CallSink::newCallHandle(CallMode mode) {
  CallId id = mode == CallMode::Duoline ? reinterpret_cast<CallId>(state_->handles.create<ConvCallHandler>())
                                        : reinterpret_cast<CallId>(state_->handles.create<CallHandler>());
  std::lock_guard<std::mutex> lock(book_->mutex);
  book_->calls[id].mode = mode;
  return id;
}

void INetwork::CallSink::onNewCall(CallId call, CallMode mode, const INewCallListener::CallDetails& details) {
  ClientApiTap::CallInfo info;
  {
    std::lock_guard<std::mutex> lock(book_->mutex);
    auto it = book_->calls.find(call);
    if (it == book_->calls.end()) return;
    // Remembered for releaseCall, which silences a call that is only watched but lets an ordinary
    // one go on reporting its end.
    it->second.watchedOnly = details.callPark;
    it->second.info.mode = mode;
    it->second.info.party = details.remoteParty;
    info = it->second.info;
  }
  // The receiver's reference, taken now so that the call cannot go away
  // while the report waits in the queue.
  addRefOf(state_->handles, call, mode);
  auto state = state_;
  auto book = book_;
  queue([state, book, call, mode, details, info] {
    // The listener is read when the work runs, not when the call was reported, so one registered
    // in between still gets the call. The state's mutex is let go before the callback, which
    // leaves the listener free to call back into the library.
    INewCallListener* l;
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      l = state->newCall;
    }
    if (l == nullptr) {
      VRQ_TRACE(DbgMsg::EntryId, "No new-call listener; " << modeName(mode) << " call left alone");
      // With nobody to receive the call, the reference taken for the receiver is given back here.
      // When a listener exists it keeps that reference and has to release it itself.
      if (releaseOf(state->handles, call, mode) == 0) {
        std::lock_guard<std::mutex> lock(book->mutex);
        book->calls.erase(call);
      }
      return;
    }
    switch (mode) {
      case CallMode::Sip:
        l->onNewCall(asCall(call), details);
        break;
      case CallMode::Duoline:
        l->onConvergedCall(asConv(call), details);
        break;
      case CallMode::DL3:
        l->onDL3Call(asCall(call), details);
        break;
      case CallMode::CSTA:
        l->onCSTACall(asCall(call), details);
        break;
    }
    if (ClientApiTap* tap = tapOf(*state)) tap->onNewCall(call, info, details);
  });
}

void INetwork::CallSink::onPickupCall(CallId call, const NewPickUpCallParams& params) {
  {
    std::lock_guard<std::mutex> lock(book_->mutex);
    auto it = book_->calls.find(call);
    if (it == book_->calls.end()) return;
    // The listeners that came with the pick-up request are stored before anything is queued, so
    // events reported after this one already find them.
    it->second.listener = params.listener;
    it->second.media = params.mediaListener;
  }
  addRefOf(state_->handles, call, CallMode::Sip);
  auto state = state_;
  auto book = book_;
  void* requester = params.owner;
  queue([state, book, call, requester] {
    INewCallListener* l;
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      l = state->newCall;
    }
    // The reference taken above passes to the new-call listener. Without one it is returned at
    // once, and the record goes too if it was the last.
    if (l != nullptr) {
      l->onPickupCall(asCall(call), requester);
    } else if (releaseOf(state->handles, call, CallMode::Sip) == 0) {
      std::lock_guard<std::mutex> lock(book->mutex);
      book->calls.erase(call);
    }
  });
}

// Works in two stages. On the reporting thread the record is updated and its info copied, so the
// tap sees the call as it was at the time of the report. On the callback queue the listeners are
// looked up and the end-of-call flags applied, so events queued ahead of CallDone are still
// delivered even though the end has already been reported.
void INetwork::CallSink::onCallEvent(CallId call, const CallEvent& event) {
  CallMode mode;
  bool releaseNow = false;
  ClientApiTap::CallInfo info;
  {
    std::lock_guard<std::mutex> lock(book_->mutex);
    auto it = book_->calls.find(call);
    if (it == book_->calls.end()) return;
    mode = it->second.mode;
    if (event.slot == CallEvent::CallPartyChanged) it->second.info.party = event.party;
    info = it->second.info;
    // The library's own reference goes with the end: the report below still
    // finds the record, as the client's references keep it.
    if (event.slot == CallEvent::CallDone && it->second.libraryRef) {
      it->second.libraryRef = false;
      releaseNow = true;
    }
  }
  auto book = book_;
  auto state = state_;
  if (releaseNow) {
    // Keep the record alive for the queued report even when nobody holds
    // the call any more.
    addRefOf(state_->handles, call, mode);
    // Must follow the addRef. If the library holds the last reference, the count goes from 1 to 2,
    // back to 1 here, and to 0 after the queued report, which then erases the record. In the
    // opposite order it would reach 0 here, and the report would find no record and no listener.
    releaseLibraryRef(call, mode);
  }
  queue([book, state, call, mode, event, releaseNow, info] {
    ICallEventListener* l = nullptr;
    IMediaFeedbackListener* m = nullptr;
    IConvCallEventListener* c = nullptr;
    bool told = false;
    {
      std::lock_guard<std::mutex> lock(book->mutex);
      auto it = book->calls.find(call);
      if (it != book->calls.end()) {
        CallRecord& r = it->second;
        // Nothing is told after the call is done or silenced, and a second HangUp is dropped so
        // that listeners hear one reason. The first HangUp also stores its reason, which
        // registerOn replays to listeners that come later; this happens even for a silenced call.
        bool drop = r.done || r.silenced || (event.slot == CallEvent::HangUp && r.hungUp);
        if (event.slot == CallEvent::HangUp && !r.hungUp) {
          r.hungUp = true;
          r.reason = event.value;
        }
        if (event.slot == CallEvent::CallDone && !r.done) {
          r.done = true;
          drop = r.silenced;
        }
        // The tap follows the same filter as the listeners, but it also hears events for which no
        // listener is set, and a CallDone that was held back from a listener because of its
        // replay.
        told = !drop;
        if (!drop) {
          l = r.listener;
          m = r.media;
          c = r.conv;
          // A late listener had its end replayed already.
          if (event.slot == CallEvent::CallDone) {
            if (l != nullptr && l == r.replayed) l = nullptr;
            if (c != nullptr && c == r.replayedConv) c = nullptr;
          }
        }
      }
    }
    // Called with the book unlocked. A listener may register another listener or release the call
    // from inside its callback, and both take the same non-recursive mutex.
    tell(l, m, c, event);
    if (told)
      if (ClientApiTap* tap = tapOf(*state)) tap->onCallEvent(call, info, event);
    if (releaseNow && releaseOf(state->handles, call, mode) == 0) {
      std::lock_guard<std::mutex> lock(book->mutex);
      book->calls.erase(call);
    }
  });
}

void INetwork::CallSink::releaseLibraryRef(CallId call, CallMode mode) {
  if (releaseOf(state_->handles, call, mode) == 0) {
    std::lock_guard<std::mutex> lock(book_->mutex);
    book_->calls.erase(call);
  }
}

// Gives back the library's reference on a call without any report to the listeners. The mode is
// read under the lock, which must be free again before releaseLibraryRef, since that may lock the
// book to erase the record. An id that is not in the book is treated as SIP.
void INetwork::CallSink::releaseTakenOver(CallId call) {
  CallMode mode = CallMode::Sip;
  {
    std::lock_guard<std::mutex> lock(book_->mutex);
    auto it = book_->calls.find(call);
    if (it != book_->calls.end()) mode = it->second.mode;
  }
  releaseLibraryRef(call, mode);
}

void INetwork::CallSink::giveBack(const std::vector<CallHandler*>& calls) {
  for (CallHandler* c : calls)
    if (c != nullptr) releaseLibraryRef(reinterpret_cast<CallId>(c), CallMode::Sip);
}

// Reads the new-call listener under the state's mutex and calls it after unlocking; does nothing
// when none is set. It is meant for the callback queue, where the reports below use it, and those
// that also inform the tap do so whether or not a listener exists.
template <class Call>
static void toNewCallListener(const std::shared_ptr<INetwork::State>& state, Call call) {
  INewCallListener* l;
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    l = state->newCall;
  }
  if (l != nullptr) call(l);
}

void INetwork::CallSink::onNewCallError(const std::wstring& contact, int code) {
  auto state = state_;
  queue([state, contact, code] {
    toNewCallListener(state, [&](INewCallListener* l) { l->onNewCallError(contact, code); });
    if (ClientApiTap* tap = tapOf(*state)) tap->onNewCallError(contact, code);
  });
}

void INetwork::CallSink::onCallCountChange(int count) {
  auto state = state_;
  queue([state, count] {
    toNewCallListener(state, [&](INewCallListener* l) { l->onCallCountChange(count); });
    if (ClientApiTap* tap = tapOf(*state)) tap->onCallCountChange(count);
  });
}

void INetwork::CallSink::onTransferRequest(CallId call, const std::wstring& from, const std::wstring& target,
                                           unsigned transferId, const MlppResourcePriority& priority) {
  auto state = state_;
  ClientApiTap::CallInfo info;
  // The result is not looked at: for a call that is not in the book, info keeps its default values
  // and the request is reported all the same.
  infoOf(call, info);
  queue([state, call, from, target, transferId, priority, info] {
    toNewCallListener(state, [&](INewCallListener* l) {
      l->onTransferRequest(asCall(call), from, target, transferId, priority);
    });
    if (ClientApiTap* tap = tapOf(*state)) tap->onTransferRequest(call, info, from, target, transferId);
  });
}

void INetwork::CallSink::onCallLogEvent(const INewCallListener::CallLogEvent& event) {
  auto state = state_;
  queue([state, event] { toNewCallListener(state, [&](INewCallListener* l) { l->onCallLogEvent(event); }); });
}

void INetwork::CallSink::onCallsSuspended(bool suspended) {
  auto state = state_;
  queue([state, suspended] {
    toNewCallListener(state, [&](INewCallListener* l) { l->onCallsSuspended(suspended); });
  });
}

void INetwork::CallSink::onMonitoringData(const std::vector<IMediaMonitoringListener::MonitoringData>& data) {
  auto state = state_;
  queue([state, data] {
    IMediaMonitoringListener* l;
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      l = state->mediaMonitoring;
    }
    if (l != nullptr) l->onMonitoringDataAvailable(data);
  });
}

// True when the call is in the book and its mode is among `modes`. A Duoline call checked against
// {Sip, DL3} fails just as an unknown id does, and both log the same error. The lock is gone on
// return, so the answer describes the moment of the check.
bool INetwork::CallSink::check(CallId call, const char* operation, std::initializer_list<CallMode> modes) const {
  std::lock_guard<std::mutex> lock(book_->mutex);
  auto it = book_->calls.find(call);
  bool ok = false;
  if (it != book_->calls.end())
    for (CallMode m : modes) ok = ok || it->second.mode == m;
  if (!ok) VRQ_TRACE_ERROR(operation << " on a handle that is no live call of its kind: " << call);
  return ok;
}

void INetwork::CallSink::request(CallId call, const char* operation, std::initializer_list<CallMode> modes,
                                 CallRequest request) {
  VRQ_TRACE(DbgMsg::EntryId, operation << " call=" << call);
  if (!check(call, operation, modes)) return;
  if (backend_ == nullptr) {
    VRQ_TRACE_ERROR(operation << ": this library carries no calls");
    return;
  }
  // Reached with no lock held, so the backend may report events back into this sink while it
  // handles the request.
  backend_->callRequest(call, request);
}

// Sets the listener in `slot`; on a call that has ended already the new
// listener hears the end at once, by `tellEnd`, and not again from the
// call's own report.
template <class L, class TellEnd>
void INetwork::CallSink::registerOn(CallId call, L* listener, L* CallRecord::*slot, L* CallRecord::*replayed,
                                    bool duolineOnly, const char* operation, TellEnd tellEnd) {
  auto book = book_;
  std::lock_guard<std::mutex> lock(book->mutex);
  auto it = book->calls.find(call);
  if (it == book->calls.end() || (duolineOnly && it->second.mode != CallMode::Duoline)) {
    VRQ_TRACE_ERROR(operation << " on a handle that is no live call of its kind: " << call);
    return;
  }
  CallRecord& r = it->second;
  r.*slot = listener;
  // hungUp is set on the callback queue when the HangUp is delivered. Before that point the new
  // listener simply gets the queued event in the normal way and no replay is needed. Passing null
  // clears the slot and replays nothing.
  if (!r.hungUp || listener == nullptr) return;
  // Marks this listener as served. Say a call ended with reason 5 and a listener registers before
  // CallDone is delivered: the replay tells it the hang-up with 5 and the end, and the call's own
  // CallDone then finds the same pointer here and skips it.
  r.*replayed = listener;
  const int reason = r.reason;
  queue([book, call, listener, reason, slot, tellEnd] {
    // Asked before each replayed callback. If the listener was replaced or cleared, or the record
    // erased, between registering and now, or inside the replayed hang-up itself, the rest is not
    // told. The lock is dropped before the callback runs.
    auto still = [&] {
      std::lock_guard<std::mutex> lock(book->mutex);
      auto it = book->calls.find(call);
      return it != book->calls.end() && it->second.*slot == listener;
    };
    tellEnd(listener, reason, still);
  });
}

void INetwork::CallSink::registerListener(CallId call, ICallEventListener* listener) {
  registerOn(call, listener, &CallRecord::listener, &CallRecord::replayed, false, "callHandler_RegisterListener",
             [](ICallEventListener* l, int reason, const std::function<bool()>& still) {
               if (still()) l->onHangUp(reason);
               if (still()) l->onCallDone();
             });
}

void INetwork::CallSink::registerConvListener(CallId call, IConvCallEventListener* listener) {
  registerOn(call, listener, &CallRecord::conv, &CallRecord::replayedConv, true, "convCall_RegisterListener",
             [](IConvCallEventListener* l, int reason, const std::function<bool()>& still) {
               if (still()) l->onHangup(reason);
               if (still()) l->onCallDone();
             });
}

// Media feedback has no end to replay, so the pointer is simply exchanged. Events already queued
// but not yet run go to the new listener, and null turns the feedback off.
void INetwork::CallSink::registerMediaListener(CallId call, IMediaFeedbackListener* listener) {
  std::lock_guard<std::mutex> lock(book_->mutex);
  auto it = book_->calls.find(call);
  if (it == book_->calls.end()) {
    VRQ_TRACE_ERROR("callHandler_RegisterMediaListener on a handle that is no live call: " << call);
    return;
  }
  it->second.media = listener;
}

// Asks for the call to be ended but leaves the reference count alone; the client still gives its
// references back through release(). The lock covers just the lookup, so the backend can report
// the hang-up from within callRequest.
void INetwork::CallSink::releaseCall(CallId call) {
  {
    std::lock_guard<std::mutex> lock(book_->mutex);
    auto it = book_->calls.find(call);
    if (it == book_->calls.end()) {
      VRQ_TRACE_ERROR("callHandler_ReleaseCall on a handle that is no live call: " << call);
      return;
    }
    if (it->second.watchedOnly) it->second.silenced = true;
  }
  // The backend ends a call carried here at the far end, and stops
  // watching a call it only watched.
  if (backend_ != nullptr) {
    CallRequest r;
    r.op = CallRequest::ReleaseCall;
    backend_->callRequest(call, r);
  }
}

long INetwork::CallSink::release(CallId call, CallMode mode) {
  long left = releaseOf(state_->handles, call, mode);
  if (left == 0) {
    std::lock_guard<std::mutex> lock(book_->mutex);
    book_->calls.erase(call);
  }
  return left;
}

long INetwork::CallSink::addRef(CallId call, CallMode mode) { return addRefOf(state_->handles, call, mode); }

void INetwork::CallSink::onSipDialog(CallId call, const SipDialog& dialog, const std::string& message) {
  SipDialog old;
  ClientApiTap::CallInfo info;
  {
    std::lock_guard<std::mutex> lock(book_->mutex);
    auto it = book_->calls.find(call);
    if (it == book_->calls.end()) return;
    old = it->second.info.dialog;
    it->second.info.dialog = dialog;
    it->second.info.sipMessage = message;
    info = it->second.info;
  }
  // The new dialog and message are stored in any case; the tap hears of it only when an earlier
  // dialog is replaced by a different one. The first dialog of a call is therefore silent. The old
  // one travels beside the info, which already holds the new one.
  if (old.empty() || old.sameDialog(dialog)) return;
  auto state = state_;
  queue([state, call, info, old] {
    if (ClientApiTap* tap = tapOf(*state)) tap->onDialogUpdated(call, info, old);
  });
}

CallId INetwork::CallSink::findByDialog(const SipDialog& dialog) const {
  if (dialog.empty()) return 0;
  std::lock_guard<std::mutex> lock(book_->mutex);
  for (const auto& entry : book_->calls) {
    const CallRecord& r = entry.second;
    // Calls that have hung up stay in the book while references remain, so they are skipped here
    // and a dialog does not lead to an ended call.
    if (!r.done && !r.hungUp && r.info.dialog.sameDialog(dialog)) return entry.first;
  }
  return 0;
}

bool INetwork::CallSink::infoOf(CallId call, ClientApiTap::CallInfo& info) const {
  std::lock_guard<std::mutex> lock(book_->mutex);
  auto it = book_->calls.find(call);
  if (it == book_->calls.end()) return false;
  info = it->second.info;
  return true;
}

}  // namespace Net
}  // namespace VRQ
