// Calls parked by others, as the simulated service reports them, reach the
// park list through session routing in the VoIP modes; the list retrieves
// them and lets them go as their calls end.

#include <gtest/gtest.h>

#include "ParkListRig.h"
#include "vrqdata/TelvoxModeManager.h"
#include "Misc/Runtime.h"

namespace parklistroutingtest {
namespace {

using VRQTest::CallRig;
using VRQTest::Lines;
using VRQTest::TestController;

// zed's call in the general lot, yan's against the watched boss, which
// somebody else retrieves half a second after it came.
const std::string kParkedScenario = R"("calls": {"parkTimeout": 0,
    "parties": [{"address": "sip:zed@example.test", "name": "Zed"},
                {"address": "sip:yan@example.test", "name": "Yan"}],
    "parked": [{"at": 1000, "from": "sip:zed@example.test", "name": "Zed", "token": "501"},
               {"at": 1200, "from": "sip:yan@example.test", "name": "Yan", "lot": "sip:boss@example.test",
                "token": "502", "retrievedElsewhereAfter": 500}]},)";

TEST(ParkListRouting, OnlyTheVoipModesListParkedCalls) {
  const std::pair<int, Lines> rows[] = {{0, {}}, {3, {}}, {4, {"new 1 zed", "new 2 yan"}}, {5, {"new 1 zed", "new 2 yan"}}};
  for (const auto& row : rows) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    VRQ::Data::TelvoxModeManager::instance().setTelvoxMode(row.first);
    CallRig r(kParkedScenario);
    r.add(L"sip:zed@example.test", "zed");
    r.add(L"sip:yan@example.test", "yan");
    VRQTest::RigParkServices services(r);
    VRQTest::ParkListLines lines;
    VRQ::Controller::ParkListController list(&services);
    list.addHandler(&lines);
    r.run(1000);  // both parked
    EXPECT_EQ(lines.lines, row.second) << "mode " << row.first;
  }
}

TEST(ParkListRouting, ARetrievedCallIsTheSessionsAndEveryEndedCallLeavesTheList) {
  VRQ::Data::TelvoxModeManager::instance().setTelvoxMode(4);
  CallRig r(kParkedScenario);
  TestController& zed = r.add(L"sip:zed@example.test", "zed");
  r.add(L"sip:yan@example.test", "yan");
  VRQTest::RigParkServices services(r);
  VRQTest::ParkListLines lines;
  VRQ::Controller::ParkListController list(&services);
  list.addHandler(&lines);
  r.run(1000);  // both parked
  ASSERT_EQ(list.getParkedCallCount(), 2u);
  EXPECT_EQ(zed.getCallStatus(), 13);

  list.retrieveCall(1);
  r.run(100);
  EXPECT_EQ(zed.getCallStatus(), 6) << "the session's call is live again";

  // Retrieved elsewhere: its entry goes, and its record outlives the
  // hang-up that follows until the call's last event.
  r.run(500);
  EXPECT_EQ(lines.lines, (Lines{"new 1 zed", "new 2 yan", "gone 2"}));
  zed.hangUp();
  r.run(0);
  r.run(0);
  EXPECT_EQ(lines.lines.back(), "gone 1");
  EXPECT_EQ(list.getParkedCallCount(), 0u);
}

}  // namespace
}  // namespace parklistroutingtest
