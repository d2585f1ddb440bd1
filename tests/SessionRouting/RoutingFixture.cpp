#include "RoutingFixture.h"

#include "Misc/StringUtils.h"

namespace VRQTest {

const char* const kCarolCalls = R"("calls": {
    "parties": [{"address": "sip:bob@example.test", "name": "Bob", "ring": 1000}],
    "incoming": [{"at": 1000, "from": "sip:carol@example.test", "name": "Carol"}]
  },)";

class TestCall::Events : public EventLine {
 public:
  Events(TestCall& owner, std::string name, bool last) : EventLine(owner.journal_, std::move(name)), owner_(owner), last_(last) {}
  void onCallDone() override {
    EventLine::onCallDone();
    // The last listener gives the handle back, as a call controller does.
    if (last_ && owner_.call != nullptr) {
      owner_.net_.callHandler_Release(owner_.call);
      owner_.call = nullptr;
      owner_.alive = false;
    }
  }

 private:
  TestCall& owner_;
  bool last_;
};

TestCall::TestCall(Lines& journal, std::string name, VRQ::Controller::SessionListenersManager& manager,
                   VRQ::Net::INetwork& net, int eventListeners)
    : journal_(journal), name_(std::move(name)), manager_(manager), net_(net), eventListeners_(eventListeners) {}

TestCall::~TestCall() {
  if (call != nullptr) net_.callHandler_Release(call);
  if (convCall != nullptr) net_.convCall_Release(convCall);
}

void TestCall::onNewCall(VRQ::Net::CallHandler* handle, const VRQ::Net::INewCallListener::CallDetails& d,
                         int callLogId) {
  take("", handle, d, callLogId);
}

void TestCall::onNewDL3Call(VRQ::Net::CallHandler* handle, const VRQ::Net::INewCallListener::CallDetails& d,
                            int callLogId) {
  take("dl3 ", handle, d, callLogId);
}

void TestCall::onNewCSTACall(VRQ::Net::CallHandler* handle, const VRQ::Net::INewCallListener::CallDetails& d,
                             int callLogId) {
  take("csta ", handle, d, callLogId);
}

void TestCall::onNewCall(VRQ::Net::ConvergedCall* handle, const VRQ::Net::INewCallListener::CallDetails& d,
                         int callLogId) {
  journal_.push_back(name_ + " takes duoline call " + std::to_string(callLogId));
  convCall = handle;
  details = d;
  alive = true;
}

void TestCall::take(const std::string& kind, VRQ::Net::CallHandler* handle,
                    const VRQ::Net::INewCallListener::CallDetails& d, int callLogId) {
  journal_.push_back(name_ + " takes " + kind + "call " + std::to_string(callLogId));
  call = handle;
  details = d;
  alive = true;
  for (int i = 0; i < eventListeners_; ++i) {
    events_.push_back(
        std::make_unique<Events>(*this, name_ + "/" + std::to_string(i + 1), i + 1 == eventListeners_));
    manager_.registerCallEventListener(handle, events_.back().get());
  }
}

TestViews::~TestViews() {
  for (auto& session : sessions) manager_.unregisterListener(session.get());
}

unsigned long TestViews::createSessionView(int type, VRQ::Controller::SessionViewParams* params, bool) {
  journal_.push_back("window " + std::to_string(type) + " kind " + std::to_string(params->kind) + " " +
                     VRQ::toUtf8(params->remoteParty.getSipAddress()));
  lastParams = *params;
  if (failCreate) return INVALID_VIEW_ID;
  calls.push_back(std::make_unique<TestCall>(journal_, "new", manager_, net_, eventListeners));
  sessions.push_back(std::make_unique<TestSession>(params->remoteParty, calls.back().get()));
  manager_.registerListener(sessions.back().get());
  return 7000 + static_cast<unsigned long>(sessions.size());
}

void TestViews::infoBox(const std::wstring& text, const std::wstring&, int, int) {
  journal_.push_back("box " + VRQ::toUtf8(text));
}

}  // namespace VRQTest
