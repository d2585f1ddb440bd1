// The audio page and its advanced audio options dialog: the dialog's
// result, the groups the client ini and the Telvox modes leave, and the
// four values a commit stores.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Controller/MainWindow/AdvancedAudioOptionsController.h"
#include "PrefsPageFixture.h"
#include "UI/Preferences/AdvancedAudioOptionsWindow.h"
#include "UI/Preferences/AudioPrefsPage.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqmisc/KeswinIni.h"

namespace prefspagetest {
namespace {

using VRQ::Controller::AdvancedAudioOptions;
using VRQ::UI::AdvancedAudioOptionsWindow;
using VRQ::UI::AudioPrefsPage;
using VRQ::UI::PreferencesPage;
using VRQ::UI::PreferencesWindow;

// Drives the audio page in a live preferences window, and its modal options dialog, then compares
// results, enabled controls and stored preferences. Showing the dialog blocks the test, so a test
// first queues a step in steps_; the step receives the dialog's handle, turns it into the dialog
// object here and presses its buttons. A step must be queued before the click or call that opens
// the dialog, and it must end the dialog, or the test never goes on. The conversion gives null for
// a handle that belongs to no such dialog, which the steps assert against.
AdvancedAudioOptionsWindow* dialogOf(HWND hwnd) {
  return dynamic_cast<AdvancedAudioOptionsWindow*>(CWnd::FromHandlePermanent(hwnd));
}

// Clicks through the window message so that the button notifies its parent, then drains the
// message queue so that posted work is done before the caller looks.
void press(CWnd& button) {
  button.SendMessage(BM_CLICK, 0, 0);
  VRQTest::pumpUntilIdle();
}

// Ignores being attached and detached; runDialog passes it as the controller when a test shows the
// dialog without going through the page.
struct Opener : VRQ::Controller::IController {
  void viewAttached() override {}
  void viewDetached() override {}
};

class AudioPrefsPageTest : public PrefsPageFixture {
 protected:
  // Ownership of the new page goes into `pages`, while page_ keeps a plain pointer to it for the
  // test. A second call replaces page_ with the page of the new window.
  AudioPrefsPage* openAudio() {
    PreferencesWindow* opened = open(
        [this](VRQ::Controller::PreferencesController* controller, const VRQ::UI::PreferencesServices& services,
               std::vector<std::unique_ptr<PreferencesPage>>& pages) {
          pages.push_back(std::make_unique<AudioPrefsPage>(controller, services));
          page_ = static_cast<AudioPrefsPage*>(pages.back().get());
          return std::vector<PreferencesWindow::PageSlot>{
              {page_, VRQ::UI::PrefsCategory::AUDIO, AudioPrefsPage::Id::audioPrefsPage}};
        },
        L"Audio");
    // page_ may still point to the page of an earlier opening, so the result of open decides what
    // the caller gets.
    return opened != nullptr ? page_ : nullptr;
  }
  // Runs the dialog over `options`, `act` working on it while it is up.
  int runDialog(AdvancedAudioOptions& options, const std::function<void(AdvancedAudioOptionsWindow&)>& act) {
    // Queued before the modal call below, which does not return until this step has ended the
    // dialog. `act` is captured by value.
    steps_.push_back([act](HWND hwnd) {
      AdvancedAudioOptionsWindow* dialog = dialogOf(hwnd);
      ASSERT_NE(nullptr, dialog);
      act(*dialog);
    });
    // The dialog gets the address of the caller's options and writes accepted changes there, so
    // the caller can check them after the return.
    return views_->showModalDialog(AdvancedAudioOptionsWindow::Id::advancedAudioOptionsWindowID, &opener_, &options);
  }

