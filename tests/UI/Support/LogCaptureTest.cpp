// The support-log capture and the start-up's look back at the previous run,
// over the real log store and preferences of a profile in a scratch home.
#include "UI/Support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "support/FileContents.h"
#include "support/ZipEntries.h"
#include "support/ScopedQuenbyHome.h"
#include "vrqdata/LogMessages.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/ProfilesManager.h"

using testing::HasSubstr;
using testing::StartsWith;

namespace {

namespace fs = std::filesystem;
using VRQ::Data::LogMessages;
using VRQ::Data::PreferencesManager;
using VRQ::Data::ProfilesManager;

// Notes what the capture asks of the user interface, in call order, and shows nothing. An empty
// list therefore proves that a box or a folder was not asked for.
struct RecordingUi : VRQ::ILogCaptureUi {
  struct Box {
    std::wstring title;
    std::wstring message;
  };
  void showNotice(const std::wstring& title, const std::wstring& message) override {
    notices.push_back({title, message});
  }
  void showInformation(const std::wstring& title, const std::wstring& message) override {
    information.push_back({title, message});
  }
  void displayFolder(const std::wstring& folder) override { folders.push_back(folder); }

  std::vector<Box> notices;
  std::vector<Box> information;
  std::vector<std::wstring> folders;
};

// A current profile with its preferences loaded and its logs started, as
// start-up leaves them.
class LogCaptureTest : public testing::Test {
 protected:
  // The order matters: the profiles folder is set before the profile is added, the profile is made
  // current before its folders are created, and the preferences load from its data path last. If
  // that load fails, the fatal assertion keeps the test body from running, while TearDown still
  // runs.
  void SetUp() override {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/lang"));
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    ProfilesManager& profiles = ProfilesManager::instance();
    profiles.setProfilesFolder(VRQ::fromUtf8(home_.file("Profiles")));
    profiles.addProfile(L"Test");
    profiles.beginProfileChange(L"Test");
    profiles.endProfileChange();
    profiles.createAllCurrentProfileFolders();
    ASSERT_TRUE(prefs().loadPrefs(profiles.getCurrentProfileDataPath(), false));
  }
  // The logs, preferences and profiles are process-wide instances that outlive the fixture, so
  // each is closed or emptied here. It happens while home_ still exists, because members are
  // destroyed after TearDown.
  void TearDown() override {
    logs().stop(false);
    prefs().close();
    ProfilesManager::instance().deactivate();
    ProfilesManager::instance().setProfilesFolder(L"");
  }

  static LogMessages& logs() { return LogMessages::instance(); }
  static PreferencesManager& prefs() { return PreferencesManager::instance(); }
  std::string logFolder() const { return VRQ::toCurrentCodePage(logs().getLogPath()); }
  std::wstring supportFolder() const { return ProfilesManager::instance().getSupportLogPath(); }
  // The error code passed to the iterator turns a support folder that does not exist into an empty
  // list instead of an exception. Directory order is unspecified, so the callers first check that
  // there is one archive and then read the first entry.
  std::vector<std::string> archives() const {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(VRQ::toCurrentCodePage(supportFolder()), error))
      found.push_back(entry.path().filename().string());
    return found;
  }
  // What a run that ended without an orderly exit leaves: its logs and its
  // running mark, of a process that is gone.
  void leaveACrashedRun() {
    // The log is closed with close() and not with the stop() that TearDown uses, and the running
    // mark is then written by hand, so the next look back meets a run that never finished.
    ASSERT_TRUE(logs().start());
    logs().addToLogs("last words of the crashed run");
    logs().close();
    // The child ends at once and is waited for. Until it is reaped, an ended child still holds its
    // process id; afterwards the id written below belongs to no child of this test.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    int status = 0;
    ::waitpid(gone, &status, 0);
    // Truncating replaces any mark already there. The stream is a temporary, so it is flushed and
    // closed at the end of this statement, before a test looks for the mark. The log folder ends
    // in a separator, which is why the name is simply appended.
    std::ofstream(logFolder() + LogMessages::kRunningMarker, std::ios::trunc) << gone << "\n";
  }

  VRQTest::ScopedQuenbyHome home_;
  RecordingUi ui_;
};

