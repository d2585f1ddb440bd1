#include <gtest/gtest.h>

#include "Controller/MainWindow/MainWindowController.h"
#include "ControllerFixture.h"
#include "support/CaptureLogger.h"
#include "vrqmisc/SSLEvent.h"

namespace {

using namespace VRQTest;
using Alert = VRQ::SSLCertificateAlertEvent;

TEST(Certificates, TheAlertShowsTheReasonAndAnswersOnceWithSixOrSeven) {
  const struct {
    int reason;
    const char* key;
  } reasons[] = {{2, "CERT_ALERT_REASON_OWNER_MISMATCH"},
                 {3, "CERT_ALERT_REASON_TIME_NOT_VALID"},
                 {4, "CERT_ALERT_REASON_REVOKED"},
                 {5, "CERT_ALERT_REASON_CRL_NOT_AVAILABLE"},
                 {8, "CERT_ALERT_REASON_INVALID_KEY_USAGE"},
                 {0, "CERT_ALERT_REASON_UNTRUSTED_OR_UNKNOWN"},
                 {1, "CERT_ALERT_REASON_UNTRUSTED_OR_UNKNOWN"},
                 {6, "CERT_ALERT_REASON_UNTRUSTED_OR_UNKNOWN"},
                 {7, "CERT_ALERT_REASON_UNTRUSTED_OR_UNKNOWN"},
                 {9, "CERT_ALERT_REASON_UNTRUSTED_OR_UNKNOWN"}};
  ControllerFixture f;
  auto& ctl = f.start();
  for (bool accept : {true, false}) {
    f.views.securityAlert = [accept](const std::wstring&, int) { return accept; };
    for (const auto& r : reasons) {
      SCOPED_TRACE(r.reason);
      Alert event(r.reason, {{1, 2, 3}, {4, 5}});
      ctl.onSSLCertificateAlertImpl(&event);
      EXPECT_EQ(f.views.take(), (Lines{std::string("security alert ") + r.key + " chain 2"}));
      EXPECT_EQ(event.reason, accept ? 6 : 7);
      EXPECT_EQ(event.wakeCount(), 1);
    }
  }
  // No event: logged, nothing shown, nothing to wake.
  VRQTest::ScopedCapture capture("ERROR");
  ctl.onSSLCertificateAlertImpl(nullptr);
  EXPECT_TRUE(f.views.take().empty());
  EXPECT_TRUE(capture.logger().contains("Invalid ssl certificate alert event pointer"));
}

std::string alertScenario() {
  std::string s = controllerScenario(
      R"("events": [{"at": 1000, "type": "certificateAlert", "alert": {"reason": 3, "certificates": ["MIIBAQ==", "AAEC"]}}])");
  return s;
}

// Through the library: its thread waits until the UI thread has answered,
// then goes on; an accepted certificate keeps the connection, a refused one
// drops it, and the library's thread is woken exactly once either way.
TEST(Certificates, TheLibrarysThreadGoesOnAfterExactlyOneAnswer) {
  for (bool accept : {true, false}) {
    SCOPED_TRACE(accept);
    VRQTest::ScopedCapture capture("ERROR");
    ControllerFixture f(alertScenario());
    f.views.securityAlert = [accept](const std::wstring&, int) { return accept; };
    auto& ctl = f.startSignedIn();
    EXPECT_FALSE(ctl.securityAlertPending());
    f.advance(500);
    EXPECT_TRUE(ctl.securityAlertPending());
    const Lines lines = f.views.take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "close error box"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "security alert CERT_ALERT_REASON_TIME_NOT_VALID chain 2"),
              lines.end());
    EXPECT_EQ(f.service->questionsAsked(), 1);
    EXPECT_EQ(f.service->questionsAnswered(), 1);
    EXPECT_EQ(f.service->isRegistered(), accept);
    EXPECT_TRUE(capture.logger().linesWith("SSLEvent woken").empty());
  }
}

// An accepted certificate holds for that connection only: the next sign-in
// asks again.
TEST(Certificates, AnAcceptanceIsNotRemembered) {
  std::string scenario = controllerScenario();
  const std::string plain = R"({"address": "10.0.0.1"})";
  scenario.replace(scenario.find(plain), plain.size(),
                   R"({"address": "10.0.0.1", "certificateAlert": {"reason": 6, "certificates": ["AAEC"]}})");
  ControllerFixture f(scenario);
  int asked = 0;
  f.views.securityAlert = [&asked](const std::wstring&, int) {
    ++asked;
    return true;
  };
  f.storeAlice();
  auto& ctl = f.start();
  ctl.onLoginCommand(false);
  f.advance(1000);
  ASSERT_TRUE(f.service->isRegistered());
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(ctl.logout(true));
  f.advance(500);
  ASSERT_FALSE(f.service->isRegistered());
  ctl.onLoginCommand(false);
  f.advance(1000);
  EXPECT_TRUE(f.service->isRegistered());
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(f.service->questionsAnswered(), 2);
}

TEST(Certificates, ClientCertificateNoticesByBuild) {
  for (bool secure : {false, true}) {
    SCOPED_TRACE(secure);
    ControllerFixture f;
    f.settings().buildSecure = secure;
    auto& ctl = f.start();
    VRQ::SSLClientCertRequestEvent request;
    ctl.onSSLClientCertRequiredImpl(&request);
    // This platform has no client certificates: "none found".
    EXPECT_EQ(request.selectionResult, 5);
    EXPECT_EQ(request.wakeCount(), 1);
    ctl.onSSLClientCertificateRefusedByServerImpl();
    const std::string build = secure ? "SECURE" : "STANDARD";
    EXPECT_EQ(f.views.take(),
              (Lines{"box TLS_" + build + "_CLIENT_AUTHENTICATION_WARNING_NO_CERT / TLS_CLIENT_AUTHENTICATION_WARNING_TITLE "
                     "icon 0 key 0",
                     "box TLS_" + build + "_CLIENT_AUTHENTICATION_WARNING_CERT_REFUSED / "
                     "TLS_CLIENT_AUTHENTICATION_WARNING_TITLE icon 0 key 0"}));
  }
}

TEST(Certificates, TheNoticesAreQueuedOnTheRecursiveQueue) {
  ControllerFixture f;
  auto& ctl = f.start();
  ctl.onFIPSModeFailed();
  ctl.onSSLClientCertificateRefusedByServer();
  EXPECT_TRUE(f.views.take().empty());
  EXPECT_EQ(f.recursiveQueue.runAll(), 2u);
  EXPECT_EQ(f.views.take(),
            (Lines{"box OPENSSSL_FIPS_MODE_ERROR / MAINWINDOW_SERVICETEMPORARILYUNAVAILABLE_TITLE icon 3 key 10",
                   "box TLS_STANDARD_CLIENT_AUTHENTICATION_WARNING_CERT_REFUSED / "
                   "TLS_CLIENT_AUTHENTICATION_WARNING_TITLE icon 0 key 0"}));
}

}  // namespace
