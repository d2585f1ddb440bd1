#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <list>
#include <string>
#include <vector>

#include "Misc/ProcessWrapper.h"
#include "Misc/ThreadUtils.h"
#include "support/CaptureLogger.h"
#include "support/Gate.h"
#include "support/ManualActionQueue.h"
#include "support/ScopedQuenbyHome.h"
#include "support/WaitingLogger.h"

using VRQ::IProcessEventHandler;
using VRQ::ProcessWrapper;
using VRQTest::ManualActionQueue;

namespace {

typedef std::vector<int> Events;

class RecordingHandler : public IProcessEventHandler {
 public:
  void onProcessEvent(const ProcessEventEnum& event) override {
    EXPECT_EQ(VRQ::currentThread(), owner_) << "events arrive on the queue's thread only";
    events.push_back(event);
  }
  Events events;

 private:
  unsigned long owner_ = VRQ::currentThread();
};

// Runs the queue (the test's own thread) until `event` has been delivered.
bool deliverUntil(ManualActionQueue& queue, RecordingHandler& handler, int event) {
  for (;;) {
    if (std::find(handler.events.begin(), handler.events.end(), event) != handler.events.end()) return true;
    if (!queue.waitForFunctors(1)) return false;
    queue.runAll();
  }
}

// Replaces the input-idle probe for the life of the object.
class IdleProbe {
 public:
  explicit IdleProbe(win::InputIdleProbe probe) : previous_(win::setInputIdleProbe(std::move(probe))) {}
  ~IdleProbe() { win::setInputIdleProbe(previous_); }

 private:
  win::InputIdleProbe previous_;
};

void endProgram(HANDLE process) {
  ASSERT_NE(process, nullptr);
  TerminateProcess(process, 1);
  WaitForSingleObject(process, INFINITE);
  CloseHandle(process);
}

}  // namespace

TEST(ProcessWrapper, WatchedStartThroughExit) {
  // The program becomes ready only once start has returned, so that the
  // order below is the only possible one.
  VRQTest::Gate ready;
  IdleProbe probe([&](HANDLE, DWORD) -> DWORD { return ready.wait() ? 0 : WAIT_TIMEOUT; });
  ManualActionQueue queue;
  RecordingHandler handler;
  ProcessWrapper wrapper(&handler, &queue);
  ASSERT_TRUE(wrapper.start(L"/bin/true", {}, false, true));
  EXPECT_TRUE(wrapper.isMonitoring());
  ready.open();
  ASSERT_TRUE(deliverUntil(queue, handler, IProcessEventHandler::PE_MonitoringStopped));

  ASSERT_EQ(handler.events.size(), 6u);
  Events first(handler.events.begin(), handler.events.begin() + 3);
  const auto attached = std::find(first.begin(), first.end(), IProcessEventHandler::PE_Attached);
  const auto started = std::find(first.begin(), first.end(), IProcessEventHandler::PE_Started);
  EXPECT_TRUE(attached < started) << "attached, then started";
  EXPECT_NE(std::find(first.begin(), first.end(), IProcessEventHandler::PE_MonitoringStarted), first.end());
  EXPECT_EQ(Events(handler.events.begin() + 3, handler.events.end()),
            (Events{IProcessEventHandler::PE_InputIdle, IProcessEventHandler::PE_Terminated,
                    IProcessEventHandler::PE_MonitoringStopped}));
  EXPECT_FALSE(wrapper.isMonitoring());
}

TEST(ProcessWrapper, StopWatchingARunningProgram) {
  ManualActionQueue queue;
  RecordingHandler handler;
  HANDLE process = nullptr;
  {
    ProcessWrapper wrapper(&handler, &queue);
    ASSERT_TRUE(wrapper.start("/bin/sleep", {"600"}, false, true));
    ASSERT_TRUE(deliverUntil(queue, handler, IProcessEventHandler::PE_InputIdle));
    handler.events.clear();
    process = wrapper.detach();
    EXPECT_FALSE(wrapper.isMonitoring());
    ASSERT_TRUE(deliverUntil(queue, handler, IProcessEventHandler::PE_Detached));
    EXPECT_EQ(handler.events, (Events{IProcessEventHandler::PE_MonitoringStopped, IProcessEventHandler::PE_Detached}));
  }
  EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_TIMEOUT) << "the program goes on running";
  endProgram(process);
}

