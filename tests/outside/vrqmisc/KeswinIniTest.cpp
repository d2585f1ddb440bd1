/*
 * Feeds ini text to KeswinIni, mostly from string literals and sometimes through a file, and
 * compares what the getters return with the expected defaults or settings. A value that cannot be
 * used leaves its default in place, and malformed lines are counted instead of stopping the read.
 * Other tests keep key material out of the log and hold the shipped ini file equal to the text the
 * class generates. The last table pairs a setting with its getter and checks it before and after
 * reading.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "support/FileContents.h"
#include "support/ScratchFolder.h"
#include "vrqmisc/KeswinIni.h"

using testing::ElementsAre;
using VRQ::Data::KeswinIni;

namespace {

TEST(KeswinIni, DefaultsWithoutAFile) {
  KeswinIni ini;
  // A missing file is reported by the return value alone; the object stays usable and answers with
  // its defaults, as the checks below show.
  EXPECT_FALSE(ini.readKeswinIniFile(L"/nonexistent/Keswin.ini"));
  EXPECT_FALSE(ini.allowMultipleInstances());
  EXPECT_TRUE(ini.captureCrashLogs());
  EXPECT_EQ(0, ini.getClientApiPort());
  EXPECT_EQ(10000, ini.getRtpPortLow());
  EXPECT_EQ(20000, ini.getRtpPortHigh());
  EXPECT_EQ(120, ini.getXCAPSuppressNotificationTime());
  EXPECT_THAT(ini.getSrtpCryptoSuites(), ElementsAre(L"AES_CM_128_HMAC_SHA1_80", L"AES_CM_128_HMAC_SHA1_32"));
  EXPECT_TRUE(ini.getSrtpMasterKeyAndSalt().empty());
}

TEST(KeswinIni, ReadsEveryKindIgnoringCaseOfSectionsAndKeys) {
  KeswinIni ini;
  // Mixes what a hand-edited file may contain: a UTF-8 byte order mark before the first comment,
  // both line endings, both comment signs, blanks around the equals sign, a quoted value and a
  // list with an empty item. The mark must be skipped, or the first line would not be seen as a
  // comment and the bad line count would not be 0.
  ini.readKeswinIniText(
      "\xEF\xBB\xBF; comment\n"
      "[client]\r\n"
      "allowmultipleinstances = yes\r\n"
      "ClientApiPort=52101\n"
      "PlusPrefixReplacement=\"00\"\n"
      "# another comment\n"
      "[Media]\n"
      "SrtpCryptoSuites = A , B,,C\n"
      "SrgeXwhzryNvpOxpZkdb=t6CvxeY1s2F8\n"
      "[SIP]\n"
      "SipResendConfigMed=T1=250\n"
      "[Presence]\n"
      "ExtendedPresence=on\n");
  EXPECT_TRUE(ini.allowMultipleInstances());
  EXPECT_EQ(52101, ini.getClientApiPort());
  EXPECT_EQ(L"00", ini.getPlusPrefixReplacement());
  // Items are trimmed and empty ones dropped, so "A , B,,C" gives three entries.
  EXPECT_THAT(ini.getSrtpCryptoSuites(), ElementsAre(L"A", L"B", L"C"));
  EXPECT_EQ("c2VjcmV0a2V5", std::string(ini.getSrtpMasterKeyAndSalt().c_str()));
  // Only the first equals sign separates key from value: SipResendConfigMed=T1=250 yields
  // "T1=250". The level name is matched without regard to case.
  EXPECT_EQ("T1=250", ini.getSipResendConfig("med"));
  // A level name that is not known falls back to the low configuration.
  EXPECT_EQ(ini.getSipResendConfigLow(), ini.getSipResendConfig("other"));
  EXPECT_TRUE(ini.extendedPresence_);
  EXPECT_EQ(0, ini.getBadLineCount());
}

TEST(KeswinIni, AKeyOfAnotherSectionOrABadValueKeepsTheDefault) {
  KeswinIni ini;
  // ClientApiPort appears twice, once before any section and once under [SIP], and neither may
  // reach the [Client] setting, so the port stays 0. The words many and perhaps, and 99999999999,
  // which is too large for a 32-bit int, leave the defaults as they were.
  ini.readKeswinIniText(
      "ClientApiPort=1\n"  // before any section
      "[SIP]\nClientApiPort=2\n"
      "[Client]\nMaxInSessionWindows=many\nQuietStart=perhaps\nRtpPortLow=99999999999\n"
      "not a setting line\n[unclosed\n");
  EXPECT_EQ(0, ini.getClientApiPort());
  EXPECT_EQ(10, ini.getMaxInSessionWindows());
  EXPECT_FALSE(ini.isQuietStart());
  EXPECT_EQ(10000, ini.getRtpPortLow());
  // The two are "not a setting line" and "[unclosed". Misplaced keys and unusable values are
  // well-formed lines and do not count.
  EXPECT_EQ(2, ini.getBadLineCount());
}

TEST(KeswinIni, KeyMaterialIsNeverTraced) {
  // Has to exist before the file is read, since it is the log output of that read which is
  // examined.
  VRQTest::ScopedCapture capture("ERROR,ENTRY,ADVUSERLOG");
  VRQTest::ScratchFolder folder;
  const std::string path =
      folder.write("Keswin.ini", "[Media]\nSrtpMasterKeyAndSalt=TOPSECRETKEY\nSrtpMKILength=TOPSECRETINT\n");
  KeswinIni ini;
  ASSERT_TRUE(ini.readKeswinIniFile(VRQ::fromUtf8(path)));
  EXPECT_EQ("TOPSECRETKEY", std::string(ini.getSrtpMasterKeyAndSalt().c_str()));
  // Both values in the file begin with TOPSECRET, so one search covers the key and the malformed
  // length. The name of the setting may be logged, its value may not.
  EXPECT_FALSE(capture.logger().contains("TOPSECRET"));
  EXPECT_TRUE(capture.logger().contains("SrtpMKILength"));
}

TEST(KeswinIni, TheShippedFileHoldsEverySettingWithItsDefault) {
  // QUENBY_WRITE_KESWIN_INI=resources/Keswin.ini regenerates the shipped file.
  if (const char* target = std::getenv("QUENBY_WRITE_KESWIN_INI")) {
    // Binary mode keeps line ends as generated; the comparison below is exact, so a translated
    // line end would make it fail.
    std::ofstream(target, std::ios::binary) << KeswinIni::defaultIniText();
  }
  // This is the installed copy, not the file written above. After regenerating, the build has to
  // copy the new file into the installation before the comparison can see it.
  const std::wstring shipped = VRQ::getKeswinIniPath();
  ASSERT_TRUE(VRQ::fileExists(shipped)) << "the build copies resources/Keswin.ini into the installation";
  EXPECT_EQ(KeswinIni::defaultIniText(), VRQTest::fileContents(VRQ::toCurrentCodePage(shipped)))
      << "resources/Keswin.ini is out of date: run this test with QUENBY_WRITE_KESWIN_INI=resources/Keswin.ini";
  KeswinIni ini;
  ASSERT_TRUE(ini.readKeswinIniFile(shipped));
  // The generated text must also be readable by the parser: a line it could not take would be
  // counted here.
  EXPECT_EQ(0, ini.getBadLineCount());
}

TEST(KeswinIni, ResetGoesBackToTheDefaults) {
  KeswinIni ini;
  ini.readKeswinIniText("[Client]\nQuietStart=1\n");
  ASSERT_TRUE(ini.isQuietStart());
  ini.reset();
  EXPECT_FALSE(ini.isQuietStart());
}

}  // namespace

namespace {

// The switches the call windows and session routing read, with their
// defaults and a value read from the file.
TEST(KeswinIni, CallSwitchesAndTheirDefaults) {
  struct Case {
    const char* line;  // section and key=value
    std::function<std::string(const KeswinIni&)> read;
    std::string byDefault;
    // Expected text after reading the line; the plain name read is taken by the function above.
    std::string read_;
  };
  // This and the next two lambdas turn a getter into a function that returns a string, so that
  // switches, numbers and texts fit in one table. A bool becomes "on" or "off".
  const auto flag = [](bool (KeswinIni::*getter)() const) {
    return [getter](const KeswinIni& ini) { return std::string((ini.*getter)() ? "on" : "off"); };
  };
  const auto number = [](int (KeswinIni::*getter)() const) {
    return [getter](const KeswinIni& ini) { return std::to_string((ini.*getter)()); };
  };
  const auto text = [](std::wstring (KeswinIni::*getter)() const) {
    return [getter](const KeswinIni& ini) { return VRQ::toUtf8((ini.*getter)()); };
  };
  // Each row sets a value that differs from its default, so a key that is ignored fails the second
  // check. CallPickupTimeout stands here twice because two getters read the same setting.
  const Case cases[] = {
      {"[SIP]\nSIPAutoAnswer=2", number(&KeswinIni::getAutoAnswer), "0", "2"},
      {"[Client]\nUseSingleBuzzCwt=1", flag(&KeswinIni::getCallWaitingToneOnce), "off", "on"},
      {"[Client]\nLingeringSessionsLimit=5", number(&KeswinIni::getLingeringSessionsLimit), "3", "5"},
      {"[Client]\nAllowQuickDial=0", flag(&KeswinIni::getAllowQuickDial), "on", "off"},
      {"[Client]\nAllowGAB=0", flag(&KeswinIni::allowGAB), "on", "off"},
      {"[Client]\nRedirectWithQuickDials=1", flag(&KeswinIni::getRedirectWithQuickDials), "off", "on"},
      {"[Client]\nPlusPrefixReplacement=00", text(&KeswinIni::getPlusPrefixReplacement), "", "00"},
      {"[Client]\nIddLevel=011", text(&KeswinIni::getIddLevel), "+", "011"},
      {"[Client]\nCallPickupTimeout=12", number(&KeswinIni::getPickupListTimeout), "30", "12"},
      {"[Client]\nCallPickupTimeout=12", number(&KeswinIni::getCallPickupTimeout), "30", "12"},
      {"[Client]\nCallableUrlFallback=1", flag(&KeswinIni::callableUrlFallback), "off", "on"},
      {"[Client]\nParkedCallsOutOfDock=1", flag(&KeswinIni::parkedCallsOutOfDock), "off", "on"},
      {"[Client]\nMultimediaOverride=1", flag(&KeswinIni::multimediaOverride), "off", "on"},
      {"[Client]\nPreemptUnansweredFirst=1", flag(&KeswinIni::preemptUnansweredFirst), "off", "on"},
      {"[Client]\nMaxSessions=4", number(&KeswinIni::maxSessions), "10", "4"},
      {"[Client]\nKeypadMakeCallKeys=0", flag(&KeswinIni::keypadMakeCallKeys), "on", "off"},
      {"[Client]\nKeypadWindowKeys=0", flag(&KeswinIni::keypadWindowKeys), "on", "off"},
      {"[SIP]\nUsePAssertedIdentity=1", flag(&KeswinIni::usePAssertedIdentity), "off", "on"},
      {"[Client]\nNewWindowForTypedCalls=1", flag(&KeswinIni::newWindowForTypedCalls), "off", "on"},
      {"[Client]\nShowParkedCallsInParkList=0", flag(&KeswinIni::showParkedCallsInParkList), "on", "off"},
      {"[Presence]\nBypassClientDoNotDisturb=1", flag(&KeswinIni::bypassClientDoNotDisturb), "off", "on"},
      {"[Presence]\nManagedPresence=1", flag(&KeswinIni::isManagedPresence), "off", "on"},
      {"[Features]\nIMEnabled=0", flag(&KeswinIni::imEnabled), "on", "off"},
      {"[Features]\nCollabEnabled=0", flag(&KeswinIni::collabEnabled), "on", "off"},
      {"[Features]\nAppSharingEnabled=0", flag(&KeswinIni::isAppSharingEnabled), "on", "off"},
      {"[Client]\nFlashWhenMinimized=0", flag(&KeswinIni::flashWhenMinimized), "on", "off"},
      {"[Client]\nAllowInsessionMenu=0", flag(&KeswinIni::getAllowInsessionMenu), "on", "off"},
      {"[Presence]\nNewPresenceAlgorithm=1", flag(&KeswinIni::getNewPresenceAlgorithm), "off", "on"},
  };
  for (const Case& c : cases) {
    // A new object for each row. With a shared one, the second CallPickupTimeout row would find 12
    // from the row before it where the default 30 is expected.
    KeswinIni ini;
    EXPECT_EQ(c.byDefault, c.read(ini)) << c.line;
    ini.readKeswinIniText(std::string(c.line) + "\n");
    EXPECT_EQ(c.read_, c.read(ini)) << c.line;
    EXPECT_EQ(0, ini.getBadLineCount()) << c.line;
  }
}

}  // namespace
