/*
 * Checks what remains of a profile on disk after a killed process, a damaged file, an unfamiliar
 * schema or a full disk. Six tests go through PreferencesManager: where the file is bad, loadPrefs
 * returns false and getLastError names the copy kept aside, yet the same manager still takes new
 * values and saves them. The last two drive ProfileDatabase directly, to read diskFull and
 * getCorruptCopyPath. Managers that prepare a file sit in inner blocks, so they are destroyed
 * before the test forks, edits the bytes or opens the file again.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "Misc/StringUtils.h"
#include "support/DiskFullVfs.h"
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
  prefs.getAudioPrefs().setNoiseReductionValue(round);
  prefs.getIMPrefs().setIdleTimeout(round);
  // The prefix is six characters long, and the kill test strips exactly that many before it parses
  // the number.
  prefs.getUserPrefs().setDisplayName(L"round " + std::to_wstring(round));
  prefs.getUserPrefs().setLoginInfo(VRQ::SelfCleanWString(std::to_wstring(round).c_str()), true);
  // Forty windows, ids 5000 to 5039, make a round many separate writes, which gives a kill room to
  // land inside one.
  for (unsigned int view = 0; view < 40; ++view) {
    prefs.getUserSettings().setWindowSettings(5000 + view, round, round, round, round, 0);
  }
}

// A child process that runs `work` with the writing end of a pipe (and ends
// there); the parent gets its pid and the reading end.
pid_t startReportingChild(int& readEnd, const std::function<void(int writeEnd)>& work) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    // The work runs in a copy of the test process. Leaving through _exit afterwards keeps the
    // child from returning into the test runner and from running the parent's exit handlers.
    work(pipeFds[1]);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  // The parent's copy of the writing end is closed by now, so a child that ends without reporting
  // makes a read here return 0 instead of blocking for good.
  readEnd = pipeFds[0];
  return child;
}

// True when the child ended by the kill rather than on its own.
bool killOutright(pid_t child) {
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child that had already left through _exit stays waitable until waitpid collects it. Its
  // status then reads as a normal exit, and the result is false.
  return WIFSIGNALED(status);
}

TEST(ProfileDatabase, AKillInTheMiddleOfSavesLeavesTheOldOrTheNewValues) {
  VRQTest::ScratchFolder folder;
  // The four attempts share this folder, so each later writer starts from the file that the killed
  // one before it left behind.
  const std::wstring path = VRQ::fromUtf8(folder.file("Data"));
  for (int attempt = 0; attempt < 4; ++attempt) {
    // Killed at a different round each attempt, while it keeps saving.
    std::unique_ptr<PreferencesManager> writer;
    std::string error;
    const int reported = VRQTest::killWriterAfter(
        3 + attempt * 7,
        [&](int round) {
          // Built on the first round and kept for the later ones, so the kill hits a manager that
          // has been open over many saves. The results 2 and 3 tell a failed load from a failed
          // save.
          if (!writer) {
            writer = std::make_unique<PreferencesManager>();
            if (!writer->loadPrefs(path, false)) return 2;
          }
          writeRound(*writer, round);
          return writer->savePrefs(true) ? 0 : 3;
        },
        error);
    ASSERT_GE(reported, 0) << error;
    // The writer may get further than asked before the kill lands. The thresholds are 3, 10, 17
    // and 24, and the checks below use the round really reported.
    ASSERT_GE(reported, 3 + attempt * 7);

    // Each value is written as it changes, so the kill may fall between two
    // of a round: every value is whole, of the last reported round or the
    // one after it.
    PreferencesManager prefs;
    ASSERT_TRUE(prefs.loadPrefs(path, false)) << prefs.getLastError();
    // With 10 reported, 10 and 11 pass: 9 would mean a finished save was lost, and 12 a round that
    // had not begun when round 11 was still unreported.
    const auto expectRound = [reported](int round, const char* what) {
      EXPECT_GE(round, reported) << what << ": a reported save was lost";
      EXPECT_LE(round, reported + 1) << what;
    };
    expectRound(prefs.getAudioPrefs().getNoiseReductionValue(), "noise reduction");
    expectRound(prefs.getIMPrefs().getIdleTimeout(), "idle time-out");
    const std::wstring name = prefs.getUserPrefs().getDisplayName();
    // Stops here if the prefix is damaged, since std::stoi would throw on text that doesn't start
    // with a number.
    ASSERT_EQ(0u, name.find(L"round ")) << VRQ::toUtf8(name);
    expectRound(std::stoi(name.substr(6)), "display name");
    const int password = std::stoi(VRQ::toUtf8(prefs.getUserPrefs().getPassword().c_str()));
    expectRound(password, "password");
    for (unsigned int view = 0; view < 40; ++view) {
      int left = -1, top = -1, width = -1, height = -1, state = -1;
      ASSERT_TRUE(prefs.getUserSettings().getWindowSettings(5000 + view, left, top, width, height, state));
      expectRound(left, "window");
      // Windows may differ by a round from one another, but the four numbers of one window must
      // agree: 10 beside 11 would mean a half-written entry.
      EXPECT_EQ(left, top);
      EXPECT_EQ(left, width);
      EXPECT_EQ(left, height);
    }
  }
}

// What the user changes is in the file as soon as it changes: a run killed
// before any save keeps it, a value, a secret and a removal alike.
TEST(ProfileDatabase, AChangeOutlivesARunKilledBeforeAnySave) {
  VRQTest::ScratchFolder folder;
  const std::wstring path = VRQ::fromUtf8(folder.file("Data"));
  {
    // Stores a window for the child to remove later. The manager must be gone before the fork,
    // because an open SQLite connection must not be carried into a child process.
    PreferencesManager earlier;
    ASSERT_TRUE(earlier.loadPrefs(path, false));
    earlier.getUserSettings().setWindowSettings(5326, 1, 2, 300, 400, 0);
    ASSERT_TRUE(earlier.savePrefs(true));
  }
  int readEnd = -1;
  const pid_t child = startReportingChild(readEnd, [&path](int writeEnd) {
    PreferencesManager prefs;
    if (!prefs.loadPrefs(path, false)) ::_exit(2);
    prefs.getUserPrefs().setDisplayName(L"B\u00fcro");
    prefs.getIMPrefs().setIdleTimeout(17);
    prefs.getUserPrefs().setLoginInfo(VRQ::SelfCleanWString(L"s3cret"), true);
    prefs.getUserSettings().remWindowSettings(5326);
    // Sent only after the four changes, so the parent cannot kill the child before they have been
    // made.
    const char done = 1;
    if (::write(writeEnd, &done, 1) != 1) ::_exit(3);
    // Keeps prefs alive until the kill, so its destructor never gets to write anything. The loop
    // is there because pause returns after a handled signal.
    for (;;) ::pause();
  });
  ASSERT_GE(child, 0);
  char done = 0;
  // Blocks until the child reports. If the child gave up with code 2 or 3, the pipe closes and
  // read returns 0, which fails here.
  ASSERT_EQ(1, ::read(readEnd, &done, 1));
  ::close(readEnd);
  ASSERT_TRUE(killOutright(child));

  PreferencesManager prefs;
  ASSERT_TRUE(prefs.loadPrefs(path, false)) << prefs.getLastError();
  EXPECT_EQ(L"B\u00fcro", prefs.getUserPrefs().getDisplayName());
  EXPECT_EQ(17, prefs.getIMPrefs().getIdleTimeout());
  EXPECT_EQ(VRQ::SelfCleanWString(L"s3cret"), prefs.getUserPrefs().getPassword());
  EXPECT_FALSE(prefs.getUserSettings().haveWindowSettings(5326));
}

TEST(ProfileDatabase, ACorruptFileIsKeptAsideWithAClearErrorAndOtherProfilesStayWhole) {
  VRQTest::ScratchFolder folder;
  const std::wstring damaged = VRQ::fromUtf8(folder.file("Profiles/damaged/Data"));
  const std::wstring healthy = VRQ::fromUtf8(folder.file("Profiles/healthy/Data"));
  for (const std::wstring& path : {damaged, healthy}) {
    PreferencesManager prefs;
    ASSERT_TRUE(prefs.loadPrefs(path, false));
    // The name contains the path, so a value from one profile cannot pass for the other's.
    prefs.getUserPrefs().setUserName(L"user of " + path);
    ASSERT_TRUE(prefs.savePrefs(true));
  }
  const std::string file = folder.file("Profiles/damaged/Data/profile.db");
  {
    // Scribble over the pages after the header.
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    // Skipping the first 100 bytes leaves SQLite's file header intact: the file still looks like a
    // database, and the damage lies in its contents.
    bytes.seekp(100);
    const std::string junk(8000, '\x5a');
    bytes.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  const std::string original = VRQTest::fileContents(file);

  PreferencesManager prefs;
  EXPECT_FALSE(prefs.loadPrefs(damaged, false));
  EXPECT_NE(std::string::npos, prefs.getLastError().find("damaged")) << prefs.getLastError();
  EXPECT_NE(std::string::npos, prefs.getLastError().find("profile.db.corrupt-")) << prefs.getLastError();
  EXPECT_EQ(L"", prefs.getUserPrefs().getUserName());
  // The damaged bytes are kept for support, and the profile goes on.
  const std::string aside = prefs.getLastError().substr(prefs.getLastError().find(file + ".corrupt-"));
  // The copy's path was cut from the message up to its end, so this message has to finish with
  // that path.
  EXPECT_EQ(original, VRQTest::fileContents(aside));
  prefs.getUserPrefs().setUserName(L"fresh");
  EXPECT_TRUE(prefs.savePrefs(true));

  PreferencesManager again;
  ASSERT_TRUE(again.loadPrefs(damaged, false)) << again.getLastError();
  EXPECT_EQ(L"fresh", again.getUserPrefs().getUserName());

  PreferencesManager other;
  ASSERT_TRUE(other.loadPrefs(healthy, false));
  EXPECT_EQ(L"user of " + healthy, other.getUserPrefs().getUserName());
}

TEST(ProfileDatabase, AFileThatIsNoDatabaseAtAllIsKeptAsideToo) {
  VRQTest::ScratchFolder folder;
  folder.write("Data/profile.db", "this is not a database, just text that someone saved here\n");
  PreferencesManager prefs;
  EXPECT_FALSE(prefs.loadPrefs(VRQ::fromUtf8(folder.file("Data")), false));
  EXPECT_NE(std::string::npos, prefs.getLastError().find("kept as")) << prefs.getLastError();
  EXPECT_TRUE(prefs.savePrefs(true));
}

// Each way a profile's file comes to be damaged: it is kept aside under
// its own name, the error says what the check found (never SQLite's "another
// row available"), and the profile starts again from its defaults.
TEST(ProfileDatabase, EachFormOfDamageIsKeptAsideAndNamed) {
  const struct {
    const char* name;
    // Takes the sound file's bytes and returns what replaces them. The length may shrink, as for
    // the half and the empty file, or stay the same, as where bytes 44 to 47 or 18 and 19 are
    // swapped.
    std::function<std::string(const std::string& whole)> damage;
    const char* says;
  } cases[] = {
      {"half", [](const std::string& whole) { return whole.substr(0, whole.size() / 2); }, ""},
      {"noise after the header",
       [](const std::string& whole) {
         std::string bytes = whole;
         // Changes every seventh byte from 100 on, keeping the low eight bits of i * 31: byte 100
         // becomes 3100 mod 256 = 28, and byte 107 becomes 245.
         for (std::size_t i = 100; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
         return bytes;
       },
       ""},
      {"a bad header", [](const std::string& whole) { return "SQLite format 9" + whole.substr(15); }, ""},
      {"empty", [](const std::string&) { return std::string(); }, "the file is empty"},
      {"a schema format no SQLite knows",
       [](const std::string& whole) { return whole.substr(0, 44) + std::string("SQLi", 4) + whole.substr(48); },
       "unsupported file format"},
      // SQLite takes the file for read-only then, though it is writable.
      {"a write format no SQLite knows",
       [](const std::string& whole) { return whole.substr(0, 18) + std::string("\x60\x00", 2) + whole.substr(20); },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VRQTest::ScratchFolder folder;
    const std::wstring data = VRQ::fromUtf8(folder.file("Data"));
    {
      PreferencesManager prefs;
      ASSERT_TRUE(prefs.loadPrefs(data, false));
      // Long enough to spread over several pages.
      prefs.getUserPrefs().setUserName(std::wstring(20000, L'a'));
      ASSERT_TRUE(prefs.savePrefs(true));
    }
    const std::string file = folder.file("Data/profile.db");
    // A leftover write-ahead log could supply sound pages over the damaged ones and hide the
    // damage. Where a side file doesn't exist, unlink merely fails.
    for (const char* side : {"-wal", "-shm"}) ::unlink((file + side).c_str());
    const std::string damaged = c.damage(VRQTest::fileContents(file));
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the load below.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;

    PreferencesManager prefs;
    EXPECT_FALSE(prefs.loadPrefs(data, false));
    const std::string error = prefs.getLastError();
    EXPECT_NE(std::string::npos, error.find("damaged")) << error;
    EXPECT_NE(std::string::npos, error.find(c.says)) << error;
    EXPECT_EQ(std::string::npos, error.find("another row available")) << error;
    const std::size_t kept = error.find(file + ".corrupt-");
    // Must hold before the next line, as substr throws when given npos as its start.
    ASSERT_NE(std::string::npos, kept) << error;
    // The path ends at the next space, or at the end of the message if there is none, so the
    // scratch folder's own path must not contain a space.
    EXPECT_EQ(damaged, VRQTest::fileContents(error.substr(kept, error.find(' ', kept) - kept))) << error;
    EXPECT_EQ(L"", prefs.getUserPrefs().getUserName());
    EXPECT_TRUE(prefs.savePrefs(true));
  }
}

TEST(ProfileDatabase, ASoundFileWithTablesNotOursIsKeptAsideAndTheProfileGoesOn) {
  VRQTest::ScratchFolder folder;
  const std::string file = folder.file("Data/profile.db");
  // sqlite3_open creates a missing file but not a missing folder.
  std::filesystem::create_directories(folder.file("Data"));
  sqlite3* db = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
  // A valid database whose table has a column set the profile doesn't accept, so the refusal comes
  // from the schema and not from broken pages.
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, "CREATE TABLE secrets (grp TEXT, key TEXT, other BLOB)", nullptr, nullptr,
                                    nullptr));
  sqlite3_close(db);
  PreferencesManager prefs;
  EXPECT_FALSE(prefs.loadPrefs(VRQ::fromUtf8(folder.file("Data")), false));
  EXPECT_NE(std::string::npos, prefs.getLastError().find("not a profile's database")) << prefs.getLastError();
  EXPECT_NE(std::string::npos, prefs.getLastError().find("kept as")) << prefs.getLastError();
  prefs.getUserPrefs().setUserName(L"ann");
  EXPECT_TRUE(prefs.savePrefs(true)) << prefs.getLastError();
}

TEST(ProfileDatabase, ANewerSchemaIsRefusedAndLeftAlone) {
  VRQTest::ScratchFolder folder;
  const std::string file = folder.file("profile.db");
  {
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
  EXPECT_TRUE(database.getCorruptCopyPath().empty());
  // Read through plain SQLite, because ProfileDatabase refuses this file.
  ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
  sqlite3_stmt* read = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs", -1, &read, nullptr);
  // Also catches a failed prepare: the statement is then null, and stepping it doesn't give a row.
  ASSERT_EQ(SQLITE_ROW, sqlite3_step(read));
  EXPECT_STREQ("ann", reinterpret_cast<const char*>(sqlite3_column_text(read, 0)));
  // Comes before the close, since sqlite3_close refuses with SQLITE_BUSY while a statement is
  // still open.
  sqlite3_finalize(read);
  sqlite3_close(db);
}

// A full disk is no damage: the open fails naming the full disk, and the
// profile's file (with its account) is left as it was, never set aside.
TEST(ProfileDatabase, AFullDiskIsToldAsSuchAndLeavesTheFileAsItWas) {
  for (const bool existing : {true, false}) {
    SCOPED_TRACE(existing ? "an existing profile" : "a new profile");
    VRQTest::ScratchFolder folder;
    const std::string file = folder.file("profile.db");
    if (existing) {
      ProfileDatabase database;
      ASSERT_TRUE(database.open(file));
      ASSERT_TRUE(database.save({{{"User", "UserName"}, "ann"}}, {}));
    }
    // For a new profile the expected contents are empty: the failed open must not leave a partly
    // written file.
    const std::string before = existing ? VRQTest::fileContents(file) : std::string();
    {
      // Declared before the database, so it is destroyed after it, and the connection never
      // outlives the file layer it uses. The block's end also lifts the full disk for the open
      // further down.
      VRQTest::DiskFullVfs disk;
      disk.setFull(true);
      ProfileDatabase database;
      EXPECT_FALSE(database.open(file));
      EXPECT_TRUE(database.diskFull());
      EXPECT_NE(std::string::npos, database.getLastError().find("the disk is full")) << database.getLastError();
      EXPECT_TRUE(database.getCorruptCopyPath().empty());
    }
    EXPECT_EQ(before, VRQTest::fileContents(file));
    // Looks at the folder itself, so a copy set aside would be found even if getCorruptCopyPath
    // didn't mention it.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      EXPECT_EQ(std::string::npos, entry.path().string().find(".corrupt")) << entry.path();
    }
    ProfileDatabase again;
    ASSERT_TRUE(again.open(file)) << again.getLastError();
    EXPECT_FALSE(again.diskFull());
  }
}

}  // namespace
