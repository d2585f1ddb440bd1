// The support-log capture and the start-up's look back at the previous run,
// over the real log store and preferences of a profile in a scratch home.
#include "ViewKit/Support/LogCapture.h"

#include <mfc/MessageBox.h>
#include <win/dialogs.h>
#include <win/modal.h>
#include <win/testing.h>
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "Misc/ResourcesManager.h"
#include "Misc/Runtime.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "support/FileContents.h"
#include "support/ZipEntries.h"
#include "ViewKit/Support/CrashReport.h"
#include "vrqdata/MiscPrefs.h"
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

// Stands in for the user interface that the capture code talks to. Calls are kept as copies in the
// order they came, one list per kind, so a test can check what was shown, how often, and that
// nothing was.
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
  // Order matters here: the profiles folder is pointed into the scratch home before the profile is
  // added, and the preferences are loaded last, from the data path of the profile just made
  // current. A failed load is a fatal failure in SetUp, so the test body is then not run.
  void SetUp() override {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/lang"));
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    ProfilesManager& profiles = ProfilesManager::instance();
    profiles.setProfilesFolder(VRQ::fromUtf8(home_.file("Profiles")));
    profiles.addProfile(L"Test");
    // The begin and end calls together make "Test" the current profile; the folder creation and
    // data path that follow ask for the current one.
    profiles.beginProfileChange(L"Test");
    profiles.endProfileChange();
    profiles.createAllCurrentProfileFolders();
    ASSERT_TRUE(prefs().loadPrefs(profiles.getCurrentProfileDataPath(), false));
  }

  // Both stores are process-wide singletons, so what a test sets in them is seen by the code under
  // test without being passed along.
  static LogMessages& logs() { return LogMessages::instance(); }
  static PreferencesManager& prefs() { return PreferencesManager::instance(); }
  // The path ends in a separator: file names are appended to it directly, and one test cuts off
  // the last character to get the bare folder name.
  std::string logFolder() const { return VRQ::toCurrentCodePage(logs().getLogPath()); }
  std::wstring supportFolder() const { return ProfilesManager::instance().getSupportLogPath(); }
  // Lists everything in the support folder, not just zip files, so a count of one also shows that
  // no stray file was left beside the archive. The error code overload makes a folder that does
  // not exist yet read as empty instead of throwing.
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
    // A failed assertion leaves only this helper; the calling test goes on, already marked as
    // failed.
    ASSERT_TRUE(logs().start());
    logs().addToLogs("last words of the crashed run");
    // Closed before the mark is written below, so the mark on disk is the one made here, whatever
    // the close did with its own.
    logs().close();
    // Gives a process id that was real but has ended. The child leaves through _exit, which skips
    // the exit handlers and stream flushes it inherited from the test program. The parent must
    // wait for it: until reaped, the child stays in the process table and its id would still look
    // alive.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    int status = 0;
    ::waitpid(gone, &status, 0);
    // The unnamed stream closes at the end of this statement, so the mark is complete on disk
    // before the test looks back at the run. It holds the process id and a line end, for example
    // "4242" and a newline.
    std::ofstream(logFolder() + LogMessages::kRunningMarker, std::ios::trunc) << gone << "\n";
  }

  // Members are destroyed in reverse order of declaration, so this must stay above run_ for the
  // folder to outlive the run that uses it.
  VRQTest::ScopedQuenbyHome home_;
  // The fixture's own run, its profile and logs open in it: it ends, and
  // they with it, before the folder goes.
  VRQ::Misc::Runtime run_;
  RecordingUi ui_;
};

TEST_F(LogCaptureTest, ARunThatDidNotExitProperlyIsCapturedAndTheUserTold) {
  leaveACrashedRun();
  // The false asks for a recovery that talks to the user; the silent variant is covered by the
  // next test.
  EXPECT_EQ(VRQ::EarlierRun::Recovered, VRQ::captureEarlierRunLogs(ui_, false));

  const auto made = archives();
  ASSERT_EQ(1u, made.size());
  EXPECT_THAT(made[0], StartsWith("Dovetel_RECOVERED_logs_"));
  const auto entries = VRQTest::zipEntries(VRQ::toCurrentCodePage(supportFolder()) + made[0]);
  ASSERT_EQ(1u, entries.count("Quenby.log"));
  EXPECT_THAT(entries.at("Quenby.log"), HasSubstr("last words of the crashed run"));
  EXPECT_EQ(1u, entries.count("Preferences.txt"));

  ASSERT_EQ(1u, ui_.notices.size());
  EXPECT_EQ(L"Orvelle", ui_.notices[0].title);
  // This notice names the support folder, whereas the box for an unstable run names the archive
  // itself.
  EXPECT_EQ(L"The Orvelle did not exit properly from a previous run, and exiting\nproperly is important for your "
            L"network services. Logs are captured in:\n" +
                supportFolder() +
                L"\nPlease report this to your next level of support if you feel this error is valid.",
            ui_.notices[0].message);
  EXPECT_EQ(std::vector<std::wstring>{supportFolder()}, ui_.folders);
  EXPECT_TRUE(ui_.information.empty());
  // The dump went into the archive and is gone from the logs.
  EXPECT_FALSE(VRQTest::fileExists(VRQ::toCurrentCodePage(logs().getPrefsDumpFileName())));

  // Taken over once: the next look back finds nothing.
  EXPECT_EQ(VRQ::EarlierRun::Clean, VRQ::captureEarlierRunLogs(ui_, false));
  // Still one archive: the second look neither packed the logs again nor added a file.
  EXPECT_EQ(1u, archives().size());
}

