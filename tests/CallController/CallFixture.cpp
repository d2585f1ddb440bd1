/*
 * Drives call controllers against a simulated network and records what they do as lines of text in
 * a journal that tests compare. TestCallServices stands in for the application's services: it
 * writes down each request and answers from values the test has set. StatusView adds the call
 * events a controller reports, under the name given to the call. CallRig ties these to a signed-in
 * scenario, adds sessions with their controllers, moves time forward and takes the calls down in a
 * fixed order.
 */
#include "CallFixture.h"

#include <ace/Time_Value.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "Misc/StringUtils.h"
#include "vrqnetwork/NewCallParams.h"

namespace VRQTest {

// This is a fragment of a JSON object, not a whole document: it ends in a comma, so another member
// has to follow where it is inserted.
const char* const kCallScenario = R"("calls": {
    "parties": [{"address": "sip:bob@example.test", "name": "Bob", "ring": 1000},
                {"address": "sip:dave@example.test", "name": "Dave", "ring": 1000, "answer": "forward",
                 "forwardTo": "sip:erin@example.test"},
                {"address": "sip:erin@example.test", "name": "Erin", "ring": 500}],
    "incoming": [{"at": 3000, "from": "sip:carol@example.test", "name": "Carol"}]
  },)";

void TestCallServices::playSound(Sound sound, bool loop, bool always) {
  // Indexed directly by the Sound value, so the order must match the enumeration and a new sound
  // needs its name at the same position. Value 0 played in a loop is recorded as "play ringin
  // loop".
  static const char* const names[] = {"ringin",        "call waiting",       "pickup",
                                      "ringback",      "busy",               "call done",
                                      "precedence ringin", "precedence call waiting", "precedence ringback",
                                      "incoming IM",   "preemption",         "preemption held"};
  std::string line = std::string("play ") + names[sound] + (loop ? " loop" : " once");
  if (always) line += " always";
  journal.push_back(line);
}

int TestCallServices::showModalDialog(unsigned long viewId, VRQ::Controller::IController*, void* parameter) {
  journal.push_back("dialog " + std::to_string(viewId));
  // An unregistered view fails as the view manager fails it.
  return dialog ? dialog(viewId, parameter) : -1;
}

void TestCallServices::infoBox(const std::wstring& text, const std::wstring& title, int icon, int key) {
  journal.push_back("box " + VRQ::toUtf8(text) + " " + VRQ::toUtf8(title) + " " + std::to_string(icon) + " " +
                    std::to_string(key));
}

void TestCallServices::activateIM(const std::wstring& address) { journal.push_back("im " + VRQ::toUtf8(address)); }

// Picks lines by how they begin, in the order they were recorded, and leaves the journal as it is.
// The prefix "play" matches both "play busy once" and the "play file" lines.
Lines TestCallServices::with(const std::string& prefix) const {
  Lines got;
  for (const std::string& line : journal)
    if (line.compare(0, prefix.size(), prefix) == 0) got.push_back(line);
  return got;
}

void TestCallServices::directoryMatches(const std::wstring& text, std::size_t limit,
                                        VRQ::Data::Directory::ContactList& out) {
  // The limit is only recorded. The prepared results are appended in full, after whatever the list
  // already holds.
  journal.push_back("search directory " + VRQ::toUtf8(text) + " " + std::to_string(limit));
  out.insert(out.end(), directoryResults.begin(), directoryResults.end());
}

void TestCallServices::callLogMatches(const std::wstring& text, std::size_t limit,
                                      VRQ::Data::Directory::ContactList& out, bool flag) {
  journal.push_back("search log " + VRQ::toUtf8(text) + " " + std::to_string(limit) + (flag ? " 1" : " 0"));
  // The flag chooses between two prepared lists, and it also appears in the journal as 1 or 0, so
  // a test can tell which search was made.
  const auto& from = flag ? logResultsReceived : logResultsOther;
  out.insert(out.end(), from.begin(), from.end());
}

bool TestCallServices::distinctiveTone(const std::wstring& alertInfo, bool firstCall, std::wstring& file, bool& loop,
                                       bool& device) {
  // Each alert text maps to a pair of files: the first for a first call, the second for a call
  // that arrives during another. An unknown text or an empty file name returns false, and loop and
  // device then keep the values the caller gave them.
  auto it = distinctive.find(alertInfo);
  if (it == distinctive.end()) return false;
  file = firstCall ? it->second.first : it->second.second;
  if (file.empty()) return false;
  loop = false;
  device = firstCall;
  return true;
}

void TestCallServices::onLocalTransferInitiated(bool announced) {
  journal.push_back(std::string("desk phone transfer ") + (announced ? "announced" : "direct"));
}

void TestCallServices::ignorePickupCall(const VRQ::Data::CallPickupEntry& entry) {
  journal.push_back("ignore pickup " + VRQ::toUtf8(entry.callId) + (entry.ignored ? " ignored" : ""));
}

int TestCallServices::makePhoneCall(const VRQ::Net::NewCallParams& params, VRQ::Controller::IController*) {
  // A priority that is not set is written as -1, which keeps it apart from a set priority of 0.
  journal.push_back("make call " + VRQ::toUtf8(params.target) + " related " + (params.relatedCall ? "1" : "0") +
                    " hold " + (params.autoHold ? "1" : "0") + " quality " + std::to_string(params.quality) +
                    " priority " + std::to_string(params.priority.hasPriority() ? params.priority.getValue() : -1));
  // The call really starts on the simulated network, so its events follow when the scenario
  // advances.
  net->newCall(params, false);
  return 0;
}

