// A first start without -createprofile, as a person meets it: the
// configuration wizard comes before the sign-in; the demo user's name, proxy
// and domain typed and every page passed with Next, Finish leads to the
// sign-in window, whose password signs the new profile in to the demo
// service; Exit ends the client cleanly.
#include <gtest/gtest.h>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

constexpr const char* kWizardTitle = "Config Wizard";
// In the wizard's own coordinates, as its skin places the controls: the
// buttons' row, and the edits of the user and server pages.
constexpr int kNextX = 355, kFinishX = 446, kButtonsY = 314;
constexpr int kUserNameX = 230, kUserNameY = 173;
constexpr int kProxyX = 230, kProxyY = 191;
constexpr int kDomainX = 230, kDomainY = 219;

TEST_P(Road, AFirstStartWithoutAnAccountIsSetUpByTheWizardAndSignsIn) {
  startClient({});
  ASSERT_NE(0u, desk_.waitForWindow(kWizardTitle, kWindowGuard)) << client_->output();
  expectShows(kWizardTitle, "config-wizard.png");
  clickIn(kWizardTitle, kNextX, kButtonsY);
  clickIn(kWizardTitle, kUserNameX, kUserNameY);
  typeIn(kWizardTitle, "demo");
  expectShows(kWizardTitle, "config-wizard-user.png");
  clickIn(kWizardTitle, kNextX, kButtonsY);
  clickIn(kWizardTitle, kProxyX, kProxyY);
  typeIn(kWizardTitle, "sip.demo.quenby.test");
  clickIn(kWizardTitle, kDomainX, kDomainY);
  typeIn(kWizardTitle, "demo.quenby.test");
  // Connection, audio test, audio finish, video test.
  for (int page = 0; page < 4; ++page) clickIn(kWizardTitle, kNextX, kButtonsY);
  clickIn(kWizardTitle, kFinishX, kButtonsY);
  ASSERT_TRUE(desk_.waitUntilGone(kWizardTitle, kWindowGuard)) << client_->output();

  const unsigned long mainWindow = signInAtFirstRun(true);
  ASSERT_NE(0u, mainWindow) << "the profile the wizard made did not sign in; the client said:\n"
                            << client_->output();
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

}  // namespace
}  // namespace VRQTest
