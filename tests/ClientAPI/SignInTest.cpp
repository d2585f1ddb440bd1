// Sign-in, status, exit and the stored password through the client API,
// against the simulated service of the demo's scenario.
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <algorithm>

#include "ApiFixture.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controls/IModalDialog.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "support/CaptureLogger.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqnetwork/INetwork2.h"
#include "Misc/Runtime.h"

namespace VRQTest {
namespace {

bool has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(ApiSignIn, LoginLogoutAndStatusAnswerWithThePresentStatusOrSignIn) {
  struct Case {
    const char* name;
    bool signedInFirst;
    bool withController;
    bool dialogOpen;
    bool passwordStored;
    std::function<void(VRQ::ClientAPI::AppCaller2Impl&)> request;
    Lines events;
    bool signedInAfter;
    const char* errorLine;
  };
  using Api = VRQ::ClientAPI::AppCaller2Impl;
  const Case cases[] = {
      {"login while signed in",
       true,
       true,
       false,
       true,
       [](Api& api) { api.loginImpl(false); },
       {"login 2/1/200"},
       true,
       nullptr},
      {"login while signed out, the sign-in window open",
       false,
       true,
       true,
       true,
       [](Api& api) { api.loginImpl(false); },
       {},
       true,
       nullptr},
      {"login while signed out", false, true, false, true, [](Api& api) { api.loginImpl(true); }, {}, true, nullptr},
      {"login cancelled in the sign-in window",
       false,
       true,
       false,
       false,
       [](Api& api) { api.loginImpl(false); },
       {"logout 3"},
       false,
       nullptr},
      {"logout while signed out",
       false,
       true,
       false,
       true,
       [](Api& api) { api.logoutImpl(); },
       {"logout 3"},
       false,
       nullptr},
      {"logout while signed in", true, true, false, true, [](Api& api) { api.logoutImpl(); }, {}, false, nullptr},
      {"logout while signed in, a dialog open",
       true,
       true,
       true,
       true,
       [](Api& api) { api.logoutImpl(); },
       {},
       false,
       nullptr},
      {"status signed in",
       true,
       true,
       false,
       true,
       [](Api& api) { api.getLoginStatusImpl(); },
       {"login 2/1/200"},
       true,
       nullptr},
      {"status signed out",
       false,
       true,
       false,
       true,
       [](Api& api) { api.getLoginStatusImpl(); },
       {"logout 3"},
       false,
       nullptr},
      {"login without a main controller",
       false,
       false,
       false,
       true,
       [](Api& api) { api.loginImpl(false); },
       {},
       false,
       "MainWindowController is NULL"},
      {"logout without a main controller",
       true,
       false,
       false,
       true,
       [](Api& api) { api.logoutImpl(); },
       {},
       true,
       "MainWindowController is NULL"},
  };
  for (const Case& c : cases) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(c.name);
    ApiFixture a;
    if (c.signedInFirst) {
      a.startSignedIn();
    } else {
      a.startSignedOut();
      if (!c.passwordStored) {
        a.f.prefs().getUserPrefs().setLoginInfo(VRQ::SelfCleanWString(), false);
        a.f.prefs().getUserPrefs().setSipPassword(VRQ::SelfCleanWString());
        a.f.views.dialog = [](int, VRQ::Controller::LoginRequest&) { return 1; };  // Cancel
      }
    }
    if (!c.withController) a.host.mainWindowController = nullptr;
    a.api.setEventDispatchIF(&a.events);
    ScopedCapture capture("ERROR");
    if (c.dialogOpen) {
      EXPECT_EQ(-1, whileADialogIsOpen(a, [&] { c.request(a.api); })) << "the dialog was closed";
      EXPECT_EQ(0u, a.f.recursiveQueue.size()) << "nothing more while the dialog was open";
    } else {
      c.request(a.api);
    }
    a.advance(3000);
    Lines status;
    for (const std::string& line : a.events.take())
      if (line.rfind("log", 0) == 0) status.push_back(line);
    EXPECT_EQ(c.events, status);
    EXPECT_EQ(c.signedInAfter, a.signedIn());
    if (c.errorLine != nullptr) {
      EXPECT_TRUE(capture.logger().contains(c.errorLine));
    }
  }
}

// A sign-in and a sign-out driven through the API with the network
// library's side listening: each phase is the library's event, as its
// connectivity listener hears it; the client builds none of its own.
TEST(ApiSignIn, TheNetworkLibrarySendsEachPhaseOfASignInDrivenThroughTheApi) {
  ApiFixture a(demoScenario(), ControllerFixture::NetworkLife::Library);
  a.startSignedOut();
  NetworkLibraryEvents tap(a.events);
  a.api.setEventDispatchIF(&a.events);
  a.events.take();
  a.api.loginImpl(false);
  a.advance(3000);
  ASSERT_TRUE(a.signedIn());
  using namespace VRQClientAPI;
  const auto login = [](int phase, int status, int code) {
    return "login " + std::to_string(phase) + "/" + std::to_string(status) + "/" + std::to_string(code);
  };
  // Reaching the proxy, registering, registered; then the package, the
  // address book and the presence.
  EXPECT_EQ((Lines{login(LPPing, LSStarting, 0), login(LPRegister, LSStarting, 0), login(LPRegister, LSSuccess, 200),
                   login(LPProvisionning, LSStarting, 0), login(LPAddressBook, LSStarting, 0),
                   login(LPPresence, LSStarting, 0)}),
            linesOf(a.events.take(), "login"));
  a.api.logoutImpl();
  a.advance(3000);
  ASSERT_FALSE(a.signedIn());
  // Unregistering, unregistered, and the sign-out asked for.
  const Lines out = a.events.take();
  EXPECT_EQ((Lines{login(LPUnregisterStarted, LSStarting, 0), login(LPUnregisterComplete, LSStarting, 0)}),
            linesOf(out, "login"));
  EXPECT_EQ(Lines{"logout " + std::to_string(LRManual)}, linesOf(out, "logout"));
}

TEST(ApiSignIn, ExitProcessEndsTheClientWithoutAskingAndNeedsTheMainController) {
  ApiFixture a;
  a.startSignedIn();
  a.api.setEventDispatchIF(&a.events);
  {
    ScopedCapture capture("ERROR");
    a.host.mainWindowController = nullptr;
    a.api.exitProcessImpl();
    EXPECT_TRUE(capture.logger().contains("Unable to get MainWindowController"));
    EXPECT_TRUE(a.f.views.take().empty());
  }
  a.host.mainWindowController = &a.f.controller();
  a.f.views.boxAnswer = {3, false};  // a No to any question: the exit goes on all the same
  a.api.exitProcessImpl();
  const Lines views = a.f.views.take();
  EXPECT_TRUE(has(views, "exit commence"));
  for (const std::string& line : views) EXPECT_NE(0u, line.find("ask ")) << line;
}

TEST(ApiSignIn, SetPasswordStoresThePasswordKeepingTheRememberFlagAndTracesItNowhere) {
  for (bool remember : {true, false}) {
    for (bool dialogOpen : {false, true}) {
      VRQ::Misc::Runtime run;  // the row starts with the managers new
      SCOPED_TRACE(std::string(remember ? "remembered" : "not remembered") + (dialogOpen ? ", a dialog open" : ""));
      ApiFixture a;
      a.startSignedIn();
      VRQ::Data::UserPrefs& user = VRQ::Data::PreferencesManager::instance().getUserPrefs();
      user.setLoginInfo(VRQ::SelfCleanWString(L"old-secret"), remember);
      user.setSipPassword(VRQ::SelfCleanWString(L"old-secret"));
      ScopedCapture capture("*");
      VRQ::DbgMsg::setAdvUserLogDest(&capture.logger());
      const std::wstring password = L"N3w-Pa55w0rd";
      if (dialogOpen) {
        whileADialogIsOpen(a, [&] {
          a.api.setPasswordImpl(password);
          EXPECT_EQ(L"old-secret", std::wstring(user.getSipPassword().c_str())) << "not while the dialog is open";
        });
      } else {
        a.api.setPasswordImpl(password);
      }
      a.advance(100);
      EXPECT_EQ(password, std::wstring(user.getSipPassword().c_str()));
      EXPECT_EQ(remember, user.getRememberPassword());
      for (const std::string& line : capture.logger().lines())
        EXPECT_EQ(std::string::npos, line.find("N3w-Pa55w0rd")) << line;
    }
  }
}

// A program that sends the password and the sign-in back to back while the
// sign-in window is open: the UI thread may take both before the window's
// loop has returned, and each waits for the window to close. Both run, the
// password first, however the window's end and the next ones interleave.
TEST(ApiSignIn, APasswordAndASignInSentWhileTheSignInWindowIsOpenBothRun) {
  enum class Then { InTheSameTurn, AfterTheWindowEnded, AfterAnotherAbort };
  for (Then then : {Then::InTheSameTurn, Then::AfterTheWindowEnded, Then::AfterAnotherAbort}) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(static_cast<int>(then));
    ApiFixture a;
    a.startSignedOut();
    // What the API sets (the controller here signs in with its own stored
    // password).
    VRQ::Data::UserPrefs& user = VRQ::Data::PreferencesManager::instance().getUserPrefs();
    user.setLoginInfo(VRQ::SelfCleanWString(L"old-secret"), false);
    user.setSipPassword(VRQ::SelfCleanWString(L"old-secret"));
    a.api.setEventDispatchIF(&a.events);
    EXPECT_EQ(-1, whileADialogIsOpen(a, [&] {
                a.api.setPasswordImpl(L"N3w-Pa55w0rd");
                if (then == Then::InTheSameTurn) a.api.loginImpl(true);
                // Another owner ends the same dialogs with nothing to follow.
                if (then == Then::AfterAnotherAbort) a.viewManager->abortModalDialogs(&a.parent, VRQ::Functor());
              }));
    EXPECT_EQ(L"old-secret", std::wstring(user.getSipPassword().c_str())) << "not while the window was open";
    // The window has returned; what waits for it has not run yet.
    if (then != Then::InTheSameTurn) a.api.loginImpl(true);
    a.advance(3000);
    EXPECT_EQ(L"N3w-Pa55w0rd", std::wstring(user.getSipPassword().c_str())) << "the password was lost";
    EXPECT_TRUE(a.signedIn());
  }
}

