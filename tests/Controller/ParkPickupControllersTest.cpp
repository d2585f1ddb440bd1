// The park dialog's controller (whether the general lot is offered, the
// target written for the caller, the park log) and the call-pickup
// controller (the manager's reports passed on, the requests, the rights).

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "Controller/Calls/CallPickupController.h"
#include "Controller/Calls/ParkPickupServices.h"
#include "Controller/Calls/ParkingCallController.h"
#include "Misc/StringUtils.h"
#include "support/Lines.h"
#include "support/ManualActionQueue.h"
#include "support/ManualTimerClock.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqmisc/KeswinIni.h"
#include "Misc/Runtime.h"

namespace {

using VRQ::Controller::CallPickupController;
using VRQ::Controller::ParkingCallController;
using VRQ::Data::CallPickupEntry;
using VRQ::Data::CallPickupManager;
using VRQTest::Lines;

// Stands in for the window services of both controllers and writes each request as a line, so a
// test can check the order of boxes, destroyed views and removed controllers in one comparison.
struct Boxes : VRQ::Controller::ParkPickupServices {
  Lines lines;
  // Null unless a test sets it. The time-out tests point it at their own queue, so that work
  // posted to the main thread runs when the test says so.
  VRQ::ActionQueue* queue = nullptr;
  VRQ::ActionQueue* mainQueue() override { return queue; }
  // One parent per message box, in order. Destroyed views and removed controllers add lines but no
  // parent, so the indexes of the two vectors need not match.
  std::vector<VRQ::Controller::IController*> parents;
  int messageBox(VRQ::Controller::IController* parent, const std::wstring& text, const std::wstring& title, int type,
                 int icon, unsigned wrap) override {
    parents.push_back(parent);
    lines.push_back("box " + VRQ::toUtf8(text) + " / " + VRQ::toUtf8(title) + " " + std::to_string(type) + " " +
                    std::to_string(icon) + " " + std::to_string(wrap));
    return 0;
  }
  void destroyView(unsigned long id) override { lines.push_back("destroy " + std::to_string(id)); }
  void removeController(unsigned long id) override { lines.push_back("remove " + std::to_string(id)); }
};

// The service package that came. Null: none came.
void receivePackage(std::shared_ptr<VRQ::Data::ServicePackage> package) {
  // The manager is a singleton: the package stays in force for whatever reads it next, until
  // another one is set or a new run brings new managers.
  VRQ::Data::ProvisioningManager::instance().setServicePackage(std::move(package));
}

// A null parkService leaves the key out altogether, which is a case of its own: the general lot is
// then offered, just as it is for the value "2".
std::shared_ptr<VRQ::Data::ServicePackage> package(const wchar_t* parkService) {
  auto p = std::make_shared<VRQ::Data::ServicePackage>(VRQ::Data::ServicePackage::CallPark, true);
  if (parkService != nullptr) p->setValue(L"ParkService", parkService);
  return p;
}

TEST(ParkingCall, TheGeneralLotIsOfferedOnlyWhenTheServiceSaysItExists) {
  struct Row {
    const char* name;
    int mode;
    bool withPackage;
    const wchar_t* parkService;
    bool offered;
  };
  // With a package and mode 0, a missing ParkService or "2" offers the lot, while "1" and "4" do
  // not. Mode 2 withholds it even with the plain package that offers it in the first row, and so
  // does having no package.
  const Row rows[] = {
      {"plain package", 0, true, nullptr, true},
      {"park service 2", 0, true, L"2", true},
      {"park service 1", 0, true, L"1", false},
      {"park service 4", 0, true, L"4", false},
      {"mobile Duoline mode", 2, true, nullptr, false},
      {"no package yet", 0, false, nullptr, false},
  };
  for (const Row& row : rows) {
    // Has to come before the mode and the package are set, since both go into the managers of this
    // run. Set earlier, they would be lost to the row.
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    VRQ::Data::TelvoxModeManager::instance().setTelvoxMode(row.mode);
    receivePackage(row.withPackage ? package(row.parkService) : nullptr);
    Boxes boxes;
    ParkingCallController controller(VRQ::Controller::ClientData::ofRun(), nullptr, &boxes);
    EXPECT_EQ(controller.isParkingLotEnabled(), row.offered) << row.name;
  }
}

// The general lot is told to the caller as an empty target, even if a name was typed before it was
// chosen. A named user becomes the target as typed. An empty name is refused, and the caller's
// string is left as it was.
TEST(ParkingCall, TheChoiceBecomesTheCallersTargetAndOnlyAUserIsLogged) {
  struct Row {
    const char* name;
    bool inGeneralLot;
    const wchar_t* typed;
    bool accepted;
    const wchar_t* target;
    bool logged;
  };
  const Row rows[] = {
      {"general lot", true, L"", true, L"", false},
      {"general lot after typing a name", true, L"sip:typed-lot@example.test", true, L"", false},
      {"against a user", false, L"sip:against-7@example.test", true, L"sip:against-7@example.test", true},
      {"against nobody", false, L"", false, L"untouched", false},
  };
  for (const Row& row : rows) {
    Boxes boxes;
    // A starting value that no choice produces, so that an empty target written for the general
    // lot can be told from a target that was not written at all.
    std::wstring target = L"untouched";
    ParkingCallController controller(VRQ::Controller::ClientData::ofRun(), &target, &boxes);
    ParkingCallController::ParkCallParams params;
    params.inGeneralLot = row.inGeneralLot;
    params.againstUser = row.typed;
    EXPECT_EQ(controller.setParkCallParams(params), row.accepted) << row.name;
    EXPECT_EQ(target, row.target) << row.name;
    // A box appears exactly when the choice was refused.
    EXPECT_EQ(boxes.lines.empty(), row.accepted) << row.name;
    if (!row.accepted) {
      EXPECT_EQ(boxes.lines, Lines{"box PARKING_CALL_DLG_AGAINST_USER_ERROR_MSG / "
                                   "PARKING_CALL_DLG_AGAINST_USER_ERROR_TITLE 0 0 0"});
      EXPECT_EQ(boxes.parents.front(), &controller) << "the box is modal over the dialog";
      // A refused choice has nothing to record, so the log is not looked at for this row.
      continue;
    }
    controller.recordParkTarget(params);
    const std::vector<std::wstring> recent = controller.getRecentParkTargets(10);
    const bool front = !recent.empty() && recent.front() == row.typed;
    EXPECT_EQ(front, row.logged) << row.name;
  }
}

// A pickup window's face: what the controller passes on.
struct PickupView : CallPickupController::IGroupPickupInfoUpdatedHandler,
                    CallPickupController::IAdHocPickupInfoUpdatedHandler {
  // Reports of both handler interfaces land in this one vector, so their order among each other
  // can be checked as well.
  Lines lines;
  void handleGroupPickupInfoUpdated() override { lines.push_back("groups"); }
  void handleDirectedPickupCallInfoUpdated(const std::vector<CallPickupEntry>& e, const std::wstring& g) override {
    lines.push_back("directed " + VRQ::toUtf8(g) + " " + std::to_string(e.size()));
  }
  void handleTargetedPickupCallInfoUpdated(const std::vector<CallPickupEntry>& e, const std::wstring& c) override {
    lines.push_back("targeted " + VRQ::toUtf8(c) + " " + std::to_string(e.size()));
  }
};

struct Pickup : ::testing::Test {
  Boxes boxes;
  PickupView view;
  Lines requests;
  // A plain pointer, because close() ends the controller's life itself. The test that calls it
  // sets this to null first, and deleting null in the destructor does nothing.
  CallPickupController* controller = nullptr;

