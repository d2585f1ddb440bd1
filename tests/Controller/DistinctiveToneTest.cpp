// Where the files of the ring-tone ini's distinctive tones are looked for:
// the ring-tone theme's folder, or the user's root of themes when one is set;
// never the folder the client was started in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Controller/Calls/CallServices.h"
#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "support/ScopedQuenbyHome.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/RingtoneIni.h"

namespace VRQTest {
namespace {

// Works inside a scratch folder and puts the shipped ring-tone ini back.
class DistinctiveToneFolders : public ::testing::Test {
 protected:
  DistinctiveToneFolders() : previousFolder_(std::filesystem::current_path()) {
    std::filesystem::create_directories(home_.file("start"));
    std::filesystem::current_path(home_.file("start"));
  }
  ~DistinctiveToneFolders() override { std::filesystem::current_path(previousFolder_); }

  ScopedQuenbyHome home_;
  std::filesystem::path previousFolder_;
};

TEST_F(DistinctiveToneFolders, TheFilesComeFromTheThemeOrTheUsersRoot) {
  auto& prefs = VRQ::Data::PreferencesManager::instance();
  ASSERT_TRUE(prefs.loadPrefs(VRQ::fromUtf8(home_.file("Data")), false));
  VRQ::Data::AudioPrefs& audio = prefs.getAudioPrefs();
  const std::string theme = VRQ::toUtf8(VRQ::getInstallationPath()) + "/sounds/Standard/";
  std::filesystem::create_directories(home_.file("themes"));
  writeFile(home_.file("themes/Own.wav"), "RIFF");
  // A file of the ini's name in the folder the client started in.
  writeFile(home_.file("start/Planted.wav"), "RIFF");
  VRQ::Data::RingtoneIni::instance().readRingtoneIniText(
      "[<urn:alert:priority:precedence>]\nFile=PrecedenceRingin.wav\nWaitingFile=PrecedenceCWTone.wav\n"
      "[<urn:alert:tone:own>]\nFile=Own.wav\n"
      "[<urn:alert:tone:planted>]\nFile=Planted.wav\n");

  struct Case {
    const char* name;
    std::string root;
    const wchar_t* alertInfo;
    bool firstCall;
    std::string expected;  // empty: no distinctive tone, the standard ring
  } cases[] = {
      {"the theme's precedence ring", "", L"<urn:alert:priority:precedence>", true, theme + "PrecedenceRingin.wav"},
      {"the theme's precedence call waiting", "", L"<URN:alert:priority:precedence>", false,
       theme + "PrecedenceCWTone.wav"},
      {"a file of the working folder is not taken", "", L"<urn:alert:tone:planted>", true, ""},
      {"a file the theme lacks", "", L"<urn:alert:tone:own>", true, ""},
      {"the user's root", home_.file("themes/"), L"<urn:alert:tone:own>", true, home_.file("themes/Own.wav")},
      {"no waiting file", home_.file("themes/"), L"<urn:alert:tone:own>", false, ""},
      {"an alert the ini does not name", "", L"<urn:alert:tone:other>", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    audio.setRingtoneThemePathRoot(VRQ::fromUtf8(c.root));
    audio.applyThemes();
    std::wstring file;
    bool loop = false, device = false;
    const bool found =
        VRQ::Controller::ClientContext::current().calls().distinctiveTone(c.alertInfo, c.firstCall, file, loop, device);
    EXPECT_EQ(!c.expected.empty(), found);
    EXPECT_EQ(c.expected, found ? VRQ::toUtf8(file) : std::string());
  }
}

}  // namespace
}  // namespace VRQTest
