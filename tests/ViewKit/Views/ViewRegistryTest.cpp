#include <gmock/gmock.h>

#include <vrqmisc/WordWrap.h>
#include <win/modal.h>
#include <win/testing.h>

#include "Controller/Context/ClientContext.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "ViewTestFixture.h"
#include "support/CaptureLogger.h"

namespace viewtest {
namespace {

using VRQ::UI::IManagedView;
using VRQ::UI::ViewCreation;
using VRQ::UI::ViewKind;
using VRQ::UI::ViewManager;

const unsigned long kSession = 5046;
const unsigned long kCallLogs = 6028;
const unsigned long kMakeCall = 5803;
const unsigned long kDockedCall = 6343;
const unsigned long kLoggingOut = 6462;
const unsigned long kSms = 5806;

class ViewRegistryTest : public ViewManagerFixture {
 protected:
  ViewRegistryTest() {
    for (unsigned long id : {kSession, kCallLogs, kMakeCall, kDockedCall, kLoggingOut, kSms}) describe(id);
    ViewKind session = windowKind(true, false);
    session.count = ViewKind::SESSION_WINDOW;
    views_->registerViewKind(kSession, session);
    views_->registerViewKind(kCallLogs, windowKind(false, true));
    views_->registerViewKind(kMakeCall, windowKind(false, false));
    views_->registerViewKind(kLoggingOut, windowKind(false, false));
    ViewKind sms = windowKind(true, false);
    sms.count = ViewKind::SMS_WINDOW;
    views_->registerViewKind(kSms, sms);
    // A docked call offered for pickup (controller data non-null) does not count.
    ViewKind docked = windowKind(true, true);
    docked.count = ViewKind::SESSION_WINDOW;
    docked.countsAtCreation = [](const ViewCreation& c) { return c.controllerData == nullptr; };
    docked.countsAtDestruction = [](IManagedView* view) {
      auto* controller = dynamic_cast<TestController*>(dynamic_cast<TestView*>(view)->controller);
      return !(controller && controller->pickupOffer);
    };
    views_->registerViewKind(kDockedCall, docked);
  }
};

TEST_F(ViewRegistryTest, DynamicIdsStartAt15001WrapAfter49999AndSkipOpenIds) {
  EXPECT_EQ(15001u, views_->generateViewId());
  ViewManager::setViewIdCounter(49998);
  EXPECT_EQ(49999u, views_->generateViewId());
  EXPECT_EQ(15000u, views_->generateViewId());

  ViewManager::setViewIdCounter(15000);
  EXPECT_EQ(15001u, views_->createView(kSession, nullptr, false));
  EXPECT_EQ(15002u, views_->createView(kSession, nullptr, false));
  ViewManager::setViewIdCounter(15000);
  EXPECT_EQ(15003u, views_->generateViewId());
}

TEST_F(ViewRegistryTest, InvalidIdIsNeverAView) {
  EXPECT_FALSE(views_->hasView(ViewManager::INVALID_VIEW_ID));
  EXPECT_TRUE(views_->showView(kCallLogs, IManagedView::SHOW));
  views_->destroyView(kCallLogs, true);
  views_->closeView(kCallLogs);
  views_->enableView(kCallLogs, false);
  EXPECT_EQ(0, journal_.liveViews);
}

TEST_F(ViewRegistryTest, SessionAndSmsWindowsAreCountedAndUncountedOnce) {
  const unsigned long a = views_->createView(kSession, nullptr, false);
  const unsigned long b = views_->createView(kSession, nullptr, false);
  EXPECT_NE(a, b);
  EXPECT_EQ(2, views_->getOpenSessionWindowCount());
  views_->createView(kSms, nullptr, false);
  EXPECT_EQ(1, views_->getOpenSmsWindowCount());

  views_->destroyView(a, true);
  views_->destroyView(a, true);  // already gone: no second decrement
  EXPECT_EQ(1, views_->getOpenSessionWindowCount());
  views_->destroyView(b, true);
  EXPECT_EQ(0, views_->getOpenSessionWindowCount());
  views_->destroyAllViews();
  EXPECT_EQ(0, views_->getOpenSmsWindowCount());
}

TEST_F(ViewRegistryTest, ADockedPickupOfferCountsOnlyOnceTakenUp) {
  int pickup = 1;
  const unsigned long offer = views_->createView(kDockedCall, &pickup, false);
  EXPECT_EQ(0, views_->getOpenSessionWindowCount());
  controllerOf(offer)->pickupOffer = true;
  views_->destroyView(offer, true);
  EXPECT_EQ(0, views_->getOpenSessionWindowCount());

  const unsigned long taken = views_->createView(kDockedCall, &pickup, false);
  views_->onCallPickedup();
  EXPECT_EQ(1, views_->getOpenSessionWindowCount());
  views_->destroyView(taken, true);
  EXPECT_EQ(0, views_->getOpenSessionWindowCount());

  const unsigned long ordinary = views_->createView(kDockedCall, nullptr, false);
  EXPECT_EQ(1, views_->getOpenSessionWindowCount());
  views_->destroyView(ordinary, true);
  EXPECT_EQ(0, views_->getOpenSessionWindowCount());
}

TEST_F(ViewRegistryTest, HideAllViewsLeavesTheLoggingOutDialog) {
  views_->createView(kCallLogs, nullptr, false);
  views_->createView(kLoggingOut, nullptr, false);
  views_->hideAllViews();
  EXPECT_THAT(dynamic_cast<TestView*>(views_->getView(kCallLogs))->shown, ::testing::ElementsAre(1));
  EXPECT_TRUE(dynamic_cast<TestView*>(views_->getView(kLoggingOut))->shown.empty());
}

TEST_F(ViewRegistryTest, DisableAllViewsButOneAndEnableThemAgain) {
  views_->createView(kCallLogs, nullptr, false);
  views_->createView(kMakeCall, nullptr, false);
  views_->disableAllViews(kCallLogs);
  EXPECT_TRUE(dynamic_cast<CWnd*>(views_->getView(kCallLogs))->IsWindowEnabled());
  EXPECT_FALSE(dynamic_cast<CWnd*>(views_->getView(kMakeCall))->IsWindowEnabled());
  views_->enableAllViews();
  EXPECT_TRUE(dynamic_cast<CWnd*>(views_->getView(kMakeCall))->IsWindowEnabled());
}

TEST_F(ViewRegistryTest, AControllerOutlivesItsViewAndIsReusedOnlyByReusingKinds) {
  views_->createView(kCallLogs, nullptr, false);
  TestController* first = controllerOf(kCallLogs);
  views_->destroyView(kCallLogs, true);
  EXPECT_EQ(first, controllerOf(kCallLogs));
  EXPECT_EQ(kCallLogs, views_->createView(kCallLogs, nullptr, false));
  EXPECT_EQ(first, controllerOf(kCallLogs));
  EXPECT_EQ(first, dynamic_cast<TestView*>(views_->getView(kCallLogs))->controller);
  // A second creation while open gives the same view.
  EXPECT_EQ(kCallLogs, views_->createView(kCallLogs, nullptr, false));
  EXPECT_EQ(1, journal_.liveViews);

  views_->createView(kMakeCall, nullptr, false);
  TestController* dialogController = controllerOf(kMakeCall);
  views_->destroyView(kMakeCall, true);
  views_->createView(kMakeCall, nullptr, false);
  EXPECT_NE(dialogController, controllerOf(kMakeCall));
  // The replaced controller is owned by nobody now: the registry's is the new one.
  delete dialogController;

  views_->destroyView(kCallLogs, true);
  views_->destroyController(kCallLogs);
  EXPECT_EQ(nullptr, views_->getController(kCallLogs));
}

TEST_F(ViewRegistryTest, ShutdownDestroysEveryViewBeforeAnyController) {
  views_->createView(kCallLogs, nullptr, false);
  views_->createView(kSession, nullptr, false);
  views_->destroyAllViews();
  EXPECT_EQ(0, journal_.liveViews);
  EXPECT_EQ(2, journal_.liveControllers);
  views_->destroyAllControllers();
  EXPECT_EQ(0, journal_.liveControllers);
}

TEST_F(ViewRegistryTest, GetViewFromControllerFindsTheRegisteredView) {
  views_->createView(kCallLogs, nullptr, false);
  EXPECT_EQ(views_->getView(kCallLogs), views_->getViewFromController(controllerOf(kCallLogs)));
  VRQTest::ScopedCapture capture;
  TestController stranger(journal_, 99);
  EXPECT_EQ(nullptr, views_->getViewFromController(&stranger));
  EXPECT_TRUE(capture.logger().contains("Could not find controller in map."));
}

TEST_F(ViewRegistryTest, SessionWindowLimitLogsNearTheLimit) {
  views_->setWindowLimits(5, 2);
  for (int i = 0; i < 4; ++i) views_->createView(kSession, nullptr, false);
  VRQTest::ScopedCapture capture;
  EXPECT_TRUE(views_->canOpenMoreWindows(1));
  EXPECT_TRUE(capture.logger().contains("CanOpenMoreWindows:1, howManyMore:1, currentlyOpenedWindows:4"));
  views_->createView(kSession, nullptr, false);
  EXPECT_FALSE(views_->canOpenMoreWindows(1));
}

// ---- Creation failures ----

struct FailureCase {
  const char* name;
  unsigned long viewId;
  enum { UNKNOWN_ID, NO_DESCRIPTION, THROWING_VIEW } failure;
  bool incoming;
  const char* errorLine;   // on the ERROR channel, empty for none
  const char* boxText;     // the warning box's text key, empty for no box
};

class ViewFailureTest : public ViewRegistryTest {};

TEST_F(ViewFailureTest, FailedCreationsRegisterNothingAndTellTheUserAsTheKindWants) {
  const FailureCase cases[] = {
      {"unknown id", 5555, FailureCase::UNKNOWN_ID, false, "Cannot create view for invalid view id: 5555", ""},
      {"missing skin description", kSession, FailureCase::NO_DESCRIPTION, false,
       "createView returned invalid view ID", ""},
      {"throwing window, general", kSession, FailureCase::THROWING_VIEW, false, "",
       "CREATEVIEW_FAILED_GENERAL"},
      {"throwing window, incoming call", kSession, FailureCase::THROWING_VIEW, true, "",
       "CREATEVIEW_FAILED_INCOMING_CALL"},
      {"throwing docked converged call", 6344, FailureCase::THROWING_VIEW, true, "",
       "CREATEVIEW_FAILED_GENERAL"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.failure != FailureCase::UNKNOWN_ID) describe(c.viewId);
    ViewKind kind = windowKind(true, false);
    kind.count = ViewKind::SESSION_WINDOW;
    kind.isIncomingSession = [&c](void*) { return c.incoming; };
    if (c.failure == FailureCase::THROWING_VIEW)
      kind.makeView = [](const ViewCreation&) -> IManagedView* {
        throw VRQ::VRQException("CreateSkinFrameWndException", "Error creating frame window.");
      };
    if (c.failure == FailureCase::NO_DESCRIPTION) undescribe(c.viewId);
    if (c.failure != FailureCase::UNKNOWN_ID) views_->registerViewKind(c.viewId, kind);

    std::wstring boxText;
    win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
      boxText = loop.description;
      loop.end(IDOK);
    });
    VRQTest::ScopedCapture capture;
    EXPECT_EQ(ViewManager::INVALID_VIEW_ID, views_->createView(c.viewId, nullptr, false));
    if (*c.errorLine) {
      EXPECT_TRUE(capture.logger().contains(c.errorLine));
    }
    if (*c.boxText) {
      const std::wstring expected =
          VRQ::wordWrapString(VRQ::Data::ResourcesManager::instance().getString(VRQ::fromUtf8(c.boxText)), 80);
      EXPECT_EQ(expected, boxText);
    } else {
      EXPECT_TRUE(boxText.empty());
    }
    EXPECT_EQ(0, journal_.liveViews);
    EXPECT_EQ(0, journal_.liveControllers);
    EXPECT_EQ(0, views_->getOpenSessionWindowCount());
    EXPECT_FALSE(views_->hasView(15001));
    ViewManager::setViewIdCounter(15000);
  }
}

