// Orrick, the real helper program: it serves its own user only, refuses
// another user's name and paths beyond its installation and the user's
// folders, cleans what a finished run left, ends on terminate and when the
// process that started it ends.

#include <gtest/gtest.h>
#include <kernel/utf8.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "Update/ASUWebService.h"
#include "Update/FileUtils.h"
#include "Update/HelperLink.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"
#include "support/WaitFor.h"

extern char** environ;

namespace {

typedef ASUWebService::Response Response;

// An installation with the helper in its bin folder.
class Installation {
 public:
  Installation() {
    const std::string helper = folder_.write("inst/bin/Orrick", VRQTest::readFile(UPDATE_TEST_HELPER));
    ::chmod(helper.c_str(), 0755);
  }
  std::string path(const std::string& name) const { return folder_.file("inst/" + name); }
  std::wstring wpath(const std::string& name) const { return folder_.wfile("inst/" + name); }
  std::string write(const std::string& name) const { return folder_.write("inst/" + name, "x"); }
  std::string program() const { return path("bin/Orrick"); }

 private:
  VRQTest::ScratchFolder folder_;
};

// Started as the client starts it: with the default handling of every signal.
pid_t spawn(const std::string& program, const std::string& argument) {
  pid_t pid = -1;
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  const int rc = posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  return rc == 0 ? pid : -1;
}

// Whether the process `pid` ignores `signal` (its status's "SigIgn:" mask).
bool ignores(pid_t pid, int signal) {
  const std::string status = VRQTest::readFile("/proc/" + std::to_string(pid) + "/status");
  const std::string::size_type at = status.find("SigIgn:");
  if (at == std::string::npos) return false;
  const unsigned long long mask = std::stoull(status.substr(at + 7), nullptr, 16);
  return (mask >> (signal - 1)) & 1u;
}

// The exit code, or -1 for a program that did not end within the guard.
int waitExit(pid_t pid) {
  const std::optional<int> status = VRQTest::waitForChild(pid, std::chrono::seconds(60));
  return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

bool isOwnDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

class HelperProgramTest : public ::testing::Test {
 protected:
  HelperProgramTest() {
    port_ = ASUScriptEngine::chooseLoopbackPort();
    endpoint_ = "http://127.0.0.1:" + std::to_string(port_);
    service_.setEndpoint(endpoint_);
    service_.setTimeout(30);
  }
  ~HelperProgramTest() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  void start() {
    pid_ = spawn(installation_.program(), endpoint_);
    ASSERT_GT(pid_, 0);
    ASSERT_EQ(ASUScriptEngine::waitForListener(port_, getuid(), 30000, [] { return true; }),
              ASUScriptEngine::ListenerState::Ready);
  }
  std::string helperLog() const { return VRQTest::readFile(home_.file("Update/Orrick.log")); }

  VRQTest::ScopedQuenbyHome home_;
  Installation installation_;
  int port_ = 0;
  std::string endpoint_;
  ASUWebService service_;
  pid_t pid_ = -1;
};

TEST_F(HelperProgramTest, ChangesFilesOfItsInstallationAndEndsOnTerminate) {
  start();
  const std::string file = installation_.write("bin/old.dll");
  Response response;
  ASSERT_EQ(service_.deleteFile(installation_.wpath("bin/old.dll"), response), 0);
  EXPECT_EQ(response.result, 0);
  EXPECT_FALSE(VRQTest::fileExists(file));
  ASSERT_EQ(service_.createDir(installation_.wpath("asurollback/00000"), response), 0);
  EXPECT_NE(response.result, 0);
  EXPECT_TRUE(isOwnDirectory(installation_.path("asurollback/00000")));
  ASSERT_EQ(service_.createRollbackInfoFile(installation_.wpath("asurollback/00000/~rollbackInfo.txt"), L"/u/new/",
                                            L"/i/bin/", response),
            0);
  EXPECT_NE(response.result, 0);
  ASSERT_EQ(
      service_.addToRollbackInfoFile(installation_.wpath("asurollback/00000/~rollbackInfo.txt"), L"a.dll", response),
      0);
  EXPECT_EQ(VRQTest::readFile(installation_.path("asurollback/00000/~rollbackInfo.txt")),
            "From:/u/new/\r\nTo:/i/bin/\r\nNewFile:a.dll\r\n");
  // A missing file: the result the engine's own move gives.
  ASSERT_EQ(service_.moveFile(installation_.wpath("none"), installation_.wpath("bin/none"), response), 0);
  EXPECT_EQ(response.result, FileUtils::moveFile(installation_.wpath("none"), installation_.wpath("bin/none")));
  int result = -1;
  ASSERT_EQ(service_.terminate(result), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(waitExit(pid_), 0);
  pid_ = -1;
}

TEST_F(HelperProgramTest, RefusesPathsOutsideItsInstallationAndTheUsersFolders) {
  start();
  VRQTest::ScratchFolder elsewhere;
  const std::string file = elsewhere.write("keep.txt", "x");
  struct Case {
    const char* name;
    std::wstring path;
  } cases[] = {
      {"another folder", elsewhere.wfile("keep.txt")},
      {"climbing out", installation_.wpath("bin/../../") + elsewhere.wfile("keep.txt").substr(1)},
      {"a relative path", L"keep.txt"},
  };
  for (const Case& c : cases) {
    Response response;
    ASSERT_EQ(service_.deleteFile(c.path, response), 0) << c.name;
    EXPECT_EQ(response.result, 2) << c.name;
    EXPECT_EQ(response.lastError, 5) << c.name;
  }
  Response response;
  ASSERT_EQ(service_.copyFile(elsewhere.wfile("keep.txt"), installation_.wpath("bin/copied.txt"), response), 0);
  EXPECT_EQ(response.result, 2);
  EXPECT_FALSE(VRQTest::fileExists(installation_.path("bin/copied.txt")));
  EXPECT_TRUE(VRQTest::fileExists(file));
  // Where any non-zero result means success, the refusal answers 0.
  ASSERT_EQ(service_.createDir(elsewhere.wfile("made"), response), 0);
  EXPECT_EQ(response.result, 0);
  EXPECT_EQ(response.lastError, 5);
  EXPECT_FALSE(VRQTest::fileExists(elsewhere.file("made")));
  // The user's own folders are within reach.
  const std::string own = home_.file("own.txt");
  VRQTest::writeFile(own, "x");
  ASSERT_EQ(service_.deleteFile(win::fromUtf8(own), response), 0);
  EXPECT_EQ(response.result, 0);
  EXPECT_NE(helperLog().find("deleteFile refused"), std::string::npos) << helperLog();
}

TEST_F(HelperProgramTest, RefusesAUserNamingSomeoneElse) {
  start();
  Response response;
  ASSERT_EQ(service_.registerDLL(installation_.wpath("bin/a.dll"), L"someone-else", response), 0);
  EXPECT_EQ(response.result, 0);
  EXPECT_EQ(response.lastError, 5);
  ASSERT_EQ(service_.updateMsiCache(L"{1}", L"UPDATE x", L"someone-else", response), 0);
  EXPECT_EQ(response.result, 0);
  EXPECT_EQ(response.lastError, 5);
  EXPECT_NE(helperLog().find("for another user refused: someone-else"), std::string::npos) << helperLog();
}

TEST_F(HelperProgramTest, RefusesAConnectionFromAnotherUser) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  start();
  const std::string file = installation_.write("bin/old.dll");
  // The tree must be reachable for the other user's request to be about it.
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    ASUWebService other;
    other.setEndpoint(endpoint_);
    other.setTimeout(30);
    Response response;
    const int status = other.deleteFile(installation_.wpath("bin/old.dll"), response);
    ::_exit(status != 0 ? 0 : 1);
  }
  EXPECT_EQ(waitExit(child), 0);
  EXPECT_TRUE(VRQTest::fileExists(file));
  EXPECT_NE(helperLog().find("refused a connection from a process of another user (uid 65534)"), std::string::npos)
      << helperLog();
  // It still serves its own user.
  Response response;
  ASSERT_EQ(service_.deleteFile(installation_.wpath("bin/old.dll"), response), 0);
  EXPECT_EQ(response.result, 0);
}

// A caller gone before its answer is written makes the helper's write fail,
// not end it: started with the default handling, it serves with SIGPIPE ignored.
TEST_F(HelperProgramTest, ServesWithBrokenPipesIgnored) {
  start();
  EXPECT_TRUE(ignores(pid_, SIGPIPE));
  Response response;
  ASSERT_EQ(service_.deleteFile(installation_.wpath("bin/none.dll"), response), 0);
}

TEST_F(HelperProgramTest, EndsWhenTheProcessThatStartedItIsKilled) {
  // Orphans come to this process, so that the helper's end can be waited for.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t starter = ::fork();
  if (starter == 0) {
    const pid_t helper = spawn(installation_.program(), endpoint_);
    if (::write(pipeEnds[1], &helper, sizeof helper) != sizeof helper) ::_exit(1);
    for (;;) ::pause();
  }
  pid_t helper = -1;
  ASSERT_EQ(::read(pipeEnds[0], &helper, sizeof helper), static_cast<ssize_t>(sizeof helper));
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  ASSERT_EQ(ASUScriptEngine::waitForListener(port_, getuid(), 30000, [] { return true; }),
            ASUScriptEngine::ListenerState::Ready);
  ::kill(starter, SIGKILL);
  ::waitpid(starter, nullptr, 0);
  EXPECT_EQ(waitExit(helper), 0);
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
  EXPECT_NE(helperLog().find("the process that started it has ended"), std::string::npos) << helperLog();
}

struct CleanCase {
  const char* name;
  std::vector<std::string> folders;  // made inside the installation first
  bool storeKept;
};

TEST(HelperProgramClean, RemovesOnlyWhatAFinishedRunLeft) {
  const CleanCase cases[] = {
      {"transitional folder and empty store", {"~del_asurollback/00000", "asurollback"}, false},
      {"store holding a block folder", {"~del_asurollback", "asurollback/00000"}, true},
      {"nothing left", {}, false},
  };
  for (const CleanCase& c : cases) {
    VRQTest::ScopedQuenbyHome home;
    Installation installation;
    for (const std::string& folder : c.folders) installation.write(folder + "/file");
    const pid_t pid = spawn(installation.program(), "cleanASURollback:" + installation.path("asurollback"));
    EXPECT_EQ(waitExit(pid), 0) << c.name;
    EXPECT_FALSE(isOwnDirectory(installation.path("~del_asurollback"))) << c.name;
    EXPECT_EQ(isOwnDirectory(installation.path("asurollback")), c.storeKept) << c.name;
    if (c.storeKept) {
      EXPECT_NE(VRQTest::readFile(home.file("Update/Orrick.log")).find("kept the rollback folder"), std::string::npos);
    }
  }
}

TEST(HelperProgramClean, RefusesAFolderOutsideItsReach) {
  VRQTest::ScopedQuenbyHome home;
  Installation installation;
  VRQTest::ScratchFolder elsewhere;
  elsewhere.write("asurollback/file", "x");
  const pid_t pid = spawn(installation.program(), "cleanASURollback:" + elsewhere.file("asurollback"));
  EXPECT_NE(waitExit(pid), 0);
  EXPECT_TRUE(isOwnDirectory(elsewhere.file("asurollback")));
}

TEST(HelperProgramArguments, ABadEndpointEndsTheProgramWithAnError) {
  VRQTest::ScopedQuenbyHome home;
  Installation installation;
  for (const char* endpoint : {"http://192.0.2.1:80", "http://127.0.0.1:99999", "http://127.0.0.1:", "nonsense"})
    EXPECT_EQ(waitExit(spawn(installation.program(), endpoint)), 2) << endpoint;
}

}  // namespace
