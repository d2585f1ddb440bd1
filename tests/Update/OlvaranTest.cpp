// The update launcher: its executor carries the script of the update
// scratch folder into the installation with its progress window, and then
// starts the client of the installation, and nothing else.

#include <gtest/gtest.h>
#include <kernel/utf8.h>
#include <openssl/pem.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <commctrl.h>
#include <win/button.h>
#include <win/dialogs.h>
#include <win/modal.h>
#include <win/queue.h>
#include <win/testing.h>
#include <win/window.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/WaitFor.h"
#include "UpdateRunFixture.h"
#include "Update/Olvaran/OlvaranExecutor.h"
#include "Update/Olvaran/UpdateProgressWindow.h"
#include "Update/StringTable.h"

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
    // Written aside and renamed: the file appears with its whole line.
    put("inst/bin/quenby", "#!/bin/sh\necho \"$@\" > \"" + home_.file("client.args.new") + "\" && mv \"" +
                               home_.file("client.args.new") + "\" \"" + home_.file("client.args") + "\"\n");
    ::chmod(inst("bin/quenby").c_str(), 0755);
  }
  // A client started runs on past the launcher and writes into the home:
  // it must have written before the home goes. The launcher program logs
  // beside its script, the executor of this process into the engine log.
  ~Launcher() override {
    const std::string logs = engineLog() + VRQTest::readFile(home_.file(scratch_ + "/Olvaran.log"));
    if (logs.find("Launched: ") != std::string::npos) clientArguments();
  }
  std::wstring scratch() const { return win::fromUtf8(home_.file(scratch_)); }
  std::wstring installation() const { return win::fromUtf8(home_.file("inst")); }
  // The client's arguments once it has run (a generous guard against a hang).
  std::string clientArguments() const {
    VRQTest::waitFor([&] { return exists(home_.file("client.args")); });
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

// The check's worker can be done before the window begins to wait for it:
// its news still queued then must not put the check's bar over the update's.
TEST_F(Launcher, NewsOfACheckDoneBeforeItsWaitLeavesTheUpdatesBarAlone) {
  StringTable texts;
  texts.loadDefaults();
  UpdateProgressWindow window([] {});
  ASSERT_TRUE(window.open(texts));
  window.setTotal(4);
  window.setText(L"one.jar");
  for (int i = 0; i < 4; ++i) window.step();
  window.finish();
  window.run();
  window.setRange(3);
  window.showStep(L"Updating file:", L"a.dll");
  window.advance();
  window.pump();
  HWND bar = ::GetDlgItem(window.GetSafeHwnd(), UpdateProgressWindow::IdProgress);
  EXPECT_EQ(::SendMessageW(bar, PBM_GETPOS, 0, 0), 1);
  EXPECT_EQ(::SendMessageW(bar, PBM_GETRANGE, FALSE, 0), 3);
  wchar_t label[64] = {};
  ::GetWindowTextW(::GetDlgItem(window.GetSafeHwnd(), UpdateProgressWindow::IdLabel), label, 64);
  EXPECT_STREQ(label, L"Updating file:");
}

// A refused archive changes nothing, and the user, who would otherwise meet
// the client as it was without a word, is told which archive was refused.
TEST_F(Launcher, ARefusedArchiveChangesNothingAndIsTold) {
  const struct {
    const char* what;
    bool anotherKey;
    bool cutShort;
    const char* logged;
  } cases[] = {{"signed by another key", true, false, "one.jar: ResultSignerDifferent"},
               {"cut short after its signing", false, true, "one.jar: ResultUnspecifiedError"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink(home_.file("client.args").c_str());
    const std::string::size_type logged = engineLog().size();
    asked_.clear();
    writeUpdate({Block("one.jar", "bin", {{"a.dll", "new a"}}, c.anotherKey ? other() : nullptr)});
    if (c.cutShort) ::truncate(update("one.jar").c_str(), 300);
    const auto before = UpdateTest::treeOf(inst());
    OlvaranExecutor launcher(installation(), {});
    EXPECT_EQ(launcher.runUpdate(scratch()), ProcessCancel);
    EXPECT_EQ(UpdateTest::treeOf(inst()), before);
    EXPECT_NE(engineLog().find(c.logged, logged), std::string::npos) << engineLog();
    EXPECT_TRUE(exists(home_.file(scratch_ + "/Olvaran.script")));
    EXPECT_EQ(asked_, (std::vector<std::wstring>{L"The update could not be verified: one.jar is damaged or not signed "
                                                 L"by the publisher of Corvane Orvelle. Nothing was changed."}));
    EXPECT_EQ(clientArguments(), "-noOlvaran\n");
  }
}

// The user who cancels the check is not told that it failed.
TEST_F(Launcher, ACheckTheUserCancelledIsNotToldAsARefusal) {
  writeUpdate({Block("one.jar", "bin", {{"a.dll", "new a"}})});
  UpdateScript script;
  script.strings.loadDefaults();
  OlvaranExecutor launcher(installation(), {});
  EXPECT_NE(launcher.onVerificationFailed(SignedJAR::ResultCancelled, script), AnswerYes);
  EXPECT_TRUE(asked_.empty());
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

// Abort pressed, with the mouse or with Return, while the last file of the
// update moves ("Updating file:"): asked, and Yes rolls the update back.
class AbortedWhileMoving : public OlvaranExecutor {
 public:
  AbortedWhileMoving(const std::wstring& installation, bool withTheMouse)
      : OlvaranExecutor(installation, {}), mouse_(withTheMouse) {}
  FileUtils::FileResult moveFile(const std::wstring& source, const std::wstring& target) override {
    if (script_ != nullptr && source.size() > 7 && source.compare(source.size() - 7, 7, L"one.jar") == 0 &&
        script_->mode == UpdateScript::Update) {
      HWND dialog = window()->GetSafeHwnd();
      HWND abort = ::GetDlgItem(dialog, IDCANCEL);
      if (mouse_) {
        ::PostMessageW(abort, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        ::PostMessageW(abort, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
      } else {
        ::PostMessageW(dialog, WM_KEYDOWN, VK_RETURN, 0);
        ::PostMessageW(dialog, WM_KEYUP, VK_RETURN, 0);
      }
    }
    return OlvaranExecutor::moveFile(source, target);
  }
  void onBeginUpdate(UpdateScript& script) override {
    script_ = &script;
    OlvaranExecutor::onBeginUpdate(script);
  }

 private:
  bool mouse_;
  UpdateScript* script_ = nullptr;
};

TEST_F(Launcher, AbortWhileTheFilesMoveIsAskedAndYesRollsTheUpdateBack) {
  for (const bool mouse : {true, false}) {
    SCOPED_TRACE(mouse ? "the mouse" : "Return");
    writeUpdate({Block("one.jar", "bin", {{"a.dll", "new a"}, {"b.dll", "new b"}})});
    const auto before = UpdateTest::treeOf(inst());
    asked_.clear();
    AbortedWhileMoving launcher(installation(), mouse);
    EXPECT_EQ(launcher.runUpdate(scratch()), ProcessAbortRequested);
    EXPECT_EQ(asked_, (std::vector<std::wstring>{L"Do you want to abort the Automatic Software Update?"}));
    EXPECT_EQ(UpdateTest::treeOf(inst()), before);
    ::unlink(home_.file(scratch_ + "/done_Olvaran.script").c_str());
  }
}

// An installation folder with a space in its name, as the default one has.
TEST_F(Launcher, TheClientOfAnInstallationWithASpaceInItsNameIsStarted) {
  std::error_code error;
  std::filesystem::create_directory_symlink(inst(), home_.file("Corvane Orvelle"), error);
  ASSERT_FALSE(error) << error.message();
  writeUpdate({Block("one.jar", "bin", {{"a.dll", "new a"}}, other())});
  OlvaranExecutor launcher(win::fromUtf8(home_.file("Corvane Orvelle")), {L"-showProfileMgr"});
  EXPECT_EQ(launcher.runUpdate(scratch()), ProcessCancel);
  ASSERT_EQ(launcher.launched().size(), 1u);
  EXPECT_EQ(launcher.launched()[0], (std::vector<std::wstring>{win::fromUtf8(home_.file("Corvane Orvelle/bin/quenby")),
                                                               L"-noOlvaran", L"-showProfileMgr"}));
  EXPECT_EQ(clientArguments(), "-noOlvaran -showProfileMgr\n");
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
      UpdateTest::execArguments(arguments);
    }
    // A generous guard against a launcher that hangs: ended, it fails.
    const std::optional<int> status = VRQTest::waitForChild(child, std::chrono::seconds(120));
    if (!status) {
      ADD_FAILURE() << "the launcher hangs";
      return -2;
    }
    return WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
  }
};

// An empty script, or one of line ends only, leaves the user a client that
// starts: the script is a script error, put aside, and the next start of
// the client no longer finds it.
TEST_F(LauncherProgram, AScriptWithNoStepIsAScriptErrorAndTheClientStarts) {
  for (const char* text : {"", "\r\r\r"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(text)));
    ::unlink(home_.file("client.args").c_str());
    put("ASU/Olvaran.script", text);
    EXPECT_EQ(runProgram({}), ProcessParseError);
    EXPECT_FALSE(exists(home_.file("ASU/Olvaran.script")));
    EXPECT_EQ(clientArguments(), "-noOlvaran\n");
  }
}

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
  // Without a screen nobody could answer the notice: it is logged instead.
  EXPECT_NE(VRQTest::readFile(home_.file("ASU/Olvaran.log")).find("Not told, with no screen to tell it on: The update"),
            std::string::npos);
  EXPECT_EQ(clientArguments(), "-noOlvaran\n");
}

// The built client finds the update waiting and hands it to the built
// launcher, which applies it and starts the client again. The installation
// is the build's programs (linked, or copied where links cannot reach)
// beside the build's other folders; the update is the development
// publisher's, whom the build's helper names.
class ClientAndLauncher : public UpdateTest::UpdateWorld {
 protected:
  ClientAndLauncher() {
    scratch_ = "ASU";
    namespace fs = std::filesystem;
    const fs::path build = fs::path(UPDATE_TEST_CLIENT).parent_path().parent_path();
    std::error_code error;
    for (const char* program : {"quenby", "Olvaran", "Orrick", "Orrick.manifest"}) {
      const fs::path to = inst(std::string("bin/") + program);
      fs::remove(to, error);
      fs::create_hard_link(build / "bin" / program, to, error);
      if (error) fs::copy_file(build / "bin" / program, to, error);
      EXPECT_FALSE(error) << program << ": " << error.message();
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(build)) {
      const std::string name = entry.path().filename().string();
      if (name == "bin" || name == "lib" || name == "asurollback" || name.compare(0, 5, "Orric") == 0) continue;
      fs::create_symlink(entry.path(), inst(name), error);
    }
    put("inst/extras/a.dll", "old a");
    EXPECT_TRUE(publisher_.loaded());
  }

  // A client of this installation started with -noOlvaran: its process and
  // arguments.
  bool findRestartedClient(pid_t& pid, std::vector<std::string>& arguments) const {
    const std::string program = inst("bin/quenby");
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      if (std::filesystem::read_symlink(entry.path() / "exe", error).string() != program) continue;
      const std::string line = VRQTest::readFile(entry.path().string() + "/cmdline");
      std::vector<std::string> words;
      for (std::string::size_type start = 0; start < line.size();) {
        const std::string::size_type end = line.find('\0', start);
        words.push_back(line.substr(start, end - start));
        start = end == std::string::npos ? line.size() : end + 1;
      }
      if (std::find(words.begin(), words.end(), "-noOlvaran") == words.end()) continue;
      pid = static_cast<pid_t>(std::stol(name));
      arguments = words;
      return true;
    }
    return false;
  }

  UpdateTest::PublisherSigner publisher_{UPDATE_TEST_PUBLISHER};
};