// A client started again without a remembered password and without
// automatic sign-in asks for the password at start; a program that sets it
// and signs in is not asked again, whether the window was still open or had
// already closed when the password came.
TEST(ApiSignIn, AProgramSignsARestartedClientInWithThePasswordItSet) {
  for (const bool windowOpen : {true, false}) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(windowOpen ? "the password window open" : "the password window closed");
    ApiFixture a;
    // The profile: the server entry, the user, no password remembered, no
    // automatic sign-in; no sign-in yet in this run.
    VRQ::Data::NetworkConfig server;
    server.name = server.proxyAddress = L"127.0.0.1";
    server.domain = L"demo.quenby.test";
    server.udpPort = 5060;
    a.f.prefs().getNetworkPrefs().setNetworkPrefsValues({server}, 0, {}, true, false);
    VRQ::Data::UserPrefs& user = a.f.prefs().getUserPrefs();
    user.setUserName(L"demo");
    user.setSipUserName(L"demo");
    user.setLoginInfo(VRQ::SelfCleanWString(), false);
    user.setSipPassword(VRQ::SelfCleanWString());
    int asked = 0;
    a.f.views.dialog = [&asked](int, VRQ::Controller::LoginRequest&) {
      ++asked;
      return 1;  // Cancel: nobody at the screen
    };
    a.host.mainWindowController = &a.f.start();
    a.advance(100);
    ASSERT_FALSE(a.signedIn());
    asked = 0;
    a.api.setEventDispatchIF(&a.events);
    if (windowOpen) {
      EXPECT_EQ(-1, whileADialogIsOpen(a, [&] { a.api.setPasswordImpl(L"demo1234"); }));
      a.advance(100);
    } else {
      a.api.setPasswordImpl(L"demo1234");
    }
    // The client's preferences are one; the fixture's controller reads its
    // own: the password the operation stored, there too.
    ASSERT_EQ(L"demo1234", std::wstring(VRQ::Data::PreferencesManager::instance().getUserPrefs().getPassword().c_str()));
    user.setLoginInfo(VRQ::SelfCleanWString(L"demo1234"), false);
    a.api.loginImpl(false);
    a.advance(3000);
    EXPECT_EQ(0, asked) << "the sign-in window opened again";
    EXPECT_TRUE(a.signedIn());
    a.events.take();
    a.api.getLoginStatusImpl();
    EXPECT_EQ(Lines{"login 2/1/200"}, a.events.take());
  }
}

}  // namespace
}  // namespace VRQTest

