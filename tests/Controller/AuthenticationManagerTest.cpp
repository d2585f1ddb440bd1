#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <memory>
#include <thread>

#include "Controller/SignIn/AuthenticationManager.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "ControllerFixture.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"

namespace {

using namespace VRQTest;
using VRQ::Controller::AuthenticationManager;
using VRQ::Controller::AuthenticationPlugin;
using Response = VRQ::Controller::IAuthenticationResponseHandler::AuthnResponse;

const std::wstring kPluginDir = VRQ::fromUtf8(QUENBY_TEST_PLUGIN_DIR);

class Answers : public VRQ::Controller::IAuthenticationResponseHandler {
 public:
  std::vector<Response> got;
  void onAuthenticationDone(const Response& r) override { got.push_back(r); }
};

std::shared_ptr<AuthenticationPlugin> loadedPlugin() {
  auto plugin = std::make_shared<AuthenticationPlugin>();
  EXPECT_TRUE(plugin->load(kPluginDir));
  return plugin;
}

// Workers hold the plug-in; a test ends only when they have let it go.
void waitForWorkers() {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (AuthenticationManager::runningAuthentications() > 0 && std::chrono::steady_clock::now() < guard)
    std::this_thread::yield();
  EXPECT_EQ(AuthenticationManager::runningAuthentications(), 0);
}

template <class F>
F pluginFunction(AuthenticationPlugin& plugin, const char* name) {
  return reinterpret_cast<F>(plugin.symbol(name));
}

TEST(AuthenticationPlugin, IsLoadedOnlyByAbsolutePathFromItsFolder) {
  VRQTest::ScopedCapture capture("ADVUSERLOG");
  AuthenticationPlugin missing;
  EXPECT_FALSE(missing.load(L"/nonexistent/plugins"));
  EXPECT_FALSE(missing.loaded());
  EXPECT_TRUE(capture.logger().contains("Authentication dll not loaded, reason: "));
  // A relative folder would let the loader search: refused without trying.
  AuthenticationPlugin relative;
  EXPECT_FALSE(relative.load(L"tests/controller-plugins"));
  EXPECT_FALSE(relative.load(L""));
  missing.finalize();  // nothing loaded: nothing called

  AuthenticationPlugin plugin;
  ASSERT_TRUE(plugin.load(kPluginDir));
  EXPECT_TRUE(capture.logger().contains("Authentication DLL loaded"));
  EXPECT_TRUE(capture.logger().contains("Authentication dll initialization complete"));
  EXPECT_TRUE(capture.logger().contains("Authentication DLL doesn't support logging"));
  auto counter = pluginFunction<int (*)(const char*)>(plugin, "palisorTestCounter");
  ASSERT_NE(counter, nullptr);
  EXPECT_GE(counter("initialize"), 1);
  const int finalized = counter("finalize");
  plugin.finalize();
  EXPECT_EQ(counter("finalize"), finalized + 1);
}

TEST(AuthenticationManager, WithoutAPlugInTheStoredCredentialsAreKeptLater) {
  ManualActionQueue queue;
  Answers answers;
  AuthenticationManager host(queue, nullptr);
  host.authenticate(L"alice", VRQ::SelfCleanWString(L"pw"), L"");
  EXPECT_EQ(queue.size(), 0u);  // no handler: nothing starts
  host.setResponseHandler(&answers);
  host.authenticate(L"alice", VRQ::SelfCleanWString(L"pw"), L"");
  EXPECT_TRUE(answers.got.empty());  // never from inside authenticate
  queue.runAll();
  ASSERT_EQ(answers.got.size(), 1u);
  EXPECT_EQ(answers.got[0].status, 0);
}

struct PluginCase {
  const wchar_t* user;
  int status;
  std::string ports;  // tls/tcp/udp
  std::wstring errorText;
};

TEST(AuthenticationManager, AnswersOfThePlugIn) {
  auto plugin = loadedPlugin();
  const PluginCase cases[] = {
      {L"carol", 1, "5061/5060/5060", L""},
      {L"suffixport", 1, "5071/5070/5070", L""},
      {L"badport", 1, "1/0/0", L""},
      {L"nullport", 1, "1/0/0", L""},
      {L"refuse", 2, "5061/5060/5060", L"Account locked"},
      {L"invalid", 2, "5061/5060/5060", L""},
  };
  for (const PluginCase& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.user));
    ManualActionQueue queue;
    Answers answers;
    AuthenticationManager host(queue, plugin);
    host.setResponseHandler(&answers);
    host.authenticate(c.user, VRQ::SelfCleanWString(L"pw1"), L"");
    ASSERT_TRUE(queue.waitForFunctors(1));
    queue.runAll();
    ASSERT_EQ(answers.got.size(), 1u);
    const Response& r = answers.got[0];
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(std::to_string(r.proxy.tlsPort) + "/" + std::to_string(r.proxy.tcpPort) + "/" +
                  std::to_string(r.proxy.udpPort),
              c.ports);
    EXPECT_EQ(r.errorText, c.errorText);
    if (c.status == 1) {
      EXPECT_EQ(r.proxy.proxyAddress, "10.0.0.2");
      EXPECT_EQ(r.proxy.sipUserName, c.user);
      EXPECT_EQ(std::wstring(r.proxy.password.get().c_str()), L"pw1");
      EXPECT_EQ(r.displayName, L"Test User");
      EXPECT_EQ(r.primaryDid, L"+15550100");
    } else {
      EXPECT_TRUE(r.proxy.proxyAddress.empty());
    }
  }
  waitForWorkers();
  auto counter = pluginFunction<int (*)(const char*)>(*plugin, "palisorTestCounter");
  EXPECT_EQ(counter("extra"), 1);  // an empty third text arrives as null
}

