// The sharing programs' stand-ins, started as the application-sharing
// controller starts them: found by their window's class from this process,
// stopped by the registered message, and ended with the process that
// started them. QUENBY_HOME is a folder of this test's own, so their
// sockets and records stay in it.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>
#include <win/crossprocess.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/WaitFor.h"

namespace {

// Generous guards against a program that never comes; the waits end as soon
// as what they wait for is there.
constexpr auto kGuard = std::chrono::seconds(60);

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class SharingPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sharingtest-XXXXXX";
    home_ = mkdtemp(pattern);
    record_ = home_ / "record.txt";
    setenv("QUENBY_HOME", home_.c_str(), 1);
    setenv("QUENBY_SHARING_RECORD", record_.c_str(), 1);
    // The client finds them beside itself; this test, on the PATH.
    setenv("PATH", (std::string(QUENBY_BIN_DIR) + ":" + getenv("PATH")).c_str(), 1);
  }
  void TearDown() override {
    unsetenv("QUENBY_SHARING_RECORD");
    std::filesystem::remove_all(home_);
  }
  bool ended() const { return readAll(record_).find("ended\n") != std::string::npos; }

  std::filesystem::path home_;
  std::filesystem::path record_;
};

TEST_F(SharingPrograms, ViewralIsFoundByItsClassAndStopsOnTheRegisteredMessage) {
  std::wstring command = L"\"Viewral.exe\" 127.0.0.1:5901 2 VNCViewer.exe Ann Example 0 /opt/quenby/lang/en.xml";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));

  HWND window = nullptr;
  ASSERT_TRUE(VRQTest::waitFor(
      [&] { return (window = FindWindowW(L"VNCAPI.Client.Notify.Window", nullptr)) != nullptr; }, kGuard));
  EXPECT_EQ(FindWindowW(L"VNCAPI.Server.Notify.Window", nullptr), nullptr);
  const UINT stop = RegisterWindowMessageW(L"VNCAPI.Notify.Message");
  ASSERT_NE(stop, 0u);
  // Another wParam is not the stop.
  EXPECT_TRUE(PostMessageW(window, stop, 7, 0));
  EXPECT_TRUE(PostMessageW(window, stop, 100, 0));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
  DWORD code = 1;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(readAll(record_),
            "Viewral.exe\n127.0.0.1:5901\n2\nVNCViewer.exe\nAnn\nExample\n0\n/opt/quenby/lang/en.xml\nended\n");
  // Gone with its window.
  EXPECT_EQ(FindWindowW(L"VNCAPI.Client.Notify.Window", nullptr), nullptr);
  EXPECT_FALSE(PostMessageW(window, stop, 100, 0));
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

TEST_F(SharingPrograms, SendralEndsWithTheProcessThatStartedIt) {
  // A shell starts it and waits; the shell is then killed.
  std::wstring command = L"sh -c \"Sendral 127.0.0.1:5900 0 WinVNC.exe Bob 0 en.xml & wait\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  ASSERT_TRUE(
      VRQTest::waitFor([&] { return FindWindowW(L"VNCAPI.Server.Notify.Window", nullptr) != nullptr; }, kGuard));
  ASSERT_TRUE(TerminateProcess(pi.hProcess, 9));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
  EXPECT_TRUE(VRQTest::waitFor([&] { return ended(); }, kGuard)) << readAll(record_);
  EXPECT_EQ(FindWindowW(L"VNCAPI.Server.Notify.Window", nullptr), nullptr);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

TEST_F(SharingPrograms, ARecordOutsideTheHomeIsNotWritten) {
  const std::filesystem::path outside =
      std::filesystem::temp_directory_path() / ("outside-" + std::to_string(getpid()));
  setenv("QUENBY_SHARING_RECORD", outside.c_str(), 1);
  std::wstring command = L"Viewral 127.0.0.1:5900 0 VNCViewer.exe Ann 0 en.xml";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  HWND window = nullptr;
  ASSERT_TRUE(VRQTest::waitFor(
      [&] { return (window = FindWindowW(L"VNCAPI.Client.Notify.Window", nullptr)) != nullptr; }, kGuard));
  PostMessageW(window, RegisterWindowMessageW(L"VNCAPI.Notify.Message"), 100, 0);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
  EXPECT_FALSE(std::filesystem::exists(outside));
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

TEST(RegisteredMessages, ANameGivesTheSameNumberInEveryProcess) {
  // The number follows from the name alone: what a fresh process gives it is
  // what this one does, whatever else was registered here first.
  RegisterWindowMessageW(L"Something.Else.First");
  const UINT here = RegisterWindowMessageW(L"VNCAPI.Notify.Message");
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "'" + self + "' --gtest_filter=RegisteredMessages.PrintsItsNumber 2>/dev/null";
  FILE* child = popen(command.c_str(), "r");
  ASSERT_NE(child, nullptr);
  char line[256] = {};
  std::string out;
  while (fgets(line, sizeof line, child) != nullptr) out += line;
  pclose(child);
  EXPECT_NE(out.find("number=" + std::to_string(here) + "\n"), std::string::npos) << out;
}

TEST(RegisteredMessages, PrintsItsNumber) {
  std::printf("number=%u\n", RegisterWindowMessageW(L"vncapi.notify.message"));
}

}  // namespace