  Pickup() {
    CallPickupManager& m = CallPickupManager::instance();
    // Readies the shared manager before the sender is set and the controller is built on it.
    m.initInstance();
    // Takes the place of the network: it notes the request and returns true for sent. The lambda
    // holds this fixture's address, so the destructor has to take it back before the fixture goes,
    // as the manager lives on.
    m.setRequestSender([this](const std::wstring& target, bool directed) {
      requests.push_back((directed ? "directed " : "targeted ") + VRQ::toUtf8(target));
      return true;
    });
    controller = new CallPickupController(VRQ::Controller::ClientData::ofRun(), &boxes);
    controller->groupHandlers_.add(&view);
    controller->adHocHandlers_.add(&view);
  }
  ~Pickup() override {
    delete controller;
    CallPickupManager::instance().setRequestSender(nullptr);
  }
};

// Attaching reports the groups at once, without waiting for a change. After that, each answer
// reaches the view under the name it was asked for, with the number of its entries: 0 for sales, 1
// for ida.
TEST_F(Pickup, AttachingFetchesTheGroupsAtOnceAndReportsPassOn) {
  controller->viewAttached();
  EXPECT_EQ(view.lines, Lines{"groups"});
  view.lines.clear();
  CallPickupEntry ringing;
  ringing.callId = L"p1";
  CallPickupManager::instance().setGroupPickupCalls({ringing});
  controller->onDirectedPickupCommand(L"sales");
  // Answers the first request before the second is made. The manager holds one ad hoc request at a
  // time, so without this answer the targeted one would be refused.
  CallPickupManager::instance().onAdHocPickupInfo({}, L"sales", true);
  controller->onTargetPickupCommand(L"ida@example.test");
  CallPickupManager::instance().onAdHocPickupInfo({CallPickupEntry()}, L"ida@example.test", false);
  EXPECT_EQ(requests, (Lines{"directed sales", "targeted ida@example.test"}));
  EXPECT_EQ(view.lines, (Lines{"groups", "directed sales 0", "targeted ida@example.test 1"}));
}

// The reason that came with the failure becomes the text of the box, under a fixed title and with
// a wrap of 50.
TEST_F(Pickup, AFailureShowsTheReasonInTheUnsuccessfulBox) {
  controller->onAdHocCallPickupFailure(2, true, L"The group has no calls to give.");
  EXPECT_EQ(boxes.lines,
            Lines{"box The group has no calls to give. / CALLPICKUP_EMPTY_CALL_LIST_ERROR_TITLE 0 0 50"});
  EXPECT_EQ(boxes.parents.front(), controller);
}

TEST_F(Pickup, AnUnansweredRequestIsGivenUpAfterTheListTimeOutSoTheNextGoesOut) {
  VRQTest::ManualTimerClock clock;
  VRQTest::ManualActionQueue queue;
  boxes.queue = &queue;
  const long timeout = VRQ::Data::KeswinIni::instance().getPickupListTimeout();
  // The step to one second before the end needs a positive time-out; with 0 it would move the
  // clock by -1.
  ASSERT_GT(timeout, 0);
  controller->onDirectedPickupCommand(L"sales");
  clock.advance(ACE_Time_Value(timeout - 1));
  EXPECT_EQ(queue.runAll(), 0u) << "not yet";
  EXPECT_TRUE(CallPickupManager::instance().isAdHocRequestPending());
  clock.advance(ACE_Time_Value(1));
  // The expired wait does its work through the main queue, not on the timer. The functor has to
  // arrive there and be run before the request is given up and the box shown.
  ASSERT_TRUE(queue.waitForFunctors(1));
  queue.runAll();
  EXPECT_FALSE(CallPickupManager::instance().isAdHocRequestPending());
  // No string table is loaded here: the text shows as its key.
  EXPECT_EQ(boxes.lines, (Lines{"box CALLDOCK_PICKUP_NO_ANSWER / CALLPICKUP_EMPTY_CALL_LIST_ERROR_TITLE 0 0 50"}));
  // The next request goes out, and its answer in time stops the wait.
  controller->onTargetPickupCommand(L"ida@example.test");
  CallPickupManager::instance().onAdHocPickupInfo({}, L"ida@example.test", false);
  // A full time-out passes after the answer, and nothing is queued. Had the wait not been stopped,
  // a second box would follow for a request already answered.
  clock.advance(ACE_Time_Value(timeout));
  EXPECT_EQ(queue.runAll(), 0u);
  EXPECT_EQ(requests, (Lines{"directed sales", "targeted ida@example.test"}));
  EXPECT_EQ(boxes.lines.size(), 1u);
}

TEST_F(Pickup, ARequestRefusedWhileAnotherWaitsLeavesThatOnesWaitAlone) {
  VRQTest::ManualTimerClock clock;
  VRQTest::ManualActionQueue queue;
  boxes.queue = &queue;
  // Made directly on the manager, so the controller knows nothing of it and has no wait running
  // for it.
  ASSERT_TRUE(CallPickupManager::instance().requestTargetedPickup(L"dock"));  // the dock's, with its own wait
  // Refused because the dock's request is pending. The controller must not start a wait here: when
  // it ran out, it would give up the request of the dock.
  controller->onDirectedPickupCommand(L"sales");
  clock.advance(ACE_Time_Value(VRQ::Data::KeswinIni::instance().getPickupListTimeout()));
  EXPECT_EQ(queue.runAll(), 0u);
  EXPECT_TRUE(CallPickupManager::instance().isAdHocRequestPending());
  EXPECT_EQ(requests, (Lines{"targeted dock"}));
  // The manager outlives this test, so the pending request is withdrawn; left there, it would
  // block later requests.
  CallPickupManager::instance().cancelAdHocRequest();
}

// The controller is built before the package comes, yet the answers change with it, so the rights
// cannot have been copied at construction. The package sets two of the pickup rights, and the
// directed one, which it leaves out, counts as not allowed.
TEST_F(Pickup, RightsAreReadFromTheCurrentPackage) {
  EXPECT_FALSE(controller->groupCallPickupAllowed());
  auto p = package(nullptr);
  p->setValue(L"GroupPickup", L"1");
  p->setValue(L"TargetedPickup", L"1");
  receivePackage(p);
  EXPECT_TRUE(controller->groupCallPickupAllowed());
  EXPECT_FALSE(controller->directedCallPickupAllowed());
  EXPECT_TRUE(controller->targetedCallPickupAllowed());
}

TEST_F(Pickup, CloseDestroysTheWindowAndTheController) {
  // Keeps the pointer for the call and clears the member first, so the fixture does not delete the
  // controller a second time.
  CallPickupController* closing = controller;
  controller = nullptr;
  closing->close();
  EXPECT_EQ(boxes.lines, (Lines{"destroy 6405", "remove 6405"}));
  // The manager no longer reports to it.
  CallPickupEntry ringing;
  // A report after the close checks that the controller has signed off from the manager; otherwise
  // this call would reach a destroyed object.
  ringing.callId = L"p1";
  CallPickupManager::instance().setGroupPickupCalls({ringing});
  EXPECT_TRUE(view.lines.empty());
}

}  // namespace
