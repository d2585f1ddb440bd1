// Updates apply whole or not at all. An update's file changes are counted
// in a clean run; then, for every change, the run is made to fail there,
// and separately ended there as kill -9 would (in a forked child), and the
// installation is compared with the tree before and the tree updated: after
// a failure the run ends with its result and the tree is as before (after
// 11 once the next run's recovery has run); after a kill the next start
// leaves it as before or updated, never a mix. The same again with the
// installation protected, so that the helper makes the changes.

#include <gtest/gtest.h>
#include <kernel/elevation.h>
#include <kernel/faultplan.h>
#include <kernel/files.h>
#include <kernel/utf8.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "UpdateRunFixture.h"
#include "support/ScopedTmpfs.h"
#include "Update/ASUWebService.h"

namespace {

using namespace ASUScriptEngine;
using UpdateTest::RunExecutor;
using UpdateTest::Tree;
using UpdateTest::treeOf;

// What is not the product: the store while it exists.
const std::vector<std::string> kStore{"asurollback", "~del_asurollback"};

// A folder's entries with their bytes and permission bits: a world made
// once is put back for each row by undoing only what the row changed,
// rather than made again (and its archives signed again) from nothing.
struct Entry {
  bool folder = false;
  std::string bytes;
  std::filesystem::perms perms = std::filesystem::perms::none;
  bool operator==(const Entry& other) const {
    return folder == other.folder && bytes == other.bytes && perms == other.perms;
  }
};
typedef std::map<std::string, Entry> Snapshot;

Snapshot snapshotOf(const std::string& root) {
  Snapshot snapshot;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    Entry entry;
    entry.folder = it->is_directory(error);
    entry.perms = it->symlink_status(error).permissions();
    if (!entry.folder) entry.bytes = VRQTest::readFile(it->path().string());
    snapshot[std::filesystem::relative(it->path(), root, error).string()] = entry;
  }
  return snapshot;
}

void restore(const std::string& root, const Snapshot& snapshot) {
  const Snapshot now = snapshotOf(root);
  std::error_code error;
  std::filesystem::create_directories(root, error);
  // Gone first, so that a folder can replace a file of its name; the map's
  // order puts a folder before what is in it.
  std::string removed;
  for (const auto& entry : now) {
    if (!removed.empty() && entry.first.compare(0, removed.size() + 1, removed + "/") == 0) continue;
    const auto wanted = snapshot.find(entry.first);
    if (wanted != snapshot.end() && wanted->second.folder == entry.second.folder) continue;
    const std::filesystem::path path = root + "/" + entry.first;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path, error);
    removed = entry.first;
  }
  for (const auto& entry : snapshot) {
    const auto found = now.find(entry.first);
    if (found != now.end() && found->second == entry.second) continue;
    const std::string path = root + "/" + entry.first;
    if (entry.second.folder) {
      std::filesystem::create_directory(path, error);
    } else if (found == now.end() || found->second.bytes != entry.second.bytes) {
      std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                   error);
      std::ofstream(path, std::ios::binary | std::ios::trunc) << entry.second.bytes;
    }
    std::filesystem::permissions(path, entry.second.perms, error);
  }
}

class FaultTables : public UpdateTest::UpdateWorld {
 public:
  // The tables make thousands of small changes, and a disk's file system
  // may spend a millisecond on each folder made or removed; what they are
  // about is the order of the changes, which a file system in memory keeps
  // alike. Where there is one that may run programs and has room for the
  // tables running side by side (a container's is often 64 MB), the worlds
  // go there.
  static void SetUpTestSuite() {
    const char* previous = std::getenv("TMPDIR");
    previousTmp_ = previous != nullptr ? previous : "";
    constexpr unsigned long long kRoomNeeded = 1ull << 30;
    struct statvfs memory {};
    if (::statvfs("/dev/shm", &memory) == 0 && (memory.f_flag & (ST_NOEXEC | ST_RDONLY)) == 0 &&
        static_cast<unsigned long long>(memory.f_bavail) * memory.f_frsize >= kRoomNeeded &&
        ::access("/dev/shm", W_OK | X_OK) == 0)
      ::setenv("TMPDIR", "/dev/shm", 1);
  }
  static void TearDownTestSuite() {
    if (previousTmp_.empty())
      ::unsetenv("TMPDIR");
    else
      ::setenv("TMPDIR", previousTmp_.c_str(), 1);
  }

