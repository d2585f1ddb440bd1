#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "Controller/MainWindow/MainWindowController.h"
#include "ControllerFixture.h"
#include "support/CaptureLogger.h"
#include "vrqmisc/WinInetSecurityManager.h"
#include "vrqnetwork/Handles.h"

namespace {

using namespace VRQTest;

// alice signs in; at 2 s an XCAP request fails and waits for the user.
struct XcapFixture {
  explicit XcapFixture(int failures)
      : f(controllerScenario(R"("events": [{"at": 2000, "type": "xcapError", "error": 12045, "failures": )" +
                             std::to_string(failures) + "}]")) {
    f.storeAlice();
    f.start().onLoginCommand(false);
    f.advance(1500);
    EXPECT_TRUE(f.service->isRegistered());
    f.controller().xcapSecurityManager().setPrompt([this](HWND, HINTERNET, DWORD error) {
      ++prompts;
      EXPECT_EQ(error, 12045u);
      return answer;
    });
  }
  // The failure reaches the controller, whose prompt thread queues the prompt.
  bool promptQueued() {
    f.service->advance(1000);
    f.mainQueue.runAll();
    return f.recursiveQueue.waitForFunctors(1);
  }
  std::size_t liveRequests() { return f.net->handles().liveCount(VRQ::Net::HandleKind::XCAPRequest); }

  ControllerFixture f;
  std::atomic<int> prompts{0};
  DWORD answer = ERROR_SUCCESS;
};

TEST(XcapPrompt, TheAnswerRetriesOrCancelsTheRequest) {
  struct Case {
    DWORD answer;
    int requests;  // how often the service saw the request fail
  };
  for (const Case& c : {Case{ERROR_SUCCESS, 2}, Case{12032, 2}, Case{ERROR_CANCELLED, 1}}) {
    SCOPED_TRACE(c.answer);
    ScopedCapture capture("ENTRY");
    XcapFixture x(2);
    x.answer = c.answer;
    ASSERT_TRUE(x.promptQueued());
    EXPECT_EQ(x.liveRequests(), 1u);
    x.f.recursiveQueue.runAll();
    EXPECT_EQ(x.prompts, 1);
    // Joins the prompt's thread, which has its answer by now.
    x.f.controller().endXcapPrompts();
    x.f.advance(500);
    EXPECT_EQ(capture.logger().linesWith("errorCode=12045").size(), static_cast<std::size_t>(c.requests));
    EXPECT_EQ(x.prompts, 1) << "a prompt after the end is cancelled unseen";
    EXPECT_EQ(x.liveRequests(), 0u);
  }
}

TEST(XcapPrompt, APromptOfALostConnectionIsNotShown) {
  XcapFixture x(1);
  ASSERT_TRUE(x.promptQueued());
  x.f.controller().onDisconnect(VRQ::Net::IConnectivityHandler::Timeout);
  x.f.recursiveQueue.runAll();
  EXPECT_EQ(x.prompts, 0);
  x.f.controller().endXcapPrompts();
  x.f.advance(200);
  EXPECT_EQ(x.liveRequests(), 0u) << "cancelled";
}

TEST(XcapPrompt, TheWaitEndsWhenTheControllerGoes) {
  XcapFixture x(1);
  ASSERT_TRUE(x.promptQueued());
  x.f.controller().setExiting(true, true);
  x.f.controller().stopServices();
  x.f.net->stop(false);
  x.f.service->settle();
  x.f.mainQueue.runAll();
  // The prompt is still queued; the controller's end does not wait for it.
  x.f.destroyController();
  x.f.recursiveQueue.runAll();
  EXPECT_EQ(x.prompts, 0);
  x.f.advance(200);
  EXPECT_EQ(x.liveRequests(), 0u);
}

TEST(XcapPrompt, TransfersAskOnTheUiThread) {
  ControllerFixture f;
  auto& ctl = f.start();
  std::atomic<int> prompts{0};
  ctl.setPrompt([&](HWND, HINTERNET, DWORD) {
    ++prompts;
    return static_cast<DWORD>(ERROR_SUCCESS);
  });
  VRQ::WinInetAuthenticationEvent record{nullptr, CreateEventW(nullptr, TRUE, FALSE, nullptr), 12045};
  // From a transfer's thread: handed over, not answered there.
  std::thread transfer([&] { ctl.authenticate(&record); });
  transfer.join();
  EXPECT_EQ(prompts, 0);
  ASSERT_TRUE(f.recursiveQueue.waitForFunctors(1));
  f.runQueues();
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(WaitForSingleObject(record.event, 0), WAIT_OBJECT_0);
  EXPECT_EQ(record.error, 0u);
  // On the UI thread itself: answered at once, and the mistake is logged.
  ScopedCapture capture;
  ResetEvent(record.event);
  ctl.authenticate(&record);
  EXPECT_EQ(prompts, 2);
  EXPECT_TRUE(capture.logger().contains(
      "Threading model violation: SOAP/HTTPS invocation made directly on the main UI/App thread!"));
  CloseHandle(record.event);
}

}  // namespace