TEST_F(LogCaptureTest, ARunThatDidNotExitProperlyIsCapturedAndTheUserTold) {
  leaveACrashedRun();
  EXPECT_EQ(VRQ::EarlierRun::Recovered, VRQ::captureEarlierRunLogs(ui_, false));

  const auto made = archives();
  // Fatal, because the lines below read made[0], which does not exist in an empty list.
  ASSERT_EQ(1u, made.size());
  EXPECT_THAT(made[0], StartsWith("Dovetel_RECOVERED_logs_"));
  const auto entries = VRQTest::zipEntries(VRQ::toCurrentCodePage(supportFolder()) + made[0]);
  // zipEntries gives the contents by entry name; the count is asserted first so that at() below
  // cannot throw on a missing log.
  ASSERT_EQ(1u, entries.count("Quenby.log"));
  EXPECT_THAT(entries.at("Quenby.log"), HasSubstr("last words of the crashed run"));
  EXPECT_EQ(1u, entries.count("Preferences.txt"));

  ASSERT_EQ(1u, ui_.notices.size());
  EXPECT_EQ(L"Orvelle", ui_.notices[0].title);
  // The whole text is compared, line breaks included, with the support folder set into it. A
  // changed wording in the language resources therefore has to be changed here too.
  EXPECT_EQ(L"The Orvelle did not exit properly from a previous run, and exiting\nproperly is important for your "
            L"network services. Logs are captured in:\n" +
                supportFolder() + L"\nPlease report this to your next level of support if you feel this error is valid.",
            ui_.notices[0].message);
  EXPECT_EQ(std::vector<std::wstring>{supportFolder()}, ui_.folders);
  EXPECT_TRUE(ui_.information.empty());
  // The dump went into the archive and is gone from the logs.
  EXPECT_FALSE(VRQTest::fileExists(VRQ::toCurrentCodePage(logs().getPrefsDumpFileName())));

  // Taken over once: the next look back finds nothing.
  EXPECT_EQ(VRQ::EarlierRun::Clean, VRQ::captureEarlierRunLogs(ui_, false));
  // Still one archive: the second look back not only answers Clean but also packs nothing.
  EXPECT_EQ(1u, archives().size());
}

// The second argument is the silent switch. It changes neither the result nor the archive's
// prefix, only whether the user is told.
TEST_F(LogCaptureTest, ASilentRecoveryMakesTheArchiveOnly) {
  leaveACrashedRun();
  EXPECT_EQ(VRQ::EarlierRun::Recovered, VRQ::captureEarlierRunLogs(ui_, true));
  ASSERT_EQ(1u, archives().size());
  EXPECT_THAT(archives()[0], StartsWith("Dovetel_RECOVERED_logs_"));
  EXPECT_TRUE(ui_.notices.empty());
  EXPECT_TRUE(ui_.folders.empty());
}

// No crashed run is staged here. The flag in the user preferences alone leads to the Unstable
// result, with its own archive prefix and an information box instead of a notice.
TEST_F(LogCaptureTest, AnUnstableRunIsCapturedOnceWithAnInformationBox) {
  ASSERT_TRUE(logs().start());
  logs().addToLogs("a functor found its object gone");
  prefs().getUserPrefs().setInstabilityDetected(true);

  EXPECT_EQ(VRQ::EarlierRun::Unstable, VRQ::captureEarlierRunLogs(ui_, false));
  const auto made = archives();
  ASSERT_EQ(1u, made.size());
  EXPECT_THAT(made[0], StartsWith("Dovetel_UNSTABLE_logs_"));
  const std::wstring archive = supportFolder() + VRQ::fromCurrentCodePage(made[0]);
  ASSERT_EQ(1u, ui_.information.size());
  EXPECT_EQ(L"Capture Support Logs", ui_.information[0].title);
  // This message names the archive itself, where the one for a crashed run names the folder.
  EXPECT_EQ(L"Instability was detected the last time you ran this application.\n\nPlease send the following zip "
            L"file to your next level of support: " +
                archive,
            ui_.information[0].message);
  ASSERT_EQ(1u, ui_.folders.size());
  // Compared as paths and not as text, so a doubled separator in one of them makes no difference.
  EXPECT_EQ(fs::path(VRQ::toCurrentCodePage(supportFolder())), fs::path(VRQ::toCurrentCodePage(ui_.folders[0])));
  EXPECT_TRUE(ui_.notices.empty());
  // The capture has to clear the flag itself; left set, it would bring the same box at the next
  // start, which the second call below rules out.
  EXPECT_FALSE(prefs().getUserPrefs().getInstabilityDetected());

  // The start after that does none of this.
  EXPECT_EQ(VRQ::EarlierRun::Clean, VRQ::captureEarlierRunLogs(ui_, false));
  EXPECT_EQ(1u, archives().size());
  EXPECT_EQ(1u, ui_.information.size());
}

TEST_F(LogCaptureTest, AnUnstableRunWithNothingToPackShowsNoBoxButClearsTheFlag) {
  // No log folder to pack from, and no dump can be written into it.
  fs::remove_all(logFolder());
  // The last character, the separator, is cut off because a file cannot be created under a name
  // that ends in one. With a plain file in the folder's place, nothing can be created below that
  // path.
  std::ofstream(logFolder().substr(0, logFolder().size() - 1)) << "a file where the folder was";
  prefs().getUserPrefs().setInstabilityDetected(true);
  // The result tells what was found about the earlier run, not whether an archive could be made,
  // so it is Unstable even here.
  EXPECT_EQ(VRQ::EarlierRun::Unstable, VRQ::captureEarlierRunLogs(ui_, false));
  EXPECT_TRUE(ui_.information.empty());
  EXPECT_TRUE(ui_.folders.empty());
  EXPECT_FALSE(prefs().getUserPrefs().getInstabilityDetected());
}