void TestCallServices::playSoundFile(const std::wstring& file, bool loop, bool device) {
  journal.push_back("play file " + VRQ::toUtf8(file) + (loop ? " loop" : " once") + (device ? " device" : ""));
}

// Told only when the level changes, as a person would hear it.
void TestCallServices::setSoundVolume(int v) {
  if (v == volume) return;
  volume = v;
  journal.push_back("ring volume " + std::to_string(v));
}

void TestCallServices::setCallDisplayName(int, bool received, const std::wstring& name) {
  journal.push_back("log name " + VRQ::toUtf8(name) + (received ? " received" : ""));
}
void TestCallServices::setCallableUrl(int, bool received, const std::wstring& url) {
  journal.push_back("log callable " + VRQ::toUtf8(url) + (received ? " received" : ""));
}
void TestCallServices::setCallAddress(int, bool received, const std::wstring& address) {
  journal.push_back("log address " + VRQ::toUtf8(address) + (received ? " received" : ""));
}

bool TestCallServices::stringExists(const std::wstring& key) {
  return std::find(knownKeys.begin(), knownKeys.end(), key) != knownKeys.end();
}

int TestCallServices::messageBox(VRQ::Controller::IController*, const std::wstring& text, const std::wstring& title,
                                 int type, int icon) {
  journal.push_back("message " + VRQ::toUtf8(text) + " " + VRQ::toUtf8(title) + " " + std::to_string(type) + " " +
                    std::to_string(icon));
  // The answer is fixed by the test beforehand, so no box ever blocks the run.
  return boxAnswer;
}

void StatusView::onVideoStatusChanged(int status) { journal_.push_back(name_ + " video " + std::to_string(status)); }
void StatusView::onNetworkMonitoringUpdated(int kind, int value) {
  journal_.push_back(name_ + " monitor " + std::to_string(kind) + " " + std::to_string(value));
}
void StatusView::onCallParkRefresh() { journal_.push_back(name_ + " park refresh"); }

void StatusView::onCallStatusChanged(int status) {
  // The line is written before the hook runs, so whatever the hook causes to be recorded comes
  // after the status that triggered it.
  journal_.push_back(name_ + " " + std::to_string(status));
  if (onStatus) onStatus();
}

// Everything is wired before signing in, so that the manager is already listening for new calls
// when the network becomes active. The 500 ms that follow are well short of the 3000 ms at which
// kCallScenario lets its first call come in.
CallRig::CallRig(const std::string& scenario) : s(baseScenario("", scenario)) {
  services.net = &s.net();
  services.manager = &manager;
  services.queue = &s.queue();
  manager.setNetwork(&s.net());
  manager.setViews(&windows);
  s.net().setNewCallListener(&manager);
  s.signIn(L"alice", L"secret");
  // Registered well before the scenario's first incoming call is due.
  s.advance(500);
}

CallRig::~CallRig() {
  // Calls still live end as a closing session ends them.
  for (auto& controller : controllers)
    if (controller->isCallAlive()) controller->hangUp();
  // Advancing by zero handles the work that hanging up has queued, while the controllers and
  // sessions it may refer to still exist.
  s.advance(0);
  // The manager holds plain pointers to the sessions, so they are unregistered before they are
  // destroyed. The controllers go first because they were built with pointers to the sessions.
  for (auto& session : sessions) manager.unregisterListener(session.get());
  controllers.clear();
  s.advance(0);
  s.net().setNewCallListener(nullptr);
}

// Builds one call's session, controller and view and links them by plain pointers; the rig's
// vectors own them. They hold unique_ptrs, so the returned reference stays valid when further
// calls are added. The manager is told of the session last, once its controller and view are in
// place.
TestController& CallRig::add(const std::wstring& address, const std::string& name) {
  sessions.push_back(std::make_unique<CallSession>(VRQ::Net::RemotePartyInfo(address, L"")));
  controllers.push_back(std::make_unique<TestController>(nullptr, sessions.back().get(), &services));
  views.push_back(std::make_unique<StatusView>(journal, name));
  controllers.back()->callEventHandlers_.add(views.back().get());
  sessions.back()->controller = controllers.back().get();
  manager.registerListener(sessions.back().get());
  return *controllers.back();
}

void CallRig::run(long long ms) { s.advance(ms); }

// Moves the rig's clock, on which timers run, while run() moves the scenario's time. The timers
// argument is the number of functors to wait for in the queue before they are processed; with 0
// nothing is waited for.
void CallRig::fire(long long ms, std::size_t timers) {
  ACE_Time_Value delta;
  delta.msec(static_cast<long>(ms));
  clock.advance(delta);
  if (timers > 0) s.queue().waitForFunctors(timers);
  // The timers' work, then the call events it asked for.
  s.advance(0);
  s.advance(0);
}

// Goes straight to the network, not through makePhoneCall, so no "make call" line appears in the
// journal.
void CallRig::call(const std::wstring& target) {
  VRQ::Net::NewCallParams p;
  p.target = target;
  s.net().newCall(p, false);
}

// The session is added before the call is made, so that it is already registered when the call's
// first events arrive. The given time must be long enough for the call to reach status 6. The
// journal is emptied at the end, so a test sees only what happens after the connection.
TestController& CallRig::connect(const std::wstring& address, const std::string& name, long long ms) {
  TestController& c = add(address, name);
  call(address);
  run(ms);
  EXPECT_EQ(c.getCallStatus(), 6) << name;
  take();
  return c;
}

Lines CallRig::take() {
  Lines got;
  // Swapping with an empty list hands over the lines and clears the journal in one step, so each
  // line is returned by one take only.
  got.swap(journal);
  return got;
}

}  // namespace VRQTest
