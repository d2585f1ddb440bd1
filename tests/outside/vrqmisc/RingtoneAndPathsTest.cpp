/*
 * Checks the choice of ringtones by alert information, some path helpers and the sorting of URLs
 * into web and mail. The ringtone tests read ini text, in which a section name is the alert
 * information, and then look up tones.
 */
#include <gtest/gtest.h>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "support/ScratchFolder.h"
#include "vrqmisc/MiscPaths.h"
#include "vrqmisc/RingtoneIni.h"
#include "vrqmisc/UrlKinds.h"

using VRQ::Data::DistinctiveTone;
using VRQ::Data::RingtoneIni;

namespace {

TEST(RingtoneIni, AlertInformationSelectsItsTones) {
  RingtoneIni ini;
  // A broken header must also end the section before it: if File=x.wav were added to no-file, the
  // lookup of that section below would succeed.
  ini.readRingtoneIniText(
      "; tones\n"
      "[<http://example.com/Internal>]\n"
      "File=Internal.wav\nLoop=false\nDevice=yes\n"
      "WaitingFile=Waiting.wav\n"
      "[no-file]\nLoop=true\n"
      "garbage line\n[unclosed\nFile=x.wav\n");
  DistinctiveTone tone;
  // Surrounding blanks and letter case are ignored in the lookup.
  ASSERT_TRUE(ini.getTone(L" <HTTP://example.com/internal> ", tone));
  EXPECT_EQ(L"Internal.wav", tone.first.file);
  EXPECT_FALSE(tone.first.loop);
  EXPECT_TRUE(tone.first.device);
  EXPECT_EQ(L"Waiting.wav", tone.waiting.file);
  // Loop=false applies to the first tone alone; the waiting tone has no loop setting here and
  // repeats by default.
  EXPECT_TRUE(tone.waiting.loop);
  EXPECT_FALSE(ini.getTone(L"no-file", tone));
  EXPECT_FALSE(ini.getTone(L"unknown", tone));
}

TEST(RingtoneIni, TheShippedFileReadsWithoutTones) {
  RingtoneIni ini;
  ASSERT_TRUE(ini.readRingtoneIniFile(VRQ::getRingtoneIniPath()));
  DistinctiveTone tone;
  EXPECT_FALSE(ini.getTone(L"<http://example.com/internal>", tone));
  EXPECT_FALSE(ini.readRingtoneIniFile(L"/nonexistent/Ringtones.ini"));
}

TEST(MiscPaths, PartsOfPaths) {
  EXPECT_EQ(L"b.txt", VRQ::getFileFromPath(L"/a/b.txt"));
  EXPECT_EQ(L"b.txt", VRQ::getFileFromPath(L"a\\b.txt"));
  EXPECT_EQ(L"name", VRQ::getFileFromPath(L"name"));
  // A slash at the end does not count as a level. The root is its own end, and a bare name has no
  // parent.
  EXPECT_EQ(L"/opt/quenby", VRQ::moveUpToParent(L"/opt/quenby/bin/"));
  EXPECT_EQ(L"/opt", VRQ::moveUpToParent(L"/opt/quenby"));
  EXPECT_EQ(L"/", VRQ::moveUpToParent(L"/opt"));
  EXPECT_EQ(L"", VRQ::moveUpToParent(L"opt"));
  EXPECT_TRUE(VRQ::dirExists(VRQ::getStringTablesPath()));
  EXPECT_FALSE(VRQ::displayFolder(L"/nonexistent/folder"));
}

}  // namespace

namespace {

TEST(UrlKinds, WebAndMailUrlsOfRedirects) {
  // The scheme is matched in any letter case, but "http:" with nothing behind it is not a web URL.
  const struct {
    const char* url;
    bool web;
    bool mail;
  } cases[] = {
      {"http://example.com/", true, false},
      {"HTTPS://example.com", true, false},
      {"mailto:ann@example.com", false, true},
      {"ftp://example.com", false, false},
      {"javascript:alert(1)", false, false},
      {"http:", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.web, VRQ::isWebUrl(c.url)) << c.url;
    EXPECT_EQ(c.mail, VRQ::isMailUrl(c.url)) << c.url;
  }
  // An address of blanks alone is refused.
  EXPECT_FALSE(VRQ::sendEmail(L"  "));
}

}  // namespace
