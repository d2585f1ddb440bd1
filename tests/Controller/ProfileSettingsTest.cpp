#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Controller/SignIn/RegistrationRecord.h"
#include "Controller/MainWindow/MainWindowParts.h"
#include "Controller/MainWindow/MainWindowSignIn.h"
#include "ControllerFixture.h"
#include "Misc/StringUtils.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/UserPrefs.h"
#include "vrqnetwork/ProxyInfo.h"

namespace {

using namespace VRQTest;

// Every file under `folder` that holds `bytes`.
std::vector<std::string> filesHolding(const std::string& folder, const std::string& bytes) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (content.find(bytes) != std::string::npos) found.push_back(entry.path().string());
  }
  return found;
}

// The password as UTF-8, as UTF-16 and as the wide characters of this
// machine: whichever way a file might hold it.
std::vector<std::string> encodings(const std::wstring& text) {
  std::string utf16, wide;
  for (wchar_t c : text) {
    utf16 += static_cast<char>(c & 0xFF);
    utf16 += static_cast<char>((c >> 8) & 0xFF);
    const char* raw = reinterpret_cast<const char*>(&c);
    wide.append(raw, sizeof(wchar_t));
  }
  return {VRQ::toUtf8(text), utf16, wide};
}

// A password the user did not ask to remember reaches no file of the
// profile (nor any other file of the user's data folder), also after a
// successful sign-in and a forced save; a remembered one is found again by
// the next run.
TEST(ProfileSettings, OnlyARememberedPasswordOutlivesTheRun) {
  for (bool remember : {false, true}) {
    SCOPED_TRACE(remember);
    ControllerFixture f;
    f.answerDialog(L"bob", L"hunter2", remember);
    auto& ctl = VRQ::Controller::signInPart(f.start());
    ASSERT_TRUE(ctl.onLoginCommand(true));
    f.advance(2000);
    ASSERT_TRUE(f.service->isRegistered());
    ASSERT_TRUE(f.prefs().savePrefs(true));
    // The scan reads the profile: the user name is there.
    EXPECT_FALSE(filesHolding(f.home.path(), "bob").empty());
    if (!remember) {
      for (const std::string& bytes : encodings(L"hunter2"))
        EXPECT_TRUE(filesHolding(f.home.path(), bytes).empty());
    }
    f.destroyController();
    f.reloadProfile();
    EXPECT_EQ(f.settings().getUserName(), L"bob");
    EXPECT_EQ(f.settings().getRememberPassword(), remember);
    EXPECT_EQ(f.settings().getPassword() == VRQ::SelfCleanWString(L"hunter2"), remember);
    EXPECT_EQ(f.settings().getPassword().empty(), !remember);
  }
}

// The registration record takes the client ini's values as the ini reader
// gives them, each kind of setting once.
TEST(ProfileSettings, TheRegistrationReadsTheClientIni) {
  ControllerFixture f;
  f.setIni(
      "[SIP]\nSipResendConfigMed=med-config\nAllowTCPTransport=false\nSIPAutoAnswer=2\nRetryAfter=33\n"
      "MkqEnableDirection=1\n"
      "[Media]\nSrtpCryptoSuites=AES_CM_128_HMAC_SHA1_80\nSrtpMasterKeyAndSalt=MASTERKEYSALT\n"
      "[XCAP]\nFavoritesListName=favs\nRlsSubscriptionURI=[sip:user@domain];rls=[sip:user@domain]\n"
      "SuppressNotificationTime=45\n");
  f.prefs().getUserPrefs().setSipUserName(L"alice");
  f.prefs().getConnectionPrefs().setConnectionSpeed(VRQ::Data::ConnectionSpeed::Medium);
  VRQ::Net::ProxyInfo info;
  VRQ::Controller::fillProxyInfo(f.settings(), L"192.168.1.20", 1400, VRQ::SelfCleanWString(L"pw"),
                                 VRQ::Controller::RegistrationTarget(), info);
  EXPECT_EQ(info.proxyAddress, "10.0.0.1");
  EXPECT_EQ(info.domain, L"example.test");
  // An entry without ports of its own registers on the SIP defaults.
  EXPECT_EQ(info.udpPort, 5060);
  EXPECT_EQ(info.tlsPort, 5061);
  EXPECT_EQ(info.sipResendConfig, "med-config");
  EXPECT_FALSE(info.allowTCPTransport);
  EXPECT_TRUE(info.sipAutoAnswer);
  EXPECT_EQ(info.retryAfter, 33);
  EXPECT_TRUE(info.mkqEnableDirection);
  EXPECT_EQ(info.srtpCryptoSuites, (std::vector<std::string>{"AES_CM_128_HMAC_SHA1_80"}));
  EXPECT_EQ(std::wstring(info.srtpMasterKeyAndSalt.get().c_str()), L"MASTERKEYSALT");
  EXPECT_EQ(info.xcapFavoritesListName, L"favs");
  EXPECT_EQ(info.rlsSubscriptionURI, L"sip:alice@example.test;rls=sip:alice@example.test");
  EXPECT_EQ(f.settings().ini().xcapSuppressNotificationTime, 45);
  EXPECT_EQ(info.imIdleTimeout, 300);
}

}  // namespace