TEST(ProcessWrapper, ProgramThatNeverGetsReadyTimesOutAfterFiftyOneWaits) {
  std::atomic<int> waits{0};
  IdleProbe probe([&](HANDLE, DWORD milliseconds) -> DWORD {
    EXPECT_EQ(milliseconds, 100u);
    ++waits;
    return WAIT_TIMEOUT;
  });
  ManualActionQueue queue;
  RecordingHandler handler;
  ProcessWrapper wrapper(&handler, &queue);
  ASSERT_TRUE(wrapper.start(L"/bin/sleep", {L"600"}, false, true));
  ASSERT_TRUE(deliverUntil(queue, handler, IProcessEventHandler::PE_InputIdleTimeout));
  EXPECT_EQ(waits, 51);
  EXPECT_EQ(std::count(handler.events.begin(), handler.events.end(), IProcessEventHandler::PE_InputIdle), 0);
  endProgram(wrapper.detach());
}

TEST(ProcessWrapper, ArgumentsReachTheProgramUnchanged) {
  VRQTest::ScopedQuenbyHome home;
  const std::string out = home.file("args.txt");
  ManualActionQueue queue;
  RecordingHandler handler;
  ProcessWrapper wrapper(&handler, &queue);
  const std::list<std::string> args = {"-c",         "out=$1; shift; for a; do printf '[%s]' \"$a\"; done > \"$out\"",
                                       "sh",         out,
                                       "two words",  "x\" \"--evil",
                                       "\t",         "",
                                       "trailing\\", "caf\xc3\xa9"};
  ASSERT_TRUE(wrapper.start(std::string("/bin/sh"), args, false, true));
  ASSERT_TRUE(deliverUntil(queue, handler, IProcessEventHandler::PE_Terminated));
  EXPECT_EQ(VRQTest::readFile(out), "[two words][x\" \"--evil][\t][][trailing\\][caf\xc3\xa9]");
}

TEST(ProcessWrapper, PlainLauncherLeavesTheProgramRunningAndDeliversNothing) {
  VRQTest::ScopedQuenbyHome home;
  const std::string marker = home.file("alive.txt");
  VRQTest::ScopedCapture capture;
  {
    ProcessWrapper launcher(nullptr, nullptr);
    ASSERT_TRUE(launcher.start(std::string("/bin/sh"), {"-c", "sleep 0.2; echo alive > \"$0\"", marker}, false, true));
  }
  EXPECT_TRUE(VRQTest::waitUntil([&] { return VRQTest::readFile(marker) == "alive\n"; }));
  EXPECT_TRUE(capture.logger().lines().empty());
}

TEST(ProcessWrapper, RefusalsAndFailures) {
  VRQTest::ScopedCapture capture;
  ManualActionQueue queue;
  RecordingHandler handler;
  {
    ProcessWrapper wrapper(&handler, &queue);
    EXPECT_FALSE(wrapper.start(L"/no/such/program", {L"a"}, false, true));
    EXPECT_TRUE(capture.logger().contains(
        "ProcessWrapper failed to create the new process: filename=/no/such/program GetLastError() == 2"));
    EXPECT_FALSE(wrapper.isMonitoring());

    ASSERT_TRUE(wrapper.start(L"/bin/sleep", {L"600"}, false, true));
    EXPECT_FALSE(wrapper.start(L"/bin/true", {}, false, true));
    EXPECT_TRUE(capture.logger().contains("ProcessWrapper is already monitoring a process"));
    endProgram(wrapper.detach());
    capture.logger().clear();
    EXPECT_EQ(wrapper.detach(), nullptr);
    EXPECT_TRUE(capture.logger().contains("ProcessWrapper is not monitoring any process"));
    capture.logger().clear();
  }
  EXPECT_TRUE(capture.logger().contains("ProcessWrapper is not monitoring any process"))
      << "from the destructor of a wrapper that watches nothing";
  queue.runAll();
  EXPECT_EQ(std::count(handler.events.begin(), handler.events.end(), IProcessEventHandler::PE_StartFailed), 0)
      << "nothing was created, so nothing failed to start";
}