TEST_F(LogCaptureTest, TheArchiveCarriesNoSecretPlantedInTheLogsOrTheSettings) {
  // The values are distinctive so that finding one in an entry can only mean a leak, not a chance
  // match.
  const std::string password = "Planted-Pa55word-7781";
  const std::string sipPassword = "sip-Secret-4410";
  const std::string key = "3GPP-Key-99a1";
  prefs().getUserPrefs().setUserName(L"ann");
  prefs().getUserPrefs().setLoginInfo(VRQ::SelfCleanWString(VRQ::fromUtf8(password)), false);
  prefs().getUserPrefs().setSipPassword(VRQ::SelfCleanWString(VRQ::fromUtf8(sipPassword)));
  prefs().getNetworkPrefs().set3GPPSettings(true, true, L"id", VRQ::SelfCleanWString(VRQ::fromUtf8(key)));
  // Secrets where they should never be: typed into a plain setting, kept
  // under a name that says what it is, and traced by careless code.
  prefs().getUserSettings().setUninterpretedString("Note", VRQ::fromUtf8("remember " + password));
  // This number is not set as a password or key anywhere, so only the setting's name can give it
  // away. The note above is the opposite case: a harmless name whose value contains a known
  // secret.
  prefs().getUserSettings().setUninterpretedString("VoiceMailPin", L"86420");
  ASSERT_TRUE(logs().start());
  // Three logs get a secret in three shapes: plain text, an XML element and a SIP header. Masking
  // that knew only one format or one file would miss the others.
  logs().addToLogs("sign-in with password=" + password + " sip=" + sipPassword);
  logs().addToSoapLog("<key>" + key + "</key>");
  logs().logSipMessage(true, "REGISTER sip:corp.example SIP/2.0\r\nX-Debug: " + sipPassword + "\r\n");

  // Title and message are empty, which asks for the archive without a notice. The path comes back
  // as the result, and an empty one would mean that no archive was made.
  const std::wstring archive = VRQ::captureLogs(ui_, L"", L"", VRQ::kSupportLogsPrefix);
  ASSERT_FALSE(archive.empty());
  EXPECT_THAT(VRQ::toCurrentCodePage(archive), HasSubstr("Dovetel_logs_"));
  EXPECT_TRUE(ui_.notices.empty()) << "no notice without title and message";

  const auto entries = VRQTest::zipEntries(VRQ::toCurrentCodePage(archive));
  // All four entries must exist before the search below; a missing log would otherwise pass as one
  // without secrets.
  for (const char* name : {"Quenby.log", "Soap.log", "Sip.log", "Preferences.txt"}) {
    ASSERT_EQ(1u, entries.count(name)) << name;
  }
  for (const auto& entry : entries) {
    for (const std::string& secret : {password, sipPassword, key, std::string("86420")}) {
      EXPECT_EQ(std::string::npos, entry.second.find(secret)) << secret << " in " << entry.first;
    }
  }
  // What is not secret stays readable, the secrets masked in place.
  EXPECT_THAT(entries.at("Quenby.log"), HasSubstr("sign-in with password=*** sip=***"));
  // The expectations from here on guard against masking too much, which would make the archive
  // useless to support.
  EXPECT_THAT(entries.at("Preferences.txt"), HasSubstr("UserName=ann"));
  EXPECT_THAT(entries.at("Preferences.txt"), HasSubstr("Note=remember ***"));
  // The whole value is masked because of its name, whereas the note above keeps the word before
  // the secret.
  EXPECT_THAT(entries.at("Preferences.txt"), HasSubstr("VoiceMailPin=***"));
  // A name that contains "Password" is not enough to mask a value: this flag has to stay readable.
  EXPECT_THAT(entries.at("Preferences.txt"), HasSubstr("RememberPassword=0"));
  EXPECT_FALSE(VRQTest::fileExists(VRQ::toCurrentCodePage(logs().getPrefsDumpFileName())));
}

TEST_F(LogCaptureTest, ADumpThatCannotBeRemovedIsReported) {
  // Installed before the failing removal, so the error it logs is caught.
  VRQTest::ScopedCapture capture("ERROR");
  ASSERT_TRUE(logs().start());
  // Something no removal can take away stands where the dump goes.
  const std::string dump = VRQ::toCurrentCodePage(logs().getPrefsDumpFileName());
  // A directory with something in it stands at the dump's path, and a plain file removal cannot
  // take that away.
  fs::create_directories(dump + "/inside");
  VRQ::PrefsDumpFile file;
  EXPECT_FALSE(file.remove());
  EXPECT_TRUE(capture.logger().contains("Could not remove the preferences dump " + dump));
  // With the obstacle gone there is nothing at the path, and remove() then answers true: what
  // counts is that no dump is left.
  fs::remove_all(dump);
  // A dump already gone is no failure.
  EXPECT_TRUE(file.remove());
}

}  // namespace