// With true as the second argument the result and the archive are the same as for a loud recovery,
// but no notice is shown and no folder is opened.
TEST_F(LogCaptureTest, ASilentRecoveryMakesTheArchiveOnly) {
  leaveACrashedRun();
  EXPECT_EQ(VRQ::EarlierRun::Recovered, VRQ::captureEarlierRunLogs(ui_, true));
  ASSERT_EQ(1u, archives().size());
  EXPECT_THAT(archives()[0], StartsWith("Dovetel_RECOVERED_logs_"));
  EXPECT_TRUE(ui_.notices.empty());
  EXPECT_TRUE(ui_.folders.empty());
}

// The run is marked by the instability flag in the user preferences, not by a planted mark of a
// dead process. It is announced through showInformation, and showNotice stays unused.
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
  EXPECT_EQ(L"Instability was detected the last time you ran this application.\n\nPlease send the following zip "
            L"file to your next level of support: " +
                archive,
            ui_.information[0].message);
  ASSERT_EQ(1u, ui_.folders.size());
  // Compared as paths, not strings, so doubled separators make no difference; a missing separator
  // at the end still would.
  EXPECT_EQ(fs::path(VRQ::toCurrentCodePage(supportFolder())), fs::path(VRQ::toCurrentCodePage(ui_.folders[0])));
  EXPECT_TRUE(ui_.notices.empty());
  // Clearing the flag is what keeps the same instability from being reported at each later start,
  // as the second look below shows.
  EXPECT_FALSE(prefs().getUserPrefs().getInstabilityDetected());

  // The start after that does none of this.
  EXPECT_EQ(VRQ::EarlierRun::Clean, VRQ::captureEarlierRunLogs(ui_, false));
  EXPECT_EQ(1u, archives().size());
  EXPECT_EQ(1u, ui_.information.size());
}

TEST_F(LogCaptureTest, AnUnstableRunWithNothingToPackShowsNoBoxButClearsTheFlag) {
  // No log folder to pack from, and no dump can be written into it.
  fs::remove_all(logFolder());
  // Cutting the last character turns a path such as "/x/Logs/" into "/x/Logs", so an ordinary file
  // takes the folder's name. Removing the folder alone would not be enough, since it could simply
  // be created again.
  std::ofstream(logFolder().substr(0, logFolder().size() - 1)) << "a file where the folder was";
  prefs().getUserPrefs().setInstabilityDetected(true);
  // The result tells how the previous run went, not whether an archive was made, so it is Unstable
  // even though nothing could be packed.
  EXPECT_EQ(VRQ::EarlierRun::Unstable, VRQ::captureEarlierRunLogs(ui_, false));
  EXPECT_TRUE(ui_.information.empty());
  EXPECT_TRUE(ui_.folders.empty());
  EXPECT_FALSE(prefs().getUserPrefs().getInstabilityDetected());
}

