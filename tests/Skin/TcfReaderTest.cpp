/*
 * Checks how the theme reader fills its catalogue from the .tcf files of a folder: which files it
 * takes, which it skips and what it logs about them. Most tests write theme files to a scratch
 * folder, call populateThemes and then ask for titles or theme details; the last one reads the
 * installed skins. A fill replaces the catalogue of the one before. Acceptance also depends on the
 * user-agent version held in a settings object shared by the whole process.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "Skin/TcfReader.h"
#include "support/CaptureLogger.h"
#include "support/ScratchFolder.h"
#include "vrqmisc/BuildInfo.h"
#include "vrqmisc/KeswinIni.h"

using testing::ElementsAre;
using testing::IsEmpty;
using VRQ::Skin::TcfReader;
using VRQ::Skin::ThemeInfoNotFoundException;

namespace {

std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

class TcfReaderTest : public testing::Test {
 protected:
  // The settings object outlives the test, so a version set by a case would otherwise leak into
  // the tests that run later.
  void SetUp() override { savedUserAgent_ = VRQ::Data::KeswinIni::instance().getUserAgentVersionNumber(); }
  void TearDown() override { VRQ::Data::KeswinIni::instance().setUserAgentVersionNumber(savedUserAgent_); }

  void theme(const std::string& file, const std::string& title, const std::string& version) {
    std::string text = "[skininfo]\r\ntitle=" + title + "\r\nsubfolder=" + title + "\r\n";
    // An empty version leaves the key out altogether, which is the case of a theme that states
    // none.
    if (!version.empty()) text += "version=" + version + "\r\n";
    folder_.write(file, text);
  }

  VRQTest::ScratchFolder folder_;
  TcfReader reader_;
  std::wstring savedUserAgent_;
};

TEST_F(TcfReaderTest, KeepsThemesMadeForThisClientVersion) {
  // The build version here is "0.1"; the user-agent version is set per case.
  const struct {
    const char* themeVersion;
    const wchar_t* userAgent;
    bool taken;
  } cases[] = {
      {"0.1", L"9.9.9", true},      {"0.1.7", L"9.9.9", true},   {"0.2", L"9.9.9", false},
      {"", L"9.9.9", false},        {"", L"0.0.3.1", true},      {"8.0", L"8.0.2.1234", true},
      {"8.0", L"8.1.0.1", false},   {"8", L"8", true},           {"8", L"8.0", false},
      {"a.B", L"A.b.1", true},
  };
  ASSERT_EQ(L"0.1", VRQ::getBuildVersion());
  for (const auto& c : cases) {
    VRQ::Data::KeswinIni::instance().setUserAgentVersionNumber(c.userAgent);
    // The same file is written again for each case, so the folder holds one theme and the
    // catalogue has one entry or none.
    theme("t.tcf", "T", c.themeVersion);
    VRQTest::ScopedCapture capture;
    reader_.populateThemes(folder_.wfile(""));
    const std::string what = std::string("theme ") + c.themeVersion + " user agent " + narrow(c.userAgent);
    EXPECT_EQ(c.taken, reader_.getAllThemes().size() == 1) << what;
    EXPECT_EQ(!c.taken, capture.logger().contains("Theme: T not supported.")) << what;
  }
}

TEST_F(TcfReaderTest, TheFirstFileKeepsARepeatedTitle) {
  theme("a.tcf", "Blue", "0.1");
  theme("b.tcf", "Blue", "0.1");
  theme("c.tcf", "blue", "0.1");
  VRQTest::ScopedCapture capture;
  reader_.populateThemes(folder_.wfile(""));

  EXPECT_THAT(reader_.getAllThemes(), ElementsAre(L"Blue", L"blue"));
  EXPECT_EQ(folder_.wfile("a.tcf"), reader_.getThemeInfo(L"Blue").getThemeFile());
  EXPECT_TRUE(capture.logger().contains("A theme with title Blue already exists. Theme titles must be unique."));
  // Titles that differ only in case are both kept; a look-up ignoring case
  // finds the one that sorts first.
  EXPECT_EQ(folder_.wfile("a.tcf"), reader_.getThemeInfo(L"BLUE").getThemeFile());
  // Even the exact spelling gets a.tcf, because the look-up does not prefer an exact match and
  // "Blue" sorts before "blue".
  EXPECT_EQ(folder_.wfile("a.tcf"), reader_.getThemeInfo(L"blue").getThemeFile());
}

// The broken file lacks a subfolder. The missing version is not what makes it invalid, since a
// theme without one can be accepted. One bad file does not stop the others from being read.
TEST_F(TcfReaderTest, InvalidFilesAreSkipped) {
  folder_.write("broken.tcf", "[skininfo]\r\ntitle=Broken\r\n");
  theme("good.tcf", "Good", "0.1");
  VRQTest::ScopedCapture capture;
  reader_.populateThemes(folder_.wfile(""));
  EXPECT_THAT(reader_.getAllThemes(), ElementsAre(L"Good"));
  EXPECT_TRUE(capture.logger().contains("Skipping invalid TCF file: " + folder_.file("broken.tcf")));
  EXPECT_FALSE(capture.logger().contains("No valid TCF file is found"));
}

// Version 0.0 fits user agent 0.0.1, so the first fill succeeds. The loop then takes two ways to
// an empty result: a folder that does not exist, and the same folder once user agent 9.9 no longer
// fits its theme. Old must not survive from the first fill.
TEST_F(TcfReaderTest, NoUsableThemeLeavesTheCatalogueEmpty) {
  theme("old.tcf", "Old", "0.0");
  VRQ::Data::KeswinIni::instance().setUserAgentVersionNumber(L"0.0.1");
  reader_.populateThemes(folder_.wfile(""));
  ASSERT_THAT(reader_.getAllThemes(), ElementsAre(L"Old")) << "the first fill must hold a theme";

  for (const std::string& folder : {folder_.file("missing"), folder_.path()}) {
    VRQ::Data::KeswinIni::instance().setUserAgentVersionNumber(L"9.9");
    VRQTest::ScopedCapture capture;
    reader_.populateThemes(VRQ::fromUtf8(folder));
    EXPECT_THAT(reader_.getAllThemes(), IsEmpty()) << folder;
    EXPECT_TRUE(capture.logger().contains("No valid TCF file is found in theme folder: " + folder)) << folder;
    EXPECT_THROW(reader_.getThemeInfo(L"Old"), ThemeInfoNotFoundException);
  }
}

TEST_F(TcfReaderTest, GetThemeInfoHandsOutACopy) {
  theme("blue.tcf", "Blue", "0.1");
  reader_.populateThemes(folder_.wfile(""));
  VRQ::Skin::ThemeInfo copy = reader_.getThemeInfo(L"Blue");
  copy.setCallDock(!copy.getCallDock());
  // Had a reference been handed out, the flip would show in the catalogue and both values would be
  // equal.
  EXPECT_NE(copy.getCallDock(), reader_.getThemeInfo(L"Blue").getCallDock());
  try {
    reader_.getThemeInfo(L"Green");
    FAIL() << "no theme Green";
  } catch (const ThemeInfoNotFoundException& e) {
    EXPECT_STREQ("Unable to find theme info", e.what());
  }
}

TEST(DefaultTheme, IsFoundInTheInstallation) {
  VRQTest::ScopedCapture capture;
  TcfReader reader;
  reader.populateThemes(VRQ::getInstallationPath() + L"/skins");
  // Stops the test when a title is missing, as getThemeInfo below would throw for it.
  ASSERT_THAT(reader.getAllThemes(), ElementsAre(L"Quenby", L"Quenby Classic"))
      << "errors: " << testing::PrintToString(capture.logger().lines());
  const VRQ::Skin::ThemeInfo theme = reader.getThemeInfo(L"Quenby");
  EXPECT_TRUE(theme.getCallDock());
  // The classic theme shows calls in session windows over the same skins.
  const VRQ::Skin::ThemeInfo classic = reader.getThemeInfo(L"Quenby Classic");
  EXPECT_FALSE(classic.getCallDock());
  EXPECT_EQ(theme.getPath(), classic.getPath());
  EXPECT_THAT(theme.getStyles(), ElementsAre(L"Standard"));
  EXPECT_EQ(L"en", theme.getLanguageString());
  for (const wchar_t* shared : {L"fonts.xml", L"properties.xml"}) {
    // The path is joined without a separator, so getPath has to end with one.
    EXPECT_TRUE(VRQ::fileExists(theme.getPath() + L"default/" + shared)) << narrow(shared);
  }
}

}  // namespace
