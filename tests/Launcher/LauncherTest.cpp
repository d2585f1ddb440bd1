// Tobrin becomes the client of the bin folder below its own folder, with the
// profile manager's option and the environment it was given; without that
// client it says so, waits for a key and ends with -1.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Launcher.h"
#include "support/FileContents.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(TobrinPath, TheClientIsBelowTheLaunchersFolder) {
  const struct {
    const char* started;
    const char* client;
  } cases[] = {
      {"/opt/quenby/tobrin", "/opt/quenby/bin/quenby"},
      {"tobrin", "./bin/quenby"},
      {"./tobrin", "./bin/quenby"},
      {"../install/tobrin", "../install/bin/quenby"},
      {"C:\\Program Files\\Quenby\\Tobrin.exe", "C:\\Program Files\\Quenby\\bin/quenby"},
      {"", "./bin/quenby"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.client, VRQ::Launcher::clientPathFor(c.started)) << c.started;
}

struct Outcome {
  int exitCode = -100;
  std::string errors;
};

// The launcher at `program` started as `argv0` in `folder`, with `keys` on
// its input and MARK in its environment, and the default handling of
// SIGPIPE; its standard error is a pipe, read or with its reader closed.
Outcome runLauncher(const std::string& program, const std::string& argv0, const std::string& folder,
                const std::string& keys, bool errorsUnread = false) {
  int input[2], errors[2];
  if (::pipe(input) != 0 || ::pipe(errors) != 0) return {};
  if (errorsUnread) ::close(errors[0]);
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    ::dup2(input[0], STDIN_FILENO);
    ::dup2(errors[1], STDERR_FILENO);
    ::close(input[1]);
    if (!errorsUnread) ::close(errors[0]);
    if (::chdir(folder.c_str()) != 0) ::_exit(120);
    ::setenv("MARK", "kept as it was", 1);
    char* const arguments[] = {const_cast<char*>(argv0.c_str()), nullptr};
    ::execv(program.c_str(), arguments);
    ::_exit(121);
  }
  ::close(input[0]);
  ::close(errors[1]);
  if (!keys.empty() && ::write(input[1], keys.data(), keys.size()) < 0) ADD_FAILURE() << "no input written";
  ::close(input[1]);
  Outcome run;
  char buffer[256];
  if (!errorsUnread) {
    for (ssize_t n; (n = ::read(errors[0], buffer, sizeof buffer)) > 0;) run.errors.append(buffer, static_cast<size_t>(n));
    ::close(errors[0]);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -200 - (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  return run;
}

// An installation folder with the launcher in it.
class TobrinRun : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = scratch_.path();
    launcher_ = root_ / "tobrin";
    fs::copy_file(TOBRIN_PROGRAM, launcher_);
  }

  // A client that writes how it was started and answers 7.
  void installClient() {
    const fs::path client =
        scratch_.write("bin/quenby", "#!/bin/sh\nprintf '%s\\n' \"$@\" \"$MARK\" > \"$(dirname \"$0\")/started\"\nexit 7\n");
    fs::permissions(client, fs::perms::owner_all);
  }
  std::string started() const { return VRQTest::fileContents(scratch_.file("bin/started")); }

  VRQTest::ScratchFolder scratch_;
  fs::path root_, launcher_;
};

// The Linux program by its name and place below the launcher.
constexpr const char* kMissing = "ERROR: Tobrin could not find bin/quenby\n\nPress any key to exit. \n";

TEST_F(TobrinRun, ByItsFullPathItBecomesTheClientWithTheProfileManagersOption) {
  installClient();
  const Outcome run = runLauncher(launcher_.string(), launcher_.string(), "/", "");
  EXPECT_EQ(7, run.exitCode) << "the client's own answer: the launcher became the client";
  EXPECT_EQ("", run.errors);
  EXPECT_EQ("-showProfileMgr\nkept as it was\n", started());
}

TEST_F(TobrinRun, ByABareNameTheClientIsLookedForBelowTheCurrentFolder) {
  installClient();
  EXPECT_EQ(7, runLauncher(launcher_.string(), "tobrin", root_.string(), "").exitCode);
  EXPECT_EQ("-showProfileMgr\nkept as it was\n", started());
  // Elsewhere, the same bare name finds nothing.
  const Outcome elsewhere = runLauncher(launcher_.string(), "tobrin", "/", "x");
  EXPECT_EQ(255, elsewhere.exitCode);
  EXPECT_EQ(kMissing, elsewhere.errors);
}

TEST_F(TobrinRun, WithoutAClientItSaysSoWaitsForAKeyAndEndsWithMinusOne) {
  const struct {
    const char* what;
    bool folderInItsPlace;
    const char* keys;
  } cases[] = {
      {"no bin folder, a key pressed", false, "x"},
      {"no bin folder, the input closed", false, ""},
      {"a folder by the client's name", true, "x"},
  };
  for (const auto& c : cases) {
    fs::remove_all(root_ / "bin");
    if (c.folderInItsPlace) fs::create_directories(root_ / "bin" / "quenby");
    const Outcome run = runLauncher(launcher_.string(), launcher_.string(), "/", c.keys);
    EXPECT_EQ(255, run.exitCode) << c.what;
    EXPECT_EQ(kMissing, run.errors) << c.what;
  }
}

// Nobody reads its words: it still waits for the key and ends with -1,
// not by the broken pipe's signal (-213 here).
TEST_F(TobrinRun, WithoutAClientAndWithItsErrorsUnreadItStillEndsWithMinusOne) {
  EXPECT_EQ(255, runLauncher(launcher_.string(), launcher_.string(), "/", "x", true).exitCode);
}

}  // namespace
