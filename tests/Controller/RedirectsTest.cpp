#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controller/MainWindow/MainWindowController.h"
#include "ControllerFixture.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "support/RecordingShellLauncher.h"
#include "vrqdata/LogMessages.h"
#include "vrqdata/SmsManager.h"
#include "vrqdata/UserPrefs.h"

namespace {

using namespace VRQTest;
using Argv = std::vector<std::string>;

TEST(Redirects, OnlyWebAndMailAddressesAreOpened) {
  struct Case {
    const char* url;
    std::vector<Argv> started;
  };
  const Case cases[] = {
      {"http://portal.example.test/welcome", {{"xdg-open", "http://portal.example.test/welcome"}}},
      {"HTTPS://portal.example.test/a b", {{"xdg-open", "HTTPS://portal.example.test/a b"}}},
      {"mailto:support@example.test", {{"xdg-open", "mailto:support@example.test"}}},
      {"ftp://files.example.test/", {}},
      {"file:///etc/passwd", {}},
      {"javascript:alert(1)", {}},
      {"/usr/bin/xterm", {}},
      {"", {}},
  };
  ControllerFixture f;
  auto& ctl = f.start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    ScopedCapture capture;
    RecordingShellLauncher launcher;
    ctl.onUrlRedirect(c.url);
    EXPECT_EQ(launcher.started(), c.started);
    EXPECT_EQ(capture.logger().contains(std::string("unsupported protocol in URL: ") + c.url), c.started.empty());
    f.runQueues();
    EXPECT_TRUE(f.views.take().empty()) << "a redirect shows nothing";
  }
}

TEST(Redirects, NoLineCarriesTheLoginOfARedirectAddress) {
  ControllerFixture f;
  auto& ctl = f.start();
  for (const char* url : {"https://ann:s3cret@portal.example.test/welcome", "ftp://ann:s3cret@files.example.test/"}) {
    SCOPED_TRACE(url);
    ScopedCapture capture("*");
    RecordingShellLauncher launcher;
    ctl.onUrlRedirect(url);
    f.runQueues();
    EXPECT_FALSE(capture.logger().contains("s3cret"));
  }
}

TEST(Redirects, AssociatedIdentitiesGoToTheIdentityChoice) {
  ControllerFixture f;
  auto& ctl = f.start();
  ctl.onAssociatedUrisReceived({L"sip:alice@example.test", L"tel:+15550100"});
  EXPECT_EQ(f.prefs().getUserPrefs().getAssociatedURIs(),
            (std::vector<std::wstring>{L"sip:alice@example.test", L"tel:+15550100"}));
}

TEST(Redirects, TheLoginFailureBox) {
  ControllerFixture f;
  f.start().displayLoginIncorrectMsgBox();
  EXPECT_EQ(f.views.take(), Lines({"ask MESSAGE_LOGIN_INCORRECT / REGISTRATION_PROBLEM_TITLE type 0 icon 3"}));
}

TEST(Redirects, SmsResponsesGoToTheSoapLogAndErrorsToABox) {
  ScopedQuenbyHome logs;
  VRQ::Data::LogMessages& store = VRQ::Data::LogMessages::instance();
  store.setLogFolder(VRQ::fromUtf8(logs.path()));
  ASSERT_TRUE(store.start());
  ControllerFixture f;
  auto& ctl = f.start();
  VRQ::Data::SmsSubmitResponse accepted;
  accepted.status = 1000;
  accepted.requestId = 7;
  accepted.details = L"ignored";
  ctl.handleResponse(accepted);
  VRQ::Data::SmsSubmitResponse refused;
  refused.status = 400;
  refused.requestId = 8;
  refused.details = L"Number not reachable";
  ctl.handleResponse(refused);
  f.runQueues();
  EXPECT_EQ(f.views.take(), Lines({"box Number not reachable / MAINWINDOW_SMS_ERR icon 0 key 0"}));
  store.stop(false);
  const std::string soap = readFile(logs.file(VRQ::Data::LogMessages::kSoapLogName));
  EXPECT_NE(soap.find("RCV >> [SMS] Request=smsTextSubmitReqResponse Id=7 Status=1000\n"), std::string::npos) << soap;
  EXPECT_NE(soap.find("RCV >> [SMS] Request=smsTextSubmitReqResponse Id=8 Status=400 Details=Number not reachable"),
            std::string::npos)
      << soap;
  store.setLogFolder(L"");
}

}  // namespace
