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
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "UpdateRunFixture.h"
#include "Update/ASUWebService.h"

namespace {

using namespace ASUScriptEngine;
using UpdateTest::RunExecutor;
using UpdateTest::Tree;
using UpdateTest::treeOf;

// What is not the product: the store while it exists.
const std::vector<std::string> kStore{"asurollback", "~del_asurollback"};

class FaultTables : public UpdateTest::UpdateWorld {
 protected:
  ~FaultTables() override {
    win::clearFileFaultPlan();
    ::unsetenv("QUENBY_FILE_FAULT");
    ::unsetenv("QUENBY_FILE_CHANGES");
  }

  // The installation before the update, and the update waiting for it.
  virtual void freshWorld() {
    std::filesystem::remove_all(inst());
    std::filesystem::remove_all(home_.file("scratch"));
    std::filesystem::create_directories(update());
    put("inst/bin/a.dll", "old a");
    put("inst/bin/sub/s.dll", "old s");
    put("inst/lib/d.dll", "old d");
    put("inst/lib/keep.dll", "keep");
    installReference();
    writeUpdate({Block("one.jar", "bin", {{"a.dll", "new a"}, {"b.dll", "new b"}, {"sub/s.dll", "new s"}}),
                 Block("two.jar", "lib", {{"c.dll", "new c"}, {"d.dll", "new d"}})});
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

  // After the next start: before or updated, and no store left.
  void expectWholeAfterNextStart(const std::string& what) {
    start();
    const Tree tree = treeOf(inst());
    EXPECT_TRUE(tree == before_ || tree == updated_) << what;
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
      expectWholeAfterNextStart(what);
    }
  }

  Tree before_;
  Tree updated_;
  std::string reference_;
};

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
      // The build's helper carries the development publisher's table:
      // these tests sign it as their own.
      put("inst/bin/Orrick", VRQTest::readFile(UPDATE_TEST_HELPER));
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

  void helperTable(const std::string& what) {
    freshWorld();
    before_ = treeOf(inst());
    ::setenv("QUENBY_FILE_CHANGES", ("Orrick=" + home_.file("helper.changes")).c_str(), 1);
    ASSERT_EQ(start(), ProcessSuccess);
    ::unsetenv("QUENBY_FILE_CHANGES");
    updated_ = treeOf(inst());
    const long changes = helperChanges();
    ASSERT_GT(changes, 10);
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

  win::ConsentPrompt previousConsent_;
};

TEST_F(HelperFaultTables, AFailureAtAnyChangeOfTheHelperLeavesTheTreeAsBefore) { helperTable("112"); }

TEST_F(HelperFaultTables, AKilledHelperLeavesTheTreeAsBeforeOrUpdatedAfterTheNextStart) { helperTable("kill"); }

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

TEST_F(FaultTables, AFileInUseAtAnyChangeLeavesTheTreeAsBefore) { failureTable(ERROR_SHARING_VIOLATION); }

TEST_F(FaultTables, AKillAtAnyChangeLeavesTheTreeAsBeforeOrUpdated) { killTable(); }

}  // namespace
