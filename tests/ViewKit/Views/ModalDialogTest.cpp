/*
 * Checks how the view manager runs modal dialogs, either made from a registered kind by
 * showModalDialog or handed over ready-made to runModal. A scripted answer acts inside each modal
 * loop in place of the user: it ends the loop with a result or calls back into the manager, which
 * is how nesting and aborting are reached. Functors given to an abort wait in the host's queue
 * until the test runs it, so the state in between can be checked.
 */
#include <gmock/gmock.h>

#include "Misc/FunctorExecutors.h"
#include "Controls/IModalDialog.h"
#include "ViewTestFixture.h"
#include "support/CaptureLogger.h"
#include "support/LoopDialog.h"

namespace viewtest {
namespace {

using VRQ::UI::ViewManager;

const unsigned long kDialog = 6119;

using VRQTest::LoopDialog;

class ModalDialogTest : public ViewManagerFixture {
 protected:
  ModalDialogTest() {
    describe(kDialog);
    views_->registerViewKind(kDialog, dialogKind());
  }
  TestController parent_{journal_, 100};
};

TEST_F(ModalDialogTest, ADialogIsNeverOpenedFromTheMainQueue) {
  // Makes the host report that it is working through its main queue, the state in which
  // showModalDialog refuses with -1 and creates no view.
  host_.executing = true;
  VRQTest::ScopedCapture capture;
  EXPECT_EQ(-1, views_->showModalDialog(kDialog, &parent_, nullptr));
  EXPECT_EQ(0, journal_.liveViews);
  EXPECT_TRUE(capture.logger().contains("You can't show modal dialogs from the main action queue."));

  // runModal only complains: the dialog still runs.
  LoopDialog dialog;
  win::ScopedModalAnswer answer([](win::ModalLoop& loop) { loop.end(7); });
  EXPECT_EQ(7, views_->runModal(&dialog, &parent_));
}

TEST_F(ModalDialogTest, TheSameDialogIsNotShownTwiceAtOnceAndIsDestroyedAfterwards) {
  int innerResult = 0;
  int loops = 0;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    // The counter lets only the first loop try to open the dialog again. The inner call must
    // return -1 without a loop of its own, so the count stays at 1.
    if (++loops == 1) innerResult = views_->showModalDialog(kDialog, &parent_, nullptr);
    loop.end(4);
  });
  EXPECT_EQ(4, views_->showModalDialog(kDialog, &parent_, nullptr));
  EXPECT_EQ(-1, innerResult);
  EXPECT_EQ(1, loops);
  EXPECT_EQ(0, journal_.liveViews);
  EXPECT_EQ(1, journal_.liveControllers);  // the parent only: the dialog's controller went with it
  // Closed, it can be shown again.
  EXPECT_EQ(4, views_->showModalDialog(kDialog, &parent_, nullptr));
}

TEST_F(ModalDialogTest, AbortingTwoNestedDialogsRunsTheFunctorOnceAfterTheOuterReturned) {
  LoopDialog outer;
  LoopDialog inner;
  int runs = 0;
  int loops = 0;
  int innerResult = 0;
  std::size_t queuedWhenInnerReturned = 99;
  // The outer loop opens the inner dialog, whose loop then asks for the aborts. Neither branch
  // ends a loop itself, so both -1 results come from the abort.
  win::ScopedModalAnswer answer([&](win::ModalLoop&) {
    if (++loops == 1) {
      innerResult = views_->runModal(&inner, &parent_);
      queuedWhenInnerReturned = host_.queue.size();
    } else {
      EXPECT_TRUE(views_->hasPendingModals(&parent_));
      views_->abortModalDialogs(&parent_, VRQ::makeFunctor([&runs] { ++runs; }));
      // Adding 10 tells the outcomes apart: 1 would mean the first functor ran, 11 both, 10 this
      // one alone.
      views_->abortModalDialogs(&parent_, VRQ::makeFunctor([&runs] { runs += 10; }));
    }
  });
  EXPECT_EQ(-1, views_->runModal(&outer, &parent_));
  EXPECT_EQ(-1, innerResult);
  // The outer dialog was still open at that point, so nothing may have been queued yet.
  EXPECT_EQ(0u, queuedWhenInnerReturned);
  EXPECT_FALSE(views_->hasPendingModals(&parent_));
  EXPECT_EQ(0, runs);
  EXPECT_EQ(1u, host_.queue.runAll());
  // Only the second abort's functor runs.
  EXPECT_EQ(10, runs);
}

TEST_F(ModalDialogTest, AnAbortWithoutDialogsIsQueuedNotRunInPlace) {
  int runs = 0;
  views_->abortModalDialogs(&parent_, VRQ::makeFunctor([&runs] { ++runs; }));
  EXPECT_EQ(0, runs);
  EXPECT_EQ(1u, host_.queue.runAll());
  EXPECT_EQ(1, runs);
}

TEST_F(ModalDialogTest, AbortViewEndsTheViewsDialogsThenDestroysViewAndController) {
  describe(6028);
  views_->registerViewKind(6028, windowKind(false, true));
  views_->createView(6028, nullptr, false);
  TestController* owner = controllerOf(6028);
  LoopDialog dialog;
  int runs = 0;
  win::ScopedModalAnswer answer([&](win::ModalLoop&) {
    views_->abortView(6028, VRQ::makeFunctor([&runs] { ++runs; }));
  });
  EXPECT_EQ(-1, views_->runModal(&dialog, owner));
  // The view outlives the dialog's return; it goes only when the queue runs.
  EXPECT_TRUE(views_->hasView(6028));
  host_.queue.runAll();
  EXPECT_EQ(1, runs);
  EXPECT_FALSE(views_->hasView(6028));
  EXPECT_EQ(nullptr, views_->getController(6028));
}

TEST_F(ModalDialogTest, TheMainWindowControllersDialogsGoToTheOutsideWindowOnceNamed) {
  describe(ViewManager::Id::mainWindowID);
  views_->registerViewKind(ViewManager::Id::mainWindowID, windowKind(false, true));
  CWnd* mainWindow = views_->getMainWindow();
  ASSERT_NE(nullptr, mainWindow);
  VRQ::Controller::IController* mainController = views_->getController(ViewManager::Id::mainWindowID);
  CWnd* owner = nullptr;
  // The owner comes back through the reference argument.
  views_->getWindowForModal(mainController, owner);
  EXPECT_EQ(mainWindow, owner);

  CWnd outside;
  outside.CreateEx(0, AfxRegisterWndClass(0), L"outside", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
  views_->setMainWindowForModal(outside.GetSafeHwnd());
  views_->getWindowForModal(mainController, owner);
  EXPECT_EQ(outside.GetSafeHwnd(), owner->GetSafeHwnd());
  EXPECT_EQ(outside.GetSafeHwnd(), views_->getMainWindowForModal());
  outside.DestroyWindow();
}

}  // namespace
}  // namespace viewtest
