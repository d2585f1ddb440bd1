// The sounds the client names are in the installation the build makes: the
// ring-tone theme's sounds of the audio preferences, the files of the
// distinctive tones and the sounds the skins' theme files point at. A name
// without its file would cost a call its ring and write an error each time.
#include <gtest/gtest.h>
#include <voiceengine/WavFile.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "support/ScopedQuenbyHome.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/RingtoneIni.h"

namespace {

// Empty when the file is a playable WAV with sound in it, else what is wrong.
std::string soundProblem(const std::string& path) {
  std::vector<std::int16_t> samples;
  std::string error;
  if (!voiceengine::readWavFile(path, samples, &error)) return path + ": " + error;
  if (samples.empty()) return path + ": no samples";
  return std::string();
}

// The values of `key=` lines of an ini-style file, in file order.
std::vector<std::string> valuesOf(const std::string& file, const std::vector<std::string>& keys) {
  std::vector<std::string> values;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    for (const std::string& key : keys) {
      if (line.rfind(key + "=", 0) == 0 && line.size() > key.size() + 1) values.push_back(line.substr(key.size() + 1));
    }
  }
  return values;
}

const std::string kInstallation = VRQ::toUtf8(VRQ::getInstallationPath());

TEST(InstalledSounds, EverySoundOfTheThemeIsAPlayableWave) {
  VRQTest::ScopedQuenbyHome home;
  VRQ::Data::PreferencesManager prefs;
  ASSERT_TRUE(prefs.loadPrefs(VRQ::fromUtf8(home.file("Data")), false));
  VRQ::Data::AudioPrefs& audio = prefs.getAudioPrefs();
  audio.applyThemes();
  const VRQ::Data::Sound sounds[] = {
      audio.getStartupSound(),          audio.getReminderRingSound(),       audio.getBusyToneSound(),
      audio.getCallDoneSound(),         audio.getIncomingIMSound(),         audio.getIncomingSharingSound(),
      audio.getPreemptionTone(true),    audio.getPreemptionTone(false),     audio.getXferReceivedSound(),
      audio.getRinginSound(),           audio.getRingbackSound(),           audio.getCWToneSound(),
      audio.getCallPickupSound(),       audio.getPrecedenceRinginSound(),   audio.getPrecedenceRingbackSound(),
      audio.getPrecedenceCWToneSound(),
  };
  for (const VRQ::Data::Sound& sound : sounds) {
    const std::string path = VRQ::toUtf8(sound.getFile());
    EXPECT_EQ(0u, path.rfind(kInstallation + "/sounds/Standard/", 0)) << path;
    EXPECT_EQ("", soundProblem(path));
  }
}

TEST(InstalledSounds, DistinctiveTonesAndSkinThemesNameInstalledFiles) {
  // The ring-tone ini names its files inside the theme folder.
  const std::vector<std::string> tones = valuesOf(VRQ::toUtf8(VRQ::getRingtoneIniPath()), {"File", "WaitingFile"});
  EXPECT_FALSE(tones.empty()) << "the shipped ring-tone ini names tones";
  for (const std::string& file : tones) EXPECT_EQ("", soundProblem(kInstallation + "/sounds/Standard/" + file));

  // A theme file's sound paths are relative to the theme's own folder.
  const std::vector<std::string> keys = {"ringInSoundPath",      "callPickupSoundPath",      "ringBackSoundPath",
                                         "busyToneSoundPath",    "callDoneSoundPath",        "incomingIMSoundPath",
                                         "startupSoundPath",     "cWToneSoundPath",          "cWToneSoundPathLoop",
                                         "incomingSharingSoundPath", "xferReceivedSoundPath"};
  for (const char* theme : {"Quenby", "QuenbyClassic"}) {
    SCOPED_TRACE(theme);
    const std::string tcf = kInstallation + "/skins/" + theme + ".tcf";
    const std::vector<std::string> folder = valuesOf(tcf, {"subfolder"});
    ASSERT_EQ(1u, folder.size());
    const std::vector<std::string> paths = valuesOf(tcf, keys);
    EXPECT_FALSE(paths.empty());
    for (const std::string& path : paths) EXPECT_EQ("", soundProblem(kInstallation + "/skins/" + folder[0] + "/" + path));
  }
}

}  // namespace
