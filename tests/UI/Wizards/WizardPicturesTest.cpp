// Every page of the configuration wizard and the audio wizard's welcome
// page, drawn with the test font, as their reference pictures.
#include "UI/Wizards/AudioTestPage.h"
#include "UI/Wizards/VideoTestPage.h"
#include "WizardFixture.h"
#include "support/ReferencePicture.h"
#include "support/SkinTextsWhole.h"

namespace wizardtest {
namespace {

class WizardPicturesTest : public WizardTest {
 protected:
  // Draws the wizard at page `index`, `prepare` acting on it first.
  ::testing::AssertionResult drawnAt(int viewId, int index, const std::string& picture,
                                     const std::function<void(ConfigWizardDialog&)>& prepare = {}) {
    VRQTest::ReferenceLook look;
    VRQTest::useDefaultTheme(theme_);
    ::testing::AssertionResult drawn = ::testing::AssertionFailure() << "the wizard did not come up";
    run(viewId, [&](ConfigWizardDialog& d) {
      for (int i = 0; i < index; ++i) click(d.nextButton_);
      if (prepare) prepare(d);
      d.UpdateWindow();
      VRQTest::pumpUntilIdle();
      drawn = look.drawnAsReference(d.m_hWnd, QUENBY_UIWIZARDS_DATA, picture);
      click(d.cancelButton_);
    });
    return drawn;
  }
};

TEST_F(WizardPicturesTest, EveryPageOfTheConfigurationWizardIsDrawnAsItsReference) {
  giveAccount();
  const char* const pictures[] = {"welcome.png",    "user.png",       "network.png",   "connection.png",
                                  "audio-test.png", "audio-finish.png", "video-test.png"};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(pictures[i]);
    EXPECT_TRUE(drawnAt(ConfigWizardDialog::Id::configWizardDialogID, i, pictures[i]));
  }
}

// The pictures' test font is narrower than the machine's: with the fonts the
// client draws with, every text of every page fits its place.
TEST_F(WizardPicturesTest, EveryPageOfBothWizardsShowsItsTextsWholeWithTheMachinesFonts) {
  giveAccount();
  for (const int viewId : {ConfigWizardDialog::Id::configWizardDialogID, ConfigWizardDialog::Id::audioWizardDialogID}) {
    run(viewId, [](ConfigWizardDialog& d) {
      for (size_t i = 0; i < d.pages().size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i));
        if (i > 0) click(d.nextButton_);
        VRQTest::pumpUntilIdle();
        EXPECT_EQ(std::vector<std::string>(), VRQTest::skinTextsCut(d.m_hWnd));
      }
      click(d.cancelButton_);
    });
  }
}

TEST_F(WizardPicturesTest, TheUserPageWithThe3gppSettingsIsDrawnAsItsReference) {
  giveAccount();
  ini("[Client]\nAllow3GPP=true\n");
  EXPECT_TRUE(drawnAt(ConfigWizardDialog::Id::configWizardDialogID, 1, "user-3gpp.png"));
}

TEST_F(WizardPicturesTest, TheAudioTestWithTheBarsStandingStillIsDrawnAsItsReference) {
  giveAccount();
  // A reading of the tone microphone, held: the page is drawn between two.
  EXPECT_TRUE(
      drawnAt(ConfigWizardDialog::Id::configWizardDialogID, 4, "audio-test-running.png", [](ConfigWizardDialog& d) {
        auto* page = dynamic_cast<VRQ::UI::AudioTestPage*>(d.pages()[4]);
        ASSERT_NE(nullptr, page);
        page->startButton_.EnableWindow(FALSE);
        page->stopButton_.EnableWindow(TRUE);
        page->onAudioActivityValuesChanged(16422, 8000);
      }));
}

TEST_F(WizardPicturesTest, TheVideoTestAfterSuccessAndAfterFailureIsDrawnAsItsReference) {
  giveAccount();
  for (const bool camera : {true, false}) {
    SCOPED_TRACE(camera ? "success" : "failure");
    configurator().setCameraConnected(camera);
    EXPECT_TRUE(drawnAt(ConfigWizardDialog::Id::configWizardDialogID, 6,
                        camera ? "video-test-success.png" : "video-test-failure.png", [](ConfigWizardDialog& d) {
                          auto* page = dynamic_cast<VRQ::UI::VideoTestPage*>(d.pages()[6]);
                          ASSERT_NE(nullptr, page);
                          click(page->startButton_);
                        }));
  }
}

TEST_F(WizardPicturesTest, TheAudioWizardsWelcomeIsDrawnAsItsReference) {
  EXPECT_TRUE(drawnAt(ConfigWizardDialog::Id::audioWizardDialogID, 0, "audio-welcome.png"));
}

}  // namespace
}  // namespace wizardtest
