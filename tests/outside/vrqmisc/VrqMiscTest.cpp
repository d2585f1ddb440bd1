#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/ScratchFolder.h"
#include "vrqmisc/BuildInfo.h"
#include "vrqmisc/FileSearch.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/PreferenceFile.h"

using testing::ElementsAre;

namespace {

TEST(GetFiles, MatchesThePatternIgnoringCaseAndSortsByName) {
  VRQTest::ScratchFolder folder;
  folder.write("b.tcf", "");
  folder.write("A.TCF", "");
  folder.write("c.tcf.bak", "");
  folder.write("notes.txt", "");
  folder.write("sub.tcf/inner.tcf", "");  // a folder named like a match is no file

  EXPECT_THAT(VRQ::getFiles(folder.wfile(""), L"*.tcf"), ElementsAre(folder.wfile("A.TCF"), folder.wfile("b.tcf")));
  EXPECT_THAT(VRQ::getFiles(folder.wfile("sub.tcf"), L"*.tcf"), ElementsAre(folder.wfile("sub.tcf/inner.tcf")));
}

TEST(GetFiles, AMissingFolderListsNothing) {
  VRQTest::ScratchFolder folder;
  EXPECT_TRUE(VRQ::getFiles(folder.wfile("missing"), L"*.tcf").empty());
}

TEST(PreferenceFile, BooleansReadBackAsWritten) {
  VRQTest::ScratchFolder folder;
  const std::wstring ini = folder.wfile("x.ini");
  for (bool flag : {true, false}) {
    ASSERT_TRUE(VRQ::writePreferenceString(L"s", L"flag", VRQ::boolToWString(flag), ini));
    EXPECT_EQ(flag, VRQ::readPreferenceBool(L"s", L"flag", !flag, ini));
  }
}

TEST(PreferenceFile, BooleanTextsAndDefaults) {
  VRQTest::ScratchFolder folder;
  const std::wstring ini = folder.wfile("x.ini");
  folder.write("x.ini", "[s]\na=TRUE\nb= yes \nc=0\nd=maybe\ne=\n");
  EXPECT_TRUE(VRQ::readPreferenceBool(L"s", L"a", false, ini));
  EXPECT_TRUE(VRQ::readPreferenceBool(L"s", L"b", false, ini));
  EXPECT_FALSE(VRQ::readPreferenceBool(L"s", L"c", true, ini));
  EXPECT_TRUE(VRQ::readPreferenceBool(L"s", L"d", true, ini));
  EXPECT_FALSE(VRQ::readPreferenceBool(L"s", L"e", false, ini));
  EXPECT_TRUE(VRQ::readPreferenceBool(L"s", L"absent", true, ini));
}

TEST(KeswinIni, UserAgentVersionWithoutItsBuildPart) {
  VRQ::Data::KeswinIni ini;
  EXPECT_EQ(VRQ::getBuildVersion(), ini.getUserAgentVersionNumber());
  const struct {
    const wchar_t* full;
    const wchar_t* noBuild;
  } cases[] = {{L"8.0.2.1234", L"8.0.2"}, {L"8.0.2", L"8.0.2"}, {L"8.0", L"8.0"}, {L"", L""}};
  for (const auto& c : cases) {
    ini.setUserAgentVersionNumber(c.full);
    EXPECT_EQ(c.noBuild, ini.getUserAgentVersionNumberNoBuild()) << "full=" << c.full;
  }
}

TEST(BuildInfo, NumberDateAndCopyrightYear) {
  EXPECT_EQ(L"0", VRQ::getBuildNumber());
  const std::wstring year = VRQ::getCopyrightYear();
  ASSERT_EQ(4u, year.size());
  EXPECT_GE(std::stoi(year), 2024);
  EXPECT_NE(std::wstring::npos, VRQ::getBuildDate().find(year));
  EXPECT_FALSE(VRQ::isBuildSecure());
}

}  // namespace
