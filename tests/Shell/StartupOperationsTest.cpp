// What start-up does beside its main line: the splash window's progress, the
// look back at an unstable run, the machine identity and the memory-usage
// line.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "Misc/Functor.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "support/RecordingShellLauncher.h"
#include "vrqdata/LogMessages.h"
#include "vrqmisc/ProfilesManager.h"
#include "vrqnetwork/VideoDLL.h"

namespace VRQTest {
namespace {

namespace fs = std::filesystem;

class StartupOperationsTest : public AppTest {
 protected:
  void shipTheLogo() {
    for (const char* name : {"logo.png", "logo.png.nfo"}) {
      fs::copy_file(std::string(QUENBY_RESOURCES_DIR) + "/" + name, installation_.file(name));
    }
  }
};

TEST_F(StartupOperationsTest, TheSplashWindowShowsEachStageOfTheStartAndGoesBeforeTheSignIn) {
  shipTheLogo();
  run({});
  EXPECT_EQ((std::vector<std::wstring>{L"Loading user and codec preferences...", L"Initializing SIP interface...",
                                       L"Initializing main interfaces..."}),
            app_->splashTexts());
  EXPECT_EQ(nullptr, FindWindowW(nullptr, L"")) << "no splash window is left";
}

TEST_F(StartupOperationsTest, AQuietStartOrAMissingLogoShowsNoSplash) {
  shipTheLogo();
  writeIni("[Client]\nQuietStart=true\n");
  run({});
  EXPECT_TRUE(started_);
  EXPECT_TRUE(app_->splashTexts().empty());

  // Once logging started, error lines go to the profile's log too.
  ScopedCapture capture("ERROR");
  fs::remove(installation_.file("logo.png"));
  writeIni("");
  run({});
  EXPECT_TRUE(started_) << "start-up goes on without a splash window";
  EXPECT_TRUE(app_->splashTexts().empty());
  const std::string log = advancedUserLog();
  EXPECT_NE(std::string::npos, log.find("Could not create splash window"));
  EXPECT_EQ(std::string::npos, log.find("splashWindow_")) << "the status updates go to the windowless splash";
}

TEST_F(StartupOperationsTest, AnUnstableRunIsReportedByTheNextStartOnly) {
  VRQ::Functor::nullPointerDetected = true;
  run({});
  VRQ::Functor::nullPointerDetected = false;
  EXPECT_TRUE(boxes_.empty());

  RecordingShellLauncher launcher;
  run({});
  ASSERT_EQ(1u, boxes_.size());
  EXPECT_EQ(L"Capture Support Logs", boxes_[0].title);
  EXPECT_EQ(0u, boxes_[0].text.find(L"Instability was detected the last time you ran this application.\n\n"));
  const std::string support = VRQ::toCurrentCodePage(VRQ::Data::ProfilesManager::instance().getSupportLogPath());
  std::vector<std::string> archives;
  for (const auto& entry : fs::directory_iterator(support)) archives.push_back(entry.path().string());
  ASSERT_EQ(1u, archives.size());
  EXPECT_NE(std::string::npos, archives[0].find("Dovetel_UNSTABLE_logs_"));
  EXPECT_NE(std::wstring::npos, boxes_[0].text.find(VRQ::fromCurrentCodePage(archives[0])));
  ASSERT_EQ(1u, launcher.started().size());
  EXPECT_EQ(fs::path(support), fs::path(launcher.started()[0].back())) << "the support-log folder opens";

  run({});
  EXPECT_EQ(1u, boxes_.size()) << "the start after that shows nothing";
  EXPECT_EQ(1u, launcher.started().size());
}

TEST_F(StartupOperationsTest, ARunThatNeverExitedIsCapturedQuietlyWhenTheIniSaysSo) {
  run({});
  // The run's mark stays as a run that ended without its clean-up leaves it,
  // held by a process that is gone.
  const std::string logs = VRQ::toCurrentCodePage(VRQ::Data::LogMessages::instance().getLogPath());
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  writeFile(logs + VRQ::Data::LogMessages::kRunningMarker, std::to_string(gone) + "\n");

  writeIni("[Client]\nLogRecoverySilent=true\n");
  RecordingShellLauncher launcher;
  run({});
  EXPECT_TRUE(started_);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(launcher.started().empty()) << "no folder opens";
  const std::string support = VRQ::toCurrentCodePage(VRQ::Data::ProfilesManager::instance().getSupportLogPath());
  std::vector<std::string> archives;
  for (const auto& entry : fs::directory_iterator(support)) archives.push_back(entry.path().filename().string());
  ASSERT_EQ(1u, archives.size());
  EXPECT_EQ(0u, archives[0].find("Dovetel_RECOVERED_logs_"));
}

TEST_F(StartupOperationsTest, TheMachineIdentityIsMadeOnceAndGivesTheSipInstanceId) {
  run({});
  const std::wstring first = app_->sipInstanceId();
  ASSERT_EQ(36u, first.size());
  for (std::size_t at : {8u, 13u, 18u, 23u}) EXPECT_EQ(L'-', first[at]);
  EXPECT_TRUE(fileExists(VRQ::toCurrentCodePage(VRQ::Data::ProfilesManager::instance().getProfilesPath()) +
                         "GUIDvrq.dat"));
  run({});
  EXPECT_EQ(first, app_->sipInstanceId());
}

TEST_F(StartupOperationsTest, TheMemoryLineIsArmedAtTheEndOfAFullStartAndAgainEachTimeItIsWritten) {
  ScopedCapture capture("ADVUSERLOG");
  app_ = std::make_unique<TestApp>(VRQ::fromCurrentCodePage(installation_.path()));
  app_->setArguments({L"quenby", L"-profile", L"Memory"});
  writeIni("[Client]\nSuppressLoginAtStart=true\n");
  ASSERT_TRUE(app_->InitInstance());
  EXPECT_TRUE(app_->memoryTimerArmed());
  app_->logMemoryUsage();  // as the timer does when it fires
  EXPECT_TRUE(app_->memoryTimerArmed());
  EXPECT_NE(std::string::npos, advancedUserLog().find("Process: <Virtual Memory Size="));
  app_->ExitInstance();
  EXPECT_FALSE(app_->memoryTimerArmed());

  // A start that ends early never arms it.
  run({L"-alreadyRunning"});
  EXPECT_FALSE(app_->memoryTimerArmed());
}

TEST_F(StartupOperationsTest, VideoIsSetUpOnlyWhenItsLibraryIsLoaded) {
  VRQ::Net::Media::VideoDLL::instance().setLoaded(false);
  run({});
  EXPECT_TRUE(VRQ::Net::Media::VideoDLL::instance().localizedTexts().empty());

  // The next start is a new process, whose video library is there.
  run({});
  VRQ::Net::Media::VideoDLL& video = VRQ::Net::Media::VideoDLL::instance();
  ASSERT_TRUE(video.isLoaded());
  EXPECT_EQ(VRQ::toCurrentCodePage(VRQ::Data::ProfilesManager::instance().getCurrentProfileCustomZvWyxVIDIniPath()),
            video.customSettingsFile());
  const auto texts = video.localizedTexts();
  ASSERT_EQ(128u, texts.size());
  EXPECT_EQ("Incompatible Video Format", texts.at(1));
  EXPECT_EQ("Video Preview", texts.at(4));
  // Missing from the table: the engine gets the key itself.
  EXPECT_EQ("ZvVIDEODLL_99", texts.at(99));
  EXPECT_EQ("ZvVIDEODLL_127", texts.at(127));
  EXPECT_NE(nullptr, video.icon());
}

}  // namespace
}  // namespace VRQTest
