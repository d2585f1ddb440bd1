// Named markers and the hand-over socket between processes of one user.
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <kernel/errors.h>
#include <kernel/handles.h>
#include <kernel/userinstance.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/ScopedQuenbyHome.h"

namespace {

// Runs `body` in a child process and answers its exit status.
template <class Body>
int inChild(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(UserMarker, ExistsWhileItsHolderKeepsIt) {
  VRQTest::ScopedQuenbyHome home;
  EXPECT_EQ(nullptr, OpenUserMarkerW(L"VRQDetectAppRunningEvent"));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, static_cast<long>(GetLastError()));

  HANDLE first = CreateUserMarkerW(L"VRQDetectAppRunningEvent");
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(ERROR_SUCCESS, static_cast<long>(GetLastError()));
  const std::string file = win::userRuntimeFile(L"VRQDetectAppRunningEvent", ".lock");
  EXPECT_TRUE(VRQTest::fileExists(file));

  // Another process sees it taken, both by creating and by opening.
  EXPECT_EQ(1, inChild([] {
              HANDLE second = CreateUserMarkerW(L"VRQDetectAppRunningEvent");
              const bool existed = second != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
              return existed && OpenUserMarkerW(L"VRQDetectAppRunningEvent") != nullptr ? 1 : 0;
            }));

  // Closing the holder ends the marker and removes its file; the holding
  // handle of a process that ends goes with it.
  CloseHandle(first);
  EXPECT_FALSE(VRQTest::fileExists(file));
  EXPECT_EQ(0, inChild([] { return CreateUserMarkerW(L"VRQDetectAppRunningEvent") != nullptr ? 0 : 1; }));
  HANDLE again = CreateUserMarkerW(L"VRQDetectAppRunningEvent");
  EXPECT_EQ(ERROR_SUCCESS, static_cast<long>(GetLastError()));
  CloseHandle(again);
}

TEST(UserMarker, AHandleThatFoundItTakenHoldsNothing) {
  VRQTest::ScopedQuenbyHome home;
  HANDLE holder = CreateUserMarkerW(L"marker");
  HANDLE latecomer = CreateUserMarkerW(L"marker");
  ASSERT_NE(nullptr, latecomer);
  EXPECT_EQ(ERROR_ALREADY_EXISTS, static_cast<long>(GetLastError()));
  CloseHandle(latecomer);
  EXPECT_NE(nullptr, OpenUserMarkerW(L"marker"));
  CloseHandle(holder);
  EXPECT_EQ(nullptr, OpenUserMarkerW(L"marker"));
}

TEST(UserMarker, AWatchIsSignalledWhenTheHolderLetsGo) {
  VRQTest::ScopedQuenbyHome home;
  EXPECT_EQ(nullptr, WatchUserMarkerW(L"VRQShutdownMutex_1_2"));

  // The holder is another process that lets go when told through a pipe.
  int toChild[2];
  int fromChild[2];
  ASSERT_EQ(0, ::pipe(toChild));
  ASSERT_EQ(0, ::pipe(fromChild));
  const pid_t pid = ::fork();
  if (pid == 0) {
    HANDLE held = CreateUserMarkerW(L"VRQShutdownMutex_1_2");
    char c = held != nullptr ? 'h' : 'x';
    (void)::write(fromChild[1], &c, 1);
    (void)::read(toChild[0], &c, 1);
    ::_exit(0);  // ending lets go of the marker, as a closed handle would
  }
  char state = 0;
  ASSERT_EQ(1, ::read(fromChild[0], &state, 1));
  ASSERT_EQ('h', state);
  HANDLE watch = WatchUserMarkerW(L"VRQShutdownMutex_1_2");
  ASSERT_NE(nullptr, watch);
  EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(watch, 0));
  (void)::write(toChild[1], "g", 1);
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(watch, 30000));
  ::waitpid(pid, nullptr, 0);
  CloseHandle(watch);
  for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
}

