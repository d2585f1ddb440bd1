// The mutex that the program which started the client hands over on the
// command line: the client's exit waits on it.
#include <sys/wait.h>
#include <unistd.h>
#include <kernel/handles.h>
#include <kernel/userinstance.h>

#include <string>

#include "AppFixture.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"

namespace VRQTest {
namespace {

class ShutdownMutexTest : public AppTest {
 protected:
  HANDLE mutexOf(const std::wstring& handle, const std::wstring& process) {
    // Register ends start-up right after the command line is read.
    run({L"-Register", L"-mutexHandle", handle, L"-mutexProcessId", process});
    return app_->getShutdownMutex();
  }
};

TEST_F(ShutdownMutexTest, NoneWithoutBothTexts) {
  EXPECT_EQ(nullptr, mutexOf(L"0", L"1234"));
  EXPECT_EQ(nullptr, mutexOf(L"77", L"0"));
  run({L"-Register"});
  EXPECT_EQ(nullptr, app_->getShutdownMutex());
}

TEST_F(ShutdownMutexTest, AProcessThatIsGoneAsksForNoShutdown) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  ScopedCapture capture("ERROR");
  EXPECT_EQ(nullptr, mutexOf(L"77", std::to_wstring(gone)));
  EXPECT_TRUE(capture.logger().contains("The process of the shutdown mutex does not exist"));
}

TEST_F(ShutdownMutexTest, TheWaitEndsWhenTheStartingProgramLetsGo) {
  const std::wstring pid = std::to_wstring(::getpid());
  EXPECT_EQ(nullptr, mutexOf(L"77", pid));  // that process holds no such mutex

  HANDLE held = CreateUserMarkerW((L"VRQShutdownMutex_" + pid + L"_77").c_str());
  HANDLE mutex = mutexOf(L"77", pid);
  ASSERT_NE(nullptr, mutex);
  EXPECT_EQ(mutex, app_->getShutdownMutex());  // obtained once
  EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(mutex, 0));
  CloseHandle(held);
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(mutex, 30000));
}

}  // namespace
}  // namespace VRQTest
