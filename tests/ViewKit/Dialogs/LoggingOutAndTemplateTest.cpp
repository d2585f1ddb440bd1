#include "SmallDialogFixture.h"

#include <ace/Time_Value.h>

#include "Misc/TimerScheduler.h"
#include "support/ManualTimerClock.h"
#include "ViewKit/Dialogs/LoggingOutDialog.h"
#include "ViewKit/Dialogs/TemplateController.h"
#include "ViewKit/Dialogs/TemplateView.h"
#include "support/CaptureLogger.h"

namespace dialogtest {
namespace {

using VRQ::UI::LoggingOutDialog;
using VRQ::UI::LoggingOutNotice;
using VRQ::UI::TemplateView;

class LoggingOutTest : public SmallDialogFixture {
 protected:
  LoggingOutDialog* dialog() { return dynamic_cast<LoggingOutDialog*>(views_->getView(LoggingOutDialog::VIEW_ID)); }

  VRQTest::ManualTimerClock clock_;
  VRQ::TimerScheduler timers_;
  LoggingOutNotice notice_{*views_, timers_, recursiveQueue_, 60};
};

TEST_F(LoggingOutTest, ShownCentredAndOnlyTheEndOfSigningOutClosesIt) {
  notice_.open();
  ASSERT_NE(nullptr, dialog());
  EXPECT_TRUE(dialog()->IsWindowVisible());
  EXPECT_NE(static_cast<DWORD>(WS_CAPTION), dialog()->GetStyle() & WS_CAPTION) << "no caption with buttons";
  EXPECT_EQ(0u, dialog()->GetStyle() & (WS_SYSMENU | WS_MINIMIZEBOX));
  CRect window;
  dialog()->GetWindowRect(&window);
  EXPECT_EQ(292, window.Width() - 2) << "the skin's size inside a thin frame";

  dialog()->SendMessage(WM_CLOSE);
  ASSERT_NE(nullptr, dialog()) << "a close request is not for this window";
  EXPECT_TRUE(::IsWindow(dialog()->GetSafeHwnd()));

  views_->hideAllViews();
  EXPECT_TRUE(dialog()->IsWindowVisible()) << "hiding every view leaves the notice";

  notice_.close();
  EXPECT_FALSE(views_->hasView(LoggingOutDialog::VIEW_ID));
  notice_.close();  // again, with nothing open
}

TEST_F(LoggingOutTest, ShowStatesBeyondShowAndHideAreRefused) {
  notice_.open();
  ASSERT_NE(nullptr, dialog());
  EXPECT_FALSE(dialog()->showView(1));
  EXPECT_FALSE(dialog()->IsWindowVisible());
  VRQTest::ScopedCapture capture("ERROR");
  EXPECT_TRUE(dialog()->showView(2));
  EXPECT_TRUE(capture.logger().contains("Invalid show state."));
  EXPECT_FALSE(dialog()->IsWindowVisible());
  EXPECT_FALSE(dialog()->showView(0));
  EXPECT_TRUE(dialog()->IsWindowVisible());
}

TEST_F(LoggingOutTest, ASignOutThatNeverEndsClosesTheNoticeAfterTheTimeOut) {
  notice_.open();
  notice_.close();
  notice_.open();  // the first time-out went with the first close
  clock_.advance(ACE_Time_Value(59));
  clock_.advance(ACE_Time_Value(1));
  ASSERT_TRUE(recursiveQueue_.waitForFunctors(1));
  EXPECT_TRUE(views_->hasView(LoggingOutDialog::VIEW_ID)) << "closed on the UI thread's queue";
  EXPECT_EQ(1u, recursiveQueue_.runAll());
  EXPECT_FALSE(views_->hasView(LoggingOutDialog::VIEW_ID));

  // The notice opens again for the next sign-out, with a time-out of its own.
  notice_.open();
  EXPECT_TRUE(views_->hasView(LoggingOutDialog::VIEW_ID));
  notice_.close();
}

class TemplateViewTest : public SmallDialogFixture {};

TEST_F(TemplateViewTest, RegisteredWithItsControllerShownFloatingAndClosedWithIt) {
  VRQTest::ScopedCapture capture("ERROR");
  ASSERT_EQ(TemplateView::VIEW_ID, views_->createView(TemplateView::VIEW_ID, nullptr, false));
  auto* view = dynamic_cast<TemplateView*>(views_->getView(TemplateView::VIEW_ID));
  ASSERT_NE(nullptr, view);
  auto* controller = dynamic_cast<VRQ::Controller::TemplateController*>(views_->getController(TemplateView::VIEW_ID));
  ASSERT_NE(nullptr, controller);
  EXPECT_EQ(view, views_->getViewFromController(controller));

  ASSERT_FALSE(view->isDocked());
  EXPECT_FALSE(view->showView(0));
  EXPECT_TRUE(view->getUndockFrame().IsWindowVisible()) << "a floating view shows in its own frame";
  EXPECT_TRUE(view->IsWindowVisible());
  EXPECT_TRUE(view->showView(7));
  EXPECT_TRUE(capture.logger().contains("Invalid show state."));

  // A window destroyed alone leaves its controller, which the next one reuses.
  views_->destroyView(TemplateView::VIEW_ID, false);
  ASSERT_EQ(TemplateView::VIEW_ID, views_->createView(TemplateView::VIEW_ID, nullptr, false));
  EXPECT_EQ(controller, views_->getController(TemplateView::VIEW_ID));

  view = dynamic_cast<TemplateView*>(views_->getView(TemplateView::VIEW_ID));
  ASSERT_NE(nullptr, view);
  view->closeWindow();
  EXPECT_FALSE(views_->hasView(TemplateView::VIEW_ID));
  EXPECT_EQ(nullptr, views_->getController(TemplateView::VIEW_ID));
}

}  // namespace
}  // namespace dialogtest