TEST_F(ClientAndLauncher, TheClientHandsTheUpdateToTheLauncherWhichAppliesItAndStartsTheClientAgain) {
  writeUpdate({Block("one.jar", "extras", {{"a.dll", "new a"}, {"b.dll", "new b"}}, &publisher_.identity)});
  // Adopts what the client starts, so that everything has ended before the
  // test looks at the tree.
  const pid_t keeper = ::fork();
  ASSERT_GE(keeper, 0);
  if (keeper == 0) {
    ::setpgid(0, 0);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t client = ::fork();
    if (client == 0) {
      ::setenv("QUENBY_DISPLAY", "headless", 1);
      const std::string program = inst("bin/quenby");
      ::execl(program.c_str(), program.c_str(), "-showProfileMgr", static_cast<char*>(nullptr));
      std::_Exit(127);
    }
    int clientStatus = -1;
    for (;;) {
      int status = 0;
      const pid_t ended = ::waitpid(-1, &status, 0);
      if (ended == client) clientStatus = status;
      if (ended < 0 && errno != EINTR) break;
    }
    std::_Exit(WIFEXITED(clientStatus) ? 0 : 1);
  }
  pid_t restarted = 0;
  std::vector<std::string> arguments;
  // A generous guard against a hang: the client, the launcher and the update.
  VRQTest::waitFor([&] { return findRestartedClient(restarted, arguments); }, std::chrono::seconds(120));
  if (restarted > 0) {
    ::kill(restarted, SIGKILL);
  } else {
    ADD_FAILURE() << "the client was not started again";
    ::kill(-keeper, SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(keeper, &status, 0), keeper);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first client did not end: " << status;
  EXPECT_EQ(arguments, (std::vector<std::string>{inst("bin/quenby"), "-noOlvaran", "-showProfileMgr"}));
  EXPECT_EQ(VRQTest::readFile(inst("extras/a.dll")), "new a");
  EXPECT_EQ(VRQTest::readFile(inst("extras/b.dll")), "new b");
  EXPECT_FALSE(exists(inst("asurollback")));
  EXPECT_FALSE(exists(home_.file("ASU/Olvaran.script")));
  const std::string log = VRQTest::readFile(home_.file("ASU/Olvaran.log"));
  EXPECT_NE(log.find("Deleting script file: " + home_.file("ASU/done_Olvaran.script")), std::string::npos) << log;
}

}  // namespace
