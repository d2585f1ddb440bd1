// The run pages: the progress that follows the installer's messages, the
// status line, the Cancel of a run, and the install, repair and removal
// runs each ending on its result page.

#include <gtest/gtest.h>

#include <kernel/registry.h>
#include <kernel/utf8.h>
#include <msi.h>

#include <string>

#include "Misc/ResourcesManager.h"
#include "Setup/MsiHelper.h"
#include "WizardWorld.h"
#include "platform/msi/MsiPackages.h"
#include "support/MessagePump.h"

namespace {

using namespace VRQ::Setup;
using SetupTest::click;
using SetupTest::enabled;
using SetupTest::windowText;

// Drives the wizard's progress pages against a test product in a temporary prefix. The first tests
// call the installer callbacks on the install page directly and pump the message queue before
// reading the bar, status line or buttons, since those changes reach the controls through the
// queue. The later tests start a run by making a progress page current, wait until one of its two
// result pages is current, and then check the product state, the files and the registry. They
// share the page set, the MsiHelper singleton and the scripted message box answers.
struct RunPages : SetupTest::WizardWorld {
  RunPages() {
    pages.getUserOptions().setInstallFolder(win::fromUtf8(prefix() + "/"));
    pages.setExecutionMode(1);
    // The installer loaded, as the prerequisites page leaves it.
    MsiHelper::instance().initialize(L"");
  }
  // The product's state for this user.
  INSTALLSTATE product() {
    return MsiHelper::instance().queryProductState(win::fromUtf8(MsiTest::kDemoProductCode).c_str());
  }
  // Reads the control's text as it stands, so a queued change shows here only after the queue has
  // been pumped.
  std::wstring status(RunProgressDialog& page) { return windowText(page.statusText_); }
  InstallProgressDialog& installPage() { return page<InstallProgressDialog>(Dialogs::InstallProgress); }
  // The key the language goes under, made as start-up makes it.
  void makeProductKey() {
    HKEY key = nullptr;
    // RegCreateKeyExW opens the key if it already exists. ASSERT_EQ needs a void function, and a
    // failure leaves this helper only, not the calling test.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Corvane\\Corvane Orvelle", 0, nullptr, 0, KEY_ALL_ACCESS,
                              static_cast<SECURITY_ATTRIBUTES*>(nullptr), &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  bool install() {
    pages.setCurrentState(Dialogs::InstallProgress);
    // Waiting for either result page lets a failed run end the wait too; the second check then
    // makes Failed count as false.
    return runUntil([this] { return current() == Dialogs::Complete || current() == Dialogs::Failed; }) &&
           current() == Dialogs::Complete;
  }
};

// ---- the progress base, driven as the installer drives it ----

TEST_F(RunPages, AForwardResetAndTenStepsFillTheBar) {
  // With a total of 100, ten action data messages at 10 a step fill the bar. Once the step flag is
  // clear, a further message adds nothing, and the report of -30 takes 100 down to 70.
  InstallProgressDialog& run = installPage();
  run.onInstallerProgressReset(100, ProgressBarDirection::Forward, true);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(run.progressBar_.getPos(), 0);
  run.onInstallerProgressAction(10, true);
  for (int i = 0; i < 10; ++i) run.onInstallerActionData(L"file");
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(run.progressBar_.getPos(), 100);
  run.onInstallerProgressAction(10, false);
  run.onInstallerActionData(L"file");
  run.onInstallerProgressReport(-30);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(run.progressBar_.getPos(), 70) << "no step while the flag is clear; a report moves it";
}

// The direction applies to steps only: two steps of 10 go from 100 down to 80, while a report of
// 25 is added, giving 105, which is held at 100.
TEST_F(RunPages, ABackwardResetStartsFullAndStepsDown) {
  InstallProgressDialog& run = installPage();
  run.onInstallerProgressReset(100, ProgressBarDirection::Backward, true);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(run.progressBar_.getPos(), 100);
  run.onInstallerProgressAction(10, true);
  run.onInstallerActionData(L"file");
  run.onInstallerActionData(L"file");
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(run.progressBar_.getPos(), 80);
  run.onInstallerProgressReport(25);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(run.progressBar_.getPos(), 100) << "a report goes forward whatever the direction, kept in the range";
}

// The addition makes the total 100 + 50 = 150 and drops the 40 already reached, so the bar stands
// at 0 again.
TEST_F(RunPages, AnAdditionRestartsTheBarOverTheLargerRange) {
  InstallProgressDialog& run = installPage();
  run.onInstallerProgressReset(100, ProgressBarDirection::Forward, true);
  run.onInstallerProgressReport(40);
  run.onInstallerProgressAddition(50);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(run.progressBar_.getPos(), 0);
  // From 0, this report gets to 150 only if the range has grown; the old range would have stopped
  // it at 100.
  run.onInstallerProgressReport(150);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(run.progressBar_.getPos(), 150) << "the range runs to 150";
  // Already at the end: 150 + 10 is held at 150.
  run.onInstallerProgressReport(10);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(run.progressBar_.getPos(), 150);
}

TEST_F(RunPages, TheStatusLineShowsEachActionUntilTextUpdatesAreOff) {
  InstallProgressDialog& run = installPage();
  // Of the three arguments only the description reaches the status line, below the fixed "Status:"
  // line; the time and the action name are not shown.
  run.onInstallerActionStart(L"17:04:55", L"InstallFiles", L"Copying new files");
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(status(run), L"Status:\nCopying new files");
  // The text given here is itself still shown; it is the ones after it that are dropped.
  run.textUpdatesOff(L"Last words");
  run.onInstallerActionStart(L"17:04:56", L"WriteRegistryValues", L"Writing registry values");
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(status(run), L"Status:\nLast words");
  run.textUpdatesOn();
  run.asyncSetProgressText(L"Again");
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(status(run), L"Status:\nAgain");
}

// The installing thread turns the texts off and on again before the page's
// thread has run the queued change: the later "on" wins, and the texts do
// not go silent for the rest of the run; a text queued between the two
// changes nothing, as if the "off" had run when it was called.
TEST_F(RunPages, TextUpdatesTurnedOffAndOnBeforeTheQueueRunsStayOn) {
  InstallProgressDialog& run = installPage();
  // Nothing is pumped until all three calls are made, so their queued work runs together
  // afterwards.
  run.textUpdatesOff(L"Last words");
  run.asyncSetProgressText(L"Between");
  run.textUpdatesOn();
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(status(run), L"Status:\nLast words");
  run.asyncSetProgressText(L"Again");
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(status(run), L"Status:\nAgain");
  // An action start has to get through again as well, not just a text set directly.
  run.onInstallerActionStart(L"17:04:57", L"InstallFiles", L"Copying new files");
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(status(run), L"Status:\nCopying new files");
}

TEST_F(RunPages, TheInstallerEnablesAndDisablesCancel) {
  InstallProgressDialog& run = installPage();
  run.onInstallerCommonDataCancelShow(false);
  VRQTest::pumpUntilIdle();
  EXPECT_FALSE(enabled(run.cancelButton_));
  run.onInstallerCommonDataCancelShow(true);
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(enabled(run.cancelButton_));
}

// ---- the runs ----

TEST_F(RunPages, ASuccessfulInstallWritesTheLanguageAndShowsComplete) {
  makeProductKey();
  pages.setCurrentState(Dialogs::InstallProgress);
  // Checked before runUntil handles any messages, while the page is still as its activation left
  // it.
  EXPECT_EQ(::GetFocus(), installPage().cancelButton_.GetSafeHwnd());
  EXPECT_FALSE(enabled(installPage().backButton_));
  EXPECT_FALSE(enabled(installPage().nextButton_));
  ASSERT_TRUE(runUntil([this] { return current() == Dialogs::Complete || current() == Dialogs::Failed; }));
  EXPECT_EQ(current(), Dialogs::Complete);
  EXPECT_EQ(product(), INSTALLSTATE_DEFAULT);
  EXPECT_EQ(VRQTest::readFile(prefix() + "/readme.txt"), "read me now\n");
  // Compared with the page's own total, because the range of a real run comes from the installer's
  // messages and not from the test.
  EXPECT_EQ(installPage().progressBar_.getPos(), installPage().getProgressTotal()) << "the bar at its end";
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Corvane\\Corvane Orvelle", 0, KEY_QUERY_VALUE, &key),
            ERROR_SUCCESS);
  wchar_t value[16] = {};
  // The size goes in as the buffer's bytes, not characters, and comes back as the bytes stored.
  DWORD size = sizeof value;
  DWORD type = 0;
  EXPECT_EQ(RegQueryValueExW(key, L"Language", nullptr, &type, reinterpret_cast<LPBYTE>(value), &size), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(size, 2 * sizeof(wchar_t)) << "no terminating null counted";
  // The length is given because the stored value brings no terminator of its own.
  EXPECT_EQ(std::wstring(value, 2), L"en");
  EXPECT_FALSE(pages.getCancel());
}

TEST_F(RunPages, ACancelledInstallShowsCancellingThenFailedWithTheFlagClear) {
  InstallProgressDialog& run = installPage();
  // Confirmed before the installer's first message: its first progress
  // message is answered with the cancel.
  buttons = {IDYES};
  click(run.cancelButton_);
  // Read without pumping: the confirmed click changes the text, the button and the flag before it
  // returns.
  EXPECT_EQ(status(run), L"Status:\nCancelling the installation, please wait...");
  EXPECT_FALSE(enabled(run.cancelButton_));
  EXPECT_TRUE(pages.getCancel());
  // The run starts with the cancel flag already set, and starting it must not lose the request.
  pages.setCurrentState(Dialogs::InstallProgress);
  ASSERT_TRUE(runUntil([this] { return current() == Dialogs::Complete || current() == Dialogs::Failed; }));
  EXPECT_EQ(current(), Dialogs::Failed);
  EXPECT_FALSE(pages.getCancel()) << "the run clears it";
  EXPECT_NE(product(), INSTALLSTATE_DEFAULT);
}

TEST_F(RunPages, DecliningTheQuestionLeavesTheRunGoing) {
  makeProductKey();
  buttons = {IDNO};
  pages.setCurrentState(Dialogs::InstallProgress);
  // The run has been started but its messages not yet waited for, so the question comes up during
  // it and the answer No must leave it able to reach Complete.
  click(installPage().cancelButton_);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(enabled(installPage().cancelButton_));
  EXPECT_FALSE(pages.getCancel());
  ASSERT_TRUE(runUntil([this] { return current() == Dialogs::Complete || current() == Dialogs::Failed; }));
  EXPECT_EQ(current(), Dialogs::Complete);
}

// The repair reinstalls the product and the removal removes it, each
// ending on its own result page.
TEST_F(RunPages, RepairAndRemovalRunTheInstallerAndEndOnTheirPages) {
  makeProductKey();
  ASSERT_TRUE(install());
  // With the file deleted, finding it again afterwards shows that the repair really wrote files
  // and did not merely end on the right page.
  std::remove((prefix() + "/readme.txt").c_str());
  pages.setCurrentState(Dialogs::RepairProgress);
  ASSERT_TRUE(runUntil([this] { return current() == Dialogs::RepairComplete || current() == Dialogs::RepairFailed; }));
  EXPECT_EQ(current(), Dialogs::RepairComplete);
  EXPECT_EQ(VRQTest::readFile(prefix() + "/readme.txt"), "read me now\n") << "the missing file is back";
  // Removal starts from the repaired product, so this step depends on the two runs before it.
  pages.setCurrentState(Dialogs::RemoveProgress);
  ASSERT_TRUE(runUntil([this] { return current() == Dialogs::RemoveComplete || current() == Dialogs::RemoveFailed; }));
  EXPECT_EQ(current(), Dialogs::RemoveComplete);
  EXPECT_NE(product(), INSTALLSTATE_DEFAULT);
  EXPECT_FALSE(VRQTest::fileExists(prefix() + "/readme.txt"));
}

// Nothing is installed first, so both runs have no product to work on. The removal follows the
// failed repair in the same wizard, which shows that a failed run does not keep the next one from
// starting and reaching its own page.
TEST_F(RunPages, WithoutAnInstalledProductRepairAndRemovalEndOnTheirFailedPages) {
  pages.setCurrentState(Dialogs::RepairProgress);
  ASSERT_TRUE(runUntil([this] { return current() == Dialogs::RepairComplete || current() == Dialogs::RepairFailed; }));
  EXPECT_EQ(current(), Dialogs::RepairFailed);
  pages.setCurrentState(Dialogs::RemoveProgress);
  ASSERT_TRUE(runUntil([this] { return current() == Dialogs::RemoveComplete || current() == Dialogs::RemoveFailed; }));
  EXPECT_EQ(current(), Dialogs::RemoveFailed);
}

}  // namespace
