// A first start without -createprofile, as a person meets it: the
// configuration wizard comes before the sign-in. A blank user name is
// refused; the demo user's name, proxy and domain typed, high speed chosen
// and the audio and video tests run, Finish leads to the sign-in window,
// whose password signs the new profile in to the demo service. Cancel tells
// that the profile has no account, and the next start meets the wizard
// again; the audio wizard of the audio preferences runs its test too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

constexpr const char* kWizardTitle = "Config Wizard";
constexpr const char* kAudioWizardTitle = "Audio Wizard";
constexpr const char* kBlankNameTitle = "Error: Valid username required";
// In the wizard's own coordinates, as its skin places the controls: the
// buttons' row, the edits of the user and server pages, the connection
// page's high speed, the audio test's Start and Stop and the video test's
// Start (the pages lie at 15,85 of the window).
constexpr int kNextX = 355, kFinishX = 446, kCancelX = 537, kButtonsY = 314;
constexpr int kUserNameX = 230, kUserNameY = 173;
constexpr int kProxyX = 230, kProxyY = 191;
constexpr int kDomainX = 230, kDomainY = 219;
constexpr int kHighSpeedX = 33, kHighSpeedY = 259;
constexpr int kAudioStartX = 160, kAudioStopX = 260, kAudioButtonsY = 222;
constexpr int kVideoStartX = 70, kVideoStartY = 208;
// The audio test's level bars and their figures, which follow the tone.
const ScreenRect kAudioLevels{115, 167, 250, 42};
// In the preferences window's coordinates: the Audio category and the
// Launch of its audio wizard.
constexpr int kAudioCategoryX = 60, kAudioCategoryY = 95;
constexpr int kLaunchX = 222, kLaunchY = 247;
constexpr int kPreferencesCancelX = 466, kPreferencesCancelY = 539;

class WizardRoad : public Road {};

// A box of that title answered at its default button from the keyboard,
// once it has it.
#define ANSWER_BOX(title)                                                            \
  do {                                                                               \
    clickIn(title, 8, 8);                                                            \
    pressIn(title, "Return");                                                        \
    ASSERT_TRUE(desk_.waitUntilGone(title, kWindowGuard)) << "\"" << title << "\" stayed"; \
  } while (0)