TEST(AuthenticationManager, OutOfMemoryGivesNoAnswerButFreesTheRecord) {
  auto plugin = loadedPlugin();
  auto counter = pluginFunction<int (*)(const char*)>(*plugin, "palisorTestCounter");
  const int freed = counter("free");
  ManualActionQueue queue;
  Answers answers;
  AuthenticationManager host(queue, plugin);
  host.setTimeoutMs(1000);
  host.setResponseHandler(&answers);
  ManualTimerClock clock;
  host.authenticate(L"oom", VRQ::SelfCleanWString(L"pw"), L"");
  // The record is freed by the worker; then only the time-out answers.
  waitForWorkers();
  EXPECT_EQ(counter("free"), freed + 1);
  EXPECT_EQ(queue.size(), 0u);
}

// A plug-in that never answers: the time-out answers for it as a failure,
// and its late answer is dropped.
TEST(AuthenticationManager, APlugInThatHangsTimesOut) {
  auto plugin = loadedPlugin();
  ManualTimerClock clock;
  ManualActionQueue queue;
  Answers answers;
  {
    AuthenticationManager host(queue, plugin);
    host.setTimeoutMs(AuthenticationManager::kDefaultTimeoutMs);
    host.setResponseHandler(&answers);
    host.authenticate(L"hang", VRQ::SelfCleanWString(L"pw"), L"");
    clock.advance(ACE_Time_Value(29));
    EXPECT_EQ(queue.size(), 0u);
    clock.advance(ACE_Time_Value(1));
    ASSERT_TRUE(queue.waitForFunctors(1));
    queue.runAll();
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_EQ(answers.got[0].status, 2);
    // Changing the handler does not wait for the plug-in.
    host.setResponseHandler(nullptr);
  }
  auto release = pluginFunction<void (*)()>(*plugin, "palisorTestRelease");
  release();
  waitForWorkers();
  queue.runAll();
  EXPECT_EQ(answers.got.size(), 1u);
}

TEST(AuthenticationManager, AChangeOfHandlerDropsAnAnswerNotYetDelivered) {
  auto plugin = loadedPlugin();
  ManualActionQueue queue;
  Answers first, second;
  AuthenticationManager host(queue, plugin);
  host.setResponseHandler(&first);
  host.authenticate(L"carol", VRQ::SelfCleanWString(L"pw"), L"x");
  ASSERT_TRUE(queue.waitForFunctors(1));
  host.setResponseHandler(&second);
  waitForWorkers();
  queue.runAll();
  EXPECT_TRUE(first.got.empty());
  EXPECT_TRUE(second.got.empty());
}

// The whole road with the plug-in: its proxy and credentials are registered
// with; a refusal ends the sign-in.
TEST(AuthenticationManager, SignInThroughThePlugIn) {
  auto plugin = loadedPlugin();
  for (bool refuse : {false, true}) {
    SCOPED_TRACE(refuse);
    ControllerFixture f;
    f.host = std::make_shared<AuthenticationManager>(f.mainQueue, plugin);
    f.answerDialog(refuse ? L"refuse" : L"bob", L"hunter2", false);
    auto& ctl = f.start();
    ASSERT_TRUE(ctl.onLoginCommand(true));
    ASSERT_TRUE(f.mainQueue.waitForFunctors(1));
    f.advance(2000);
    waitForWorkers();
    EXPECT_EQ(f.service->isRegistered(), !refuse);
    if (!refuse) {
      EXPECT_EQ(ctl.lastRegisteredProxy(), L"10.0.0.2");
      EXPECT_EQ(f.settings().getDisplayName(), L"Test User");
      EXPECT_TRUE(f.settings().getSipPassword().empty());  // not asked to remember
    } else {
      EXPECT_EQ(f.views.take().back(), "box ERROR_AUTHENTICATION_FAILED / LOGIN_ERROR_TITLE icon 3 key 0");
    }
  }
}

}  // namespace
