/*
 * Plays the service's side of a client session from a scenario: registration with its redirects
 * and challenges, the data sent after sign-in, sign-out and a test call. Public requests are
 * posted to one library thread, which changes the session state and reports through events_. Timed
 * steps wait in due_, keyed by time, and runUntil plays them on the real clock or on a manual one
 * moved by advance(). Each registration, failure or sign-out raises generation_, and a step that
 * captured an older value does nothing. syncMutex_ guards the counters by which advance() and a
 * question to the client wait for each other.
 */
#include "vrqnetwork/SimulatedService.h"

#include <algorithm>
#include <chrono>

#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "ServiceContactLists.h"
#include "ServiceThread.h"
#include "SimulatedCalls.h"
#include "SimulatedServerStore.h"
#include "vrqmisc/SSLEvent.h"
#include "vrqnetwork/SimulatedCollab.h"
#include "vrqnetwork/SimulatedMessaging.h"

namespace VRQ {
namespace Net {

namespace {

// A generous guard against a library thread that never comes back.
constexpr auto kSettleGuard = std::chrono::seconds(60);


// Code 0 goes with events that carry no SIP answer, such as progress, a challenge or a declined
// certificate.
IConnectivityHandler::ConnectionEvent makeEvent(int phase, int status, int code, const std::wstring& reason = {}) {
  IConnectivityHandler::ConnectionEvent e;
  e.phase = phase;
  e.status = status;
  e.responseCode = code;
  e.reasonText = reason;
  return e;
}

}  // namespace

// Members are initialised in the order the class declares them, so scenario_ has to be declared
// before calls_, which reads it here.
SimulatedService::SimulatedService(Scenario scenario, ClockMode mode)
    : scenario_(std::move(scenario)),
      mode_(mode),
      // On the real clock the thread wakes itself when a step is due.
      thread_(std::make_unique<ServiceThread>(makeFunctor([this]() { runDue(); }))),
      realStart_(ServiceThread::nowMs()),
      contactLists_(std::make_unique<ServiceContactLists>()),
      calls_(std::make_unique<SimulatedCalls>(
          scenario_.calls, [this](SimulatedCalls::Work w) { post(std::move(w)); },
          [this](std::int64_t ms, SimulatedCalls::Work w) { after(ms, std::move(w)); }, scenario_.timing.stepMs)),
      messaging_(std::make_unique<SimulatedMessaging>(*this)),
      collab_(std::make_unique<SimulatedCollab>(*this)) {
  makeStore();
  // events_ is read when a report arrives, not captured now: it is only set in start().
  calls_->setReport([this](const ServerStoreEvent& e) { events_->onServerStoreEvent(e); });
  calls_->setSipLog([this](bool sent, const std::string& message) { sip(sent, message); });
}

SimulatedService::~SimulatedService() { shutdown(); }

void SimulatedService::start(Events* events) {
  // Set before the thread starts, so that work on the thread finds it. The pointer is used until
  // shutdown() has ended the thread and must stay valid that long.
  events_ = events;
  thread_->start("VRQNetwork");
}

void SimulatedService::shutdown() {
  // A second call, such as the destructor's after an explicit shutdown, ends here.
  if (!thread_->running()) return;
  // Handles still held for the client are given back before the thread ends.
  post([this] {
    releaseAllXCAP();
    calls_->endAll();
    messaging_->releaseAll();
    collab_->releaseAll();
  });
  thread_->stop();
  {
    std::lock_guard<std::mutex> lock(syncMutex_);
    // Counts every ticket as done, so an advance() whose work did not get to run returns at once
    // and does not sit out kSettleGuard.
    ticketsDone_ = ticketsAsked_;
  }
  synced_.notify_all();
}

// The way from any caller onto the library thread. State that is touched only there needs no lock.
void SimulatedService::post(Work work) {
  thread_->push_back(makeFunctor([work]() { work(); }));
}

std::int64_t SimulatedService::currentTime() {
  // Both the real clock's time and the keys of due_ count milliseconds from realStart_, not from
  // the system's own zero.
  return mode_ == ManualClock ? manualClock_.now() : ServiceThread::nowMs() - realStart_;
}

std::int64_t SimulatedService::now() { return currentTime(); }

// Changes due_ without a lock, so it belongs on the library thread; other threads go through
// post().
void SimulatedService::after(std::int64_t delayMs, Work work, bool onTick) {
  std::int64_t at = currentTime() + delayMs;
  // Rounds up to the next tick: with a tick of 500, 1200 becomes (1200 + 499) / 500 * 500 = 1500,
  // while 1000 stays 1000.
  if (onTick && presenceTickMs_ > 0) at = (at + presenceTickMs_ - 1) / presenceTickMs_ * presenceTickMs_;
  due_[at].push_back(std::move(work));
  // The wake-up set stands unless this is due before it.
  if (mode_ == RealClock && at < armedFor_) armRealTimer();
}

void SimulatedService::runDue() { runUntil(currentTime()); }

// Runs every step due up to and including `target`, by time and, within one time, in the order
// they were added.
void SimulatedService::runUntil(std::int64_t target) {
  // Time moves from one due step to the next, so that work a step schedules
  // is due relative to that step, as it would be on a real clock.
  // Work a step schedules for its own moment lands in a new bucket of that
  // time, run next: after the rest of the moment, as its order asks.
  while (!due_.empty() && due_.begin()->first <= target) {
    const std::int64_t at = due_.begin()->first;
    if (mode_ == ManualClock) manualClock_.advanceTo(at);
    // The bucket is taken out of due_ before it runs, because a step may call after() for this
    // same time and would otherwise grow the vector being walked.
    std::vector<Work> moment = std::move(due_.begin()->second);
    due_.erase(due_.begin());
    for (Work& work : moment) {
      // Moved into a local so that what the step captured is released as soon as it has run, not
      // at the end of the moment.
      Work run = std::move(work);
      run();
    }
    // Waits until no bucket is left for this time, so presence changes of one moment reach the
    // client together.
    if (due_.empty() || due_.begin()->first != at) sendPresenceBatch();
  }
  sendPresenceBatch();
  // The clock ends at the target even when the last step came earlier: with steps at 100 and 250
  // and a target of 300 it goes to 100, 250, then 300.
  if (mode_ == ManualClock) manualClock_.advanceTo(target);
  if (mode_ == RealClock) armRealTimer();
}

void SimulatedService::sendPresenceBatch() {
  if (presenceBatch_.empty()) return;
  std::vector<ServicePackages::PresenceChange> batch;
  // Emptied before the callback, so changes added while the client handles this batch start a new
  // one.
  batch.swap(presenceBatch_);
  events_->onPresenceChanges(std::move(batch));
}

void SimulatedService::armRealTimer() {
  armedFor_ = due_.empty() ? ServiceThread::kNever : due_.begin()->first;
  // due_ counts from realStart_ but wakeAt takes the thread's own time, so a step at 200 wakes at
  // realStart_ + 200. kNever is passed on unshifted.
  thread_->wakeAt(due_.empty() ? ServiceThread::kNever : realStart_ + armedFor_);
}

// Blocks the caller until the library thread has played the time, or until the client is asked
// something on the way. Called on the library thread itself it would wait for work that only that
// thread can run.
void SimulatedService::advance(std::int64_t ms) {
  if (mode_ != ManualClock && ms != 0) VRQ_TRACE_ERROR("advance on the real clock moves nothing");
  std::uint64_t ticket;
  int questionsBefore;
  {
    std::lock_guard<std::mutex> lock(syncMutex_);
    ticket = ++ticketsAsked_;
    questionsBefore = questionsAsked_;
  }
  post([this, ms, ticket] {
    // On the real clock `ms` has no effect: only steps already due are run, after the work posted
    // before this.
    runUntil(mode_ == ManualClock ? manualClock_.now() + ms : currentTime());
    {
      std::lock_guard<std::mutex> lock(syncMutex_);
      // Two callers may post their tickets out of order. If 5 is done before 4, max keeps the
      // count at 5.
      ticketsDone_ = std::max(ticketsDone_, ticket);
    }
    synced_.notify_all();
  });
  std::unique_lock<std::mutex> lock(syncMutex_);
  // A question ends the wait only if it was asked after this call began. One already open says
  // nothing about this call's own work.
  bool done = synced_.wait_for(
      lock, kSettleGuard, [&] { return ticketsDone_ >= ticket || (blocked_ && questionsAsked_ > questionsBefore); });
  if (!done) VRQ_TRACE_ERROR("The simulated service did not settle");
}

int SimulatedService::questionsAsked() const {
  std::lock_guard<std::mutex> lock(syncMutex_);
  return questionsAsked_;
}

int SimulatedService::questionsAnswered() const {
  std::lock_guard<std::mutex> lock(syncMutex_);
  return questionsAnswered_;
}

// Holds the library thread inside `ask` until the answer is there. The lock is not held across
// `ask`, because the callback it is given takes syncMutex_ to mark the thread as blocked.
int SimulatedService::waitForClient(const std::function<int(const std::function<void()>&)>& ask) {
  {
    std::lock_guard<std::mutex> lock(syncMutex_);
    ++questionsAsked_;
  }
  // advance() may return once the client holds the question.
  int answer = ask([this] {
    {
      std::lock_guard<std::mutex> lock(syncMutex_);
      blocked_ = true;
    }
    synced_.notify_all();
  });
  std::lock_guard<std::mutex> lock(syncMutex_);
  blocked_ = false;
  ++questionsAnswered_;
  return answer;
}

int SimulatedService::askAlert(const Scenario::CertificateAlert& alert) {
  // `alert` can be captured by reference because waitForClient calls this before it returns.
  return waitForClient([this, &alert](const std::function<void()>& waiting) {
    return events_->askCertificateAlert(alert.reason, alert.chain, waiting);
  });
}

void SimulatedService::sip(bool sent, const std::string& message) { events_->logSipMessage(sent, message); }

void SimulatedService::progress(int phase) {
  events_->onConnectionEvent(makeEvent(phase, IConnectivityHandler::Status_Progress, 0));
}

// --- The registration road --------------------------------------------------

void SimulatedService::registerWithProxy(const ProxyInfo& info) {
  post([this, info] { doRegister(info); });
}

// Starts a fresh attempt even when another is under way: raising generation_ turns the steps still
// waiting for the old one into no-ops. redirectHops_ is reset here and not in connect(), so it
// counts over the whole registration.
void SimulatedService::doRegister(const ProxyInfo& info) {
  if (stopped_) {
    VRQ_TRACE_ERROR("Registration after stop refused");
    return;
  }
  ++generation_;
  info_ = info;
  password_ = info.password.get();
  reg_ = Reg::Registering;
  registered_ = false;
  redirectHops_ = 0;
  user_ = nullptr;
  connect(info.proxyAddress);
}

// Used for the first proxy and for each redirect. It leaves generation_ alone, since a redirect is
// still the same attempt.
void SimulatedService::connect(const std::string& proxy) {
  proxy_ = proxy;
  const unsigned g = generation_;
  after(scenario_.timing.stepMs, [this, g] {
    if (g != generation_) return;
    progress(IConnectivityHandler::Phase_Connecting);
    const Scenario::Proxy* p = scenario_.findProxy(proxy_);
    if (p == nullptr || !p->reachable) {
      // Nobody answers: the request times out.
      after(scenario_.timing.timeoutMs, [this, g] {
        if (g != generation_) return;
        fail(IConnectivityHandler::Phase_Connecting, 408, L"");
        events_->onDisconnect(IConnectivityHandler::Timeout);
      });
      return;
    }
    // The certificate question is only put when the client allows TLS, and the road goes on only
    // if it is accepted.
    if (p->certificateAlert && info_.allowTLSTransport) {
      int answer = askAlert(*p->certificateAlert);
      // The attempt may have been replaced while the client was thinking, so its answer is dropped
      // if the generation has moved on.
      if (g != generation_) return;
      if (answer != SSLCertificateAlertEvent::kAccept) {
        fail(IConnectivityHandler::Phase_Connecting, 0, L"");
        return;
      }
    }
    after(scenario_.timing.stepMs, [this, g] {
      if (g != generation_) return;
      progress(IConnectivityHandler::Phase_Registering);
      sendRegister();
    });
  });
}

void SimulatedService::sendRegister() {
  sip(true, "REGISTER sip:" + toUtf8(info_.domain) + " SIP/2.0\r\nTo: <sip:" + toUtf8(info_.sipUserName) + "@" +
                toUtf8(info_.domain) + ">\r\nUser-Agent: " + info_.userAgent);
  user_ = scenario_.findUser(info_.sipUserName, info_.domain);
  const unsigned g = generation_;
  if (user_ == nullptr) {
    after(scenario_.timing.stepMs, [this, g] {
      if (g == generation_) fail(IConnectivityHandler::Phase_Registering, 404, L"");
    });
    return;
  }
  std::size_t& made = attemptsMade_[user_->name];
  Scenario::Attempt attempt;
  // Each REGISTER uses the next scripted attempt and the last one repeats. With {Refuse, Accept},
  // counts 0, 1 and 2 pick Refuse, Accept and Accept. An empty list leaves the default Attempt.
  if (!user_->attempts.empty()) attempt = user_->attempts[std::min(made, user_->attempts.size() - 1)];
  // `made` refers into the map, so the count carries over to later registrations; doRegister does
  // not reset it.
  ++made;
  switch (attempt.kind) {
    case Scenario::Attempt::Accept:
      after(scenario_.timing.stepMs, [this, g] {
        if (g == generation_) authenticate();
      });
      break;
    case Scenario::Attempt::Refuse:
      after(scenario_.timing.stepMs, [this, g, attempt] {
        if (g != generation_) return;
        sip(false, "SIP/2.0 " + std::to_string(attempt.code));
        fail(IConnectivityHandler::Phase_Registering, attempt.code, attempt.reason);
      });
      break;
    case Scenario::Attempt::Redirect:
      after(scenario_.timing.stepMs, [this, g, attempt] {
        if (g != generation_) return;
        sip(false, "SIP/2.0 302 Moved Temporarily\r\nContact: <sip:" + attempt.contact + ">");
        // Follows a redirect to a proxy it knows, a few hops at most.
        if (!attempt.contact.empty() && scenario_.findProxy(attempt.contact) != nullptr && redirectHops_ < 3) {
          ++redirectHops_;
          // The new connection ends in another sendRegister, which takes the user's next attempt.
          // Three hops are followed; a fourth redirect fails with 302.
          connect(attempt.contact);
        } else {
          fail(IConnectivityHandler::Phase_Registering, 302, attempt.reason);
        }
      });
      break;
    case Scenario::Attempt::NoAnswer:
      after(scenario_.timing.timeoutMs, [this, g] {
        if (g != generation_) return;
        fail(IConnectivityHandler::Phase_Registering, 408, L"");
        events_->onDisconnect(IConnectivityHandler::Timeout);
      });
      break;
  }
}

bool SimulatedService::passwordMatches() const {
  return user_ != nullptr && password_.str() == user_->password.c_str();
}

void SimulatedService::authenticate() {
  // A challenge of 0 lets the user in without looking at the password.
  if (user_->challenge == 0) {
    succeed();
    return;
  }
  // Any challenge code other than 0 and 401 is logged as 407.
  const char* name = user_->challenge == 401 ? " 401 Unauthorized" : " 407 Proxy Authentication Required";
  sip(false, std::string("SIP/2.0") + name);
  // The library answers the challenge itself with the password it holds;
  // the client hears of it only when that password is refused.
  sip(true, "REGISTER sip:" + toUtf8(info_.domain) + " SIP/2.0\r\nAuthorization: Digest username=\"" +
                toUtf8(info_.sipUserName) + "\", response=\"***\"");
  if (passwordMatches()) {
    succeed();
    return;
  }
  // No step is scheduled from here: the attempt rests until doNewPassword brings a password or a
  // cancellation.
  reg_ = Reg::Challenged;
  challengePhase_ = IConnectivityHandler::Phase_Challenge;
  events_->onConnectionEvent(makeEvent(challengePhase_, IConnectivityHandler::Status_Challenge, 0));
}

// generation_ is not raised, so the steps begun here belong to this session and stop when it ends
// or another registration starts.
void SimulatedService::succeed() {
  sip(false, "SIP/2.0 200 OK");
  reg_ = Reg::Registered;
  registered_ = true;
  events_->onConnectionEvent(
      makeEvent(IConnectivityHandler::Phase_Registering, IConnectivityHandler::Status_Success, 200));
  calls_->setLocalUser(info_.sipUserName);
  calls_->onRegistered(info_.domain);
  afterRegistration(generation_);
}

// Plays what follows a sign-in, one step apart: with stepMs 100 the package phase comes at 100,
// the package itself at 200, and the contacts and presence at 300. Server events, messaging and
// collaboration start at once, without waiting for these steps.
void SimulatedService::afterRegistration(unsigned g) {
  const std::int64_t step = scenario_.timing.stepMs;
  after(step, [this, g, step] {
    if (g != generation_) return;
    progress(IConnectivityHandler::Phase_ServicePackage);
    after(step, [this, g, step] {
      // This check also protects user_: doRegister clears it but raises generation_ as well, so
      // past this point it is set.
      if (g != generation_) return;
      if (user_->servicePackageFails) {
        // Raised directly and not through fail(), so the session stays up and the address book
        // still follows.
        events_->onConnectionEvent(
            makeEvent(IConnectivityHandler::Phase_ServicePackage, IConnectivityHandler::Status_Failure, 500));
      } else {
        std::shared_ptr<const ServicePackage> package =
            user_->servicePackage ? user_->servicePackage : std::make_shared<ServicePackage>();
        // The bridge takes what the package says; a package that says
        // nothing carries the calls section's ports, so the client and the
        // bridge count alike.
        if (package->getMaxConferencePorts() == 0) {
          // The package is const and may be shared with the scenario, so the ports are filled into
          // a copy.
          auto filled = std::make_shared<ServicePackage>(*package);
          filled->setMaxConferencePorts(scenario_.calls.conferencePorts);
          package = filled;
        }
        calls_->setConferencePorts(package->getMaxConferencePorts());
        events_->onServicePackage(package);
        if (!user_->locations.isEmpty()) events_->onLocationList(user_->locations);
      }
      progress(IConnectivityHandler::Phase_AddressBook);
      after(step, [this, g] {
        if (g != generation_) return;
        events_->onContactList(contactListOf(*user_));
        if (!user_->sipPhones.empty()) events_->onSipContacts(user_->sipPhones);
        store_->signedIn(user_->name + L"@" + user_->domain, user_->store);
        progress(IConnectivityHandler::Phase_LocatingFriends);
        startPresence(g);
      });
    });
  });
  startServerEvents(g);
  messaging_->signedIn(g);
  collab_->signedIn(g);
}

MessagingBackend* SimulatedService::messaging() { return messaging_.get(); }
SimulatedMessaging& SimulatedService::simulatedMessaging() { return *messaging_; }
CollabBackend* SimulatedService::collab() { return collab_.get(); }
SimulatedCollab& SimulatedService::simulatedCollab() { return *collab_; }

void SimulatedService::keepContactListsIn(const std::wstring& folder) { contactLists_->keepIn(folder); }

// The scenario's contacts are only the starting list. The result comes from contactLists_, the
// same keeper that updateContactList writes to.
std::vector<XCAPTypes::ListEntry> SimulatedService::contactListOf(const Scenario::User& user) {
  std::vector<XCAPTypes::ListEntry> initial;
  for (const auto& c : user.contacts) initial.push_back(XCAPTypes::ListEntry{c.uri, c.name, L""});
  return contactLists_->listOf(user.name, user.domain, initial);
}

void SimulatedService::updateContactList(const std::vector<XCAPTypes::ListEntry>& contacts) {
  // user_ alone does not show a signed-in user, since fail() and endSession() leave it set; reg_
  // is tested too.
  post([this, contacts] {
    // Only a signed-in user has a list to change.
    if (user_ == nullptr || reg_ != Reg::Registered) return;
    contactLists_->change(user_->name, user_->domain, contacts);
    store_->contactListChanged(contacts);
  });
}

// Ends an attempt and silences its waiting steps. It sends no onDisconnect; callers whose request
// timed out add that themselves.
void SimulatedService::fail(int phase, int code, const std::wstring& reason) {
  ++generation_;
  store_->signedOut();
  reg_ = Reg::Idle;
  registered_ = false;
  events_->onConnectionEvent(makeEvent(phase, IConnectivityHandler::Status_Failure, code, reason));
}

// The state is Idle before the client hears of the end, so an unregister that follows is answered
// with AlreadyDisconnected.
void SimulatedService::endSession(IConnectivityHandler::DisconnectReason reason) {
  ++generation_;
  store_->signedOut();
  reg_ = Reg::Idle;
  registered_ = false;
  calls_->onSignedOut();
  messaging_->signedOut();
  collab_->signedOut();
  events_->onDisconnect(reason);
}

void SimulatedService::unregister(IConnectivityHandler::DisconnectReason reason) {
  post([this, reason] { doUnregister(reason); });
}

void SimulatedService::doUnregister(IConnectivityHandler::DisconnectReason reason) {
  // Only Idle is turned away, so an attempt still registering or waiting for a password is signed
  // out like a full session.
  if (reg_ == Reg::Idle) {
    events_->onDisconnect(IConnectivityHandler::AlreadyDisconnected);
    return;
  }
  sip(true, "REGISTER sip:" + toUtf8(info_.domain) + " SIP/2.0\r\nExpires: 0");
  progress(IConnectivityHandler::Phase_SignOutStart);
  progress(IConnectivityHandler::Phase_SignOutEnd);
  endSession(reason);
}

void SimulatedService::stop(bool networkStopFlag) {
  VRQ_TRACE(DbgMsg::EntryId, "stop networkStopFlag=" << networkStopFlag);
  post([this] { doStop(); });
}

// The sign-out phases are skipped when Idle, but endSession runs regardless, so the client gets
// its Quitting event even if it was not signed in.
void SimulatedService::doStop() {
  if (reg_ != Reg::Idle) {
    sip(true, "REGISTER sip:" + toUtf8(info_.domain) + " SIP/2.0\r\nExpires: 0");
    progress(IConnectivityHandler::Phase_SignOutStart);
    progress(IConnectivityHandler::Phase_SignOutEnd);
  }
  // From here on doRegister refuses new registrations.
  stopped_ = true;
  subscriptions_.clear();
  releaseAllXCAP();
  endSession(IConnectivityHandler::Quitting);
}

void SimulatedService::setNewPassword(const SelfCleanWString& password, bool confirmed) {
  post([this, password, confirmed] { doNewPassword(password, confirmed); });
}

void SimulatedService::authCancelled() {
  post([this] {
    // The empty password is not stored, because confirmed is false; a challenge already settled is
    // left alone.
    if (reg_ == Reg::Challenged) doNewPassword(SelfCleanWString(), false);
  });
}

void SimulatedService::doNewPassword(const SelfCleanWString& password, bool confirmed) {
  if (reg_ != Reg::Challenged) {
    // Kept for the next registration.
    if (confirmed) password_ = password;
    return;
  }
  // Here the session is already up. Cancelling returns to Registered without an event, a matching
  // password reports a refresh, and a wrong one asks again.
  if (challengePhase_ == IConnectivityHandler::Phase_ChallengeWhileRegistered) {
    reg_ = Reg::Registered;
    if (!confirmed) return;
    password_ = password;
    if (passwordMatches()) {
      events_->onRegistrationRefreshed();
    } else {
      reg_ = Reg::Challenged;
      events_->onConnectionEvent(makeEvent(challengePhase_, IConnectivityHandler::Status_Challenge, 0));
    }
    return;
  }
  if (!confirmed) {
    // Cancelling fails the attempt with the code of the challenge itself, for example 401.
    fail(IConnectivityHandler::Phase_Registering, user_ != nullptr ? user_->challenge : 407, L"");
    return;
  }
  password_ = password;
  reg_ = Reg::Registering;
  // Still the same attempt, so generation_ stays. The step goes to authenticate() and not
  // sendRegister(), so no scripted attempt is used up, and another wrong password leads back to
  // Challenged.
  const unsigned g = generation_;
  after(scenario_.timing.stepMs, [this, g] {
    if (g != generation_) return;
    progress(IConnectivityHandler::Phase_Registering);
    authenticate();
  });
}

void SimulatedService::updateLocalAddress(const std::string& address, int mtu) {
  post([this, address, mtu] {
    // Address and mtu are kept in any state, but the REGISTER is logged only while registered. The
    // session itself is not restarted.
    info_.localAddress = address;
    info_.mtu = mtu;
    if (reg_ == Reg::Registered) sip(true, "REGISTER sip:" + toUtf8(info_.domain) + " SIP/2.0\r\nVia: " + address);
  });
}

}  // namespace Net
}  // namespace VRQ