// With QUENBY_README_PICTURE set to a file, the road runs with the machine's
// fonts, and the wizard's first page, once it has held still, goes to that
// file (the README's picture); nothing is compared.
TEST_P(Road, AFirstStartWithoutAnAccountIsSetUpByTheWizardAndSignsIn) {
  const char* readmePicture = std::getenv("QUENBY_README_PICTURE");
  realFonts_ = readmePicture != nullptr;
  useToneDevices();
  startClient({});
  ASSERT_NE(0u, desk_.waitForWindow(kWizardTitle, kWindowGuard)) << client_->output();
  if (readmePicture != nullptr) {
    ASSERT_TRUE(saveOnceStill(kWizardTitle, readmePicture));
    return;
  }
  expectShows(kWizardTitle, "wizard-welcome.png");
  clickIn(kWizardTitle, kNextX, kButtonsY);
  // Next with no name is refused with a box, and the page stays.
  clickIn(kWizardTitle, kNextX, kButtonsY);
  ASSERT_NE(0u, desk_.waitForWindow(kBlankNameTitle, kWindowGuard)) << client_->output();
  expectShows(kBlankNameTitle, "wizard-blank-name.png");
  ANSWER_BOX(kBlankNameTitle);
  // The box gone, the wizard has the keyboard again (it was disabled while
  // the box stood): only then does a click in its field reach it.
  ASSERT_TRUE(desk_.waitForKeyboard(desk_.findWindow(kWizardTitle), kWindowGuard))
      << "the wizard did not get the keyboard back from the box";
  clickIn(kWizardTitle, kUserNameX, kUserNameY);
  typeIn(kWizardTitle, "demo");
  expectShows(kWizardTitle, "wizard-user.png");
  clickIn(kWizardTitle, kNextX, kButtonsY);
  clickIn(kWizardTitle, kProxyX, kProxyY);
  typeIn(kWizardTitle, "sip.demo.quenby.test");
  clickIn(kWizardTitle, kDomainX, kDomainY);
  typeIn(kWizardTitle, "demo.quenby.test");
  expectShows(kWizardTitle, "wizard-network.png");
  clickIn(kWizardTitle, kNextX, kButtonsY);
  clickIn(kWizardTitle, kHighSpeedX, kHighSpeedY);
  expectShows(kWizardTitle, "wizard-connection.png");
  clickIn(kWizardTitle, kNextX, kButtonsY);
  // The transmit bar follows the tone the microphone loops.
  clickIn(kWizardTitle, kAudioStartX, kAudioButtonsY);
  expectShows(kWizardTitle, "wizard-audio-test.png");
  clickIn(kWizardTitle, kAudioStopX, kAudioButtonsY);
  clickIn(kWizardTitle, kNextX, kButtonsY);
  clickIn(kWizardTitle, kNextX, kButtonsY);
  clickIn(kWizardTitle, kVideoStartX, kVideoStartY);
  expectShows(kWizardTitle, "wizard-video-test.png");
  clickIn(kWizardTitle, kFinishX, kButtonsY);
  ASSERT_TRUE(desk_.waitUntilGone(kWizardTitle, kWindowGuard)) << client_->output();

  ASSERT_NE(0u, desk_.waitForWindow(kSignInTitle, kWindowGuard)) << client_->output();
  expectShows(kSignInTitle, "wizard-signin.png");
  // The profile holds what the pages were given: the user, one server with
  // the installation's default ports and the domain's location, high speed,
  // and the camera the video test set up.
  std::map<std::string, std::string> stored = storedPreferences();
  EXPECT_EQ("demo", stored["User/UserName"]);
  EXPECT_EQ(0u, stored["Network/Proxies"].find("\tsip.demo.quenby.test\tdemo.quenby.test\t5060\t5060\t5061\t"))
      << stored["Network/Proxies"];
  EXPECT_EQ(std::string::npos, stored["Network/Proxies"].find('\n')) << "more than one server";
  EXPECT_EQ(0u, stored["Network/Locations"].find("demo.quenby.test\t")) << stored["Network/Locations"];
  EXPECT_EQ("2", stored["Connection/ConnectionSpeed"]);
  EXPECT_FALSE(stored["Video/VideoParams"].empty());
  EXPECT_EQ("0", stored["User/RunConfigWizard"]);
  const unsigned long mainWindow = signInAtFirstRun(true);
  ASSERT_NE(0u, mainWindow) << "the profile the wizard made did not sign in; the client said:\n"
                            << client_->output();
  expectShows(kMainWindowTitle, "main.png");
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

TEST_P(WizardRoad, CancelTellsOfTheMissingAccountAndTheNextStartMeetsTheWizardAgain) {
  for (int start = 0; start < 2; ++start) {
    startClient({});
    ASSERT_NE(0u, desk_.waitForWindow(kWizardTitle, kWindowGuard)) << client_->output();
    expectShows(kWizardTitle, "wizard-welcome.png");
    clickIn(kWizardTitle, kCancelX, kButtonsY);
    // The notice (a box titled as the main window), then the sign-in window,
    // which cannot sign in: closed, the client ends.
    ASSERT_NE(0u, desk_.waitForWindow(kMainWindowTitle, kWindowGuard)) << client_->output();
    expectShows(kMainWindowTitle, "wizard-cancelled.png");
    ANSWER_BOX(kMainWindowTitle);
    ASSERT_NE(0u, desk_.waitForWindow(kSignInTitle, kWindowGuard)) << client_->output();
    clickIn(kSignInTitle, kCancelButtonX, kCancelButtonY);
    EXPECT_EQ(0, client_->waitForExit(kWindowGuard)) << client_->output();
    EXPECT_EQ("", storedPreferences()["User/UserName"]);
  }
  expectCleanEnd();
}

TEST_P(WizardRoad, TheAudioPagesLaunchOpensTheAudioWizardWhichRunsItsTest) {
  useToneDevices();
  const unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  expectShows(kMainWindowTitle, "main.png");
  const std::vector<unsigned long> shown = desk_.shownWindows();
  clickIn(kMainWindowTitle, kToolsMenuX, kToolsMenuY);
  ASSERT_TRUE(desk_.waitForNewWindow(shown, kWindowGuard)) << "the Tools menu did not open";
  desk_.type("p");
  ASSERT_NE(0u, desk_.waitForWindow(kPreferencesTitle, kWindowGuard)) << client_->output();
  clickIn(kPreferencesTitle, kAudioCategoryX, kAudioCategoryY);
  clickIn(kPreferencesTitle, kLaunchX, kLaunchY);
  ASSERT_NE(0u, desk_.waitForWindow(kAudioWizardTitle, kWindowGuard)) << client_->output();
  expectShows(kAudioWizardTitle, "audio-wizard-welcome.png");
  clickIn(kAudioWizardTitle, kNextX, kButtonsY);
  clickIn(kAudioWizardTitle, kAudioStartX, kAudioButtonsY);
  expectShows(kAudioWizardTitle, "audio-wizard-test.png");
  clickIn(kAudioWizardTitle, kAudioStopX, kAudioButtonsY);
  clickIn(kAudioWizardTitle, kNextX, kButtonsY);
  clickIn(kAudioWizardTitle, kFinishX, kButtonsY);
  ASSERT_TRUE(desk_.waitUntilGone(kAudioWizardTitle, kWindowGuard)) << client_->output();
  clickIn(kPreferencesTitle, kPreferencesCancelX, kPreferencesCancelY);
  ASSERT_TRUE(desk_.waitUntilGone(kPreferencesTitle, kWindowGuard)) << client_->output();
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

// The client as a person's machine draws it, with its own fonts, which are
// wider than the test font: the wizard's pages and the preferences pages
// whose texts wrap show them whole, nothing cut and no line over the next.
class MachineFontsRoad : public Road {};

TEST_P(MachineFontsRoad, TheWizardsAndThePreferencesPagesShowTheirTextsWhole) {
  realFonts_ = true;
  machineFontPictures_ = true;
  useToneDevices();
  startClient({});
  ASSERT_NE(0u, desk_.waitForWindow(kWizardTitle, kWindowGuard)) << client_->output();
  clickIn(kWizardTitle, kNextX, kButtonsY);
  clickIn(kWizardTitle, kUserNameX, kUserNameY);
  typeIn(kWizardTitle, "demo");
  clickIn(kWizardTitle, kNextX, kButtonsY);
  clickIn(kWizardTitle, kProxyX, kProxyY);
  typeIn(kWizardTitle, "sip.demo.quenby.test");
  clickIn(kWizardTitle, kDomainX, kDomainY);
  typeIn(kWizardTitle, "demo.quenby.test");
  clickIn(kWizardTitle, kNextX, kButtonsY);
  clickIn(kWizardTitle, kHighSpeedX, kHighSpeedY);
  expectShows(kWizardTitle, "fonts-wizard-connection.png");
  clickIn(kWizardTitle, kNextX, kButtonsY);
  expectShows(kWizardTitle, "fonts-wizard-audio-test.png");
  clickIn(kWizardTitle, kNextX, kButtonsY);
  clickIn(kWizardTitle, kNextX, kButtonsY);
  clickIn(kWizardTitle, kFinishX, kButtonsY);
  ASSERT_TRUE(desk_.waitUntilGone(kWizardTitle, kWindowGuard)) << client_->output();
  ASSERT_NE(0u, desk_.waitForWindow(kSignInTitle, kWindowGuard)) << client_->output();
  // The warning of the first sign-in answered from the keyboard, which
  // works with any fonts.
  ASSERT_NE(0u, signInAtFirstRun()) << client_->output();
  ASSERT_TRUE(closeTheTipOfTheDay());
  // The menu's titles lie elsewhere with these fonts: its key instead.
  ASSERT_TRUE(waitUntilDrawn("Ana Ribeiro", kWindowGuard));
  clickIn(kMainWindowTitle, 150, 300);
  desk_.pressWithControl("p");
  ASSERT_NE(0u, desk_.waitForWindow(kPreferencesTitle, kWindowGuard)) << client_->output();
  // The categories by the keyboard from the first: Audio Devices is the
  // fourth, Instant Messaging the tenth.
  clickIn(kPreferencesTitle, 60, 51);
  for (int row = 0; row < 3; ++row) pressIn(kPreferencesTitle, "Down");
  expectShows(kPreferencesTitle, "fonts-preferences-audio-devices.png");
  for (int row = 3; row < 9; ++row) pressIn(kPreferencesTitle, "Down");
  // The time-stamp formats' sample is the time of day.
  expectShowsBlanking(kPreferencesTitle, "fonts-preferences-im.png", {{296, 176, 140, 22}});
  clickIn(kPreferencesTitle, kPreferencesCancelX, kPreferencesCancelY);
  ASSERT_TRUE(desk_.waitUntilGone(kPreferencesTitle, kWindowGuard)) << client_->output();
}

INSTANTIATE_TEST_SUITE_P(, MachineFontsRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

INSTANTIATE_TEST_SUITE_P(, WizardRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
