/*
 * Runs LogMessages against real files in a scratch folder: which file a line lands in, how a run
 * that ended without stop(false) is noticed and its logs taken over, what compressLogFiles()
 * packs, and which old archives deleteOldLogs() leaves. The fixture gives one LogMessages its two
 * folders, and the tests that need a running log call start() themselves. An unclean end is made
 * with a forked child that starts the logs and leaves through _exit(). Two tests also save
 * preferences with planted secrets and then search logs, dump and archive for them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "support/FileContents.h"
#include "support/ScratchFolder.h"
#include "support/ZipEntries.h"
#include "vrqdata/LogMessages.h"
#include "vrqdata/MeetMePrefs.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/VoiceMailPrefs.h"

using testing::Contains;
using testing::HasSubstr;
using testing::StartsWith;
using namespace VRQ::Data;

namespace {

class LogMessagesTest : public testing::Test {
 protected:
  // Sets the folders only. start() is left to the tests, since some of them ask what the logs look
  // like before a run begins.
  void SetUp() override {
    logs_.setLogFolder(VRQ::fromUtf8(folder_.file("Logs")));
    logs_.setSupportLogFolder(VRQ::fromUtf8(folder_.file("SupportLogs")));
  }

  // Declared before logs_ and therefore destroyed after it, so the folder outlives the object that
  // writes into it.
  VRQTest::ScratchFolder folder_;
  LogMessages logs_;
};

TEST_F(LogMessagesTest, LinesGoToTheirFilesOfTheUserAlone) {
  ASSERT_TRUE(logs_.start());
  logs_.addToLogs("first line");
  logs_.addToSoapLog("<soap/>");
  // false marks the message as received, which the log shows as RECV on the line right above the
  // message.
  logs_.logSipMessage(false, "INVITE sip:bob@example.com SIP/2.0");
  // Compared whole: addToLogs() writes the text and a newline and nothing else. The other two logs
  // are only searched, as they carry more around the text.
  EXPECT_EQ("first line\n", VRQTest::fileContents(folder_.file("Logs/Quenby.log")));
  EXPECT_THAT(VRQTest::fileContents(folder_.file("Logs/Soap.log")), HasSubstr("<soap/>"));
  EXPECT_THAT(VRQTest::fileContents(folder_.file("Logs/Sip.log")), HasSubstr("RECV\nINVITE"));
  struct stat info {};
  ASSERT_EQ(0, ::stat(folder_.file("Logs/Quenby.log").c_str(), &info));
  // The mask 0777 drops the file type bits from st_mode; what remains must be read and write for
  // the owner and nothing for others.
  EXPECT_EQ(0600u, info.st_mode & 0777);
  EXPECT_FALSE(logs_.hasRecoverableLogs());  // our own run
  logs_.stop(false);
  EXPECT_FALSE(VRQTest::fileContents(folder_.file("Logs/Quenby.log")).empty());
  // The .running file marks a run in progress. An orderly stop takes the mark away and keeps the
  // log.
  EXPECT_FALSE(std::filesystem::exists(folder_.file("Logs/Quenby.running")));
}

TEST_F(LogMessagesTest, TheLogsOfARunThatDidNotStopAreRecoveredAndPacked) {
  // The unclean run needs a process of its own: _exit() runs no destructors, so nothing can tidy
  // up behind the object in the child.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LogMessages crashed;
    crashed.setLogFolder(VRQ::fromUtf8(folder_.file("Logs")));
    crashed.start();
    crashed.addToLogs("last words of the crashed run");
    ::_exit(0);  // no stop: as after a crash
  }
  // The child must have ended before the parent looks, or its line might not be written yet.
  int status = 0;
  ::waitpid(child, &status, 0);

  EXPECT_TRUE(logs_.hasRecoverableLogs());
  // Taking over has to come before start(). Once a run has begun over the stale mark,
  // recoverLogs() returns false, as a later test shows.
  ASSERT_TRUE(logs_.recoverLogs());
  EXPECT_FALSE(logs_.recoverLogs());        // taken over once
  EXPECT_TRUE(logs_.hasRecoverableLogs());  // the start-up still asks later
  ASSERT_TRUE(logs_.start());
  logs_.addToLogs("new run");

  const std::wstring zip = logs_.compressLogFiles(L"Dovetel_RECOVERED_logs_", {});
  ASSERT_FALSE(zip.empty());
  EXPECT_THAT(VRQ::toCurrentCodePage(zip), StartsWith(folder_.file("SupportLogs/Dovetel_RECOVERED_logs_")));
  const auto entries = VRQTest::zipEntries(VRQ::toCurrentCodePage(zip));
  ASSERT_EQ(1u, entries.count("Quenby.log"));
  // One entry holds both runs, the recovered line directly followed by the new one.
  EXPECT_THAT(entries.at("Quenby.log"), HasSubstr("last words of the crashed run\nnew run\n"));
  EXPECT_EQ(0u, entries.count("Quenby.running"));
  logs_.stop(false);
}

TEST_F(LogMessagesTest, TheCaptureHoldsTheLogsAndTheDumpAndNoSecret) {
  const std::string password = "Planted-Pa55word-7781";
  PreferencesManager prefs;
  ASSERT_TRUE(prefs.loadPrefs(VRQ::fromUtf8(folder_.file("Data")), false));
  prefs.getUserPrefs().setUserName(L"ann");
  prefs.getUserPrefs().setLoginInfo(VRQ::SelfCleanWString(VRQ::fromUtf8(password)), true);
  // The K makes this secret differ from the login password yet still contain it, so a single
  // search for password finds either of them.
  prefs.getNetworkPrefs().set3GPPSettings(true, true, L"id", VRQ::SelfCleanWString(VRQ::fromUtf8(password + "K")));
  ASSERT_TRUE(prefs.savePrefs(true));
  ASSERT_TRUE(logs_.start());
  logs_.addToLogs("signed in as ann");

  // As the client captures support logs.
  const std::wstring dump = logs_.getPrefsDumpFileName();
  ASSERT_TRUE(prefs.savePrefsForSupport(dump));
  const std::wstring zip = logs_.compressLogFiles(L"Dovetel_logs_", {dump});
  std::remove(VRQ::toCurrentCodePage(dump).c_str());
  ASSERT_FALSE(zip.empty());

  const auto entries = VRQTest::zipEntries(VRQ::toCurrentCodePage(zip));
  EXPECT_EQ(1u, entries.count("Quenby.log"));
  ASSERT_EQ(1u, entries.count("Preferences.txt"));
  EXPECT_THAT(entries.at("Preferences.txt"), HasSubstr("UserName=ann"));
  // Searches the unpacked entries, because compression would hide a plain match in the archive's
  // own bytes.
  for (const auto& entry : entries) EXPECT_EQ(std::string::npos, entry.second.find(password)) << entry.first;
  // Nor in any file the capture left behind, the archive's own bytes included.
  for (const char* sub : {"Logs", "SupportLogs"}) {
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder_.file(sub))) {
      EXPECT_EQ(std::string::npos, VRQTest::fileContents(file.path().string()).find(password)) << file.path();
    }
  }
  logs_.stop(false);
}

TEST_F(LogMessagesTest, TheVoiceMailPasswordAndTheChairPinReachNoTraceLogOrDump) {
  const std::string voiceMail = "73910264";
  const std::string chairPin = "58203317";
  VRQTest::ScopedCapture capture("*");
  ASSERT_TRUE(logs_.start());
  {
    // The block ends this manager before a second one loads the same folder, so the values checked
    // afterwards come from disk and not from memory.
    PreferencesManager prefs;
    ASSERT_TRUE(prefs.loadPrefs(VRQ::fromUtf8(folder_.file("Data")), false));
    prefs.enableListeners(true);
    prefs.getVoiceMailPrefs().setVoiceMailPrefsValues(L"+15550199", L"4242", false);
    prefs.getVoiceMailPrefs().setPassword(VRQ::SelfCleanWString(VRQ::fromUtf8(voiceMail)));
    prefs.getMeetMePrefs().setChairPin(VRQ::SelfCleanWString(VRQ::fromUtf8(chairPin)));
    ASSERT_TRUE(prefs.savePrefs(true));
  }
  PreferencesManager prefs;
  ASSERT_TRUE(prefs.loadPrefs(VRQ::fromUtf8(folder_.file("Data")), false));
  // Shows that the password was really stored; otherwise the searches at the end would pass on a
  // value that never existed.
  ASSERT_EQ(VRQ::fromUtf8(voiceMail), std::wstring(prefs.getVoiceMailPrefs().getPassword().c_str()));
  const auto secrets = prefs.secretValues();
  EXPECT_EQ(1, std::count(secrets.begin(), secrets.end(), VRQ::WipedString(voiceMail.begin(), voiceMail.end())));
  EXPECT_EQ(1, std::count(secrets.begin(), secrets.end(), VRQ::WipedString(chairPin.begin(), chairPin.end())));
  logs_.addToLogs("voice mail set up");
  const std::wstring dump = logs_.getPrefsDumpFileName();
  ASSERT_TRUE(prefs.savePrefsForSupport(dump));
  // A plain voice-mail value is in the dump, so the dump does cover these preferences and the
  // password is absent by choice.
  EXPECT_THAT(VRQTest::fileContents(VRQ::toCurrentCodePage(dump)), HasSubstr("4242"));
  ASSERT_FALSE(logs_.compressLogFiles(L"Dovetel_logs_", {dump}).empty());
  logs_.stop(false);

  for (const std::string& secret : {voiceMail, chairPin}) {
    EXPECT_FALSE(capture.logger().contains(secret));
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder_.path())) {
      // Directories have no contents to read. The name test that follows is a prefix match, since
      // rfind() from position 0 can only match at the start, and so it also passes over files
      // SQLite keeps beside the database under a longer name.
      if (!file.is_regular_file()) continue;
      // The profile's database holds them, in its secrets table alone.
      if (file.path().filename().string().rfind(PreferencesManager::kDatabaseFileName, 0) == 0) continue;
      EXPECT_EQ(std::string::npos, VRQTest::fileContents(file.path().string()).find(secret)) << file.path();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK,
              sqlite3_open((folder_.file("Data") + "/" + PreferencesManager::kDatabaseFileName).c_str(), &db));
    sqlite3_stmt* plain = nullptr;
    // instr() returns the 1-based position of the text and 0 when it is absent, so this counts the
    // rows whose value contains the secret anywhere.
    sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs WHERE instr(value, ?) > 0", -1, &plain, nullptr);
    sqlite3_bind_text(plain, 1, secret.c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(plain));
    EXPECT_EQ(0, sqlite3_column_int(plain, 0));
    // Finalized before the close, as sqlite3_close() refuses while a statement is still open.
    sqlite3_finalize(plain);
    sqlite3_close(db);
  }
}

TEST_F(LogMessagesTest, StartingOverAStaleMarkStillTellsTheRunWasUnclean) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LogMessages crashed;
    crashed.setLogFolder(VRQ::fromUtf8(folder_.file("Logs")));
    crashed.start();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(logs_.start());  // without taking the logs over first
  // Still true although the mark now belongs to this run: start() remembers that the run before
  // ended uncleanly.
  EXPECT_TRUE(logs_.hasRecoverableLogs());
  EXPECT_FALSE(logs_.recoverLogs());
  logs_.stop(false);

  LogMessages next;  // a run after an orderly stop
  next.setLogFolder(VRQ::fromUtf8(folder_.file("Logs")));
  EXPECT_FALSE(next.hasRecoverableLogs());
}

TEST_F(LogMessagesTest, NothingToPackGivesNoArchive) {
  // No run was started and the extra file does not exist, so an empty name comes back instead of
  // an empty archive.
  EXPECT_TRUE(logs_.compressLogFiles(L"Dovetel_logs_", {L"/nonexistent/file"}).empty());
  // The folder may be absent or empty. exists() is asked first because is_empty() throws on a path
  // that is not there.
  EXPECT_FALSE(std::filesystem::exists(folder_.file("SupportLogs")) &&
               !std::filesystem::is_empty(folder_.file("SupportLogs")));
}

TEST_F(LogMessagesTest, OldArchivesAreRemovedBeyondTheNewestOnes) {
  for (std::size_t i = 0; i < LogMessages::kArchivesKept + 3; ++i) {
    const std::string name = folder_.write("SupportLogs/old" + std::to_string(i) + ".zip", "x");
    // Ages are set by hand, since files written within moments would be hard to order: old0 is 100
    // hours old, old1 is 99, so a higher number is newer. With 10 kept, 13 files are made and old0
    // to old2 go.
    const auto age = std::filesystem::file_time_type::clock::now() - std::chrono::hours(100 - i);
    std::filesystem::last_write_time(name, age);
  }
  logs_.deleteOldLogs();
  std::size_t left = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.file("SupportLogs"))) {
    (void)entry;
    ++left;
  }
  EXPECT_EQ(LogMessages::kArchivesKept, left);
  EXPECT_FALSE(std::filesystem::exists(folder_.file("SupportLogs/old0.zip")));
  EXPECT_TRUE(std::filesystem::exists(folder_.file("SupportLogs/old12.zip")));
}

TEST(LogMessagesDateTime, MillisecondsThenTheCalendar) {
  // The format is worked through twice. The first pass puts the milliseconds in for %03d and turns
  // %%m into %m; the second fills in the calendar fields. The result has 8 characters of date, a
  // space, 8 of time, a colon and 3 digits, 21 in all.
  const std::string stamp = LogMessages::getDateTime("%%m-%%d/%%y %%H:%%M:%%S:%03d");
  ASSERT_EQ(21u, stamp.size()) << stamp;
  EXPECT_EQ('-', stamp[2]);
  EXPECT_EQ('/', stamp[5]);
  EXPECT_EQ(':', stamp[17]);
}

}  // namespace