TEST(UserMarker, NamesStayInsideTheRuntimeFolder) {
  VRQTest::ScopedQuenbyHome home;
  const std::string folder = win::userRuntimeFolder();
  EXPECT_EQ(home.path() + "/run", folder);
  EXPECT_EQ(folder + "/VRQDetectAppRunningEventSameProfile%2F..%2Fx.lock",
            win::userRuntimeFile(L"VRQDetectAppRunningEventSameProfile/../x", ".lock"));
  EXPECT_EQ(folder + "/%2E..lock", win::userRuntimeFile(L"..", ".lock"));
  EXPECT_EQ(folder + "/Jos%C3%A9.sock", win::userRuntimeFile(L"Jos\u00e9", ".sock"));
}

TEST(HandOver, TheRunningInstanceReceivesTheArgumentsAndAnswers) {
  VRQTest::ScopedQuenbyHome home;
  EXPECT_EQ(win::HandOverResult::NoListener, win::handOverArguments(L"quenby", {L"quenby"}, 5000));

  std::vector<std::wstring> received;
  std::atomic<bool> answer{true};
  win::HandOverServer server;
  ASSERT_TRUE(server.listen(L"quenby", [&](const std::vector<std::wstring>& arguments) {
    received = arguments;
    return answer.load();
  }));
  // From another process, as a second start would.
  EXPECT_EQ(2, inChild([] {
              const auto result = win::handOverArguments(L"quenby", {L"quenby", L"-profile", L"Jos\u00e9", L""}, 5000);
              return static_cast<int>(result);
            }));
  EXPECT_EQ((std::vector<std::wstring>{L"quenby", L"-profile", L"Jos\u00e9", L""}), received);

  answer = false;
  EXPECT_EQ(win::HandOverResult::Refused, win::handOverArguments(L"quenby", {L"x"}, 5000));

  server.stop();
  EXPECT_FALSE(VRQTest::fileExists(win::userRuntimeFile(L"quenby", ".sock")));
  EXPECT_EQ(win::HandOverResult::NoListener, win::handOverArguments(L"quenby", {L"x"}, 5000));
}

// A per-user folder whose path leaves no room in a socket address: the
// hand-over still listens and connects, each folder at its own socket.
TEST(HandOver, APerUserFolderTooLongForASocketAddressStillHandsOver) {
  VRQTest::ScopedQuenbyHome outer;
  const std::string deep = outer.path() + "/" + std::string(60, 'd') + "/" + std::string(60, 'e');
  ASSERT_EQ(0, ::mkdir((outer.path() + "/" + std::string(60, 'd')).c_str(), 0700));
  std::vector<std::string> homes;
  for (const char* last : {"/one", "/two"}) homes.push_back(deep + last);
  ASSERT_GT(homes[0].size() + sizeof "/run/quenby.sock", sizeof(sockaddr_un{}.sun_path));
  const char* before = std::getenv("QUENBY_HOME");
  const std::string previous = before != nullptr ? before : "";
  std::vector<std::unique_ptr<win::HandOverServer>> servers;
  for (const std::string& home : homes) {
    ::mkdir(deep.c_str(), 0700);
    ASSERT_EQ(0, ::setenv("QUENBY_HOME", home.c_str(), 1));
    servers.push_back(std::make_unique<win::HandOverServer>());
    const std::wstring mark = home == homes[0] ? L"one" : L"two";
    ASSERT_TRUE(servers.back()->listen(L"quenby", [mark](const std::vector<std::wstring>& arguments) {
      return arguments.size() == 1 && arguments[0] == mark;
    })) << home;
  }
  for (const std::string& home : homes) {
    SCOPED_TRACE(home);
    ASSERT_EQ(0, ::setenv("QUENBY_HOME", home.c_str(), 1));
    const std::wstring mark = home == homes[0] ? L"one" : L"two";
    const std::wstring other = home == homes[0] ? L"two" : L"one";
    EXPECT_EQ(win::HandOverResult::Accepted, win::handOverArguments(L"quenby", {mark}, 5000));
    EXPECT_EQ(win::HandOverResult::Refused, win::handOverArguments(L"quenby", {other}, 5000));
  }
  servers.clear();
  EXPECT_EQ(win::HandOverResult::NoListener, win::handOverArguments(L"quenby", {L"two"}, 5000));
  ::setenv("QUENBY_HOME", previous.c_str(), 1);
}

}  // namespace