  Opener opener_;
  AudioPrefsPage* page_ = nullptr;
};

// Shows all three groups so that each box can be pressed. AGC starts on and the echo reducer keeps
// its default, which the cases below expect to be off.
AdvancedAudioOptions allShown() {
  AdvancedAudioOptions options;
  options.showAGC = options.showMicBoost = options.showEchoReducer = true;
  options.useAGC = true;
  return options;
}

// The result is 0 for an accepted change and 1 for the rest. Values are compared, not clicks: AGC
// going from true to false and back to true ends with 1, as if nothing had been pressed.
TEST_F(AudioPrefsPageTest, TheDialogEndsWithZeroOnlyWhenAValueChanged) {
  struct Case {
    const char* what;
    std::function<void(AdvancedAudioOptionsWindow&)> act;
    int result;
    bool useAGC;
    bool useEchoReducer;
  } cases[] = {
      {"OK without a change", [](AdvancedAudioOptionsWindow& d) { press(d.okButton_); }, 1, true, false},
      {"a box toggled and back",
       [](AdvancedAudioOptionsWindow& d) {
         press(d.agcOnOff_);
         press(d.agcOnOff_);
         press(d.okButton_);
       },
       1, true, false},
      {"a change",
       [](AdvancedAudioOptionsWindow& d) {
         press(d.useEchoReducer_);
         press(d.okButton_);
       },
       0, true, true},
      {"a change cancelled",
       [](AdvancedAudioOptionsWindow& d) {
         press(d.agcOnOff_);
         press(d.cancelButton_);
       },
       1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs new options, because an accepted change is written into them.
    AdvancedAudioOptions options = allShown();
    EXPECT_EQ(c.result, runDialog(options, c.act));
    EXPECT_EQ(c.useAGC, options.useAGC);
    EXPECT_EQ(c.useEchoReducer, options.useEchoReducer);
  }
}

// Opens the dialog twice from the page: an OK without a change leaves the page clean, and an OK
// with the echo reducer turned on makes it dirty.
TEST_F(AudioPrefsPageTest, AChangeInTheDialogIsCopiedBackAndMakesThePageDirty) {
  // Fixes the starting value, so that one press on the echo reducer box is a change to true.
  audio().setUseReducer(false);
  AudioPrefsPage* page = openAudio();
  ASSERT_NE(nullptr, page);
  steps_.push_back([](HWND hwnd) {
    AdvancedAudioOptionsWindow* dialog = dialogOf(hwnd);
    ASSERT_NE(nullptr, dialog);
    press(dialog->okButton_);
  });
  // Returns only after the queued step has closed the dialog, so the dirty state can be read on
  // the next line.
  clickButton(*page, AudioPrefsPage::Id::audioPrefsAdvOptionsButton);
  EXPECT_FALSE(page->isDirty());
  steps_.push_back([](HWND hwnd) {
    AdvancedAudioOptionsWindow* dialog = dialogOf(hwnd);
    ASSERT_NE(nullptr, dialog);
    press(dialog->useEchoReducer_);
    press(dialog->okButton_);
  });
  clickButton(*page, AudioPrefsPage::Id::audioPrefsAdvOptionsButton);
  EXPECT_TRUE(page->isDirty());
  EXPECT_TRUE(page->useEchoReducer_);
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_TRUE(audio().getUseReducer());
}

// The ini settings remove AGC and mic boost but leave the echo reducer alone. Mode 2 disables all
// three even when the ini offers them, and collapses the wizard group as well.
TEST_F(AudioPrefsPageTest, TheIniAndTelvoxModeTwoLeaveOnlyTheGroupsOffered) {
  struct Case {
    const char* what;
    bool iniAGC, iniMicBoost;
    int mode;
    bool agc, micBoost, echo, wizardCollapsed;
  } cases[] = {
      {"all offered", true, true, 0, true, true, true, false},
      {"the ini offers neither", false, false, 0, false, false, true, false},
      {"mode 2", true, true, 2, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // These singletons outlive a case, so each case sets all three values and inherits nothing
    // from the one before.
    VRQ::Data::KeswinIni::instance().showAGCOption = c.iniAGC;
    VRQ::Data::KeswinIni::instance().showMicBoostOption = c.iniMicBoost;
    VRQ::Data::TelvoxModeManager::instance().setTelvoxMode(c.mode);
    AudioPrefsPage* page = openAudio();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(c.wizardCollapsed, page->wizardContainer_.getCollapsedState() != 0);
    bool agc = false, micBoost = false, echo = false;
    // Capturing by reference is sound here because the step runs inside the clickButton call
    // below, while the locals are alive. The controls have to be read in the step, since they
    // exist only while the dialog is up.
    steps_.push_back([&](HWND hwnd) {
      AdvancedAudioOptionsWindow* dialog = dialogOf(hwnd);
      ASSERT_NE(nullptr, dialog);
      agc = dialog->agcOnOff_.IsWindowEnabled() != FALSE;
      micBoost = dialog->micBoostOnOff_.IsWindowEnabled() != FALSE;
      echo = dialog->useEchoReducer_.IsWindowEnabled() != FALSE;
      press(dialog->cancelButton_);
    });
    clickButton(*page, AudioPrefsPage::Id::audioPrefsAdvOptionsButton);
    EXPECT_EQ(c.agc, agc);
    EXPECT_EQ(c.micBoost, micBoost);
    EXPECT_EQ(c.echo, echo);
    // Takes this case's window down, so that the next openAudio builds a page from the next
    // settings.
    views_->destroyAllViews();
    views_->destroyAllControllers();
    VRQTest::pumpUntilIdle();
  }
}

// The last check matters for the first two: a child of a hidden page also counts as not visible,
// so a visible sounds button shows that the two groups themselves are hidden.
TEST_F(AudioPrefsPageTest, ThePbxModeHidesTheWizardAndTheAdvancedOptions) {
  VRQ::Data::TelvoxModeManager::instance().setTelvoxMode(3);
  AudioPrefsPage* page = openAudio();
  ASSERT_NE(nullptr, page);
  EXPECT_FALSE(page->wizardContainer_.IsWindowVisible());
  EXPECT_FALSE(page->advancedContainer_.IsWindowVisible());
  EXPECT_TRUE(page->soundsEnabled_.IsWindowVisible());
}

// Only the sounds buttons are touched, yet the commit writes all four values, including those of
// groups the ini hides.
TEST_F(AudioPrefsPageTest, ADirtyCommitWritesTheFourValuesWithTheStoredAgcWhenTheIniHidesIt) {
  VRQ::Data::KeswinIni::instance().showAGCOption = false;
  VRQ::Data::KeswinIni::instance().showMicBoostOption = false;
  audio().setAudioPrefsValues(true, true, false, false);
  AudioPrefsPage* page = openAudio();
  ASSERT_NE(nullptr, page);
  EXPECT_EQ(BST_CHECKED, page->soundsEnabled_.GetCheck());
  // Switching and back still makes the page dirty.
  clickButton(*page, AudioPrefsPage::Id::audioPrefsSoundsDisabledButton);
  clickButton(*page, AudioPrefsPage::Id::audioPrefsSoundsEnabledButton);
  EXPECT_TRUE(page->isDirty());
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_TRUE(audio().getCallSoundsEnabled());
  EXPECT_TRUE(audio().getUseReducer());
  EXPECT_FALSE(audio().getUseAGC()) << "the stored value, though the page never offered it";
  EXPECT_TRUE(audio().getDisableMicBoost()) << "no boost choice offered: stored as disabled";

  // The first OK closed the window, so the page is opened again to store the opposite choice too.
  page = openAudio();
  ASSERT_NE(nullptr, page);
  clickButton(*page, AudioPrefsPage::Id::audioPrefsSoundsDisabledButton);
  pressOk();
  EXPECT_FALSE(audio().getCallSoundsEnabled());
}

TEST_F(AudioPrefsPageTest, LaunchWithoutTheAudioWizardDoesNothing) {
  AudioPrefsPage* page = openAudio();
  ASSERT_NE(nullptr, page);
  clickButton(*page, AudioPrefsPage::Id::audioPrefsWizardLaunchButton);
  EXPECT_NE(nullptr, window());
  EXPECT_FALSE(page->isDirty());
}

TEST_F(AudioPrefsPageTest, ThePageAndTheDialogAreDrawnAsTheirReferencePictures) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  AudioPrefsPage* page = openAudio();
  ASSERT_NE(nullptr, page);
  PreferencesWindow* w = window();
  // Forces the pending paint, so that the comparison sees a finished window.
  w->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(w->m_hWnd, QUENBY_UIPREFERENCES_DATA, "audio-page.png"));
  AdvancedAudioOptions options = allShown();
  // The dialog has to be compared inside the step, while it is up. The result is ignored because
  // only the picture counts here.
  runDialog(options, [&look](AdvancedAudioOptionsWindow& dialog) {
    dialog.UpdateWindow();
    VRQTest::pumpUntilIdle();
    EXPECT_TRUE(look.drawnAsReference(dialog.m_hWnd, QUENBY_UIPREFERENCES_DATA, "advanced-audio-options.png"));
    press(dialog.cancelButton_);
  });
}

}  // namespace
}  // namespace prefspagetest
