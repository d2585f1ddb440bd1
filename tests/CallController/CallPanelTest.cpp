// The call panel's own commands on the controller: the exit button, the
// volume slider's hold on the measured levels, whether ad-hoc conferencing
// is offered, and the other calls a transfer or conference may take.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CallFixture.h"
#include "Misc/StringUtils.h"
#include "vrqdata/ServicePackage.h"

namespace callpaneltest {
namespace {

using VRQ::Controller::CallController;
using VRQTest::CallRig;
using VRQTest::TestController;

struct StopRequests : CallController::IStopSessionRequestListener {
  int heard = 0;
  void onStopSessionRequest() override { ++heard; }
};

TEST(CallPanel, TheExitButtonAsksTheSessionToStop) {
  CallRig r;
  TestController& c = r.add(L"sip:bob@example.test", "bob");
  StopRequests stops;
  c.stopSessionRequestListeners_.add(&stops);
  c.onExitButton();
  EXPECT_EQ(1, stops.heard);
  c.stopSessionRequestListeners_.remove(&stops);
}

// The measured levels would pull a slider the user moves back: they wait
// until it is let go.
TEST(CallPanel, AMovingVolumeSliderHoldsTheLevelsUntilItIsLetGo) {
  CallRig r;
  TestController& c = r.add(L"sip:bob@example.test", "bob");
  EXPECT_TRUE(c.levelUpdatesEnabled());
  c.onVolumeSliderMoving();
  EXPECT_FALSE(c.levelUpdatesEnabled());
  c.onVolumeSliderReleased();
  EXPECT_TRUE(c.levelUpdatesEnabled());
}

TEST(CallPanel, AdHocConferencingComesWithItsFeatureOrThePbxMode) {
  const struct {
    std::uint32_t features;
    int mode;
    bool offered;
  } cases[] = {
      {0, 0, false},
      {VRQ::Data::ServicePackage::AdHocConference, 0, true},
      {0, 3, true},
      {VRQ::Data::ServicePackage::Calls, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.features) + " mode " + std::to_string(c.mode));
    CallRig r;
    r.services.features = c.features;
    r.services.telvox = c.mode;
    EXPECT_EQ(c.offered, r.add(L"sip:bob@example.test", "bob").hasAdHoc());
  }
}

// Every other session's live call, named by its party; sessions without a
// call are left out, and so is the controller's own.
TEST(CallPanel, TheOtherActiveCallsAreTheOtherSessionsCalls) {
  CallRig r;
  TestController& bob = r.connect(L"sip:bob@example.test", "bob", 1500);
  TestController& erin = r.connect(L"sip:erin@example.test", "erin", 800);
  r.add(L"sip:dave@example.test", "dave");
  std::vector<std::pair<std::string, VRQ::Net::CallHandler*>> others;
  for (const CallController::ActiveCall& call : bob.getOtherActiveCalls())
    others.emplace_back(VRQ::toUtf8(call.text), call.call);
  ASSERT_EQ(1u, others.size());
  EXPECT_EQ(erin.getCallHandler(), others[0].second);
  EXPECT_NE(std::string::npos, others[0].first.find("rin")) << others[0].first;
  bob.hangUp();
  erin.hangUp();
  r.run(0);
  r.run(0);
}

}  // namespace
}  // namespace callpaneltest
