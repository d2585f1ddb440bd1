// Two processes: a later start of the client hands its command line to the
// running one, which comes to the front, and ends.
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <kernel/handles.h>
#include <kernel/userinstance.h>
#include <win/focus.h>
#include <win/position.h>
#include <win/queue.h>
#include <win/styles.h>
#include <win/window.h>

#include <chrono>
#include <thread>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"

extern char** environ;

namespace VRQTest {
namespace {

// Starts the built client with `arguments`; its error output goes to `log`.
pid_t startClient(const std::vector<std::string>& arguments, const std::string& log) {
  std::vector<char*> argv{const_cast<char*>(QUENBY_PROGRAM)};
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The later start shows nothing when the hand-over succeeds: no screen.
  std::vector<char*> env;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "QUENBY_DISPLAY=", 15) != 0) env.push_back(*e);
  }
  env.push_back(const_cast<char*>("QUENBY_DISPLAY=headless"));
  env.push_back(nullptr);
  pid_t pid = -1;
  posix_spawn(&pid, QUENBY_PROGRAM, &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Serves this thread's windows until the process ends; its exit status.
int pumpUntilExit(pid_t pid) {
  HANDLE ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  int status = 0;
  std::thread waiter([&] {
    ::waitpid(pid, &status, 0);
    SetEvent(ended);
  });
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (WaitForSingleObject(ended, 0) != WAIT_OBJECT_0) {
    MsgWaitForMultipleObjects(1, &ended, FALSE, 1000, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    if (std::chrono::steady_clock::now() > limit) ::kill(pid, SIGKILL);  // a guard against a hang
  }
  waiter.join();
  CloseHandle(ended);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(AppTest, ALaterStartHandsItsCommandLineToTheRunningInstanceAndEnds) {
  ScopedCapture capture("ADVUSERLOG");
  // The sign-in window would wait for a person while this test pumps for
  // the hand-over.
  writeIni("[Client]\nSuppressLoginAtStart=true\n");
  app_ = std::make_unique<TestApp>(VRQ::fromCurrentCodePage(installation_.path()));
  app_->setArguments({L"quenby"});
  app_->InitInstance();  // runs as far as this build goes; its markers stay until the clean-up

  // The main window stands here for the one the running client would show,
  // minimised behind another window.
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = VRQ::VRQApp::mainWindowClassName();
  RegisterClassW(&wc);
  HWND main = CreateWindowExW(0, VRQ::VRQApp::mainWindowClassName(), L"main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                              nullptr, nullptr, nullptr, nullptr);
  wc.lpszClassName = L"OtherProgramWindow";
  RegisterClassW(&wc);
  HWND other = CreateWindowExW(0, L"OtherProgramWindow", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                               nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, main);
  SetForegroundWindow(other);

  const pid_t second = startClient({"-profile", "Travel"}, installation_.file("second.log"));
  ASSERT_GT(second, 0);
  EXPECT_EQ(0, pumpUntilExit(second));
  EXPECT_NE(std::string::npos, readFile(installation_.file("second.log")).find("another instance"));
  EXPECT_EQ(main, GetForegroundWindow());
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_NE(std::string::npos, advancedUserLog().find("handed over: " QUENBY_PROGRAM " -profile Travel"));

  DestroyWindow(other);
  DestroyWindow(main);
  app_->ExitInstance();
  // Gone with the clean-up: the markers and the socket.
  EXPECT_FALSE(fileExists(win::userRuntimeFile(VRQ::VRQApp::kRunningEventName, ".lock")));
  EXPECT_FALSE(fileExists(win::userRuntimeFile(VRQ::VRQApp::kRunningEventName, ".sock")));
}

}  // namespace
}  // namespace VRQTest
