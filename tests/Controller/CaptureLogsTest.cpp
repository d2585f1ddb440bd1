// The main window's support log capture: the question, the archive, the
// answer naming it and the folder; the dump never stays behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Controller/MainWindow/MainWindowController.h"
#include "ControllerFixture.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "support/RecordingShellLauncher.h"
#include "vrqdata/LogMessages.h"
#include "vrqmisc/ProfilesManager.h"

namespace {

using namespace VRQTest;
namespace fs = std::filesystem;
using VRQ::Data::LogMessages;
using VRQ::Data::ProfilesManager;

// The controller's world with a current profile whose logs run.
class CaptureLogsTest : public testing::Test {
 protected:
  void SetUp() override {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/lang"));
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    ProfilesManager& profiles = ProfilesManager::instance();
    profiles.setProfilesFolder(VRQ::fromUtf8(fixture_.home.file("Profiles")));
    profiles.addProfile(L"Test");
    profiles.beginProfileChange(L"Test");
    profiles.endProfileChange();
    profiles.createAllCurrentProfileFolders();
    ASSERT_TRUE(LogMessages::instance().start());
    LogMessages::instance().addToLogs("a line for support");
    fixture_.start();
    fixture_.views.take();
  }
  void TearDown() override { LogMessages::instance().stop(false); }

  std::wstring supportFolder() const { return ProfilesManager::instance().getSupportLogPath(); }
  std::vector<std::string> archives() const {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(VRQ::toCurrentCodePage(supportFolder()), error))
      found.push_back(entry.path().string());
    return found;
  }
  std::string dumpFile() const { return VRQ::toCurrentCodePage(LogMessages::instance().getPrefsDumpFileName()); }
  std::string question() const {
    return "ask Would you like to gather all your logs to send to support?  This will take a few moments.  They "
           "will be placed in: " +
           VRQ::toCurrentCodePage(supportFolder()) + " / MAINWINDOW_CAPTURELOGS_TITLE type 1 icon 2";
  }

  ControllerFixture fixture_;
  RecordingShellLauncher launcher_;
};

TEST_F(CaptureLogsTest, CancelMakesNoArchiveAndLeavesNoDump) {
  fixture_.views.messageAnswer = 1;
  fixture_.controller().captureLogs();
  EXPECT_EQ(Lines{question()}, fixture_.views.take());
  EXPECT_TRUE(archives().empty());
  EXPECT_FALSE(fileExists(dumpFile()));
  EXPECT_TRUE(launcher_.started().empty());
}

TEST_F(CaptureLogsTest, OkPacksTheLogsNamesTheArchiveAndThenOpensTheFolder) {
  fixture_.views.messageAnswer = 0;
  fixture_.controller().captureLogs();
  const auto made = archives();
  ASSERT_EQ(1u, made.size());
  EXPECT_EQ(0u, fs::path(made[0]).filename().string().find("Dovetel_logs_"));
  EXPECT_EQ((Lines{question(), "ask Please send the following zip file to your next level of support: " + made[0] +
                                   " / MAINWINDOW_CAPTURELOGS_TITLE type 0 icon 1"}),
            fixture_.views.take());
  ASSERT_EQ(1u, launcher_.started().size());
  EXPECT_EQ(fs::path(VRQ::toCurrentCodePage(supportFolder())), fs::path(launcher_.started()[0].back()));
  EXPECT_FALSE(fileExists(dumpFile()));
}

TEST_F(CaptureLogsTest, NothingToPackEndsWithoutASecondBoxAndADumpLeftBehindIsReported) {
  // Where the dump goes stands something no removal takes away, and there is
  // no support folder to write to.
  fs::create_directories(dumpFile() + "/inside");
  LogMessages::instance().setSupportLogFolder(VRQ::fromUtf8(fixture_.home.file("no-folder/file")));
  std::ofstream(fixture_.home.file("no-folder")) << "a file";
  ScopedCapture capture("ERROR");
  fixture_.views.messageAnswer = 0;
  fixture_.controller().captureLogs();
  LogMessages::instance().setSupportLogFolder(L"");
  EXPECT_EQ(Lines{question()}, fixture_.views.take());
  EXPECT_TRUE(launcher_.started().empty());
  EXPECT_TRUE(capture.logger().contains("Could not remove the preferences dump " + dumpFile()));
  fs::remove_all(dumpFile());
}

}  // namespace