 protected:
  // A run without its update folder (a recovery after the update folder
  // went) copies the helper below the current folder: each table has its
  // own, or tables running side by side would remove each other's copy.
  FaultTables() {
    char previous[4096];
    if (::getcwd(previous, sizeof previous) != nullptr) previousFolder_ = previous;
    EXPECT_EQ(::chdir(home_.path().c_str()), 0);
  }
  ~FaultTables() override {
    win::clearFileFaultPlan();
    ::unsetenv("QUENBY_FILE_FAULT");
    ::unsetenv("QUENBY_FILE_CHANGES");
    if (!previousFolder_.empty() && ::chdir(previousFolder_.c_str()) != 0) ADD_FAILURE() << "chdir back";
  }

  // The installation before the update, and the update waiting for it:
  // made once, then put back.
  virtual void freshWorld() {
    if (!installation_.empty()) {
      restore(inst(), installation_);
      restore(home_.file("scratch"), scratchSnapshot_);
      return;
    }
    std::filesystem::remove_all(inst());
    std::filesystem::remove_all(home_.file("scratch"));
    std::filesystem::create_directories(update());
    put("inst/bin/a.dll", "old a");
    put("inst/bin/sub/s.dll", "old s");
    put("inst/lib/d.dll", "old d");
    put("inst/lib/keep.dll", "keep");
    installReference();
    // The first block makes folders too.
    writeUpdate({Block("one.jar", "bin",
                       {{"a.dll", "new a"}, {"b.dll", "new b"}, {"sub/s.dll", "new s"}, {"new/deep/n.dll", "new n"}}),
                 Block("two.jar", "lib", {{"c.dll", "new c"}, {"d.dll", "new d"}})});
    installation_ = snapshotOf(inst());
    scratchSnapshot_ = snapshotOf(home_.file("scratch"));
  }
  // Signed once: every world then holds the same bytes.
  virtual void installReference() {
    if (reference_.empty()) {
      std::ofstream(inst("bin/Orrick"), std::ios::binary)
          << std::ifstream(UPDATE_TEST_TRUE_PROGRAM, std::ios::binary).rdbuf();
      ASSERT_TRUE(signing::signProgram(inst("bin/Orrick"), {{signer()}}));
      reference_ = VRQTest::readFile(inst("bin/Orrick"));
    }
    put("inst/bin/Orrick", reference_);
    ::chmod(inst("bin/Orrick").c_str(), 0755);
  }
  virtual void prepareRun(RunExecutor& executor) { prepare(executor); }

  ProcessResult start() {
    RunExecutor executor;
    prepareRun(executor);
    return runUpdate(executor, true);
  }

  // The trees before and after a clean update, and its count of changes.
  void measure(long& changes) {
    freshWorld();
    before_ = treeOf(inst());
    win::clearFileFaultPlan();
    ASSERT_EQ(start(), ProcessSuccess);
    changes = win::fileChangesCounted();
    updated_ = treeOf(inst());
    ASSERT_NE(before_, updated_);
    ASSERT_GT(changes, 10);
  }

  static std::string since(const std::string& log, std::string::size_type from) {
    return from <= log.size() ? log.substr(from) : log;
  }
  // After the next start: before or updated, and no store left; else what
  // the next start and its helpers logged.
  void expectWholeAfterNextStart(const std::string& what) {
    const std::string helperLog = home_.file("Update/Orrick.log");
    const std::string::size_type engineLogged = engineLog().size();
    const std::string::size_type helperLogged = VRQTest::readFile(helperLog).size();
    start();
    const Tree tree = treeOf(inst());
    EXPECT_TRUE(tree == before_ || tree == updated_)
        << what << "\n" << ::testing::PrintToString(tree) << "\nbefore: " << ::testing::PrintToString(before_)
        << "\nupdated: " << ::testing::PrintToString(updated_) << "\n"
        << since(engineLog(), engineLogged) << since(VRQTest::readFile(helperLog), helperLogged);
  }

  void failureTable(DWORD error) {
    long changes = 0;
    measure(changes);
    for (long n = 1; n <= changes; ++n) {
      const std::string what = "failure " + std::to_string(error) + " at change " + std::to_string(n);
      SCOPED_TRACE(what);
      freshWorld();
      win::planFileFault(n, error);
      const ProcessResult result = start();
      const bool fired = win::fileFaultFired();
      win::clearFileFaultPlan();
      EXPECT_TRUE(fired);
      const Tree tree = treeOf(inst(), kStore);
      if (result == ProcessSuccess) {
        // The failed change came after the update was whole.
        EXPECT_EQ(tree, updated_);
      } else {
        EXPECT_TRUE(result == ProcessFileNotFound || result == ProcessAbort || result == ProcessAddinError ||
                    result == ProcessError)
            << result;
        if (result == ProcessError) {
          EXPECT_EQ(start(), ProcessRecoveryDone);
          EXPECT_EQ(treeOf(inst()), before_);
        } else {
          EXPECT_EQ(tree, before_);
        }
      }
      expectWholeAfterNextStart(what);
    }
  }