// Plants secrets through the preference setters and then repeats them in settings and logs. Only
// the packed copies are examined, so the test leaves open whether a secret is masked when a line
// is logged or when it is packed.
TEST_F(LogCaptureTest, TheArchiveCarriesNoSecretPlantedInTheLogsOrTheSettings) {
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
  // This value is given to no password setter, so only the setting's name can tell that it must be
  // masked.
  prefs().getUserSettings().setUninterpretedString("VoiceMailPin", L"86420");
  ASSERT_TRUE(logs().start());
  logs().addToLogs("sign-in with password=" + password + " sip=" + sipPassword);
  logs().addToSoapLog("<key>" + key + "</key>");
  logs().logSipMessage(true, "REGISTER sip:corp.example SIP/2.0\r\nX-Debug: " + sipPassword + "\r\n");

  // Empty title and message ask for the archive without a notice. The result is the archive's full
  // path, which is why the name is looked for inside it below and not at its start.
  const std::wstring archive = VRQ::captureLogs(ui_, L"", L"", VRQ::kSupportLogsPrefix);
  ASSERT_FALSE(archive.empty());
  EXPECT_THAT(VRQ::toCurrentCodePage(archive), HasSubstr("Dovetel_logs_"));
  EXPECT_TRUE(ui_.notices.empty()) << "no notice without title and message";

  const auto entries = VRQTest::zipEntries(VRQ::toCurrentCodePage(archive));
  // Presence is checked first, because the search for secrets would pass without a word for a log
  // that was never packed.
  for (const char* name : {"Quenby.log", "Soap.log", "Sip.log", "Preferences.txt"}) {
    ASSERT_EQ(1u, entries.count(name)) << name;
  }
  // Goes through all entries, not just the four named above, so a file added to the archive later
  // is searched as well.
  for (const auto& entry : entries) {
    for (const std::string& secret : {password, sipPassword, key, std::string("86420")}) {
      EXPECT_EQ(std::string::npos, entry.second.find(secret)) << secret << " in " << entry.first;
    }
  }
  // What is not secret stays readable, the secrets masked in place.
  EXPECT_THAT(entries.at("Quenby.log"), HasSubstr("sign-in with password=*** sip=***"));
  EXPECT_THAT(entries.at("Preferences.txt"), HasSubstr("UserName=ann"));
  EXPECT_THAT(entries.at("Preferences.txt"), HasSubstr("Note=remember ***"));
  EXPECT_THAT(entries.at("Preferences.txt"), HasSubstr("VoiceMailPin=***"));
  // The name contains "Password" but the value is a plain flag, so masking by name must not
  // swallow it.
  EXPECT_THAT(entries.at("Preferences.txt"), HasSubstr("RememberPassword=0"));
  EXPECT_FALSE(VRQTest::fileExists(VRQ::toCurrentCodePage(logs().getPrefsDumpFileName())));
}

TEST_F(LogCaptureTest, ADumpThatCannotBeRemovedIsReported) {
  VRQTest::ScopedCapture capture("ERROR");
  ASSERT_TRUE(logs().start());
  // Something no removal can take away stands where the dump goes.
  const std::string dump = VRQ::toCurrentCodePage(logs().getPrefsDumpFileName());
  // Makes a directory with another one inside it where the dump file belongs; a plain file removal
  // refuses a directory that is not empty.
  fs::create_directories(dump + "/inside");
  VRQ::PrefsDumpFile file;
  EXPECT_FALSE(file.remove());
  EXPECT_TRUE(capture.logger().contains("Could not remove the preferences dump " + dump));
  fs::remove_all(dump);
  // A dump already gone is no failure.
  EXPECT_TRUE(file.remove());
}

// The crash reporter, as the crashed client starts it: its arguments, and
// what it packs and shows.
TEST(CrashReporterArguments, GoThereAndBackAndAnythingElseIsRefused) {
  VRQ::CrashReportSettings settings;
  settings.logFolder = L"/home/ann/Logs/";
  // The space in this path shows that each setting travels as one argument and is not split on the
  // way.
  settings.supportFolder = L"/home/ann/Support Logs/";
  settings.profileDataPath = L"/home/ann/Data/";
  settings.title = L"Orvelle";
  settings.crashText = L"The application has detected an unrecoverable error and must shut down.";
  settings.archiveText = L"Please send the following zip file to your next level of support:";
  // The two flags get opposite values, so mixing them up between writing and parsing would be
  // noticed.
  settings.captureCrashLogs = false;
  settings.clearPrivateDataEnabled = true;
  const std::vector<std::string> argv = VRQ::crashReporterArguments("/opt/quenby/bin/quenby", settings);
  // Must be fatal: the ranges below start two places in, past the program and the option, and
  // would be invalid on a shorter list.
  ASSERT_GE(argv.size(), 2u);
  EXPECT_EQ("/opt/quenby/bin/quenby", argv[0]);
  EXPECT_EQ(VRQ::kCrashReportOption, argv[1]);
  VRQ::CrashReportSettings back;
  ASSERT_TRUE(VRQ::parseCrashReporterArguments(std::vector<std::string>(argv.begin() + 2, argv.end()), back));
  EXPECT_EQ(settings.supportFolder, back.supportFolder);
  EXPECT_EQ(settings.crashText, back.crashText);
  EXPECT_FALSE(back.captureCrashLogs);
  EXPECT_TRUE(back.clearPrivateDataEnabled);

  // One argument too few is refused, not filled in with a default.
  std::vector<std::string> shorter(argv.begin() + 2, argv.end() - 1);
  EXPECT_FALSE(VRQ::parseCrashReporterArguments(shorter, back));
  std::vector<std::string> badFlag(argv.begin() + 2, argv.end());
  // The last argument is a flag, and a word like "yes" is not accepted for it.
  badFlag.back() = "yes";
  EXPECT_FALSE(VRQ::parseCrashReporterArguments(badFlag, back));
}

