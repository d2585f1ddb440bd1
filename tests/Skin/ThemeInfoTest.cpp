#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Skin/ThemeFileException.h"
#include "Skin/ThemeInfo.h"
#include "support/CaptureLogger.h"
#include "support/FileContents.h"
#include "support/ScratchFolder.h"

using testing::ElementsAre;
using testing::HasSubstr;
using VRQ::Skin::ThemeFileException;
using VRQ::Skin::ThemeInfo;
using VRQ::Skin::ThemeInfoBase;

namespace {

class ThemeInfoTest : public testing::Test {
 protected:
  // Writes a theme file with the given "skininfo" lines and returns its path.
  std::wstring theme(const std::string& lines) {
    folder_.write("Themes/blue.tcf", "[skininfo]\r\n" + lines);
    return folder_.wfile("Themes/blue.tcf");
  }

  VRQTest::ScratchFolder folder_;
};

TEST_F(ThemeInfoTest, TitleAndSubFolderAloneGiveTheDefaults) {
  const ThemeInfo info(theme("title=Blue\r\nsubfolder=Blue\r\n"));
  EXPECT_EQ(L"Blue", info.getTitle());
  EXPECT_TRUE(info.getLanguages().empty());
  EXPECT_THAT(info.getStyles(), ElementsAre(L"Standard"));
  EXPECT_EQ(L"0.0", info.getVersion());
  EXPECT_FALSE(info.getCallDock());
  EXPECT_EQ(L"", info.getRingInSoundPath(false));
  EXPECT_EQ(L"", info.getXferReceivedSoundPath(false));

  const ThemeInfoBase empty;
  EXPECT_THAT(empty.getStyles(), ElementsAre(L"standard"));
  EXPECT_EQ(L"", empty.getTitle());
}

TEST_F(ThemeInfoTest, ListsOfLanguagesAndStyles) {
  const ThemeInfo info(theme("title=Blue\r\nsubfolder=Blue\r\nlanguages= en , fr,en\r\nstyles=Standard, Dark\r\n"
                             "calldock=true\r\nversion=8.0.1\r\n"));
  EXPECT_THAT(info.getLanguages(), ElementsAre(L"en", L"fr"));
  EXPECT_EQ(L"en,fr", info.getLanguageString());
  EXPECT_THAT(info.getStyles(), ElementsAre(L"Standard", L" Dark"));
  EXPECT_EQ(L"Standard, Dark", info.getStyleString());
  EXPECT_EQ(2, info.getStyleCount());
  EXPECT_EQ(L" Dark", info.getStyleTitle(1));
  EXPECT_TRUE(info.getCallDock());
  EXPECT_EQ(L"8.0.1", info.getVersion());
}

TEST_F(ThemeInfoTest, AStyleOutOfRangeIsLoggedAndGivesTheFirst) {
  const ThemeInfo info(theme("title=Blue\r\nsubfolder=Blue\r\nstyles=Standard,Dark\r\n"));
  VRQTest::ScopedCapture capture;
  EXPECT_EQ(L"Standard", info.getStyleTitle(5));
  EXPECT_TRUE(capture.logger().contains("Invalid style requested. Bad theme file? The current is: "));
}

TEST_F(ThemeInfoTest, SoundPathsWithAndWithoutTheThemeFolder) {
  const ThemeInfo info(theme("title=Blue\r\nsubfolder=Blue\r\nringInSoundPath=ring.wav\r\n"));
  const std::wstring themeFolder = folder_.wfile("Themes/") + L"Blue/";
  EXPECT_EQ(themeFolder, info.getPath());
  EXPECT_EQ(themeFolder + L"ring.wav", info.getRingInSoundPath(true));
  EXPECT_EQ(L"ring.wav", info.getRingInSoundPath(false));
  EXPECT_EQ(themeFolder, info.getBusyToneSoundPath(true));
}

TEST_F(ThemeInfoTest, AMissingSubFolderOrTitleRejectsTheFile) {
  const struct {
    const char* lines;
    const char* reason;
  } cases[] = {
      {"title=Blue\r\n", "No sub-folder defined in theme configuration file."},
      {"subfolder=Blue\r\ntitle=\r\n", "No title defined in theme configuration file."},
      {"languages=en\r\n", "No sub-folder defined in theme configuration file."},
  };
  for (const auto& c : cases) {
    VRQTest::ScopedCapture capture;
    EXPECT_THROW(ThemeInfo info(theme(c.lines)), ThemeFileException) << c.lines;
    EXPECT_TRUE(capture.logger().contains(std::string("Throwing ThemeFileException() : ") + c.reason)) << c.lines;
  }
}

TEST_F(ThemeInfoTest, SerializeWritesBackWhatItRead) {
  const std::wstring file = theme(
      "title=Blue\r\nsubfolder=Blue\r\nlanguages=fr, en\r\nstyles=Standard,Dark\r\nversion=8.0\r\n"
      "ringInSoundPath=ring.wav\r\ncWToneSoundPathLoop=loop.wav\r\nxferReceivedSoundPath=x.wav\r\n"
      "calldock=true\r\n");
  ThemeInfo original(file);
  folder_.write("Themes/blue.tcf", "");
  original.serialize();

  const ThemeInfo reread(file);
  EXPECT_EQ(L"Blue", reread.getTitle());
  EXPECT_EQ(L"en,fr", reread.getLanguageString());
  EXPECT_EQ(L"Standard,Dark", reread.getStyleString());
  EXPECT_EQ(L"8.0", reread.getVersion());
  EXPECT_EQ(L"ring.wav", reread.getRingInSoundPath(false));
  EXPECT_EQ(L"x.wav", reread.getXferReceivedSoundPath(false));
  EXPECT_TRUE(reread.getCallDock());
  // The looping call-waiting tone has no getter but survives the round trip.
  EXPECT_THAT(VRQTest::fileContents(folder_.file("Themes/blue.tcf")), HasSubstr("cWToneSoundPathLoop=loop.wav"));
}

TEST_F(ThemeInfoTest, OnlyTheWholeThemeWritesTheCallDockFlag) {
  const std::wstring file = theme("title=Blue\r\nsubfolder=Blue\r\n");
  ThemeInfo info(file);
  info.setCallDock(true);
  info.ThemeInfoBase::serialize();
  EXPECT_FALSE(ThemeInfo(file).getCallDock());
  info.serialize();
  EXPECT_TRUE(ThemeInfo(file).getCallDock());
}

TEST_F(ThemeInfoTest, CopiesAreIndependent) {
  ThemeInfo original(theme("title=Blue\r\nsubfolder=Blue\r\nstartupSoundPath=hello.wav\r\n"));
  ThemeInfo copy(original);
  EXPECT_EQ(L"hello.wav", copy.getStartupSoundPath(false));
  EXPECT_EQ(original.getPath(), copy.getPath());
  copy.setCallDock(true);
  EXPECT_FALSE(original.getCallDock());
}

}  // namespace