  void killTable() {
    long changes = 0;
    measure(changes);
    for (long n = 1; n <= changes; ++n) {
      const std::string what = "kill at change " + std::to_string(n);
      SCOPED_TRACE(what);
      freshWorld();
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        win::planFileKill(n);
        const ProcessResult result = start();
        std::_Exit(100 + result);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
      // Killed while it unpacked (before the store was begun), or once the
      // script was marked done: the next start carries the update through,
      // never leaves it undone or refused.
      const bool storeBegun = exists(inst("asurollback"));
      const bool finished = exists(home_.file(scratch_ + "/done_Olvaran.script"));
      if (!storeBegun || finished) {
        start();
        EXPECT_EQ(treeOf(inst()), updated_) << what << (finished ? ": finished" : ": unpacking") << "\n"
                                            << engineLog();
      } else {
        expectWholeAfterNextStart(what);
      }
    }
  }

  Tree before_;
  Tree updated_;
  std::string reference_;
  Snapshot installation_;
  Snapshot scratchSnapshot_;
  std::string previousFolder_;
  static inline std::string previousTmp_;
};

// One suite for each table, so that the tables run side by side.
class FaultTablesInUse : public FaultTables {};
class FaultTablesKilled : public FaultTables {};

// The installation protected: the elevated helper makes its changes, and
// the helper is the process whose n-th change fails or is killed.
class HelperFaultTables : public FaultTables {
 protected:
  HelperFaultTables() {
    previousConsent_ = win::setConsentPrompt([](const std::string&) { return true; });
    ASUWebService::instance().setTimeout(30);
  }
  ~HelperFaultTables() override {
    win::setConsentPrompt(previousConsent_);
    win::clearProtectedRoots();
  }
  void freshWorld() override {
    win::clearProtectedRoots();
    FaultTables::freshWorld();
    win::setProtectedRoots({inst()}, {});
  }
  void installReference() override {
    if (reference_.empty()) {
      // The build's helper (without its debugging information) carries
      // the development publisher's table: these tests sign it as their own.
      put("inst/bin/Orrick", VRQTest::readFile(UPDATE_TEST_SMALL_HELPER));
      ASSERT_TRUE(signing::unsignProgram(inst("bin/Orrick")));
      ASSERT_TRUE(signing::signProgram(inst("bin/Orrick"), {{signer()}}));
      reference_ = VRQTest::readFile(inst("bin/Orrick"));
    }
    put("inst/bin/Orrick", reference_);
    ::chmod(inst("bin/Orrick").c_str(), 0755);
    put("inst/bin/Orrick.manifest", VRQTest::readFile(std::string(UPDATE_TEST_HELPER) + ".manifest"));
  }
  void prepareRun(RunExecutor& executor) override {
    prepare(executor);
    // The installed helper, copied to the work folder and started elevated.
    executor.setHelperPath(L"");
    executor.setHelperWaits(30000, 30000);
  }
  long helperChanges() const { return std::atol(VRQTest::readFile(home_.file("helper.changes")).c_str()); }

  void measureHelper(long& changes) {
    freshWorld();
    before_ = treeOf(inst());
    ::setenv("QUENBY_FILE_CHANGES", ("Orrick=" + home_.file("helper.changes")).c_str(), 1);
    ASSERT_EQ(start(), ProcessSuccess);
    ::unsetenv("QUENBY_FILE_CHANGES");
    updated_ = treeOf(inst());
    changes = helperChanges();
    ASSERT_GT(changes, 10);
  }

  void helperTable(const std::string& what) {
    long changes = 0;
    measureHelper(changes);
    for (long n = 1; n <= changes; ++n) {
      const std::string trace = "helper's " + what + " at change " + std::to_string(n);
      SCOPED_TRACE(trace);
      freshWorld();
      ::setenv("QUENBY_FILE_FAULT", ("Orrick=" + std::to_string(n) + ":" + what).c_str(), 1);
      const ProcessResult result = start();
      ::unsetenv("QUENBY_FILE_FAULT");
      if (what != "kill") {
        const Tree tree = treeOf(inst(), kStore);
        if (result == ProcessSuccess) {
          EXPECT_EQ(tree, updated_);
        } else if (result == ProcessError) {
          EXPECT_EQ(start(), ProcessRecoveryDone);
          EXPECT_EQ(treeOf(inst()), before_);
        } else {
          EXPECT_TRUE(result == ProcessFileNotFound || result == ProcessAbort || result == ProcessAddinError)
              << result;
          EXPECT_EQ(tree, before_);
        }
      }
      expectWholeAfterNextStart(trace);
    }
  }