TEST(ProcessWrapper, UnwatchedStartFiresNothing) {
  ManualActionQueue queue;
  RecordingHandler handler;
  ProcessWrapper wrapper(&handler, &queue);
  EXPECT_TRUE(wrapper.start(L"/bin/true", {}, false, false));
  EXPECT_FALSE(wrapper.isMonitoring());
  EXPECT_EQ(queue.runAll(), 0u);
  EXPECT_TRUE(handler.events.empty());
}

namespace {

// Ends the watched program while detach is between its check that a watch
// runs and its stop request, and waits there until the watch has ended.
class EndWatchedProgramInsideDetach : public VRQTest::WaitingLogger {
 public:
  EndWatchedProgramInsideDetach() : VRQTest::WaitingLogger("ENTRY") {}
  // The watch's thread may still be tracing its way out: the logger leaves
  // before this part of it is gone (the slot's lock waits for a line being
  // written).
  ~EndWatchedProgramInsideDetach() override { VRQ::DbgMsg::setDefaultLogDest(nullptr); }
  void logLine(const std::string& line, const VRQ::DbgMsg::LogLineType& type) override {
    VRQTest::WaitingLogger::logLine(line, type);
    if (VRQ::currentThread() != detacher || !armed.load()) return;
    if (line.find("ProcessWrapper::isMonitoring") == std::string::npos || line.find("<ret") == std::string::npos)
      return;
    armed = false;
    TerminateProcess(watched, 1);
    waitFor("ProcessWrapper::monitorProcessThread) <ret");
  }
  unsigned long detacher = VRQ::currentThread();
  std::atomic<bool> armed{false};
  std::atomic<HANDLE> watched{nullptr};
};

}  // namespace

TEST(ProcessWrapper, AWatchEndingAsItIsDetachedLeavesTheNextWatchWorking) {
  EndWatchedProgramInsideDetach log;
  IdleProbe probe([&](HANDLE process, DWORD) -> DWORD {
    log.watched = process;
    return 0;
  });
  ManualActionQueue queue;
  RecordingHandler handler;
  ProcessWrapper wrapper(&handler, &queue);
  ASSERT_TRUE(wrapper.start("/bin/sleep", {"600"}, false, true));
  ASSERT_TRUE(deliverUntil(queue, handler, IProcessEventHandler::PE_InputIdle));
  log.armed = true;
  HANDLE process = wrapper.detach();
  log.armed = false;
  if (process) endProgram(process);
  ASSERT_TRUE(deliverUntil(queue, handler, IProcessEventHandler::PE_MonitoringStopped));
  EXPECT_FALSE(wrapper.isMonitoring());

  // The next watch sees its program through to its end.
  handler.events.clear();
  ASSERT_TRUE(wrapper.start("/bin/sleep", {"600"}, false, true));
  ASSERT_TRUE(deliverUntil(queue, handler, IProcessEventHandler::PE_InputIdle));
  TerminateProcess(log.watched, 1);
  ASSERT_TRUE(deliverUntil(queue, handler, IProcessEventHandler::PE_MonitoringStopped));
  EXPECT_NE(std::find(handler.events.begin(), handler.events.end(), IProcessEventHandler::PE_Terminated),
            handler.events.end());
  EXPECT_FALSE(wrapper.isMonitoring());
  ASSERT_TRUE(wrapper.start("/bin/true", {}, false, false)) << "later starts are accepted";
}
