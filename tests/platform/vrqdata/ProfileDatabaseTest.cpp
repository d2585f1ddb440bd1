/*
 * Tests how a profile on disk comes through a killed process, damaged bytes, a file of another
 * kind and a newer schema. The tests write through PreferencesManager or ProfileDatabase, disturb
 * the process or the file, then open the same path again. Unreadable files are moved aside and
 * replaced by a fresh profile, while a newer schema is refused with the file left as it was.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "Misc/StringUtils.h"
#include "support/FileContents.h"
#include "support/ScratchFolder.h"
#include "KilledWriter.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/IMPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProfileDatabase.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserSettings.h"

using namespace VRQ::Data;

namespace {

// Several groups and a secret carry the same round number in one save.
void writeRound(PreferencesManager& prefs, int round) {
  // Each value is derived from the round, so a reader can tell from any one of them which save it
  // belongs to and notice a mix of two saves.
  prefs.getAudioPrefs().setNoiseReductionValue(round);
  prefs.getIMPrefs().setIdleTimeout(round);
  prefs.getUserPrefs().setDisplayName(L"round " + std::to_wstring(round));
  prefs.getUserPrefs().setLoginInfo(VRQ::SelfCleanWString(std::to_wstring(round).c_str()), true);
  // Forty windows, 5000 to 5039, make the save larger, giving a kill more chance to land in the
  // middle of it.
  for (unsigned int view = 0; view < 40; ++view) {
    prefs.getUserSettings().setWindowSettings(5000 + view, round, round, round, round, 0);
  }
}

TEST(ProfileDatabase, AKillInTheMiddleOfSavesLeavesTheOldOrTheNewValues) {
  VRQTest::ScratchFolder folder;
  const std::wstring path = VRQ::fromUtf8(folder.file("Data"));
  for (int attempt = 0; attempt < 4; ++attempt) {
    // Killed at a different round each attempt, while it keeps saving.
    std::unique_ptr<PreferencesManager> writer;
    std::string error;
    // The four attempts ask for 3, 10, 17 and 24 rounds. The result is the last round reported as
    // saved, or a negative number with the reason in error.
    const int reported = VRQTest::killWriterAfter(
        3 + attempt * 7,
        [&](int round) {
          // The manager is created on the first round and kept for the rest, so later rounds save
          // again through the same open profile. The codes 2 and 3 tell a failed load from a
          // failed save.
          if (!writer) {
            writer = std::make_unique<PreferencesManager>();
            if (!writer->loadPrefs(path, false)) return 2;
          }
          writeRound(*writer, round);
          return writer->savePrefs(true) ? 0 : 3;
        },
        error);
    ASSERT_GE(reported, 0) << error;
    ASSERT_GE(reported, 3 + attempt * 7);

    PreferencesManager prefs;
    ASSERT_TRUE(prefs.loadPrefs(path, false)) << prefs.getLastError();
    const int round = prefs.getAudioPrefs().getNoiseReductionValue();
    // A save may finish just before the kill, with no time left to report it. With 10 reported,
    // both 10 and 11 are therefore right; 9 would mean a lost save.
    EXPECT_GE(round, reported) << "a reported save was lost";
    EXPECT_LE(round, reported + 1);
    // The remaining groups, the secret and the last window written must all show this same round.
    // A different number in one of them would mean that a save was applied only in part.
    EXPECT_EQ(round, prefs.getIMPrefs().getIdleTimeout());
    EXPECT_EQ(L"round " + std::to_wstring(round), prefs.getUserPrefs().getDisplayName());
    EXPECT_EQ(VRQ::SelfCleanWString(std::to_wstring(round).c_str()), prefs.getUserPrefs().getPassword());
    int left = -1, top, width, height, state;
    ASSERT_TRUE(prefs.getUserSettings().getWindowSettings(5039, left, top, width, height, state));
    EXPECT_EQ(round, left);
  }
}

TEST(ProfileDatabase, ACorruptFileIsKeptAsideWithAClearErrorAndOtherProfilesStayWhole) {
  VRQTest::ScratchFolder folder;
  const std::wstring damaged = VRQ::fromUtf8(folder.file("Profiles/damaged/Data"));
  const std::wstring healthy = VRQ::fromUtf8(folder.file("Profiles/healthy/Data"));
  // Each manager goes out of scope at the end of its pass, so neither holds the profile when the
  // file is overwritten below.
  for (const std::wstring& path : {damaged, healthy}) {
    PreferencesManager prefs;
    ASSERT_TRUE(prefs.loadPrefs(path, false));
    prefs.getUserPrefs().setUserName(L"user of " + path);
    ASSERT_TRUE(prefs.savePrefs(true));
  }
  const std::string file = folder.file("Profiles/damaged/Data/profile.db");
  {
    // Scribble over the pages after the header.
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    // An SQLite header takes up the first 100 bytes. Leaving it intact keeps the file recognisable
    // as a database, so the damage has to be found in the pages behind it.
    bytes.seekp(100);
    const std::string junk(8000, '\x5a');
    bytes.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  // Read after the damage was done, since the copy kept aside must match the broken bytes and not
  // the healthy ones.
  const std::string original = VRQTest::fileContents(file);

  PreferencesManager prefs;
  // The load returns false to announce the damage, yet the same manager then works on an empty
  // profile, as the save below shows.
  EXPECT_FALSE(prefs.loadPrefs(damaged, false));
  EXPECT_NE(std::string::npos, prefs.getLastError().find("damaged")) << prefs.getLastError();
  EXPECT_NE(std::string::npos, prefs.getLastError().find("profile.db.corrupt-")) << prefs.getLastError();
  EXPECT_EQ(L"", prefs.getUserPrefs().getUserName());
  // The damaged bytes are kept for support, and the profile goes on.
  const std::string aside = prefs.getLastError().substr(prefs.getLastError().find(file + ".corrupt-"));
  EXPECT_EQ(original, VRQTest::fileContents(aside));
  prefs.getUserPrefs().setUserName(L"fresh");
  EXPECT_TRUE(prefs.savePrefs(true));

  // A clean load here shows that the damage is reported once: the new file has taken the place of
  // the broken one.
  PreferencesManager again;
  ASSERT_TRUE(again.loadPrefs(damaged, false)) << again.getLastError();
  EXPECT_EQ(L"fresh", again.getUserPrefs().getUserName());

  PreferencesManager other;
  ASSERT_TRUE(other.loadPrefs(healthy, false));
  EXPECT_EQ(L"user of " + healthy, other.getUserPrefs().getUserName());
}

TEST(ProfileDatabase, AFileThatIsNoDatabaseAtAllIsKeptAsideToo) {
  VRQTest::ScratchFolder folder;
  // Here even the header is wrong, unlike the case above where only the pages behind it were
  // overwritten.
  folder.write("Data/profile.db", "this is not a database, just text that someone saved here\n");
  PreferencesManager prefs;
  EXPECT_FALSE(prefs.loadPrefs(VRQ::fromUtf8(folder.file("Data")), false));
  EXPECT_NE(std::string::npos, prefs.getLastError().find("kept as")) << prefs.getLastError();
  EXPECT_TRUE(prefs.savePrefs(true));
}

TEST(ProfileDatabase, ANewerSchemaIsRefusedAndLeftAlone) {
  VRQTest::ScratchFolder folder;
  const std::string file = folder.file("profile.db");
  {
    // The inner scope closes the database before the version is changed through a separate
    // connection.
    ProfileDatabase database;
    ASSERT_TRUE(database.open(file));
    ASSERT_TRUE(database.save({{{"User", "UserName"}, "ann"}}, {}));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, "UPDATE schema_version SET version = 99", nullptr, nullptr, nullptr));
  sqlite3_close(db);

  ProfileDatabase database;
  EXPECT_FALSE(database.open(file));
  EXPECT_NE(std::string::npos, database.getLastError().find("newer")) << database.getLastError();
  // An empty path shows that the file was not treated as corrupt, so no copy was set aside.
  EXPECT_TRUE(database.getCorruptCopyPath().empty());
  ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
  sqlite3_stmt* read = nullptr;
  // One value was saved at the start, so the first row must still be that one if the refused open
  // changed nothing.
  sqlite3_prepare_v2(db, "SELECT value FROM prefs", -1, &read, nullptr);
  ASSERT_EQ(SQLITE_ROW, sqlite3_step(read));
  EXPECT_STREQ("ann", reinterpret_cast<const char*>(sqlite3_column_text(read, 0)));
  sqlite3_finalize(read);
  sqlite3_close(db);
}

}  // namespace