namespace VRQ {
namespace Net {

// --- TR/87 test call ---------------------------------------------------------

void SimulatedService::startTR87TestCall(const std::wstring& deviceId) {
  post([this, deviceId] {
    // The call needs a registered user and a device id found among that user's sipPhones;
    // otherwise onTR87Failed is the only answer.
    const bool known = registered_ && user_ != nullptr &&
                       std::any_of(user_->sipPhones.begin(), user_->sipPhones.end(),
                                   [&deviceId](const RegContact& c) { return c.deviceId == deviceId; });
    if (!known) {
      events_->onTR87Failed();
      return;
    }
    // Numbers tell calls apart, and 0 in tr87Call_ means none. If call 1 is stopped and call 2
    // started, the timer of call 1 finds 2 and leaves the new call ringing.
    const unsigned call = ++tr87Calls_;
    tr87Call_ = call;
    events_->onTR87StateChanged(ITR87Listener::Ringing);
    // Unanswered, the phone stops ringing after the scenario's time.
    after(user_->tr87RingMs, [this, call] {
      if (tr87Call_ != call) return;
      tr87Call_ = 0;
      events_->onTR87StateChanged(ITR87Listener::Ended);
    });
  });
}

void SimulatedService::stopTR87TestCall() {
  post([this] {
    // A stop after the ring time has run out finds 0 and raises no second Ended.
    if (tr87Call_ == 0) return;
    tr87Call_ = 0;
    events_->onTR87StateChanged(ITR87Listener::Ended);
  });
}

}  // namespace Net
}  // namespace VRQ
