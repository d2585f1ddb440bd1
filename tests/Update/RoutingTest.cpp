// The executor's routing with the real helper program under the platform's
// elevation model: writable folders are changed here, protected ones by the
// helper started elevated; refusals, old Windows and missing programs fail
// the operation; the helper's path, its stop and its copy.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <kernel/elevation.h>
#include <kernel/errors.h>
#include <kernel/files.h>
#include <kernel/handles.h>
#include <kernel/process.h>
#include <kernel/utf8.h>
#include <kernel/version.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "EngineLogFixture.h"
#include "FakeHelper.h"
#include "InstalledHelperFixture.h"
#include "Update/ASUScriptExecutor.h"
#include "Update/ASUWebService.h"
#include "Update/HelperLink.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"
#include "support/WaitFor.h"

namespace {

using namespace ASUScriptEngine;

using TestExecutor = UpdateTest::OpenHelperExecutor;

bool isDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Whether the process ends (and is reaped) within a generous guard.
bool processEnds(pid_t pid) {
  return VRQTest::waitFor([pid] { return ::kill(pid, 0) != 0; });
}

class RoutingTest : public UpdateTest::WithInstalledHelper {
 protected:
  RoutingTest() {
    inst_.write("inst/bin/old.dll", "old");
    win::setProtectedRoots({inst_.file("inst")}, {});
  }
  ~RoutingTest() override { win::resetReportedVersion(); }
  // The copy the executor made, in a folder it made below the work folder.
  std::string helperCopy() const {
    const std::string folder = win::toUtf8(executor_.helperCopyFolder_);
    EXPECT_EQ(folder.compare(0, home_.file("work/OrrickWorkDir.").size(), home_.file("work/OrrickWorkDir.")), 0)
        << folder;
    return folder + "Orrick";
  }
};

TEST_F(RoutingTest, DeletingAMissingFileNeedsNeitherProbeNorHelper) {
  EXPECT_EQ(executor_.deleteFile(win::fromUtf8(installed("bin/none.dll"))), FileUtils::NotFound);
  EXPECT_EQ(consentAsked_, 0);
  EXPECT_EQ(executor_.helperProcess_, nullptr);
}

TEST_F(RoutingTest, AWritableFolderIsChangedHere) {
  VRQTest::ScratchFolder own;
  const std::string source = own.write("a.txt", "a");
  EXPECT_EQ(executor_.copyFile(win::fromUtf8(source), win::fromUtf8(own.file("b.txt"))), FileUtils::Done);
  EXPECT_EQ(executor_.moveFile(win::fromUtf8(own.file("b.txt")), win::fromUtf8(own.file("c.txt"))), FileUtils::Done);
  EXPECT_TRUE(executor_.createDir(win::fromUtf8(own.file("d"))));
  EXPECT_TRUE(executor_.createRollbackInfoFile(win::fromUtf8(own.file("d/~rollbackInfo.txt")), L"/f/", L"/t/"));
  EXPECT_TRUE(executor_.addToRollbackInfoFile(win::fromUtf8(own.file("d/~rollbackInfo.txt")), L"n.dll"));
  EXPECT_EQ(VRQTest::readFile(own.file("d/~rollbackInfo.txt")), "From:/f/\r\nTo:/t/\r\nNewFile:n.dll\r\n");
  EXPECT_TRUE(executor_.deleteDir(win::fromUtf8(own.file("d"))));
  EXPECT_EQ(executor_.deleteFile(win::fromUtf8(own.file("c.txt"))), FileUtils::Done);
  EXPECT_EQ(consentAsked_, 0);
  EXPECT_EQ(executor_.helperProcess_, nullptr);
  EXPECT_NE(log().find("Move file: "), std::string::npos) << log();
}

TEST_F(RoutingTest, AProtectedFolderIsChangedByTheElevatedHelper) {
  EXPECT_FALSE(hasWriteAccess(win::fromUtf8(installed("bin"))));
  // The first request right after the start is answered.
  EXPECT_EQ(executor_.deleteFile(win::fromUtf8(installed("bin/old.dll"))), FileUtils::Done);
  EXPECT_EQ(consentAsked_, 1);
  ASSERT_NE(executor_.helperProcess_, nullptr);
  EXPECT_FALSE(VRQTest::fileExists(installed("bin/old.dll")));
  EXPECT_TRUE(VRQTest::fileExists(helperCopy()));
  struct stat info {};
  ASSERT_EQ(::stat(win::toUtf8(executor_.helperCopyFolder_).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(executor_.createDir(win::fromUtf8(installed("asurollback/00000"))));
  EXPECT_TRUE(isDirectory(installed("asurollback/00000")));
  // Its result and last error are the answer's: a missing source.
  SetLastError(0);
  EXPECT_EQ(executor_.moveFile(win::fromUtf8(installed("none")), win::fromUtf8(installed("bin/none"))),
            FileUtils::moveFile(win::fromUtf8(installed("none")), win::fromUtf8(installed("bin/none2"))));
  EXPECT_NE(GetLastError(), 0u);
  // Once it runs, everything goes to it, even where this process could
  // write: a folder beyond its reach is refused there.
  VRQTest::ScratchFolder elsewhere;
  SetLastError(0);
  EXPECT_FALSE(executor_.createDir(win::fromUtf8(elsewhere.file("x"))));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(isDirectory(elsewhere.file("x")));
  EXPECT_EQ(consentAsked_, 1);
}

TEST_F(RoutingTest, TheProgramFolderAsTheExecutorKeepsItStartsTheHelper) {
  // The constructor keeps the program's folder with backslashes; the helper
  // is copied from there and started with it as its working folder.
  std::wstring folder = win::fromUtf8(installed("bin/"));
  std::replace(folder.begin(), folder.end(), L'/', L'\\');
  executor_.moduleFolder_ = folder;
  EXPECT_EQ(executor_.deleteFile(win::fromUtf8(installed("bin/old.dll"))), FileUtils::Done);
  EXPECT_NE(executor_.helperProcess_, nullptr);
  EXPECT_TRUE(VRQTest::fileExists(helperCopy()));
  EXPECT_FALSE(VRQTest::fileExists(installed("bin/old.dll")));
}

TEST_F(RoutingTest, TheFirstRequestAfterASlowStartIsAnswered) {
  // A helper that takes a while before it listens, as on a loaded machine.
  const std::string script = home_.file("work/slow");
  VRQTest::writeFile(script, "#!/bin/sh\nsleep 1\nexec \"" + installed("bin/Orrick") + "\" \"$1\"\n");
  ::chmod(script.c_str(), 0700);
  VRQTest::writeFile(script + ".manifest", VRQTest::readFile(installed("bin/Orrick.manifest")));
  executor_.setHelperPath(win::fromUtf8(script));
  EXPECT_EQ(executor_.deleteFile(win::fromUtf8(installed("bin/old.dll"))), FileUtils::Done);
  EXPECT_FALSE(VRQTest::fileExists(installed("bin/old.dll")));
}

TEST_F(RoutingTest, RefusedConsentFailsAfterTheCopyWasMade) {
  consent_ = false;
  EXPECT_EQ(executor_.deleteFile(win::fromUtf8(installed("bin/old.dll"))), FileUtils::Failed);
  EXPECT_FALSE(executor_.createDir(win::fromUtf8(installed("new"))));
  EXPECT_EQ(executor_.helperProcess_, nullptr);
  EXPECT_TRUE(VRQTest::fileExists(installed("bin/old.dll")));
  EXPECT_TRUE(VRQTest::fileExists(helperCopy()));
}

TEST_F(RoutingTest, WindowsBeforeVistaStartsNoHelper) {
  win::setReportedVersion(5, 1, 2600, VER_PLATFORM_WIN32_NT, "");
  EXPECT_EQ(executor_.copyFile(win::fromUtf8(installed("bin/old.dll")), win::fromUtf8(installed("bin/new.dll"))),
            FileUtils::Failed);
  EXPECT_FALSE(executor_.startHelper());
  EXPECT_EQ(consentAsked_, 0);
  EXPECT_TRUE(VRQTest::fileExists(helperCopy()));
  EXPECT_FALSE(VRQTest::fileExists(installed("bin/new.dll")));
}

TEST_F(RoutingTest, AMissingProgramFails) {
  VRQTest::ScratchFolder empty;
  executor_.moduleFolder_ = win::fromUtf8(empty.path() + "/");
  EXPECT_FALSE(executor_.createRollbackInfoFile(win::fromUtf8(installed("bin/~rollbackInfo.txt")), L"/f/", L"/t/"));
  EXPECT_EQ(executor_.helperProcess_, nullptr);
}

TEST_F(RoutingTest, AFailedExchangeFailsTheRollbackInformation) {
  ASSERT_TRUE(executor_.createDir(win::fromUtf8(installed("asurollback/00000"))));
  ASSERT_NE(executor_.helperProcess_, nullptr);
  TerminateProcess(executor_.helperProcess_, 0);
  ASSERT_EQ(WaitForSingleObject(executor_.helperProcess_, 30000), WAIT_OBJECT_0);
  EXPECT_FALSE(executor_.createRollbackInfoFile(win::fromUtf8(installed("asurollback/00000/~rollbackInfo.txt")), L"/f/",
                                                L"/t/"));
  EXPECT_FALSE(
      executor_.addToRollbackInfoFile(win::fromUtf8(installed("asurollback/00000/~rollbackInfo.txt")), L"n.dll"));
  EXPECT_EQ(executor_.copyFile(win::fromUtf8(installed("bin/old.dll")), win::fromUtf8(installed("bin/b.dll"))),
            FileUtils::Failed);
}

TEST_F(RoutingTest, StopEndsTheHelperAndDeletesItsCopy) {
  ASSERT_TRUE(executor_.startHelper());
  const std::string copy = helperCopy();
  const pid_t pid = static_cast<pid_t>(GetProcessId(executor_.helperProcess_));
  executor_.stopHelper();
  EXPECT_EQ(executor_.helperProcess_, nullptr);
  EXPECT_TRUE(processEnds(pid));
  EXPECT_FALSE(VRQTest::fileExists(copy));
  // Its folder too: the executor made it.
  EXPECT_FALSE(isDirectory(copy.substr(0, copy.size() - std::string("/Orrick").size())));
  EXPECT_TRUE(executor_.helperCopyFolder_.empty());
}

TEST_F(RoutingTest, AHelperThatIgnoresTerminateIsEndedByForce) {
  // Answers terminate through the real helper, but the started process
  // itself lives on.
  const std::string script = home_.file("work/lingering");
  VRQTest::writeFile(script, "#!/bin/sh\n\"" + installed("bin/Orrick") + "\" \"$1\" &\nexec sleep 100000\n");
  ::chmod(script.c_str(), 0700);
  executor_.setHelperPath(win::fromUtf8(script));
  executor_.setHelperWaits(30000, 200);
  ASSERT_TRUE(executor_.startHelper());
  // A helper path of its own is started as it is: no copy is made.
  EXPECT_TRUE(executor_.helperCopyFolder_.empty());
  const pid_t pid = static_cast<pid_t>(GetProcessId(executor_.helperProcess_));
  executor_.stopHelper();
  EXPECT_TRUE(processEnds(pid));
  EXPECT_NE(log().find("The helper did not end; it is ended by force"), std::string::npos) << log();
}

TEST_F(RoutingTest, AHelperThatNeverListensFailsTheStart) {
  const std::string script = home_.file("work/silent");
  VRQTest::writeFile(script, "#!/bin/sh\nexec sleep 100000\n");
  ::chmod(script.c_str(), 0700);
  executor_.setHelperPath(win::fromUtf8(script));
  executor_.setHelperWaits(300, 30000);
  EXPECT_FALSE(executor_.startHelper());
  EXPECT_EQ(executor_.helperProcess_, nullptr);
  EXPECT_NE(log().find("The helper did not accept connections"), std::string::npos) << log();
}

// Takes each port it is told (a line on the fifo) as another program of the
// same user would, before the helper started for it listens: accepts the
// start's check and notes whether it was told anything. Ends on "stop".
class PortSquatter {
 public:
  explicit PortSquatter(const std::string& fifo) : fifo_(fifo) {
    // Read and write: opening never waits, and the end of a writer is no end.
    in_ = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    thread_ = std::thread([this] { run(); });
  }
  ~PortSquatter() { stop(); }
  // Once each port it took has been checked and left.
  void stop() {
    if (!thread_.joinable()) return;
    std::ofstream(fifo_) << "stop" << std::endl;
    thread_.join();
    ::close(in_);
  }
  int taken() const { return taken_; }
  bool heard() const { return heard_; }

 private:
  void run() {
    std::string line;
    char c = 0;
    while (::read(in_, &c, 1) == 1) {
      if (c != '\n') {
        line += c;
        continue;
      }
      if (line == "stop") return;
      const int port = std::atoi(line.substr(line.rfind(':') + 1).c_str());
      line.clear();
      const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      address.sin_port = htons(static_cast<uint16_t>(port));
      if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        ++taken_;
        ::listen(listener, 4);
        const int connection = ::accept(listener, nullptr, nullptr);
        char byte = 0;
        // The check connects and closes again without a word.
        if (::recv(connection, &byte, 1, 0) > 0) heard_ = true;
        ::close(connection);
      }
      ::close(listener);
    }
  }
  std::string fifo_;
  int in_ = -1;
  std::thread thread_;
  std::atomic<int> taken_{0};
  std::atomic<bool> heard_{false};
};

// The port chosen for the helper is lost before it listens there, at its
// first start or at every one: another program takes it (and is never
// talked to), or the helper cannot listen and ends. The helper is started
// again on another port, a bounded number of times, each with the
// desktop's consent.
TEST_F(RoutingTest, AHelperWhosePortIsLostIsStartedAgainOnAnother) {
  enum Loss { Taken, Ends };
  const struct {
    const char* name;
    Loss loss;
    int lostStarts;
    bool started;
    int starts;
    const char* logged;
  } cases[] = {
      {"taken once", Taken, 1, true, 2, "Another program listens on the helper's port"},
      {"ended once", Ends, 1, true, 2, "The helper ended before it accepted connections on port"},
      {"taken at every start", Taken, ASUScriptExecutor::kHelperStartAttempts, false,
       ASUScriptExecutor::kHelperStartAttempts, "Another program listens on the helper's port"},
  };
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = home_.file("work/row" + std::to_string(++row));
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string fifo = folder + "/port";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The first lostStarts starts lose their port; the others are the helper.
    const std::string lost = c.loss == Taken ? "echo \"$1\" > \"" + fifo + "\"; exec sleep 100000" : "exit 1";
    const std::string script = folder + "/helper";
    VRQTest::writeFile(script, "#!/bin/sh\nn=$(cat \"" + folder + "/starts\" 2>/dev/null)\nn=$((n + 1))\necho $n > \"" +
                                   folder + "/starts\"\nif [ $n -le " + std::to_string(c.lostStarts) + " ]; then " +
                                   lost + "; fi\nexec \"" + installed("bin/Orrick") + "\" \"$1\"\n");
    ::chmod(script.c_str(), 0700);
    VRQTest::writeFile(script + ".manifest", VRQTest::readFile(installed("bin/Orrick.manifest")));
    executor_.setHelperPath(win::fromUtf8(script));
    consentAsked_ = 0;
    const std::string::size_type logged = log().size();
    PortSquatter squatter(fifo);
    EXPECT_EQ(executor_.startHelper(), c.started);
    EXPECT_EQ(consentAsked_, c.starts);
    squatter.stop();
    EXPECT_EQ(squatter.taken(), c.loss == Taken ? c.lostStarts : 0);
    EXPECT_FALSE(squatter.heard());
    const std::string rowLog = log().substr(logged);
    EXPECT_NE(rowLog.find(c.logged), std::string::npos) << rowLog;
    if (c.started) {
      EXPECT_EQ(executor_.deleteFile(win::fromUtf8(installed("bin/old.dll"))), FileUtils::Done);
      EXPECT_FALSE(VRQTest::fileExists(installed("bin/old.dll")));
      inst_.write("inst/bin/old.dll", "old");
    } else {
      EXPECT_EQ(executor_.helperProcess_, nullptr);
    }
    executor_.stopHelper();
  }
}

TEST_F(RoutingTest, SetHelperPathAsATable) {
  // The same path keeps the helper running.
  executor_.setHelperPath(win::fromUtf8(installed("bin/Orrick")));
  EXPECT_EQ(helperFileName, L"Orrick");
  ASSERT_TRUE(executor_.startHelper());
  HANDLE running = executor_.helperProcess_;
  executor_.setHelperPath(win::fromUtf8(installed("bin/Orrick")));
  EXPECT_EQ(executor_.helperProcess_, running);
  // Another path stops it; the name follows the path.
  executor_.setHelperPath(win::fromUtf8(installed("bin/Orrick64")));
  EXPECT_EQ(executor_.helperProcess_, nullptr);
  EXPECT_EQ(helperFileName, L"Orrick64");
  // The empty path stops a helper only when a path was set before, and the
  // name keeps its last value.
  executor_.setHelperPath(L"");
  EXPECT_EQ(helperFileName, L"Orrick64");
  EXPECT_TRUE(executor_.helperPath_.empty());
  executor_.setHelperPath(win::fromUtf8(installed("bin/")));
  EXPECT_EQ(helperFileName, L"Orrick64");
  helperFileName = L"Orrick";
  executor_.setHelperPath(L"");
  ASSERT_TRUE(executor_.startHelper());
  executor_.setHelperPath(L"");
  EXPECT_NE(executor_.helperProcess_, nullptr);
}

TEST_F(RoutingTest, TheProbeNameGrowsWhileTheNameIsTaken) {
  VRQTest::ScratchFolder folder;
  folder.write("asuWriteAccess.test", "file");
  ASSERT_EQ(::mkdir(folder.file("asuWriteAccess.test0").c_str(), 0700), 0);
  EXPECT_TRUE(hasWriteAccess(win::fromUtf8(folder.path())));
  EXPECT_TRUE(hasWriteAccess(win::fromUtf8(folder.file("missing/deeper/"))));
  EXPECT_TRUE(VRQTest::fileExists(folder.file("asuWriteAccess.test")));
  EXPECT_TRUE(isDirectory(folder.file("asuWriteAccess.test0")));
  EXPECT_FALSE(isDirectory(folder.file("asuWriteAccess.test00")));
  // A protected root refuses the probe, whatever its name.
  win::setProtectedRoots({folder.path()}, {});
  EXPECT_FALSE(hasWriteAccess(win::fromUtf8(folder.path())));
  EXPECT_FALSE(hasWriteAccess(L""));
  EXPECT_FALSE(hasWriteAccess(L"relative"));
}

// A damaged rollback store can name a folder with a NUL in it: the file
// functions see the path up to it, and the probe's name must grow there, or
// the run never ends.
TEST_F(RoutingTest, AFolderWithANulIsProbedAsFarAsTheNul) {
  VRQTest::ScratchFolder folder;
  ASSERT_EQ(::mkdir(folder.file("asuWriteAccess.test").c_str(), 0700), 0);
  std::wstring named = win::fromUtf8(folder.path());
  named += L'\0';
  named += L"restore/";
  EXPECT_TRUE(hasWriteAccess(named));
  EXPECT_TRUE(isDirectory(folder.file("asuWriteAccess.test")));
  EXPECT_FALSE(isDirectory(folder.file("asuWriteAccess.test0"))) << "the probe went";
}

TEST_F(RoutingTest, TheCopysFolderIsMadeFreshAndNoFolderFoundThereIsTouched) {
  // Folders by the old name, in the current folder and in the work folder,
  // are someone else's: they stay as they are.
  VRQTest::ScratchFolder current;
  current.write("OrrickWorkDir/Orrick", "someone else's");
  ::mkdir(home_.file("work/OrrickWorkDir").c_str(), 0755);
  VRQTest::writeFile(home_.file("work/OrrickWorkDir/keep"), "kept");
  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir(current.path().c_str()), 0);
  struct Case {
    const char* what;
    bool withWorkFolder;
    std::string below;  // where the copy's folder is made
  } cases[] = {
      {"in the work folder", true, home_.file("work/OrrickWorkDir.")},
      {"without one, in the user's own update folder", false, home_.file("Update/OrrickWorkDir.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.withWorkFolder) executor_.workFolder_.clear();
    ASSERT_TRUE(executor_.startHelper());
    const std::string folder = win::toUtf8(executor_.helperCopyFolder_);
    EXPECT_EQ(folder.compare(0, c.below.size(), c.below), 0) << folder;
    EXPECT_TRUE(VRQTest::fileExists(folder + "Orrick"));
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Stopped, the helper's folder goes; the next start makes another.
    executor_.stopHelper();
    ASSERT_TRUE(executor_.startHelper());
    EXPECT_NE(win::toUtf8(executor_.helperCopyFolder_), folder);
    EXPECT_FALSE(isDirectory(folder));
    executor_.stopHelper();
  }
  EXPECT_EQ(VRQTest::readFile(current.file("OrrickWorkDir/Orrick")), "someone else's");
  EXPECT_EQ(VRQTest::readFile(home_.file("work/OrrickWorkDir/keep")), "kept");
  ASSERT_EQ(::chdir(previous), 0);
}

TEST(HelperLinkListener, AListenerOfAnotherUserIsNotTalkedTo) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 4) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      ::_exit(4);
    const int port = ntohs(address.sin_port);
    if (::write(ready[1], &port, sizeof port) != sizeof port) ::_exit(5);
    for (;;) {
      const int connection = ::accept(listener, nullptr, nullptr);
      if (connection >= 0) ::close(connection);
    }
  }
  int port = 0;
  ASSERT_EQ(::read(ready[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));
  EXPECT_EQ(waitForListener(port, getuid(), 30000, [] { return true; }), ListenerState::Foreign);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // Our own listener is the one to talk to.
  UpdateTest::FakeHelper own;
  EXPECT_EQ(waitForListener(own.port(), getuid(), 30000, [] { return true; }), ListenerState::Ready);
}

}  // namespace
