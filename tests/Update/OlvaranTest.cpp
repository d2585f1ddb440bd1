// The update launcher: its executor carries the script of the update
// scratch folder into the installation with its progress window, and then
// starts the client of the installation, and nothing else.

#include <gtest/gtest.h>
#include <kernel/utf8.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <win/button.h>
#include <win/dialogs.h>
#include <win/modal.h>
#include <win/queue.h>
#include <win/testing.h>
#include <win/window.h>

#include <chrono>
#include <thread>

#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "UpdateRunFixture.h"
#include "Update/Olvaran/OlvaranExecutor.h"
#include "Update/Olvaran/UpdateProgressWindow.h"

namespace {

using namespace ASUScriptEngine;

// Presses Abort in the window once the update has begun.
class AbortingLauncher : public OlvaranExecutor {
 public:
  using OlvaranExecutor::OlvaranExecutor;
  void onBeginUpdate(UpdateScript& script) override {
    OlvaranExecutor::onBeginUpdate(script);
    wchar_t caption[128] = {};
    ::GetWindowTextW(window()->GetSafeHwnd(), caption, 128);
    captionSeen = caption;
    ::SendMessageW(::GetDlgItem(window()->GetSafeHwnd(), IDCANCEL), BM_CLICK, 0, 0);
  }
  std::wstring captionSeen;
};

// Compares the window with its reference picture while the update is at
// its second file.
class PicturedLauncher : public OlvaranExecutor {
 public:
  using OlvaranExecutor::OlvaranExecutor;
  int processFile(BlockFile& file, FileBlock& block, UpdateScript& script) override {
    const int done = OlvaranExecutor::processFile(file, block, script);
    if (file.name == L"b.dll") {
      window()->pump();
      VRQTest::pumpUntilIdle();
      drawn = look_.drawnAsReference(window()->GetSafeHwnd(), UPDATE_TEST_PICTURES, "update-progress.png");
    }
    return done;
  }
  ::testing::AssertionResult drawn = ::testing::AssertionFailure() << "the second file was not reached";

 private:
  // Set before the window is made: its font is the test font.
  VRQTest::ReferenceLook look_;
};

class Launcher : public UpdateTest::UpdateWorld {
 protected:
  Launcher()
      : boxes_([this](win::ModalLoop& loop) {
          asked_.push_back(loop.description);
          loop.end(IDYES);
        }) {
    put("inst/bin/a.dll", "old a");
    // The client: notes the arguments it was started with.
    put("inst/bin/quenby", "#!/bin/sh\necho \"$@\" > \"" + home_.file("client.args") + "\"\n");
    ::chmod(inst("bin/quenby").c_str(), 0755);
  }
  std::wstring scratch() const { return win::fromUtf8(home_.file(scratch_)); }
  std::wstring installation() const { return win::fromUtf8(home_.file("inst")); }
  // The client's arguments once it has run (a generous guard against a hang).
  std::string clientArguments() const {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!exists(home_.file("client.args")) && std::chrono::steady_clock::now() < guard)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return VRQTest::readFile(home_.file("client.args"));
  }

  std::vector<std::wstring> asked_;
  win::ScopedModalAnswer boxes_;
};

TEST_F(Launcher, AppliesTheUpdateAndStartsTheClient) {
  writeUpdate({Block("one.jar", "bin", {{"a.dll", "new a"}, {"b.dll", "new b"}})});
  OlvaranExecutor launcher(installation(), {L"-showProfileMgr"});
  EXPECT_EQ(launcher.runUpdate(scratch()), ProcessSuccess);
  EXPECT_EQ(VRQTest::readFile(inst("bin/a.dll")), "new a");
  EXPECT_EQ(VRQTest::readFile(inst("bin/b.dll")), "new b");
  EXPECT_FALSE(exists(inst("asurollback")));
  // Renamed done_, then cleaned up with the update folder.
  EXPECT_NE(engineLog().find("Deleting script file: " + home_.file("scratch/done_Olvaran.script")),
            std::string::npos);
  EXPECT_FALSE(exists(home_.file("scratch/Olvaran.script")));
  EXPECT_FALSE(exists(update()));
  ASSERT_EQ(launcher.launched().size(), 1u);
  EXPECT_EQ(launcher.launched()[0],
            (std::vector<std::wstring>{win::fromUtf8(inst("bin/quenby")), L"-noOlvaran", L"-showProfileMgr"}));
  EXPECT_EQ(clientArguments(), "-noOlvaran -showProfileMgr\n");
  EXPECT_TRUE(asked_.empty());
}