  // The updating process ended as kill -9 would while its helper makes its
  // n-th change: the helper makes it, finds its client gone and ends.
  void clientKillTable() {
    long changes = 0;
    measureHelper(changes);
    for (long n = 1; n <= changes; ++n) {
      const std::string trace = "updating process killed at the helper's change " + std::to_string(n);
      SCOPED_TRACE(trace);
      freshWorld();
      ::setenv("QUENBY_FILE_FAULT", ("Orrick=" + std::to_string(n) + ":killparent").c_str(), 1);
      const pid_t keeper = ::fork();
      ASSERT_GE(keeper, 0);
      if (keeper == 0) {
        // Adopts the helper when the updating process dies, and waits for
        // its end: the next start must not meet a helper still at work.
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        const pid_t updating = ::fork();
        if (updating == 0) {
          const ProcessResult result = start();
          std::_Exit(100 + result);
        }
        int status = 0;
        const bool waited = updating > 0 && ::waitpid(updating, &status, 0) == updating;
        while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
        }
        if (!waited) std::_Exit(1);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) std::_Exit(0);
        std::_Exit(WIFEXITED(status) && WEXITSTATUS(status) == 100 + ProcessSuccess ? 2 : 1);
      }
      ::unsetenv("QUENBY_FILE_FAULT");
      int status = 0;
      ASSERT_EQ(::waitpid(keeper, &status, 0), keeper);
      ASSERT_TRUE(WIFEXITED(status)) << status;
      // The helper's last change comes after its client has ended.
      if (n < changes)
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the updating process was not killed";
      else
        EXPECT_NE(WEXITSTATUS(status), 1);
      expectWholeAfterNextStart(trace);
    }
  }

  win::ConsentPrompt previousConsent_;
};

class HelperFaultTablesKilled : public HelperFaultTables {};

// The update's files on a file system of their own, as a per-user data
// folder on a separate /home is to an installation in /opt: every move
// into the installation, and back in a rollback, is a copy.
class CrossDeviceFaultTables : public FaultTables {
 protected:
  void SetUp() override {
    ::mkdir(home_.file("elsewhere").c_str(), 0755);
    memory_.reset(new VRQTest::ScopedTmpfs(home_.file("elsewhere")));
    if (!memory_->mounted()) GTEST_SKIP() << memory_->why();
    scratch_ = "elsewhere/scratch";
  }
  void TearDown() override {
    // Before the home goes.
    std::error_code error;
    std::filesystem::remove_all(home_.file("elsewhere/scratch"), error);
    memory_.reset();
  }
  void freshWorld() override {
    if (installation_.empty()) {
      std::filesystem::remove_all(inst());
      std::filesystem::remove_all(home_.file(scratch_));
      std::filesystem::create_directories(update());
      put("inst/bin/quenby", "old client");
      ::chmod(inst("bin/quenby").c_str(), 0755);
      put("inst/lib/libold.so", "old library");
      ::chmod(inst("lib/libold.so").c_str(), 0755);
      installReference();
      writeUpdate({Block("one.jar", "bin", {{"quenby", "new client"}, {"new.dll", "new n"}}),
                   Block("two.jar", "lib", {{"libold.so", "new library"}})});
      installation_ = snapshotOf(inst());
      scratchSnapshot_ = snapshotOf(home_.file(scratch_));
      return;
    }
    restore(inst(), installation_);
    restore(home_.file(scratch_), scratchSnapshot_);
  }
  std::unique_ptr<VRQTest::ScopedTmpfs> memory_;
};

class CrossDeviceFaultTablesKilled : public CrossDeviceFaultTables {};

// The programs stay programs, and nothing of a copy is left beside them.
TEST_F(CrossDeviceFaultTables, AnUpdateFromAnotherFileSystemAppliesWholeAndKeepsThePrograms) {
  long changes = 0;
  measure(changes);
  EXPECT_EQ(VRQTest::readFile(inst("bin/quenby")), "new client");
  EXPECT_EQ(VRQTest::readFile(inst("lib/libold.so")), "new library");
  for (const char* program : {"bin/quenby", "lib/libold.so"}) {
    struct stat status {};
    ASSERT_EQ(::stat(inst(program).c_str(), &status), 0) << program;
    EXPECT_EQ(status.st_mode & 0777, 0755u) << program;
  }
  for (const auto& entry : treeOf(inst()))
    EXPECT_EQ(entry.first.find(".partial"), std::string::npos) << entry.first;
  EXPECT_FALSE(exists(update()));
}

