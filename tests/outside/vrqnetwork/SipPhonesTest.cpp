// The user's other SIP phones as the simulated service reports them, and
// the TR/87 test call that rings one of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Misc/StringUtils.h"
#include "SimulatedNetwork.h"
#include "vrqnetwork/SipPhones.h"

#include "support/Lines.h"

namespace sipphonestest {
namespace {

using VRQTest::baseScenario;
using VRQTest::SimulatedNetwork;
using VRQTest::Lines;

// One object listens for both the phone list and the test call, so their lines share one order.
struct Listener : VRQ::Net::ISipInstancesListener, VRQ::Net::ITR87Listener {
  void onContactsUpdated(const std::vector<VRQ::Net::RegContact>& contacts) override {
    std::string line = "contacts";
    // Each contact becomes instance/name/state/deviceId, in the order received.
    for (const auto& c : contacts)
      line += " " + VRQ::toUtf8(c.instanceId) + "/" + VRQ::toUtf8(c.displayName) + "/" +
              VRQ::toUtf8(c.registrationState) + "/" + VRQ::toUtf8(c.deviceId);
    lines.push_back(line);
  }
  void onContactsLost() override { lines.push_back("lost"); }
  void onTR87StateChanged(int state, int) override { lines.push_back("tr87 " + std::to_string(state)); }
  void onTR87Failed(int, int) override { lines.push_back("tr87 failed"); }
  Lines take() {
    Lines taken;
    taken.swap(lines);
    return taken;
  }
  Lines lines;
};

// Members for alice's entry, so without braces around them. The desk phone leaves out its state
// and the lab phone its deviceId; the first test expects "active" and the instance in their place.
const char* const kPhones = R"("sipPhones": [
    {"instance": "urn:uuid:desk-1", "name": "Desk phone", "deviceId": "sip:alice-desk@example.test"},
    {"instance": "urn:uuid:lab-2", "name": "Lab phone", "state": "terminated"}],
    "tr87RingMs": 4000)";

class SipPhones : public ::testing::Test {
 protected:
  SipPhones() : s(baseScenario(kPhones)) {
    s.net().setSipInstancesListener(&listener);
    s.net().setTR87TestCallListener(&listener);
    s.signIn(L"alice", L"secret");
    // Long enough for the registration and the phone list. Each test therefore starts with the
    // list's line waiting, and those about calls discard it first.
    s.advance(1000);
  }
  ~SipPhones() override {
    // `listener` is declared after `s` and is destroyed before it, so the facade must let go of it
    // here, before it stops.
    s.net().setSipInstancesListener(nullptr);
    s.net().setTR87TestCallListener(nullptr);
  }
  SimulatedNetwork s;
  Listener listener;
};

TEST_F(SipPhones, TheAccountsOtherPhonesComeAfterRegistration) {
  EXPECT_EQ(listener.take(), (Lines{"contacts urn:uuid:desk-1/Desk phone/active/sip:alice-desk@example.test "
                                    "urn:uuid:lab-2/Lab phone/terminated/urn:uuid:lab-2"}));
}

TEST_F(SipPhones, ATestCallRingsUntilStopped) {
  listener.take();
  s.net().startTR87TestCall(L"sip:alice-desk@example.test");
  s.advance(100);
  EXPECT_EQ(listener.take(), (Lines{"tr87 2"}));
  s.net().stopTR87TestCall();
  s.advance(100);
  EXPECT_EQ(listener.take(), (Lines{"tr87 6"}));
  // Well past the 4000 ms ring time, so an end still pending from the stopped call would show up.
  s.advance(10000);
  EXPECT_TRUE(listener.take().empty()) << "the stopped call's ring time ends nothing more";
  s.net().stopTR87TestCall();
  s.advance(100);
  EXPECT_TRUE(listener.take().empty()) << "nothing to stop";
}

TEST_F(SipPhones, AnUnansweredTestCallEndsAfterTheRingTime) {
  listener.take();
  s.net().startTR87TestCall(L"sip:alice-desk@example.test");
  // 3900 ms is just short of the 4000 ms ring time; the 200 ms below bring it to 4100 and end the
  // call.
  s.advance(3900);
  EXPECT_EQ(listener.take(), (Lines{"tr87 2"}));
  s.advance(200);
  EXPECT_EQ(listener.take(), (Lines{"tr87 6"}));
}

TEST_F(SipPhones, APhoneTheServiceDoesNotKnowFails) {
  listener.take();
  // Neither entry in `kPhones` has this address, so the call fails without a ringing state first.
  s.net().startTR87TestCall(L"sip:nobody@example.test");
  s.advance(100);
  EXPECT_EQ(listener.take(), (Lines{"tr87 failed"}));
}

}  // namespace
}  // namespace sipphonestest
