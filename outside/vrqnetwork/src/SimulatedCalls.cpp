/*
 * Plays the far end of a client's calls from a scenario: parties that ring, answer, forward or
 * decline, scripted incoming calls, park, pick-up, conference, media and video. Client operations
 * are handed to post_ and run later as do... methods or lambdas; anything that takes time goes
 * through after_ and looks its call up again by id. calls_ holds the state of each call, connect()
 * and end() are the two main transitions, and results go back through events_. Because work is
 * serialised through post_ and after_, most state has no lock; digitsMutex_ guards the digits,
 * offers and answers. The last lines give the simulated service its access to this object.
 */
#include "SimulatedCalls.h"

#include <cctype>
#include <chrono>
#include <cwctype>
#include <future>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqnetwork/MediaManager.h"
#include "vrqnetwork/ServicePackage.h"
#include "vrqnetwork/SimulatedService.h"

namespace VRQ {
namespace Net {

namespace {

using Ev = CallEvent;
using H = ICallEventListener;

// The desk phone's calls by the Telvox mode: 1 Duoline, 2 mobile Duoline
// (DL3), 3 PBX and 6 the PBX-like service (CSTA); the others have none.
CallMode deskPhoneMode(int telvoxMode) {
  switch (telvoxMode) {
    case 1: return CallMode::Duoline;
    case 2: return CallMode::DL3;
    case 3:
    case 6: return CallMode::CSTA;
    // Sip doubles as "no desk phone" here: deskPhone() is then false and the call gets SIP log
    // lines instead of call log events.
    default: return CallMode::Sip;
  }
}

CallMode modeOf(ScenarioCalls::Incoming::Mode m, int telvoxMode) {
  switch (m) {
    case ScenarioCalls::Incoming::Duoline: return CallMode::Duoline;
    case ScenarioCalls::Incoming::DL3: return CallMode::DL3;
    case ScenarioCalls::Incoming::CSTA: return CallMode::CSTA;
    // Decided when the call starts, from the mode in force then. With mode 0, as after a sign-out,
    // such an entry rings as a plain Sip call; with mode 3 it rings as CSTA.
    case ScenarioCalls::Incoming::DeskPhone: return deskPhoneMode(telvoxMode);
    default: return CallMode::Sip;
  }
}

// Desk-phone calls are answered on the phone: the client hears of it.
bool deskPhone(CallMode m) { return m != CallMode::Sip; }

// A header line the client asked to carry on its answer: "Name: value" on
// one line, nothing that could start another header or the body.
bool isOneHeaderLine(const std::wstring& h) {
  // The part before the first colon is the header's name. "X-Ref: 12" passes with the colon at 5;
  // "X Ref: 12" fails on the space at 1, and ": 12" fails for its empty name. The value may hold
  // anything but line ends and NUL, and may be empty.
  const std::size_t colon = h.find(L':');
  if (colon == 0 || colon == std::wstring::npos) return false;
  for (std::size_t i = 0; i < h.size(); ++i) {
    const wchar_t ch = h[i];
    if (ch == L'\r' || ch == L'\n' || ch == 0) return false;
    if (i < colon && !(std::iswalnum(ch) || ch == L'-' || ch == L'_' || ch == L'.')) return false;
  }
  return true;
}

}  // namespace

// post_ queues work and after_ runs it once the given milliseconds have passed. Both must run it
// one piece at a time, since the handlers touch calls_, media_ and parked_ without a lock. stepMs_
// is the delay for one answer of the service.
SimulatedCalls::SimulatedCalls(const ScenarioCalls& scenario, std::function<void(Work)> post,
                               std::function<void(std::int64_t, Work)> after, std::int64_t stepMs)
    : scenario_(scenario), post_(std::move(post)), after_(std::move(after)), stepMs_(stepMs) {
  video_.holdStill(scenario_.stillVideo);
}

// Gives null for an unknown id and also for a call marked Ended that end() has not erased yet, so
// code reached from within end() cannot act on it again. Delayed work must call this afresh rather
// than keep a Call pointer, because the entry may be erased meanwhile.
SimulatedCalls::Call* SimulatedCalls::find(CallId id) {
  auto it = calls_.find(id);
  return it == calls_.end() || it->second.state == State::Ended ? nullptr : &it->second;
}

// An address the scenario doesn't know still gives a usable party, just without a name. The voice
// mail's address is shown as "Voice Mail" even if a party entry names it otherwise.
RemotePartyInfo SimulatedCalls::partyOf(const std::wstring& address) const {
  const ScenarioCalls::Party* p = scenario_.findParty(address);
  RemotePartyInfo info(address, p != nullptr ? p->name : std::wstring());
  if (scenario_.isVoiceMail(address)) info.setRawDisplayName(L"Voice Mail");
  return info;
}

// Without a listener events are dropped, not kept for later; the state changes around the call
// happen all the same.
void SimulatedCalls::event(CallId id, CallEvent e) {
  if (events_ != nullptr) events_->onCallEvent(id, e);
}

// Failed calls still count, as they stay until the client hangs up; calls merely watched from the
// park list do not. The count is reported only when it differs from the last one told.
void SimulatedCalls::countChanged() {
  int n = 0;
  for (const auto& c : calls_)
    if (c.second.state != State::Ended && !c.second.watchedOnly) ++n;
  // With no listener lastCount_ stays as it was, so the change is still reported by the first call
  // made once there is one.
  if (n == lastCount_ || events_ == nullptr) return;
  lastCount_ = n;
  Media::MediaManager::instance().setCallsUp(n);
  events_->onCallCountChange(n);
}

// Releases handles the client lent to a call, such as a related call or the calls joined in a
// conference. Clearing the list keeps a second call from releasing them twice.
void SimulatedCalls::giveBack(std::vector<CallId>& refs) {
  for (CallId r : refs)
    if (events_ != nullptr) events_->releaseTakenOver(r);
  refs.clear();
}

// Starts the next entry of the scenario's incoming list if it depends on this one. Say entry 1
// waits for the answer to entry 0: answering entry 0 schedules it, and the later end doesn't,
// since c.answered is true by then. If entry 0 ends unanswered, the end schedules it instead.
// SIZE_MAX marks a call that came from no entry.
void SimulatedCalls::startIncomingAfter(const Call& c, bool answered) {
  const std::size_t next = c.incomingEntry + 1;
  if (c.incomingEntry == SIZE_MAX || next >= scenario_.incoming.size()) return;
  const ScenarioCalls::Incoming& in = scenario_.incoming[next];
  // A call waiting for an answer that never came follows the end instead.
  const bool due = answered ? in.afterPreviousAnswer : in.afterPrevious || (in.afterPreviousAnswer && !c.answered);
  if (!due) return;
  // The registration's number goes along, so that startIncoming() can drop the call if it has
  // changed by the time the delay is over.
  const unsigned g = generation_;
  after_(in.atMs, [this, &in, g] { startIncoming(in, g); });
}

// The one place where a call leaves calls_. Ending an unknown or already ended call does nothing,
// which lets timers and several requests race for the same call. Pointers and references to the
// call are invalid after this returns.
void SimulatedCalls::end(CallId id, int reason) {
  Call* c = find(id);
  if (c == nullptr) return;
  // Marked first, so find() no longer returns the call to anything the steps below set off.
  c->state = State::Ended;
  if (media_) media_->end(id);
  video_.stop(id);
  startStepsWaitingFor(id, c->address);
  startIncomingAfter(*c, false);
  std::wstring lotLeft;
  CallId watcherLeft = 0;
  // The call can appear in the entry in either of two roles: as the parked call itself or as the
  // park list's handle that watches it. Only the first frees the lot.
  auto parked = parkedOf(id);
  if (parked != parked_.end()) {
    if (parked->second.call == id) {
      // Copied out, and the entry erased, before the watcher is ended further down: its own end()
      // then finds no entry and cannot come back to this call.
      lotLeft = parked->second.lot;
      watcherLeft = parked->second.watcher;
      parked_.erase(parked);
    } else {
      // The park list stops watching; the call stays parked.
      parked->second.watcher = 0;
    }
  }
  if (deskPhone(c->mode) && events_ != nullptr) {
    INewCallListener::CallLogEvent e;
    e.kind = INewCallListener::CallLogEvent::Ended;
    e.callId = std::to_wstring(id);
    e.remoteAddress = c->address;
    events_->onCallLogEvent(e);
  }
  // Only these three reasons write a line here. A decline or a transfer writes its lines in
  // doRequest() before it gets here, and a desk-phone or watched call has no SIP dialogue of this
  // client's to show.
  if (!c->watchedOnly && !deskPhone(c->mode)) {
    switch (reason) {
      case H::HUR_Bye:
        sipOf(id, false, "BYE " + toUtf8(localAddressOf(*c)) + " SIP/2.0", "BYE", false);
        break;
      case H::HUR_LocalBye:
        sipOf(id, true, "BYE " + toUtf8(c->address) + " SIP/2.0", "BYE", true);
        break;
      case H::HUR_LocalCancel:
        sipOf(id, true, "CANCEL " + toUtf8(c->address) + " SIP/2.0", "CANCEL", false);
        break;
      default:
        break;
    }
  }
  // Told while the entry still exists, with the reason first and CallDone as the last event of the
  // call. The handles it took over are released only after that.
  event(id, Ev::of(Ev::HangUp, reason));
  event(id, Ev::of(Ev::CallDone));
  giveBack(c->takenOver);
  forgetAttendedOffer(id);
  calls_.erase(id);
  countChanged();
  // The park list's handle on a parked call of the client's goes with it.
  if (watcherLeft != 0) end(watcherLeft, H::HUR_Retrieved);
  // Comes last, when both the parked call and its watcher are gone, so the lot is reported in its
  // final state.
  if (!lotLeft.empty()) lotChanged(lotLeft);
}

// Works from Connected and from HeldThere alike. Once the state is HeldHere, a scripted Resume of
// the far end no longer applies, and only the client can bring the call back.
void SimulatedCalls::holdHere(CallId id) {
  Call* c = find(id);
  if (c == nullptr) return;
  c->state = State::HeldHere;
  // The re-INVITE that tells the far end it only hears from here.
  sipOf(id, true, "INVITE " + toUtf8(c->address) + " SIP/2.0", "INVITE", true, "\r\n\r\na=sendonly");
  if (media_) media_->hold(id, false);
  event(id, Ev::of(Ev::Hold, H::HeldLocally));
}

// Holds just the talking calls of the same mode: a Sip call does not put a desk-phone call on
// hold. Calls held by either side are left alone.
void SimulatedCalls::holdOthers(CallId keep) {
  const Call* kept = find(keep);
  if (kept == nullptr) return;
  // The ids are collected first because holdHere() notifies the listener, which should not happen
  // in the middle of a walk over calls_.
  std::vector<CallId> talking;
  for (const auto& [other, call] : calls_)
    if (other != keep && call.mode == kept->mode && !call.watchedOnly && call.state == State::Connected)
      talking.push_back(other);
  for (CallId other : talking) holdHere(other);
}

// Reports a failed outgoing call without ending it. The entry stays, still counted, until a Hangup
// or ReleaseCall request ends it. The phrase goes both into the SIP log and to the client; the
// comment is extra text such as a declining party's.
void SimulatedCalls::fail(CallId id, int sipCode, const std::string& phrase, const std::wstring& comment) {
  Call* c = find(id);
  if (c == nullptr) return;
  sipOf(id, false, "SIP/2.0 " + std::to_string(sipCode) + " " + phrase, "INVITE", false);
  // The call stays until the client hangs it up: meanwhile it tells why.
  c->state = State::Failed;
  Ev e = Ev::of(Ev::OutgoingCallFailed, H::failureReasonOf(sipCode));
  e.text = fromUtf8(phrase);
  e.text2 = comment;
  event(id, e);
}

// --- Outgoing calls ---------------------------------------------------------

void SimulatedCalls::newCall(CallId call, CallMode mode, const NewCallParams& params) {
  // The parameters are captured by value, since the caller may be gone by the time the work runs.
  post_([this, call, mode, params] { doNewCall(call, mode, params); });
}

// Runs as posted work, or directly when the client accepts a transfer. The order matters to the
// client: it hears of the new call, then of the new count, then of the others being held, and only
// after stepMs_ of ringing or failure.
void SimulatedCalls::doNewCall(CallId id, CallMode mode, const NewCallParams& params) {
  Call& c = calls_[id];
  c.mode = mode;
  c.incoming = false;
  c.address = params.target;
  c.quality = params.quality;
  // -1 stands for no precedence, as real precedence values start at 0.
  c.precedence = params.priority.hasPriority() ? params.priority.getValue() : -1;
  c.emergency = params.priority.hasPriority() && ServicePackage::isEmergencyDomain(params.priority.getNetworkDomain());
  // The call now holds the client's handle on the related call and gives it back in end().
  if (params.relatedCall != nullptr) c.takenOver.push_back(reinterpret_cast<CallId>(params.relatedCall));
  INewCallListener::CallDetails d;
  d.remoteParty = partyOf(params.target);
  d.incoming = false;
  d.subject = params.subject;
  d.relatedCall = params.relatedCall;
  d.priority = params.priority;
  d.videoOffered = params.video;
  c.video = params.video;
  {
    // offers_ shares the lock of digits_. It is keyed by target, so a later call to the same
    // address replaces the earlier offer.
    std::lock_guard<std::mutex> lock(digitsMutex_);
    offers_[params.target] = Offer{params.quality, params.video};
  }
  d.logAsIncoming = params.logAsIncoming;
  d.voiceMail = scenario_.isVoiceMail(params.target);
  if (deskPhone(mode) && events_ != nullptr) {
    INewCallListener::CallLogEvent e;
    e.kind = INewCallListener::CallLogEvent::Created;
    e.callId = std::to_wstring(id);
    e.remoteAddress = params.target;
    e.protocol = RemotePartyInfo::protocolOf(params.target);
    events_->onCallLogEvent(e);
  }
  if (events_ != nullptr) tellNewCall(id, mode, d);
  countChanged();
  // With auto-hold the other calls this client talks on wait on hold while
  // this one is made, the related call among them.
  if (params.autoHold) holdOthers(id);
  ring(id);
}

// Plays the called party in two stages. After stepMs_ the address is looked up: voice mail
// connects at once, an unknown party gives 404 and a busy one 486, and anyone else rings. After
// the ringing time the party's answer decides. With stepMs_ 100 and ringMs 2000, a party that
// answers connects 2100 ms after the call was made.
void SimulatedCalls::ring(CallId id) {
  after_(stepMs_, [this, id] {
    Call* c = find(id);
    if (c == nullptr) return;
    if (scenario_.isVoiceMail(c->address)) {
      sipOf(id, false, "SIP/2.0 180 Ringing", "INVITE", false);
      event(id, Ev::of(Ev::Ringing, 0));
      connect(id, c->quality);
      return;
    }
    // Looked up on each pass, since a forward changes the address. The pointer is kept because the
    // second stage and connect() read the answer and the script from it.
    c->party = scenario_.findParty(c->address);
    if (c->party == nullptr) {
      fail(id, 404, "Not Found");
      return;
    }
    const ScenarioCalls::Party& p = *c->party;
    if (p.answer == ScenarioCalls::Party::Busy) {
      fail(id, 486, "Busy Here");
      return;
    }
    sipOf(id, false, "SIP/2.0 180 Ringing", "INVITE", false);
    event(id, Ev::of(Ev::Ringing, 0));
    // A party that never answers rings for the scenario's common limit; its own ringMs is not
    // used.
    std::int64_t wait = p.answer == ScenarioCalls::Party::NoAnswer ? scenario_.noAnswerMs : p.ringMs;
    after_(wait, [this, id] {
      Call* c = find(id);
      // The client may have hung up while it rang, or the call may have left Ringing in another
      // way; either makes this timer void.
      if (c == nullptr || c->state != State::Ringing) return;
      const ScenarioCalls::Party& p = *c->party;
      switch (p.answer) {
        case ScenarioCalls::Party::Declines:
          fail(id, 603, "Decline", p.comment);
          return;
        case ScenarioCalls::Party::NoAnswer:
          fail(id, 480, "Temporarily Unavailable");
          return;
        case ScenarioCalls::Party::Forwards:
        case ScenarioCalls::Party::VoiceMail: {
          // Both cases follow the call to another address, the voice mail being just a fixed
          // target. Five forwards are followed; the sixth, or an empty target, ends in 480.
          std::wstring to = p.answer == ScenarioCalls::Party::Forwards ? p.forwardTo : scenario_.voiceMail;
          // A loop of forwards ends as a party nobody reaches.
          if (to.empty() || ++c->forwards > 5) {
            fail(id, 480, "Temporarily Unavailable");
            return;
          }
          c->address = to;
          // The forward's target answers the INVITE anew, with a tag of its own.
          newFarEnd(*c);
          sipOf(id, false, "SIP/2.0 181 Call Is Being Forwarded", "INVITE", false);
          Ev e = Ev::of(Ev::CallPartyChanged);
          e.party = partyOf(to);
          event(id, e);
          // Starts over with the new address, so each forward adds another stepMs_ and the new
          // party's own ringing time. The state stays Ringing throughout.
          ring(id);
          return;
        }
        default:
          connect(id, c->quality);
      }
    });
  });
}

// Serves first answers and resumes, for incoming and outgoing calls. What differs between them
// hangs on c->answered and the old state, so both are read before they are overwritten. A
// preempted call is never connected again.
void SimulatedCalls::connect(CallId id, int quality) {
  Call* c = find(id);
  if (c == nullptr || c->preempted) return;
  if (!deskPhone(c->mode)) {
    // First answer: a 200 OK, sent by the client for an incoming call and received for an outgoing
    // one. After that it is a re-INVITE, from the far end if it had held the call, otherwise from
    // the client.
    if (!c->answered)
      sipOf(id, c->incoming, "SIP/2.0 200 OK", "INVITE", false, answerHeader_);
    else if (c->state == State::HeldThere)
      // A resume: a new offer from whoever held the call.
      sipOf(id, false, "INVITE " + toUtf8(localAddressOf(*c)) + " SIP/2.0", "INVITE", false, "\r\n\r\na=sendrecv");
    else
      sipOf(id, true, "INVITE " + toUtf8(c->address) + " SIP/2.0", "INVITE", true, "\r\n\r\na=sendrecv");
    // The custom header belongs to one answer; left in place, it would be carried on the next
    // call's 200 OK too.
    answerHeader_.clear();
  }
  c->state = State::Connected;
  // Resumed is no quality of its own but means "as before". Any other value replaces the stored
  // quality.
  c->quality = quality == AudioQuality::Resumed ? c->quality : quality;
  // Has to be read before the flag is set in the next line, or a desk-phone call would never be
  // logged as connected.
  const bool firstAnswer = !c->answered;
  c->answered = true;
  if (deskPhone(c->mode) && firstAnswer) {
    event(id, Ev::of(Ev::CallAnswered));
    if (events_ != nullptr) {
      INewCallListener::CallLogEvent e;
      e.kind = INewCallListener::CallLogEvent::Connected;
      e.callId = std::to_wstring(id);
      e.remoteAddress = c->address;
      events_->onCallLogEvent(e);
    }
  }
  event(id, Ev::of(Ev::Activated, c->quality, c->emergency ? 1 : 0));
  startMedia(id);
  // A call that connects with video tells the client so, as the far end's
  // answer would: both ways, since the client offered or accepted it.
  if (c->video && !c->videoTold) {
    // Remembered so that a resume doesn't announce the direction again, and possibly override one
    // the client has chosen since.
    c->videoTold = true;
    event(id, Ev::of(Ev::VideoDirectionChanged, 3));
  }
  if (c->video) startVideo(id);
  // The party's script starts with the first answer only, not on resumes.
  if (!c->incoming && c->party != nullptr && !c->stepsStarted) {
    // Incoming calls are left out because their script belongs to the scenario entry and is
    // started where they are answered.
    c->stepsStarted = true;
    runSteps(id, c->party->steps, 0);
  }
}

// Schedules one step; takeStep() then calls back here for the next, so delays add up: steps with
// afterMs 500 and 1000 run at 500 and 1500 ms. The steps are passed by reference and must outlive
// the call, which is why callers pass vectors of the scenario.
void SimulatedCalls::runSteps(CallId id, const std::vector<ScenarioCalls::Step>& steps, std::size_t next) {
  if (next >= steps.size()) return;
  if (!steps[next].afterEndOf.empty()) {
    // A step tied to another call's end has no timer yet. The rest of the script waits with it
    // until startStepsWaitingFor() finds that end.
    waitingSteps_.push_back({id, &steps, next});
    return;
  }
  after_(steps[next].afterMs, [this, id, &steps, next] { takeStep(id, steps, next); });
}

// Called by end(). Steps of the ended call itself are dropped, as nobody is left to play them.
// Those of other calls that wait for this address get their delay counted from now; the address is
// the one the call had last, after forwards and party changes.
void SimulatedCalls::startStepsWaitingFor(CallId ended, const std::wstring& address) {
  // Due steps are moved out first and scheduled after the walk, so waitingSteps_ is not being
  // iterated when after_ is called.
  std::vector<WaitingStep> due;
  for (auto w = waitingSteps_.begin(); w != waitingSteps_.end();) {
    if (w->call == ended) {
      w = waitingSteps_.erase(w);
    } else if (ScenarioCalls::sameParty((*w->steps)[w->next].afterEndOf, address)) {
      due.push_back(*w);
      w = waitingSteps_.erase(w);
    } else {
      ++w;
    }
  }
  for (const WaitingStep& w : due)
    after_((*w.steps)[w.next].afterMs, [this, w] { takeStep(w.call, *w.steps, w.next); });
}

// Plays one step and goes on with the next. A step that doesn't fit the state, such as Resume on a
// call not held by the far end, is skipped but the script continues. It stops for good when the
// call has ended or is being preempted.
void SimulatedCalls::takeStep(CallId id, const std::vector<ScenarioCalls::Step>& steps, std::size_t next) {
  Call* c = find(id);
  if (c == nullptr || c->preempted) return;
  const ScenarioCalls::Step& s = steps[next];
  switch (s.type) {
    case ScenarioCalls::Step::Hold:
      if (c->state == State::Connected) {
        c->state = State::HeldThere;
        sipOf(id, false, "INVITE " + toUtf8(localAddressOf(*c)) + " SIP/2.0", "INVITE", false, "\r\n\r\na=sendonly");
        if (media_) media_->hold(id, c->party != nullptr && c->party->musicOnHold);
        event(id, Ev::of(Ev::Hold, H::HeldRemotely));
      }
      break;
    case ScenarioCalls::Step::Resume:
      if (c->state == State::HeldThere) connect(id, AudioQuality::Resumed);
      break;
    case ScenarioCalls::Step::TransferRequest:
      // The number lets CompleteTransfer tell an answer to this request from one to an earlier
      // request that this one replaces.
      c->transferId = ++nextTransfer_;
      c->transferTarget = s.target;
      if (events_ != nullptr)
        events_->onTransferRequest(id, c->address, s.target, c->transferId, MlppResourcePriority());
      break;
    case ScenarioCalls::Step::Dtmf:
      // Digits the far end keys travel in the media only.
      break;
    case ScenarioCalls::Step::PartyChange: {
      // Only the address changes. The script goes on with the steps of the original party, while
      // DTMF digits are collected under the new address from now on.
      c->address = s.target;
      Ev e = Ev::of(Ev::CallPartyChanged);
      e.party = RemotePartyInfo(s.target, s.name);
      event(id, e);
      break;
    }
    case ScenarioCalls::Step::HangUp:
      end(id, H::HUR_Bye);
      // Returns rather than breaks: the call has been erased, so there is no next step to
      // schedule.
      return;
    case ScenarioCalls::Step::Preempt:
      // The far end's line was taken by a call of higher precedence.
      preempt(id);
      return;
    case ScenarioCalls::Step::Precedence: {
      Ev e = Ev::of(Ev::CallPrecedenceChanged);
      // A negative precedence takes the call's precedence away: the event then carries no explicit
      // priority.
      if (s.precedence >= 0) e.priority = MlppResourcePriority(s.precedenceDomain, s.precedence);
      c->precedence = s.precedence;
      event(id, e);
      break;
    }
  }
  runSteps(id, steps, next + 1);
}

// A preempted call is told so at once; an incoming call still ringing ends
// then, any other is ended once its parties have heard the preemption tone.
// Its media stop at once, so the line is free for the precedence call.
void SimulatedCalls::preempt(CallId id) {
  Call* c = find(id);
  if (c == nullptr || c->preempted) return;
  // From here on connect() and takeStep() do nothing for this call, and doRequest() accepts only a
  // hang-up.
  c->preempted = true;
  event(id, Ev::of(Ev::Preempted));
  if (c->incoming && c->state == State::Ringing) {
    end(id, H::HUR_Preempted);
    return;
  }
  if (media_) media_->end(id);
  video_.stop(id);
  // If the user hangs up while the tone plays, end() no longer finds the call and this does
  // nothing.
  after_(scenario_.preemptionToneMs, [this, id] { end(id, H::HUR_Preempted); });
}

// --- Incoming calls ---------------------------------------------------------

void SimulatedCalls::onRegistered(const std::wstring& domain) {
  domain_ = domain;
  // Timers of an earlier registration carry the old number and give up. If a first registration
  // got 1 and the client registers again, calls scheduled under 1 find 2 here and do not start.
  const unsigned g = ++generation_;
  for (const auto& in : scenario_.incoming)
    if (!in.afterPrevious && !in.afterPreviousAnswer) after_(in.atMs, [this, &in, g] { startIncoming(in, g); });
  startOffers(g);
  for (const auto& p : scenario_.parked) after_(p.atMs, [this, &p, g] { startParked(p, g); });
}

// Raising the number first makes void the scenario timers that were set before the sign-out.
void SimulatedCalls::onSignedOut() {
  ++generation_;
  endAll();
  // What the user watched, and the mode the service sent, go with the registration.
  networkMode_ = 0;
  // Cleared after endAll(), since end() still looks in these tables to settle parked calls and
  // offers.
  attendedOffers_.clear();
  parked_.clear();
  offered_.clear();
  ringing_.clear();
}

// Presents one scenario entry as a ringing call. It then ends in whichever comes first: an answer,
// a cancel, a refusal or the timeout.
void SimulatedCalls::startIncoming(const ScenarioCalls::Incoming& in, unsigned g) {
  if (g != generation_ || events_ == nullptr) return;
  CallMode mode = modeOf(in.mode, networkMode_);
  CallId id = events_->newCallHandle(mode);
  Call& c = calls_[id];
  c.mode = mode;
  c.incoming = true;
  c.address = in.from;
  c.party = scenario_.findParty(in.from);
  // The index is worked out from the address, so `in` must be an element of scenario_.incoming and
  // not a copy. For the third element it is 2, and startIncomingAfter() later looks at 3.
  c.incomingEntry = static_cast<std::size_t>(&in - scenario_.incoming.data());
  c.precedence = in.precedence;
  c.emergency = in.priorityHeader == L"emergency" || (in.precedence >= 0 && ServicePackage::isEmergencyDomain(in.precedenceDomain));
  INewCallListener::CallDetails d;
  d.remoteParty = partyOf(in.from);
  // A name in the entry wins over the one the scenario's party list gives for the address.
  if (!in.name.empty()) d.remoteParty.setRawDisplayName(in.name);
  d.incoming = true;
  d.subject = in.subject;
  d.videoOffered = in.video;
  d.videoAllowed = in.video;
  d.alertInfo = in.alertInfo;
  d.priorityHeader = in.priorityHeader;
  if (in.precedence >= 0) {
    d.priority = MlppResourcePriority(in.precedenceDomain, in.precedence);
    if (!in.precedenceNamespace.empty()) d.priority.setPrecedenceDomain(in.precedenceNamespace);
  }
  if (deskPhone(mode)) {
    INewCallListener::CallLogEvent e;
    e.kind = INewCallListener::CallLogEvent::Created;
    e.callId = std::to_wstring(id);
    e.remoteAddress = in.from;
    e.displayName = in.name;
    events_->onCallLogEvent(e);
  }
  // The client must know the call before it hears a count that includes it.
  tellNewCall(id, mode, d);
  countChanged();
  // A precedence call rings like any other: the client decides which of
  // its calls gives way and asks for that call's preemption.
  const ScenarioCalls::Incoming* entry = &in;
  // The timers from here on are independent and none is cancelled. Each acts only if the call
  // still rings: with a cancel at 3000 ms and a limit of 30000, the cancel ends the call and the
  // later timer finds nothing.
  if (in.cancelAfterMs > 0)
    after_(in.cancelAfterMs, [this, id] {
      if (Call* c = find(id))
        if (c->state == State::Ringing) end(id, H::HUR_Cancel);
    });
  if (mode == CallMode::Duoline && in.answerAfterMs > 0)
    after_(in.answerAfterMs, [this, id, entry] {
      if (Call* c = find(id))
        if (c->state == State::Ringing) {
          connect(id, 1);
          // connect() starts no script for an incoming call, so the entry's steps are started
          // here, counted from the answer.
          runSteps(id, entry->steps, 0);
        }
    });
  after_(scenario_.noAnswerMs, [this, id] {
    if (Call* c = find(id))
      if (c->state == State::Ringing) end(id, H::HUR_Timeout);
  });
}

// --- The client's operations --------------------------------------------------

void SimulatedCalls::callRequest(CallId call, const CallRequest& request) {
  post_([this, call, request] { doRequest(call, request); });
}

// Carries out one client request on the service's side. Requests that don't fit the call's state
// are ignored without an event, except failed transfers, which are answered. Cases that end the
// call must not touch c afterwards.
void SimulatedCalls::doRequest(CallId id, const CallRequest& r) {
  Call* c = find(id);
  if (c == nullptr) {
    VRQ_TRACE(DbgMsg::EntryId, "Call request " << r.op << " for a call that has ended");
    return;
  }
  // A preempted call only waits for its end; the user may still hang up.
  if (c->preempted && r.op != CallRequest::Hangup && r.op != CallRequest::ReleaseCall) {
    VRQ_TRACE(DbgMsg::EntryId, "Call request " << r.op << " for a call being preempted");
    return;
  }
  // Both are taken once, before the switch, and describe the call as it was when the request
  // arrived. `up` includes held and parked calls but not ringing or failed ones.
  const bool ringingIn = c->incoming && c->state == State::Ringing;
  const bool up = c->state == State::Connected || c->state == State::HeldHere || c->state == State::HeldThere ||
                  c->state == State::Parked;
  switch (r.op) {
    case CallRequest::Answer:
      if (ringingIn) {
        // Set before connect(), which reads it to announce and start the video.
        c->video = r.flag;
        {
          std::lock_guard<std::mutex> lock(digitsMutex_);
          answers_[c->address] = Answer{r.value != 0, r.text};
        }
        if (!r.text.empty()) {
          // Must be set before connect() as well, which puts it into the 200 OK. The check keeps
          // text with line breaks from adding further lines to that message.
          if (isOneHeaderLine(r.text))
            answerHeader_ = "\r\n" + toUtf8(r.text);
          else
            VRQ_TRACE_ERROR("Answer: the custom header is no single header line; the answer goes without it");
        }
        attendedAnswered(id);
        connect(id, c->quality);
        startIncomingAfter(*c, true);
        for (const auto& in : scenario_.incoming)
          if (in.from == c->address) {
            runSteps(id, in.steps, 0);
            break;
          }
      }
      break;
    case CallRequest::Ringing:
      break;
    case CallRequest::Ignore:
      if (ringingIn) end(id, H::HUR_Ignored);
      break;
    case CallRequest::Decline:
    case CallRequest::DoNotDisturb:
      if (ringingIn) {
        // Logged here because end() writes no line for a decline, and before it because the call
        // is gone afterwards.
        sipOf(id, true, std::string("SIP/2.0 ") + (r.op == CallRequest::Decline ? "603 Decline" : "486 Busy Here"),
              "INVITE", false);
        end(id, H::HUR_LocalDeclined);
      }
      break;
    case CallRequest::Redirect:
      if (ringingIn) end(id, H::HUR_Transferred);
      break;
    case CallRequest::Hangup:
    case CallRequest::ReleaseCall:
      // The reason tells the client how far the call had got. A failed call gets HUR_Cancel, for
      // which end() logs no request; an unanswered outgoing one gets HUR_LocalCancel and a CANCEL
      // line; an answered one gets a BYE.
      if (c->watchedOnly) {
        end(id, H::HUR_LocalBye);
      } else if (c->state == State::Failed) {
        end(id, H::HUR_Cancel);
      } else if (ringingIn) {
        end(id, H::HUR_LocalDeclined);
      } else {
        end(id, c->state == State::Ringing ? H::HUR_LocalCancel : H::HUR_LocalBye);
      }
      break;
    case CallRequest::Hold:
      if (c->state == State::Connected || c->state == State::HeldThere) holdHere(id);
      break;
    case CallRequest::Activate:
      // A call resumed here takes over the user's ear: the one talking waits.
      if (c->state == State::HeldHere) holdOthers(id);
      // A call held by the far end is not resumed from here. For a call already connected this
      // acts as a re-INVITE, which can change the quality.
      if (c->state == State::HeldHere || c->state == State::Connected) connect(id, r.value);
      break;
    case CallRequest::RetrieveCall:
      if (c->state == State::Parked) {
        // A call of the park list retrieved here becomes this client's.
        auto parked = parkedOf(id);
        std::wstring lot;
        CallId other = 0;  // the client's parked call and the park list's handle on it are one call
        if (parked != parked_.end()) {
          lot = parked->second.lot;
          other = parked->second.call == id ? parked->second.watcher : parked->second.call;
          // Erased before `other` is ended. With the entry still there and `other` being the
          // parked call, end() would take this call for its watcher and end it too.
          parked_.erase(parked);
        }
        // Makes the call count as one of the client's, hence the countChanged() below.
        c->watchedOnly = false;
        event(id, Ev::of(Ev::CallParkEvent, H::PE_Retrieving));
        connect(id, r.value);
        if (other != 0) end(other, H::HUR_Retrieved);
        countChanged();
        if (!lot.empty()) lotChanged(lot);
      }
      break;
    case CallRequest::Mute:
    case CallRequest::AudioMute:
      event(id, Ev::of(Ev::Muted, r.flag ? 1 : 0));
      break;
    case CallRequest::GetMicrophoneLevel:
      // Levels are not stored: a set is echoed to the client, and a get answers 50 whatever was
      // set before.
      event(id, Ev::of(Ev::MicrophoneLevel, 50));
      break;
    case CallRequest::SetMicrophoneLevel:
      event(id, Ev::of(Ev::MicrophoneLevel, r.value));
      break;
    case CallRequest::GetSpeakersLevel:
      event(id, Ev::of(Ev::SpeakersLevel, 50));
      break;
    case CallRequest::SetSpeakersLevel:
      event(id, Ev::of(Ev::SpeakersLevel, r.value));
      break;
    case CallRequest::Transfer:
    case CallRequest::SingleStepTransfer: {
      if (!up) break;
      // There are two ways to ask for voice mail: the flag, or the word "transfertovm" as target.
      // Any other target must be a known party, or the transfer fails with 404 and the call goes
      // on.
      std::wstring target = r.flag ? scenario_.voiceMail : r.text;
      if (target == L"transfertovm") target = scenario_.voiceMail;
      if (target.empty() || (scenario_.findParty(target) == nullptr && !scenario_.isVoiceMail(target))) {
        Ev e = Ev::of(Ev::TransferResult, 1, 404);
        e.text = L"Not Found";
        event(id, e);
        break;
      }
      {
        Ev initiated = Ev::of(Ev::TransferInitiated);
        initiated.text = target;
        event(id, initiated);
      }
      // The SIP log tells the transfer as the service carried it: the
      // party is referred to the target, and the party's report that the
      // target took its call follows.
      sipOf(id, true, "REFER " + toUtf8(c->address) + " SIP/2.0", "REFER", true,
            "\r\nRefer-To: <" + toUtf8(target) + ">");
      // The party's address is captured now, so the NOTIFY names the party that was referred even
      // if the call's address changes meanwhile. If the call ends first, no result is reported.
      after_(stepMs_, [this, id, party = c->address] {
        if (find(id) == nullptr) return;
        sipOf(id, false, "NOTIFY " + toUtf8(party) + " SIP/2.0", "NOTIFY", false,
              "\r\nEvent: refer\r\nContent-Type: message/sipfrag\r\n\r\nSIP/2.0 200 OK");
        event(id, Ev::of(Ev::TransferResult, 0));
        end(id, H::HUR_Transferred);
      });
      break;
    }
    case CallRequest::ConsultativeTransfer: {
      Call* target = find(r.other);
      // Only the second call has to be talking; the first may be on hold, as it usually is during
      // a consultation.
      if (!up || target == nullptr || target->state != State::Connected) {
        Ev e = Ev::of(Ev::TransferResult, 1, 481);
        e.text = L"Call Leg Does Not Exist";
        // The failure is shown on the consultation call if that still exists, otherwise on the
        // call being transferred.
        event(r.other != 0 && target != nullptr ? r.other : id, e);
        break;
      }
      CallId other = r.other;
      event(id, Ev::of(Ev::TransferInitiated));
      after_(stepMs_, [this, id, other] {
        event(id, Ev::of(Ev::TransferResult, 0));
        end(id, H::HUR_Transferred);
        end(other, H::HUR_Transferred);
      });
      break;
    }
    case CallRequest::CompleteTransfer:
      if (c->transferId != 0 && static_cast<unsigned>(r.value) == c->transferId) {
        // Copied, since end() erases the call that holds it. Clearing transferId makes a repeated
        // answer to the same request do nothing. A false flag refuses the transfer and the call
        // simply goes on.
        std::wstring target = c->transferTarget;
        c->transferId = 0;
        if (!r.flag) break;
        end(id, H::HUR_Transferred);
        if (events_ != nullptr) {
          NewCallParams p;
          p.target = target;
          // The transfer is played as the service would leave it to the client: the old call ends
          // and a new outgoing one to the target goes through the usual ringing.
          doNewCall(events_->newCallHandle(CallMode::Sip), CallMode::Sip, p);
        }
      }
      break;
    case CallRequest::ParkCall:
      if (c->state == State::Connected || c->state == State::HeldHere) park(id, r.text);
      break;
    case CallRequest::Preempt:
      preempt(id);
      break;
    case CallRequest::SendDTMFTone: {
      static const char kTones[] = "0123456789*#";
      // Held to the end of this case, so nothing called below may lock digitsMutex_ again. It is
      // needed because digitsReceivedBy() reads the digits from the caller's thread.
      std::lock_guard<std::mutex> lock(digitsMutex_);
      std::string& got = digits_[c->address];
      // r.value indexes the table: 0 to 9 are the digits, 10 is '*' and 11 is '#'.
      got += kTones[r.value];
      VRQ_TRACE(DbgMsg::EntryId, "DTMF digits sent on the call so far: " << got.size());
      // The SIP log holds what went to the service, as the relay of each
      // digit would carry it; traces keep only the count.
      sipOf(id, true, "INFO " + toUtf8(c->address) + " SIP/2.0", "INFO", true,
            std::string("\r\nContent-Type: application/dtmf-relay\r\n\r\nSignal=") + kTones[r.value] +
                "\r\nDuration=160");
      if (media_) media_->sendDtmf(id, r.value);
      break;
    }
    case CallRequest::ActivateVideoTransmission:
      c->video = true;
      // The direction is told right here, so connect() must not announce both ways again and undo
      // a camera that is off. If the call isn't up yet, connect() starts the picture later because
      // c->video is set.
      c->videoTold = true;
      // 3: both ways; 2: only received (the camera is off).
      event(id, Ev::of(Ev::VideoDirectionChanged, r.flag ? 3 : 2));
      if (up) startVideo(id);
      break;
    case CallRequest::VideoPause:
      video_.pause(id, r.flag);
      event(id, Ev::of(Ev::VideoPaused, r.flag ? 1 : 0));
      break;
    case CallRequest::SetVideoWindowSize:
      video_.setSize(id, r.value);
      event(id, Ev::of(Ev::VideoWindowSizeChanged, r.value));
      break;
    case CallRequest::EndVideo:
      // Keeps a later resume from starting the picture again. The frame timer needs no stopping:
      // it ends by itself once no call shows video.
      c->video = false;
      video_.stop(id);
      event(id, Ev::of(Ev::VideoDirectionChanged, 0));
      break;
    case CallRequest::SetWindows:
      video_.setWindows(id, r.windows);
      break;
    case CallRequest::TogglePreview:
      video_.togglePreview(id);
      break;
    case CallRequest::UpdateVideoWindowSize:
      break;
  }
}

// Makes a new call that takes a parked one out of its lot. Unlike doNewCall(), it releases the
// related call's handle at once instead of keeping it until the end.
void SimulatedCalls::retrieveCallWithToken(CallId call, const std::wstring& token, const NewCallParams& params) {
  post_([this, call, token, params] {
    if (params.relatedCall != nullptr && events_ != nullptr)
      events_->releaseTakenOver(reinterpret_cast<CallId>(params.relatedCall));
    auto it = parked_.find(token);
    Call& c = calls_[call];
    c.mode = CallMode::Sip;
    c.quality = params.quality;
    INewCallListener::CallDetails d;
    d.incoming = false;
    d.autoRetrieved = true;
    if (it == parked_.end()) {
      // An unknown lot still appears to the client as a call: token 701 gives "sip:701@" followed
      // by the domain. It then fails with 404 after stepMs_.
      d.remoteParty = RemotePartyInfo(L"sip:" + token + L"@" + domain_, L"");
      c.address = d.remoteParty.getSipAddress();
      if (events_ != nullptr) tellNewCall(call, CallMode::Sip, d);
      countChanged();
      after_(stepMs_, [this, call] { fail(call, 404, "Not Found"); });
      return;
    }
    // A copy, because both end() and unpark() below are given the job of removing the entry that
    // `it` points to.
    const Parked entry = it->second;
    c.address = entry.address;
    c.party = scenario_.findParty(entry.address);
    d.remoteParty = partyOf(entry.address);
    if (!entry.name.empty()) d.remoteParty.setRawDisplayName(entry.name);
    if (events_ != nullptr) tellNewCall(call, CallMode::Sip, d);
    if (entry.call != 0)
      end(entry.call, H::HUR_Retrieved);  // this client's own parked call: it leaves the lot with it
    else
      unpark(token, false);
    countChanged();
    // Resumed keeps the quality stored above from the parameters.
    after_(stepMs_, [this, call] { connect(call, AudioQuality::Resumed); });
  });
}

// Takes a call offered to a pick-up group. The client is shown the call first in either case, so a
// failure has a call to be reported on, which is then ended.
void SimulatedCalls::newPickUpCall(CallId call, const NewPickUpCallParams& params) {
  post_([this, call, params] {
    Call& c = calls_[call];
    c.mode = CallMode::Sip;
    c.incoming = true;
    auto taken = pickupTaken_.find(params.callId);
    const ScenarioCalls::PickupOffer* offer = nullptr;
    for (const auto& o : scenario_.pickups)
      if (o.callId == params.callId) offer = &o;
    if (events_ != nullptr) events_->onPickupCall(call, params);
    countChanged();
    // An offer can be taken once. It fails if the scenario has no such offer, if it hasn't been
    // recorded in pickupTaken_, or if it is already marked as taken.
    if (offer == nullptr || taken == pickupTaken_.end() || taken->second) {
      Ev e = Ev::of(Ev::PickingUpCallFailed);
      e.text = L"Call already picked up";
      event(call, e);
      end(call, H::HUR_Pickedup);
      return;
    }
    taken->second = true;
    withdrawOffer(offer->callId);
    c.address = offer->from;
    c.party = scenario_.findParty(offer->from);
    Ev e = Ev::of(Ev::CallPartyChanged);
    e.party = partyOf(offer->from);
    event(call, e);
    connect(call, 1);
  });
}

// Joins calls in a bridge, which is itself a call. The handles are turned into ids before posting
// and null ones are skipped.
void SimulatedCalls::startConference(CallId bridge, const ConferenceParams& params) {
  std::vector<CallId> joined;
  for (CallHandler* h : params.calls)
    if (h != nullptr) joined.push_back(reinterpret_cast<CallId>(h));
  post_([this, bridge, params, joined]() mutable {
    Call& b = calls_[bridge];
    b.mode = CallMode::Sip;
    b.address = L"sip:conference@" + domain_;
    b.takenOver = joined;
    // A conference started by command needs one port more. With three joined calls and three
    // ports, it makes 4 and is refused with 503; the same three without the command fit.
    const int parties = static_cast<int>(joined.size()) + (params.fromCommand ? 1 : 0);
    INewCallListener::CallDetails d;
    d.incoming = false;
    d.remoteParty = RemotePartyInfo(b.address, L"Conference");
    if (events_ != nullptr) tellNewCall(bridge, CallMode::Sip, d);
    countChanged();
    // A positive conferencePorts_ takes precedence over the scenario's number.
    const int ports = conferencePorts_ > 0 ? conferencePorts_ : scenario_.conferencePorts;
    if (parties > ports) {
      Ev e = Ev::of(Ev::TransferResult, 2, 503);
      e.text = L"Conference ports exhausted";
      event(bridge, e);
      // The joined calls are not ended in this case. Their handles stay with the failed bridge and
      // are released when it ends.
      fail(bridge, 503, "Service Unavailable");
      return;
    }
    event(bridge, Ev::of(Ev::Ringing, 0));
    connect(bridge, params.quality);
    // The joined calls go on in the bridge.
    for (CallId j : joined)
      if (j != bridge) end(j, H::HUR_Transferred);
    // Released only after the joined calls have ended. The bridge is looked up again because other
    // calls were ended in between.
    if (Call* set = find(bridge)) giveBack(set->takenOver);
  });
}

void SimulatedCalls::hangUpEveryone() {
  post_([this] {
    // end() erases from calls_, so the ids are copied before the loop. Ending one call can end a
    // second one with it; its id then finds nothing.
    std::vector<CallId> ids;
    for (const auto& c : calls_)
      if (!c.second.watchedOnly) ids.push_back(c.first);
    for (CallId id : ids) end(id, H::HUR_LocalBye);
  });
}

// Unlike hangUpEveryone(), this includes the calls watched from the park list and runs at once, so
// it must be called where posted work runs.
void SimulatedCalls::endAll() {
  std::vector<CallId> ids;
  for (const auto& c : calls_) ids.push_back(c.first);
  for (CallId id : ids) end(id, H::HUR_LocalBye);
  // The engine goes with the service's thread, which is the one it was used on.
  media_.reset();
}

// Does nothing if the picture already runs, so connect() can call it on each resume.
void SimulatedCalls::startVideo(CallId id) {
  if (video_.running(id)) return;
  video_.start(id);
  // 0: the picture runs (1 would tell that the far party's video ended).
  event(id, Ev::of(Ev::VideoStatusMessage, 0));
  // One timer serves all calls. Without the flag each new video would start a chain of its own and
  // the pictures would run too fast.
  if (!videoTicking_) {
    videoTicking_ = true;
    after_(40, [this] { videoTick(); });
  }
}

// 25 frames a second while any call shows video.
void SimulatedCalls::videoTick() {
  video_.tick();
  if (!video_.anyRunning()) {
    // Lets the next startVideo() start the timer again.
    videoTicking_ = false;
    return;
  }
  after_(40, [this] { videoTick(); });
}

void SimulatedCalls::setRtpPortRange(int low, int high) {
  post_([this, low, high] {
    // An unusable range leaves the old one in place. At least four ports are needed: 5000 to 5003
    // is accepted, 5000 to 5002 is not.
    if (low <= 0 || high > 65535 || high - low < 3) return;
    mediaConfig_.portLow = low;
    mediaConfig_.portHigh = high;
  });
}

// Remembered for an engine built later and, unlike the port range, also passed to one that already
// exists.
void SimulatedCalls::setMediaDevices(const std::wstring& microphoneGuid, const std::wstring& microphone,
                                     const std::wstring& speakerGuid, const std::wstring& speaker) {
  post_([this, microphoneGuid, microphone, speakerGuid, speaker] {
    mediaConfig_.microphone = {microphoneGuid, microphone};
    mediaConfig_.speaker = {speakerGuid, speaker};
    if (media_) media_->setDevices(mediaConfig_.microphone, mediaConfig_.speaker);
  });
}

// Connects a Sip call to the media engine, which is built when first needed. Desk-phone calls have
// none here, as their sound is on the phone. A failure is only traced, and the call stays up in
// silence.
void SimulatedCalls::startMedia(CallId id) {
  Call* c = find(id);
  if (!scenario_.media || c == nullptr || c->mode != CallMode::Sip) return;
  if (!media_) media_ = std::make_unique<CallMedia>(mediaConfig_);
  const ScenarioCalls::Party* p = c->party != nullptr ? c->party : scenario_.findParty(c->address);
  // Tells a first connection from a resume. A resume gets no new recording name and no second
  // monitor() chain, which would report everything twice.
  bool fresh = !media_->hasPeer(id);
  const std::string recording = fresh ? nextRecording(c->address) : std::string();
  // A party the scenario doesn't know plays a 440 Hz tone.
  if (!media_->connect(id, p != nullptr ? p->media : "tone", p != nullptr ? p->toneHz : 440, recording)) {
    VRQ_TRACE_ERROR("The call goes on without media");
    return;
  }
  if (fresh) after_(1000, [this, id] { monitor(id); });
}

// Builds folder/user-N.wav, with N counted per full address. User part "a/b" gives "a_b-1.wav",
// then "a_b-2.wav". An empty folder setting gives an empty name.
std::string SimulatedCalls::nextRecording(const std::wstring& address) {
  if (scenario_.recordings.empty()) return "";
  // The user part of the address names the file; anything that could lead
  // out of the folder is replaced.
  std::string user = toUtf8(address);
  if (user.rfind("sip:", 0) == 0 || user.rfind("tel:", 0) == 0) user = user.substr(4);
  user = user.substr(0, user.find('@'));
  for (char& ch : user)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '.' && ch != '-' && ch != '_' && ch != '+') ch = '_';
  // An empty name or one starting with a dot gets an underscore in front, so ".." becomes "_..".
  if (user.empty() || user[0] == '.') user = "_" + user;
  return scenario_.recordings + "/" + user + "-" + std::to_string(++recordingsMade_[address]) + ".wav";
}

// Once a second while the call has media: its levels and loss to the
// call's media listener and to the monitoring listener.
void SimulatedCalls::monitor(CallId id) {
  Call* c = find(id);
  // Ends the chain once the call or its media are gone; otherwise it schedules itself again below.
  if (c == nullptr || !media_ || !media_->hasPeer(id)) return;
  // The statistics are those of the call that has the audio session. Other calls, held ones for
  // instance, report nothing but keep their timer, so they resume reporting when the session is
  // theirs.
  if (media_->sessionCall() == id) {
    CallMedia::Statistics s = media_->statistics();
    event(id, Ev::of(Ev::VoiceActivity, s.localVoice, s.remoteVoice));
    event(id, Ev::of(Ev::SignalLoss, s.lostPercent));
    IMediaMonitoringListener::MonitoringData d;
    d.voiceActivityLocal = s.localVoice;
    d.voiceActivityRemote = s.remoteVoice;
    d.signalLoss = s.lostPercent;
    d.call = reinterpret_cast<CallHandler*>(id);
    if (events_ != nullptr) events_->onMonitoringData({d});
  }
  after_(1000, [this, id] { monitor(id); });
}

// Runs work where the posted work runs and waits for it, so callers can read unlocked state. It
// must not be called from that thread itself: the work could not start before the wait gave up.
void SimulatedCalls::sync(const Work& work) {
  // Shared with the posted work, since that may finish after the wait has given up and still needs
  // the promise.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  post_([work, done] {
    work();
    done->set_value();
  });
  // A generous guard against a library thread that never comes back.
  if (finished.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
    VRQ_TRACE_ERROR("The library's thread did not answer");
}

