#include "CallFixture.h"

#include <ace/Time_Value.h>

#include "Misc/StringUtils.h"
#include "vrqnetwork/NewCallParams.h"

namespace VRQTest {

const char* const kCallScenario = R"("calls": {
    "parties": [{"address": "sip:bob@example.test", "name": "Bob", "ring": 1000},
                {"address": "sip:dave@example.test", "name": "Dave", "ring": 1000, "answer": "forward",
                 "forwardTo": "sip:erin@example.test"},
                {"address": "sip:erin@example.test", "name": "Erin", "ring": 500}],
    "incoming": [{"at": 3000, "from": "sip:carol@example.test", "name": "Carol"}]
  },)";

void TestCallServices::playSound(Sound sound, bool loop, bool always) {
  static const char* const names[] = {"ringin",        "call waiting",       "pickup",
                                      "ringback",      "busy",               "call done",
                                      "precedence ringin", "precedence call waiting", "precedence ringback"};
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

Lines TestCallServices::with(const std::string& prefix) const {
  Lines got;
  for (const std::string& line : journal)
    if (line.compare(0, prefix.size(), prefix) == 0) got.push_back(line);
  return got;
}

void StatusView::onCallStatusChanged(int status) {
  journal_.push_back(name_ + " " + std::to_string(status));
  if (onStatus) onStatus();
}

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
  s.advance(0);
  for (auto& session : sessions) manager.unregisterListener(session.get());
  controllers.clear();
  s.advance(0);
  s.net().setNewCallListener(nullptr);
}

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

void CallRig::fire(long long ms, std::size_t timers) {
  ACE_Time_Value delta;
  delta.msec(static_cast<long>(ms));
  clock.advance(delta);
  if (timers > 0) s.queue().waitForFunctors(timers);
  // The timers' work, then the call events it asked for.
  s.advance(0);
  s.advance(0);
}

void CallRig::call(const std::wstring& target) {
  VRQ::Net::NewCallParams p;
  p.target = target;
  s.net().newCall(p, false);
}

Lines CallRig::take() {
  Lines got;
  got.swap(journal);
  return got;
}

}  // namespace VRQTest
