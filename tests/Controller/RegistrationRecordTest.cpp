#include <gtest/gtest.h>

#include <sstream>

#include "Controller/SignIn/RegistrationRecord.h"
#include "Controller/SignIn/SignInSettings.h"
#include "Misc/StringUtils.h"
#include "vrqnetwork/ProxyInfo.h"

namespace {

using VRQ::Controller::RegistrationTarget;
using VRQ::Controller::SignInSettings;
using VRQ::Net::ProxyInfo;

SignInSettings filledSettings() {
  SignInSettings s;
  VRQ::Controller::ServerEntry e;
  e.proxyAddress = L"proxy.example.test";
  e.domain = L"example.test";
  e.tlsPort = 6061;
  e.tcpPort = 6060;
  e.udpPort = 6062;
  e.firewallKeepAliveTimer = 90;
  s.proxies = {e};
  s.sipUserName = L"alice";
  s.preferredIdentity = L"sip:a@example.test";
  s.activeLocationId = 42;
  s.useAkaAuth = true;
  s.privateUserId = L"priv";
  s.encryptionKey.set(L"ENCKEY", 6);
  s.use3gppMode = false;
  s.connectionSpeed = 1;
  s.imIdleTimeout = 300;
  s.localeCode = "de_AT";
  s.crlCheckingDisabled = true;
  s.forwardFromMobile = true;
  auto& i = s.iniValues;
  i.userAgentVersionNumber = L"2.5.1.7";
  i.sipResendConfigMed = "med-config";
  i.sipAutoAnswer = 2;
  i.useTextPlainIM = true;
  i.allowTCPTransport = false;
  i.retryAfter = 33;
  i.sipThrottleConfig = "throttle";
  i.srtpCryptoSuites = {"AES_CM_128_HMAC_SHA1_80"};
  i.srtpMasterKeyAndSalt.set(L"MASTERKEYSALT", 13);
  i.xcapRetryTimeInterval = 9;
  i.useMasterList = true;
  i.rlsSubscriptionURI = L"[sip:user@domain];rls=[sip:user@domain]";
  i.xcapFavoritesListName = L"favs";
  i.onDemandPresenceExpiry = 77;
  return s;
}

// The record's values against the table they are filled from.
TEST(RegistrationRecord, ValuesFollowTheirSources) {
  SignInSettings s = filledSettings();
  ProxyInfo info;
  VRQ::Controller::fillProxyInfo(s, L"192.168.1.20", 1400, VRQ::SelfCleanWString(L"pw"), RegistrationTarget(), info);
  using VRQ::toUtf8;
  struct Row {
    const char* field;
    std::string actual;
    std::string expected;
  };
  const Row rows[] = {
      {"domain", toUtf8(info.domain), "example.test"},
      {"keep-alive", std::to_string(info.firewallKeepAliveInterval), "90"},
      {"sip user", toUtf8(info.sipUserName), "alice"},
      {"local address", info.localAddress, "192.168.1.20"},
      {"mtu", std::to_string(info.mtu), "1400"},
      {"password", toUtf8(std::wstring(info.password.get().c_str())), "pw"},
      {"preferred identity", toUtf8(info.preferredIdentity), "sip:a@example.test"},
      {"location", std::to_string(info.locationId), "42"},
      {"aka", std::to_string(info.useAkaAuthentication), "1"},
      {"private id", toUtf8(info.privateUserId), "priv"},
      {"encryption key", toUtf8(std::wstring(info.encryptionKey.get().c_str())), "ENCKEY"},
      {"resend", info.sipResendConfig, "med-config"},
      {"version", toUtf8(info.version), "2.5.1.7"},
      {"further flag", std::to_string(info.reservedFlag), "0"},
      {"im idle", std::to_string(info.imIdleTimeout), "300"},
      {"tcp allowed", std::to_string(info.allowTCPTransport), "0"},
      {"auto answer", std::to_string(info.sipAutoAnswer), "1"},
      {"proxy", info.proxyAddress, "proxy.example.test"},
      {"ports", std::to_string(info.tlsPort) + "/" + std::to_string(info.tcpPort) + "/" + std::to_string(info.udpPort),
       "6061/6060/6062"},
      {"language", info.language, "de"},
      {"country", info.country, "AT"},
      {"user agent", info.userAgent, "Quenby 2.5.1.7"},
      {"retry after", std::to_string(info.retryAfter), "33"},
      {"throttle", info.sipThrottleConfig, "throttle"},
      {"forward from mobile", std::to_string(info.forwardFromMobile), "1"},
      {"crl disabled", std::to_string(info.crlCheckingDisabled), "1"},
      {"suites", info.srtpCryptoSuites.empty() ? "" : info.srtpCryptoSuites[0], "AES_CM_128_HMAC_SHA1_80"},
      {"srtp key", toUtf8(std::wstring(info.srtpMasterKeyAndSalt.get().c_str())), "MASTERKEYSALT"},
      {"rich text", std::to_string(info.richTextIM), "0"},
      {"xcap retry", std::to_string(info.xcapRetryTimeInterval), "9"},
      {"master list", std::to_string(info.useMasterList), "1"},
      {"rls uri", toUtf8(info.rlsSubscriptionURI), "sip:alice@example.test;rls=sip:alice@example.test"},
      {"favorites", toUtf8(info.xcapFavoritesListName), "favs"},
      {"on-demand expiry", std::to_string(info.onDemandPresenceExpiry), "77"},
  };
  for (const Row& r : rows) EXPECT_EQ(r.actual, r.expected) << r.field;
}

TEST(RegistrationRecord, EdgeValues) {
  SignInSettings s = filledSettings();
  s.localeCode = "fr";
  s.use3gppMode = true;
  s.buildSecure = true;
  s.connectionSpeed = 7;
  RegistrationTarget srv;
  srv.fromSrvRecord = true;
  srv.proxyAddress = "10.0.0.2";
  srv.tcpPort = srv.udpPort = 5060;
  srv.tlsPort = 5061;
  ProxyInfo info;
  VRQ::Controller::fillProxyInfo(s, L"", 1500, VRQ::SelfCleanWString(), srv, info);
  EXPECT_EQ(info.language, "fr");
  EXPECT_EQ(info.country, "");
  EXPECT_EQ(info.userAgent, "Quenby 3GPP 2.5.1.7");
  EXPECT_FALSE(info.crlCheckingDisabled);
  EXPECT_EQ(info.sipResendConfig, "low");
  EXPECT_EQ(info.proxyAddress, "10.0.0.2");
  EXPECT_EQ(info.udpPort, 5060);
  EXPECT_EQ(info.tcpPort, 5060);
  EXPECT_EQ(info.tlsPort, 5061);
}

// The trace of a record never shows a secret.
TEST(RegistrationRecord, TheTraceFormHidesEverySecret) {
  SignInSettings s = filledSettings();
  ProxyInfo info;
  VRQ::Controller::fillProxyInfo(s, L"192.168.1.20", 1400, VRQ::SelfCleanWString(L"TOPSECRETPW"), RegistrationTarget(),
                                 info);
  std::ostringstream trace;
  trace << info;
  for (const char* secret : {"TOPSECRETPW", "ENCKEY", "MASTERKEYSALT"})
    EXPECT_EQ(trace.str().find(secret), std::string::npos) << secret;
}

TEST(RegistrationRecord, ReplaceAllCountsAndSkipsItsOwnReplacement) {
  std::wstring text = L"a[x]b[x]";
  EXPECT_EQ(VRQ::replaceAll(L"[x]", L"[x][x]", text), 2);
  EXPECT_EQ(text, L"a[x][x]b[x][x]");
  EXPECT_EQ(VRQ::replaceAll(L"", L"y", text), 0);
}

}  // namespace