namespace VRQTest {
namespace {

TEST(ApiSignIn, OnlyAWindowOfTheClientMayOwnItsDialogs) {
  ApiFixture a;
  a.startSignedOut();
  WNDCLASSW kind{};
  kind.lpfnWndProc = ::DefWindowProcW;
  kind.lpszClassName = L"ApiOwnerWindow";
  ::RegisterClassW(&kind);
  const HWND own = ::CreateWindowExW(0, L"ApiOwnerWindow", L"Owner", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                     nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, own);
  VRQClientAPI::API__WindowWrapper wrapper;
  wrapper.handle = reinterpret_cast<std::uintptr_t>(own);
  a.api.setMainAppWindow(wrapper);
  EXPECT_EQ(own, a.viewManager->getMainWindowForModal());

  const struct {
    const char* name;
    std::uint64_t handle;
  } foreign[] = {{"none", 0}, {"a number of another program", 0x1234abcd}, {"all ones", ~std::uint64_t{0}}};
  for (const auto& f : foreign) {
    SCOPED_TRACE(f.name);
    ScopedCapture capture("ERROR");
    wrapper.handle = f.handle;
    a.api.setMainAppWindow(wrapper);
    EXPECT_EQ(own, a.viewManager->getMainWindowForModal()) << "ignored";
    EXPECT_TRUE(capture.logger().contains("is no window of the client; ignored"));
  }
  ::DestroyWindow(own);
}

}  // namespace
}  // namespace VRQTest
