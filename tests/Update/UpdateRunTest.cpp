// The update run from its script to its end: results, the script's new
// name, what is launched, what stays of the rollback store.

#include <gtest/gtest.h>
#include <kernel/utf8.h>
#include <sys/stat.h>

#include <cstdlib>

#include "UpdateRunFixture.h"

namespace {

using namespace ASUScriptEngine;
using UpdateTest::RunExecutor;
using UpdateTest::Tree;
using UpdateTest::treeOf;

class UpdateRun : public UpdateTest::UpdateWorld {
 protected:
  UpdateRun() {
    put("inst/bin/a.dll", "old a");
    put("inst/lib/keep.dll", "keep");
  }
  ~UpdateRun() override { ::unsetenv("UPDATE_TEST_PLUGIN"); }
  // Where the script file is after the run: its name, or "" when gone.
  std::string scriptLeft() const {
    for (const char* place : {"scratch/Olvaran.script", "scratch/done_Olvaran.script",
                                     "logs/failed_Olvaran.script"})
      if (exists(home_.file(place))) return place;
    return "";
  }
  void twoBlocks(std::vector<std::string> missingInFirst = {}) {
    writeUpdate({Block("one.jar", "bin", {{"a.dll", "new a"}, {"b.dll", "new b"}}, nullptr, missingInFirst),
                 Block("two.jar", "lib", {{"c.dll", "new c"}})});
  }
};

TEST_F(UpdateRun, OutcomesAsATable) {
  struct Case {
    const char* what;
    std::function<void(RunExecutor&)> arrange;
    ProcessResult result;
    const char* scriptAfter;
    bool updated;        // the tree holds the update (otherwise as before)
    bool storeKept;
    std::vector<std::wstring> launched;
  };
  const std::vector<std::wstring> product{L"quenby -noOlvaran"};
  const Case cases[] = {
      {"a missing script", [](RunExecutor&) {}, ProcessScriptNotFound, "", false, false, product},
      {"an update", [this](RunExecutor&) { twoBlocks(); }, ProcessSuccess, "", true, false, product},
      {"the base hooks: the archive check fails before anything is changed",
       [this](RunExecutor& e) {
         twoBlocks();
         e.withListener = false;
       },
       ProcessCancel, "scratch/Olvaran.script", false, false, product},
      {"an archive another key signed",
       [this](RunExecutor&) {
         writeUpdate({Block("one.jar", "bin", {{"a.dll", "new a"}}, other())});
       },
       ProcessCancel, "scratch/Olvaran.script", false, false, product},
      {"ApplyConfirm answered No",
       [this](RunExecutor&) {
         writeUpdate({Block("one.jar", "bin", {{"a.dll", "new a"}})}, "InstallConfirm: true\n");
       },
       ProcessCancel, "scratch/Olvaran.script", false, false, product},
      {"a script error",
       [this](RunExecutor&) { put("scratch/Olvaran.script", "From: /nowhere\n"); }, ProcessParseError,
       "logs/failed_Olvaran.script", false, false, product},
      {"an empty script: no step",
       [this](RunExecutor&) { put("scratch/Olvaran.script", ""); }, ProcessParseError,
       "logs/failed_Olvaran.script", false, false, product},
      {"a script of line ends and texts only: no step",
       [this](RunExecutor&) { put("scratch/Olvaran.script", "\r\r\nString: Key=Title,Value=x\r"); },
       ProcessParseError, "logs/failed_Olvaran.script", false, false, product},
      {"a rollback root at the start: a recovery",
       [this](RunExecutor&) {
         twoBlocks();
         ::mkdir(inst("asurollback").c_str(), 0755);
       },
       ProcessRecoveryDone, "logs/failed_Olvaran.script", false, false, product},
      {"an abort confirmed",
       [this](RunExecutor& e) {
         twoBlocks();
         e.requestAbort();
         e.answers = {AnswerYes};
       },
       ProcessAbortRequested, "scratch/done_Olvaran.script", false, false, product},
      {"a missing update file", [this](RunExecutor&) { twoBlocks({"gone.dll"}); }, ProcessFileNotFound,
       "logs/failed_Olvaran.script", false, false, product},
      {"a rollback folder that cannot be made",
       [this](RunExecutor&) {
         twoBlocks();
         put("inst/asurollback", "a file where the store would go");
       },
       ProcessAbort, "logs/failed_Olvaran.script", false, false, product},
      {"the plug-in fails",
       [this](RunExecutor& e) {
         twoBlocks();
         e.pluginPath = win::fromUtf8(UPDATE_TEST_PLUGIN);
         ::setenv("UPDATE_TEST_PLUGIN", "false", 1);
       },
       ProcessAddinError, "logs/failed_Olvaran.script", false, false, product},
      {"the plug-in and the network steps fail together",
       [this](RunExecutor& e) {
         twoBlocks();
         e.pluginPath = win::fromUtf8(UPDATE_TEST_PLUGIN);
         ::setenv("UPDATE_TEST_PLUGIN", "false", 1);
         e.netStepsFail = true;
       },
       ProcessNetServiceError, "", true, false, product},
      {"a rollback that fails keeps the store",
       [this](RunExecutor& e) {
         twoBlocks({"gone.dll"});
         e.beforeMove = [](const std::wstring& source, const std::wstring&) {
           // The saved file cannot be put back.
           return source.find(L"asurollback/00000/a.dll") != std::wstring::npos ? FileUtils::Failed
                                                                                 : FileUtils::Done;
         };
       },
       ProcessError, "logs/failed_Olvaran.script", false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(inst());
    std::filesystem::remove_all(home_.file("scratch"));
    std::filesystem::remove_all(home_.file("logs"));
    std::filesystem::create_directories(update());
    std::filesystem::create_directories(home_.file("logs"));
    ASUScriptEngine::initLogger(home_.file("logs/update.log"));
    put("inst/bin/a.dll", "old a");
    put("inst/lib/keep.dll", "keep");
    std::ofstream(inst("bin/Orrick"), std::ios::binary)
        << std::ifstream(UPDATE_TEST_TRUE_PROGRAM, std::ios::binary).rdbuf();
    ASSERT_TRUE(signing::signProgram(inst("bin/Orrick"), {{signer()}}));
    const auto original = treeOf(inst(), {"asurollback"});
    RunExecutor executor;
    prepare(executor);
    c.arrange(executor);
    EXPECT_EQ(runUpdate(executor), c.result);
    EXPECT_EQ(scriptLeft(), c.scriptAfter);
    EXPECT_EQ(executor.launched, c.launched);
    EXPECT_EQ(exists(inst("asurollback")), c.storeKept || std::string(c.what).find("cannot be made") != std::string::npos);
    auto tree = treeOf(inst(), {"asurollback"});
    if (c.updated) {
      EXPECT_EQ(VRQTest::readFile(inst("bin/a.dll")), "new a");
      EXPECT_EQ(VRQTest::readFile(inst("bin/b.dll")), "new b");
      EXPECT_EQ(VRQTest::readFile(inst("lib/c.dll")), "new c");
      // The update folder went with the clean-up.
      EXPECT_FALSE(exists(update()));
    } else if (!c.storeKept) {
      EXPECT_EQ(tree, original);
    }
    if (c.result == ProcessNetServiceError) {
      EXPECT_NE(engineLog().find("Deleting script file: " + home_.file("scratch/done_Olvaran.script")),
                std::string::npos);
    }
    if (c.result == ProcessCancel || c.result == ProcessScriptNotFound) {
      // Nothing extracted or moved.
      EXPECT_FALSE(exists(update("a.dll")));
      EXPECT_EQ(engineLog().find("Begin update."), std::string::npos);
    }
    if (c.result == ProcessAbort && std::string(c.what).find("cannot be made") != std::string::npos) {
      EXPECT_EQ(executor.asked, (std::vector<std::wstring>{L"Failed to copy a.dll. A rollback will be performed."}));
    }
    if (c.result == ProcessError) {
      EXPECT_EQ(executor.asked.back(), L"Failed to restore. It may be necessary to reinstall the application.");
      // The next run recovers.
      RunExecutor next;
      prepare(next);
      EXPECT_EQ(runUpdate(next), ProcessRecoveryDone);
      EXPECT_EQ(treeOf(inst()), original);
    }
  }
}

TEST_F(UpdateRun, EachBlocksRollbackStopsAtItsFirstUntouchedFile) {
  writeUpdate({Block("one.jar", "bin", {{"a.dll", "new a"}}, nullptr, {"gone.dll", "after.dll"}),
               Block("two.jar", "lib", {{"c.dll", "new c"}})});
  EXPECT_EQ(runUpdate(executor_), ProcessFileNotFound);
  std::vector<std::wstring> rolledBack;
  for (const auto& step : executor_.fileSteps)
    if (step.first == UpdateScript::Rollback) rolledBack.push_back(step.second);
  EXPECT_EQ(rolledBack, (std::vector<std::wstring>{L"a.dll"}));
  EXPECT_EQ(VRQTest::readFile(inst("bin/a.dll")), "old a");
}

TEST_F(UpdateRun, ABlockClosedByTheNextFromNeedNotCopyItsArchiveTheLastBlockMust) {
  // Two blocks of one archive: the first ends where the next "From:" starts,
  // and only the last copies the archive, which closes it.
  ASSERT_TRUE(signing::writeSignedJar(update("one.jar"), {{"a.dll", "new a"}, {"c.dll", "new c"}}, {signer()}));
  const std::string head = "Checkpoint: one.jar\nFrom: " + update() + "\nTo: " + inst("bin") + "\nCopy: a.dll\n";
  const std::string script = home_.file(scratch_ + "/Olvaran.script");
  VRQTest::writeFile(script, head + "From: " + update() + "\nTo: " + inst("lib") + "\nCopy: c.dll\nCopy: one.jar\n");
  EXPECT_EQ(runUpdate(executor_), ProcessSuccess) << engineLog();
  EXPECT_EQ(VRQTest::readFile(inst("bin/a.dll")), "new a");
  EXPECT_EQ(VRQTest::readFile(inst("lib/c.dll")), "new c");
  EXPECT_TRUE(exists(inst("lib/one.jar")));
  EXPECT_FALSE(exists(inst("asurollback")));

  // A last block that never copies its archive is not closed: the script is
  // refused before anything changes.
  std::filesystem::create_directories(update());
  ASSERT_TRUE(signing::writeSignedJar(update("one.jar"), {{"a.dll", "newer a"}}, {signer()}));
  VRQTest::writeFile(script, head);
  const Tree before = treeOf(inst());
  RunExecutor next;
  prepare(next);
  EXPECT_EQ(runUpdate(next), ProcessParseError);
  EXPECT_EQ(treeOf(inst()), before);
  EXPECT_NE(engineLog().find("Script error at lineNo: 4. The previous block is not valid. The checkpoint has not been "
                             "met."),
            std::string::npos)
      << engineLog();
}

TEST_F(UpdateRun, ALaunchConfirmedByTheUser) {
  writeUpdate({Block("one.jar", "bin", {{"a.dll", "new a"}})}, "Exec: quenby -showProfileMgr\nExecConfirm: true\n");
  executor_.answers = {AnswerNo};
  EXPECT_EQ(runUpdate(executor_), ProcessSuccess);
  EXPECT_EQ(executor_.asked, (std::vector<std::wstring>{L"Launch quenby -showProfileMgr?"}));
  EXPECT_TRUE(executor_.launched.empty());
}

TEST_F(UpdateRun, AFailedLaunchKeepsTheScriptAndTheUpdateFolder) {
  writeUpdate({Block("one.jar", "bin", {{"a.dll", "new a"}})});
  executor_.launchAnswer = false;
  EXPECT_EQ(runUpdate(executor_), ProcessSuccess);
  EXPECT_EQ(executor_.asked.back(),
            L"Failed to launch quenby -noOlvaran. It may be necessary to reinstall the application.");
  EXPECT_TRUE(exists(home_.file("scratch/done_Olvaran.script")));
  EXPECT_TRUE(exists(update()));
}

}  // namespace