// Without an engine the report comes back as it was default-made.
CallMedia::PeerReport SimulatedCalls::peerReport(CallId call, bool withDigits) {
  CallMedia::PeerReport r;
  sync([&] {
    if (media_) r = media_->report(call, withDigits);
  });
  return r;
}

// Filled only while some call has the audio session; otherwise the default values are returned.
CallMedia::Statistics SimulatedCalls::mediaStatistics() {
  CallMedia::Statistics s;
  sync([&] {
    if (media_ && media_->sessionCall() != 0) s = media_->statistics();
  });
  return s;
}

// -1 means there is no engine.
pid_t SimulatedCalls::peerPid(CallId call) {
  pid_t pid = -1;
  sync([&] {
    if (media_) pid = media_->peerPid(call);
  });
  return pid;
}

// 0 means no call has the audio session, or there is no engine.
CallId SimulatedCalls::sessionCall() {
  CallId id = 0;
  sync([&] {
    if (media_) id = media_->sessionCall();
  });
  return id;
}

// Reads under the lock instead of through sync(), so it doesn't wait for the service's thread. The
// address must match the call's address exactly as it was when the digits were sent; an unknown
// one gives an empty string.
std::string SimulatedCalls::digitsReceivedBy(const std::wstring& address) const {
  std::lock_guard<std::mutex> lock(digitsMutex_);
  auto it = digits_.find(address);
  return it == digits_.end() ? std::string() : it->second;
}

}  // namespace Net
}  // namespace VRQ

namespace VRQ {
namespace Net {

// The pointer stays owned by calls_ and may be null, while the two accessors below need calls_ to
// be set.
CallBackend* SimulatedService::calls() { return calls_.get(); }
SimulatedCalls& SimulatedService::simulatedCalls() { return *calls_; }
std::string SimulatedService::digitsReceivedBy(const std::wstring& address) const {
  return calls_->digitsReceivedBy(address);
}

}  // namespace Net
}  // namespace VRQ