class CrashReportTest : public LogCaptureTest {
 protected:
  // Builds what a crashed client would hand over for the current profile. The
  // clearPrivateDataEnabled flag keeps its default here; a test that needs it sets it on the
  // result.
  VRQ::CrashReportSettings settings(bool capture) {
    VRQ::CrashReportSettings s;
    s.logFolder = logs().getLogPath();
    s.supportFolder = supportFolder();
    s.profileDataPath = ProfilesManager::instance().getCurrentProfileDataPath();
    s.title = L"Orvelle";
    s.crashText = L"The application has detected an unrecoverable error and must shut down.";
    s.archiveText = L"Please send the following zip file to your next level of support:";
    s.captureCrashLogs = capture;
    return s;
  }
  // Runs the reporter while the crashed run's logs stand as it left them.
  std::wstring report(const VRQ::CrashReportSettings& s) {
    // The handler runs inside the message box's loop, notes the title and presses OK, without
    // which reportCrash would wait for a user. Other kinds of modal loop are left alone.
    win::ScopedModalAnswer answer([this](win::ModalLoop& loop) {
      if (loop.kind() != win::ModalKind::MessageBox) return;
      wchar_t title[64] = {};
      ::GetWindowTextW(loop.window(), title, 64);
      titles_.push_back(title);
      loop.end(IDOK);
    });
    return VRQ::reportCrash(s, true);
  }
  std::vector<std::wstring> titles_;
};

TEST_F(CrashReportTest, TheCrashBoxNamesTheArchiveOfTheCrashedRunWhichNeedsNoRecoveryLater) {
  const std::string password = "Crash-Pa55word-3301";
  prefs().getUserPrefs().setLoginInfo(VRQ::SelfCleanWString(VRQ::fromUtf8(password)), true);
  // Saved before the preferences are closed below, so the profile on disk holds the password when
  // the reporter starts from its data path.
  ASSERT_TRUE(prefs().savePrefs(true));
  ASSERT_TRUE(logs().start());
  logs().addToLogs("password " + password + " in a careless line");
  leaveACrashedRun();
  prefs().close();

  const std::wstring message = report(settings(true));
  const auto made = archives();
  ASSERT_EQ(1u, made.size());
  EXPECT_THAT(made[0], StartsWith("Dovetel_CRASH_logs_"));
  const std::wstring archive = supportFolder() + VRQ::fromCurrentCodePage(made[0]);
  EXPECT_EQ(L"The application has detected an unrecoverable error and must shut down.\nPlease send the following zip "
            L"file to your next level of support: " + archive,
            message);
  EXPECT_EQ(std::vector<std::wstring>{L"Orvelle"}, titles_);
  const auto entries = VRQTest::zipEntries(VRQ::toCurrentCodePage(archive));
  EXPECT_EQ(1u, entries.count("Preferences.txt"));
  // The password was both saved in the profile and traced in a log line, and must turn up in no
  // entry.
  for (const auto& entry : entries) EXPECT_EQ(std::string::npos, entry.second.find(password)) << entry.first;

  // The next start finds nothing to recover.
  ASSERT_TRUE(prefs().loadPrefs(ProfilesManager::instance().getCurrentProfileDataPath(), false));
  // The reporter has already dealt with the crashed run, so the next start must not pack the same
  // logs a second time under the recovered name.
  EXPECT_FALSE(logs().recoverLogs());
}

TEST_F(CrashReportTest, WithoutCrashLogsTheBoxHoldsTheCrashTextAloneAndPrivateDataGoesWhenAskedFor) {
  // The password is stored to be remembered; otherwise it might be missing after the reload
  // anyway, and the check at the end would prove nothing.
  prefs().getUserPrefs().setLoginInfo(VRQ::SelfCleanWString(L"Kept-Pa55word"), true);
  prefs().getMiscPrefs().setClearPrivateData(true);
  ASSERT_TRUE(prefs().savePrefs(true));
  leaveACrashedRun();
  prefs().close();

  // Capture is off although a crashed run's logs are there, so the archive sentence must be
  // missing from the box and no file may be made.
  VRQ::CrashReportSettings s = settings(false);
  s.clearPrivateDataEnabled = true;
  EXPECT_EQ(L"The application has detected an unrecoverable error and must shut down.", report(s));
  EXPECT_TRUE(archives().empty());
  ASSERT_TRUE(prefs().loadPrefs(ProfilesManager::instance().getCurrentProfileDataPath(), false));
  EXPECT_TRUE(prefs().getUserPrefs().getPassword().empty()) << "the crashed run's private data is gone";
}

}  // namespace
