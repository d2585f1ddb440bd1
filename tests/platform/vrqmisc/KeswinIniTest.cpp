/*
 * Drives KeswinIni through its text parser, its file reader and reset(), and reads the outcome
 * back through the getters. Most tests pass the settings as a string; the others need a file on
 * disk because the reading of the file is itself in question. One test ties defaultIniText() to
 * the installed Keswin.ini, so a changed default has to reach that file too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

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
  // A failed read is reported by the return value alone; the getters must still answer, with the
  // defaults.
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
  // The text mixes a byte order mark, both line endings, both comment signs, quotes and blanks
  // around the equals sign. The bad line count of zero at the end shows that each of them is
  // accepted.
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
  // "A , B,,C" is cut at the commas, trimmed, and loses its empty piece, which leaves three suites
  // and not four.
  EXPECT_THAT(ini.getSrtpCryptoSuites(), ElementsAre(L"A", L"B", L"C"));
  EXPECT_EQ("c2VjcmV0a2V5", std::string(ini.getSrtpMasterKeyAndSalt().c_str()));
  // Only the first equals sign parts key from value, so T1=250 stays whole.
  EXPECT_EQ("T1=250", ini.getSipResendConfig("med"));
  // A name that matches no level falls back to the low one.
  EXPECT_EQ(ini.getSipResendConfigLow(), ini.getSipResendConfig("other"));
  EXPECT_TRUE(ini.extendedPresence_);
  EXPECT_EQ(0, ini.getBadLineCount());
}

TEST(KeswinIni, AKeyOfAnotherSectionOrABadValueKeepsTheDefault) {
  KeswinIni ini;
  ini.readKeswinIniText(
      "ClientApiPort=1\n"  // before any section
      "[SIP]\nClientApiPort=2\n"
      "[Client]\nMaxInSessionWindows=many\nQuietStart=perhaps\nRtpPortLow=99999999999\n"
      "not a setting line\n[unclosed\n");
  EXPECT_EQ(0, ini.getClientApiPort());
  EXPECT_EQ(10, ini.getMaxInSessionWindows());
  EXPECT_FALSE(ini.isQuietStart());
  // 99999999999 does not fit a 32-bit int; the default must stay rather than a wrapped number.
  EXPECT_EQ(10000, ini.getRtpPortLow());
  // Seven lines here have no effect but the count is two, so it is not a count of ignored
  // settings.
  EXPECT_EQ(2, ini.getBadLineCount());
}

TEST(KeswinIni, KeyMaterialIsNeverTraced) {
  // The capture has to exist before the file is read, or the traces of the reading would be
  // missed.
  VRQTest::ScopedCapture capture("ERROR,ENTRY,ADVUSERLOG");
  VRQTest::ScratchFolder folder;
  const std::string path =
      folder.write("Keswin.ini", "[Media]\nSrtpMasterKeyAndSalt=TOPSECRETKEY\nSrtpMKILength=TOPSECRETINT\n");
  KeswinIni ini;
  ASSERT_TRUE(ini.readKeswinIniFile(VRQ::fromUtf8(path)));
  EXPECT_EQ("TOPSECRETKEY", std::string(ini.getSrtpMasterKeyAndSalt().c_str()));
  EXPECT_FALSE(capture.logger().contains("TOPSECRET"));
  // The key's name shows that the reading was traced at all; without it the check above would also
  // pass on an empty log.
  EXPECT_TRUE(capture.logger().contains("SrtpMKILength"));
}

TEST(KeswinIni, TheShippedFileHoldsEverySettingWithItsDefault) {
  // QUENBY_WRITE_KESWIN_INI=resources/Keswin.ini regenerates the shipped file.
  if (const char* target = std::getenv("QUENBY_WRITE_KESWIN_INI")) {
    std::ofstream(target, std::ios::binary) << KeswinIni::defaultIniText();
  }
  const std::wstring shipped = VRQ::getKeswinIniPath();
  ASSERT_TRUE(VRQ::fileExists(shipped)) << "the build copies resources/Keswin.ini into the installation";
  // The installed copy is compared, not the file written above, so a regenerated file counts only
  // once the build has copied it.
  EXPECT_EQ(KeswinIni::defaultIniText(), VRQTest::fileContents(VRQ::toCurrentCodePage(shipped)))
      << "resources/Keswin.ini is out of date: run this test with QUENBY_WRITE_KESWIN_INI=resources/Keswin.ini";
  KeswinIni ini;
  ASSERT_TRUE(ini.readKeswinIniFile(shipped));
  EXPECT_EQ(0, ini.getBadLineCount());
}

TEST(KeswinIni, ResetGoesBackToTheDefaults) {
  KeswinIni ini;
  ini.readKeswinIniText("[Client]\nQuietStart=1\n");
  // Stops here if the setting was never read, since the check after reset() would then prove
  // nothing.
  ASSERT_TRUE(ini.isQuietStart());
  ini.reset();
  EXPECT_FALSE(ini.isQuietStart());
}

}  // namespace
