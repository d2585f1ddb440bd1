/*
 * Gives each audio test a fresh temporary folder and a reset library, and provides loopback UDP
 * sockets and ports. SetUp creates and enters the folder before resetting the library; TearDown
 * closes what the test left open, then leaves the folder and deletes it.
 */
#include "FerrowFixture.h"

#include <arpa/inet.h>
#include <kernel/version.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>
#include <voiceengine/SoundDeviceTable.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "LibraryState.h"
#include "RtpApi.h"
#include "SocketWrapper.h"

namespace ferrowtest {

void FerrowTest::SetUp() {
  // mkdtemp writes the final name over the X characters, so this must be a writable array.
  char pattern[] = "/tmp/ferrowtest-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  folder_ = pattern;
  char current[4096];
  previousFolder_ = ::getcwd(current, sizeof current) ? current : "/";
  ASSERT_EQ(::chdir(folder_.c_str()), 0);
  ::setenv("QUENBY_HOME", folder_.c_str(), 1);
  win::resetReportedVersion();
  voiceengine::SoundDeviceTable::instance().reload();
  ferrow::rebindLibraryForTest();
}

void FerrowTest::TearDown() {
  // A failed ASSERT ends a test early, so the session may still be open here.
  if (ferrow::state().sessionOpen) RtpCloseSession();
  ReleaseAudioEventLogFile();
  RtpTerminateGips();
  // The library keeps a processor for the process's life; the tests' own
  // live on their stacks and must not reach the next test's session.
  ferrow::setPacketProcessor(nullptr);
  win::resetReportedVersion();
  ::chdir(previousFolder_.c_str());
  ::unsetenv("QUENBY_HOME");
  // FERROW_TEST_KEEP leaves the folder for a look at the files after a failure.
  std::error_code ignored;
  // The error_code overload reports a failed removal without throwing; the current folder was
  // switched back beforehand.
  if (std::getenv("FERROW_TEST_KEEP") == nullptr) std::filesystem::remove_all(folder_, ignored);
}

void FerrowTest::writeFile(const std::string& name, const std::string& text) const {
  std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
  std::ofstream(path(name)) << text;
}

std::string FerrowTest::readFile(const std::string& name) const {
  // A missing file reads as an empty string, so use exists to tell it from an empty one.
  std::ifstream in(path(name));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool FerrowTest::exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

sockaddr_in loopbackAddress(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<unsigned short>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// The caller owns the socket and must close it. A failed bind is recorded as a test failure, but
// the descriptor is still returned.
int bindLoopback(int port) {
  int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a = loopbackAddress(port);
  EXPECT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << port;
  return s;
}

// Port 0 lets the system pick a free port, which is rounded down to an even one: 40001 gives the
// pair 40000 and 40001. Both are then tried, and 0 is returned after 50 failed attempts. Nothing
// stays reserved, so bind the pair soon.
int freePortPair() {
  for (int attempt = 0; attempt < 50; ++attempt) {
    int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t length = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
    ::close(s);
    int port = ntohs(a.sin_port) & ~1;
    bool free = true;
    for (int p : {port, port + 1}) {
      int t = ::socket(AF_INET, SOCK_DGRAM, 0);
      sockaddr_in b = a;
      b.sin_port = htons(static_cast<unsigned short>(p));
      free = free && ::bind(t, reinterpret_cast<sockaddr*>(&b), sizeof b) == 0;
      ::close(t);
    }
    if (free && port > 1024) return port;
  }
  return 0;
}

}  // namespace ferrowtest