TEST_F(CrossDeviceFaultTables, AFailureAtAnyChangeAcrossFileSystemsLeavesTheTreeAsBefore) {
  failureTable(ERROR_DISK_FULL);
}

TEST_F(CrossDeviceFaultTablesKilled, AKillAtAnyChangeAcrossFileSystemsLeavesTheTreeAsBeforeOrUpdated) {
  killTable();
}
class HelperFaultTablesClientKilled : public HelperFaultTables {};

TEST_F(HelperFaultTables, AFailureAtAnyChangeOfTheHelperLeavesTheTreeAsBefore) { helperTable("112"); }

TEST_F(HelperFaultTablesKilled, AKilledHelperLeavesTheTreeAsBeforeOrUpdatedAfterTheNextStart) {
  helperTable("kill");
}

// The next start after a killed helper needs a helper of its own to undo
// the half-made update; the first it starts loses its port (another
// program's helper took it) and ends before it listens. The recovery goes
// on with a helper started on another port.
TEST_F(HelperFaultTablesKilled, TheNextStartRecoversWhenItsFirstHelperLosesItsPort) {
  long changes = 0;
  measureHelper(changes);
  freshWorld();
  ::setenv("QUENBY_FILE_FAULT", ("Orrick=" + std::to_string(changes / 2) + ":kill").c_str(), 1);
  start();
  ::unsetenv("QUENBY_FILE_FAULT");
  ASSERT_TRUE(exists(inst("asurollback"))) << "no half-made update to recover from";
  const std::string marker = home_.file("losing/lost");
  const std::string script = put("losing/Orrick", "#!/bin/sh\nif [ ! -e \"" + marker + "\" ]; then : > \"" + marker +
                                                      "\"; exit 1; fi\nexec \"" + inst("bin/Orrick") + "\" \"$1\"\n");
  ::chmod(script.c_str(), 0700);
  put("losing/Orrick.manifest", VRQTest::readFile(inst("bin/Orrick.manifest")));
  RunExecutor executor;
  prepareRun(executor);
  executor.setHelperPath(win::fromUtf8(script));
  const std::string::size_type logged = engineLog().size();
  EXPECT_EQ(runUpdate(executor, true), ProcessRecoveryDone);
  EXPECT_TRUE(exists(marker));
  EXPECT_EQ(treeOf(inst()), before_);
  EXPECT_NE(since(engineLog(), logged).find("The helper ended before it accepted connections"), std::string::npos)
      << since(engineLog(), logged);
}

TEST_F(HelperFaultTablesClientKilled, AnUpdatingProcessKilledWhileItsHelperWorksLeavesTheTreeWhole) {
  clientKillTable();
}

TEST(FaultPlan, FailsTheNthChangeWithItsError) {
  VRQTest::ScratchFolder folder;
  for (const char* name : {"one", "two", "three"}) folder.write(name, name);
  win::planFileFault(2, ERROR_DISK_FULL);
  EXPECT_TRUE(DeleteFileW(folder.wfile("one").c_str()));
  SetLastError(0);
  EXPECT_FALSE(DeleteFileW(folder.wfile("two").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
  EXPECT_TRUE(win::fileFaultFired());
  EXPECT_TRUE(DeleteFileW(folder.wfile("three").c_str()));
  EXPECT_EQ(win::fileChangesCounted(), 3);
  // A change refused before it starts is none.
  EXPECT_FALSE(DeleteFileW(folder.wfile("one").c_str()));
  EXPECT_EQ(win::fileChangesCounted(), 3);
  win::clearFileFaultPlan();
  EXPECT_EQ(win::fileChangesCounted(), 0);
}

TEST_F(FaultTables, AFailureAtAnyChangeLeavesTheTreeAsBefore) { failureTable(ERROR_DISK_FULL); }

TEST_F(FaultTablesInUse, AFileInUseAtAnyChangeLeavesTheTreeAsBefore) { failureTable(ERROR_SHARING_VIOLATION); }

TEST_F(FaultTablesKilled, AKillAtAnyChangeLeavesTheTreeAsBeforeOrUpdated) { killTable(); }

}  // namespace