TEST_F(Launcher, TheProgressWindowShowsTheStepTheFileAndHowFarItIs) {
  writeUpdate({Block("one.jar", "bin", {{"a.dll", "new a"}, {"b.dll", "new b"}, {"c.dll", "new c"}})});
  PicturedLauncher launcher(installation(), {});
  EXPECT_EQ(launcher.runUpdate(scratch()), ProcessSuccess);
  EXPECT_TRUE(launcher.drawn);
}

TEST_F(Launcher, AnArchiveAnotherKeySignedChangesNothing) {
  writeUpdate({Block("one.jar", "bin", {{"a.dll", "new a"}}, other())});
  const auto before = UpdateTest::treeOf(inst());
  OlvaranExecutor launcher(installation(), {});
  EXPECT_EQ(launcher.runUpdate(scratch()), ProcessCancel);
  EXPECT_EQ(UpdateTest::treeOf(inst()), before);
  EXPECT_NE(engineLog().find("one.jar: ResultSignerDifferent"), std::string::npos) << engineLog();
  EXPECT_TRUE(exists(home_.file(scratch_ + "/Olvaran.script")));
  EXPECT_EQ(clientArguments(), "-noOlvaran\n");
}

TEST_F(Launcher, AbortAnsweredYesRollsTheUpdateBack) {
  writeUpdate({Block("one.jar", "bin", {{"a.dll", "new a"}, {"b.dll", "new b"}})});
  const auto before = UpdateTest::treeOf(inst());
  AbortingLauncher launcher(installation(), {});
  EXPECT_EQ(launcher.runUpdate(scratch()), ProcessAbortRequested);
  EXPECT_EQ(launcher.captionSeen, L"Corvane Orvelle");
  EXPECT_EQ(asked_, (std::vector<std::wstring>{L"Do you want to abort the Automatic Software Update?"}));
  EXPECT_EQ(UpdateTest::treeOf(inst()), before);
  EXPECT_TRUE(exists(home_.file(scratch_ + "/done_Olvaran.script")));
}

TEST_F(Launcher, AnExecOutsideTheInstallationLaunchesNothing) {
  writeUpdate({Block("one.jar", "bin", {{"a.dll", "new a"}})}, "Exec: /bin/touch " + home_.file("touched") + "\n");
  OlvaranExecutor launcher(installation(), {});
  EXPECT_EQ(launcher.runUpdate(scratch()), ProcessSuccess);
  EXPECT_TRUE(launcher.launched().empty());
  EXPECT_EQ(asked_, (std::vector<std::wstring>{L"Failed to launch /bin/touch " + win::fromUtf8(home_.file("touched")) +
                                               L". It may be necessary to reinstall the application."}));
  EXPECT_FALSE(exists(home_.file("touched")));
  EXPECT_NE(engineLog().find("Launch refused"), std::string::npos);
}

// The program itself, installed in bin/ of the installation, finds the
// update in the client's scratch folder.
class LauncherProgram : public Launcher {
 protected:
  LauncherProgram() {
    scratch_ = "ASU";
    put("inst/bin/Olvaran", VRQTest::readFile(UPDATE_TEST_LAUNCHER));
    ::chmod(inst("bin/Olvaran").c_str(), 0755);
  }
  int runProgram(const std::vector<std::string>& options) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv("QUENBY_DISPLAY", "headless", 1);
      std::vector<std::string> arguments{inst("bin/Olvaran")};
      arguments.insert(arguments.end(), options.begin(), options.end());
      std::vector<char*> argv;
      for (std::string& argument : arguments) argv.push_back(&argument[0]);
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      std::_Exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(LauncherProgram, AppliesTheUpdateRemovesTheStoreAndStartsTheClient) {
  writeUpdate({Block("one.jar", "bin", {{"a.dll", "new a"}})});
  EXPECT_EQ(runProgram({"-showProfileMgr"}), ProcessSuccess);
  EXPECT_EQ(VRQTest::readFile(inst("bin/a.dll")), "new a");
  EXPECT_FALSE(exists(inst("asurollback")));
  EXPECT_FALSE(exists(home_.file("ASU/Olvaran.script")));
  EXPECT_NE(VRQTest::readFile(home_.file("ASU/Olvaran.log")).find("done_Olvaran.script"), std::string::npos);
  EXPECT_EQ(clientArguments(), "-noOlvaran -showProfileMgr\n");
}

TEST_F(LauncherProgram, ARefusedArchiveIsNamedInTheEngineLog) {
  writeUpdate({Block("one.jar", "bin", {{"a.dll", "new a"}}, other())});
  EXPECT_EQ(runProgram({}), ProcessCancel);
  EXPECT_EQ(VRQTest::readFile(inst("bin/a.dll")), "old a");
  EXPECT_NE(VRQTest::readFile(home_.file("ASU/Olvaran.log")).find("one.jar: ResultSignerDifferent"),
            std::string::npos);
}

}  // namespace