TEST_F(ViewFailureTest, AFailedRecreationKeepsTheReusedControllerRegisteredAndAlive) {
  views_->createView(kCallLogs, nullptr, false);
  TestController* controller = controllerOf(kCallLogs);
  views_->destroyView(kCallLogs, true);
  ViewKind failing = windowKind(false, true);
  failing.makeView = [](const ViewCreation&) -> IManagedView* {
    throw VRQ::VRQException("CreateSkinFrameWndException", "Error creating frame window.");
  };
  views_->registerViewKind(kCallLogs, failing);
  win::ScopedModalAnswer answer([](win::ModalLoop& loop) { loop.end(IDOK); });
  EXPECT_EQ(ViewManager::INVALID_VIEW_ID, views_->createView(kCallLogs, nullptr, false));
  EXPECT_EQ(controller, controllerOf(kCallLogs));
  EXPECT_EQ(1, journal_.liveControllers);
}

// The controllers and windows take their services when they are made: the
// creation record hands every maker the context the manager was given.
TEST_F(ViewRegistryTest, EveryMakerIsHandedTheContextTheManagerWasGiven) {
  std::vector<const VRQ::Controller::ClientContext*> seen;
  ViewKind told = windowKind(false, false);
  const auto makeController = told.makeController;
  const auto makeView = told.makeView;
  told.makeController = [&seen, makeController](const ViewCreation& c) {
    seen.push_back(c.context);
    return makeController(c);
  };
  told.makeView = [&seen, makeView](const ViewCreation& c) {
    seen.push_back(c.context);
    return makeView(c);
  };
  views_->registerViewKind(kMakeCall, told);
  // A controller of a kind that does not reuse goes with its window, as the
  // client's own end themselves.
  auto openAndClose = [this] {
    const unsigned long id = views_->createView(kMakeCall, nullptr, false);
    views_->destroyView(id, false);
    views_->destroyController(id);
  };

  openAndClose();
  VRQ::Controller::ClientContext context;
  views_->useClientContext(&context);
  openAndClose();
  views_->useClientContext(nullptr);
  openAndClose();

  const std::vector<const VRQ::Controller::ClientContext*> expected = {nullptr,  nullptr, &context,
                                                                       &context, nullptr, nullptr};
  EXPECT_EQ(expected, seen) << "controller then view, for each of the three windows";
}

}  // namespace
}  // namespace viewtest
