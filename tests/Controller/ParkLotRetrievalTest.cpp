// The main window's retrieval of a parked call by its id (Ctrl+Shift+P)
// reaches the simulated service's park lot: a call parked there comes back
// as a new call of the client's; an id the lot does not hold fails.

#include <gtest/gtest.h>

#include <string>

#include "Controller/MainWindow/MainWindowController.h"
#include "ControllerFixture.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Dialogs/SingleEditRequest.h"
#include "outside/vrqnetwork/NewCallCapture.h"

namespace VRQTest {
namespace {

// zed's call waits in the general lot from two seconds after the sign-in.
std::string parkLotScenario() {
  std::string scenario = controllerScenario();
  scenario.insert(scenario.find('{') + 1, R"(
  "calls": {"parkTimeout": 0,
    "parties": [{"address": "sip:zed@example.test", "name": "Zed"}],
    "parked": [{"at": 2000, "from": "sip:zed@example.test", "name": "Zed", "token": "501"}]},)");
  return scenario;
}

TEST(ParkLotRetrieval, TheTypedIdTakesTheCallOutOfTheLot) {
  struct Row {
    const wchar_t* typed;
    const wchar_t* party;
  };
  const Row rows[] = {{L"501", L"sip:zed@example.test"},
                      {L"999", L"sip:999@example.test"},
                      {L"501", L"sip:501@example.test"}};  // taken already: the lot no longer holds it
  NewCallCapture capture;  // outlives the network that reports to it
  ControllerFixture f(parkLotScenario());
  auto& ctl = f.startSignedIn();
  f.net->setNewCallListener(&capture);
  f.advance(2000);
  ASSERT_NE(capture.call, nullptr);
  EXPECT_TRUE(capture.details.callPark) << "the lot's call as the park list meets it";
  for (const Row& row : rows) {
    capture = NewCallCapture();
    f.views.otherDialog = [row](int view, void* data) {
      EXPECT_EQ(view, 6122);
      static_cast<VRQ::Controller::SingleEditRequest*>(data)->text = row.typed;
      return 0;
    };
    ctl.retrieveParkedCallWithId();
    f.advance(100);
    ASSERT_NE(capture.call, nullptr) << VRQ::toUtf8(row.typed);
    EXPECT_TRUE(capture.details.autoRetrieved);
    EXPECT_FALSE(capture.details.incoming);
    EXPECT_EQ(capture.details.remoteParty.getSipAddress(), row.party);
    f.net->callHandler_Hangup(capture.call);
    f.advance(1000);
  }
}

}  // namespace
}  // namespace VRQTest
