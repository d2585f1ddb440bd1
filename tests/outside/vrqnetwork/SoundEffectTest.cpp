#include <gtest/gtest.h>
#include <com/guid.h>
#include <voiceengine/SoundDeviceTable.h>
#include <voiceengine/WavFile.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "Misc/StringUtils.h"
#include "support/AudioAnalysis.h"
#include "support/ScopedQuenbyHome.h"
#include "support/WaitFor.h"
#include "vrqnetwork/SoundEffect.h"
#include "vrqnetwork/DeviceGuid.h"

namespace {

using VRQ::Net::Media::SoundEffect;

const std::wstring kRing = VRQ::fromUtf8(QUENBY_BUILD_DIR "/sounds/Standard/Ringin.wav");

std::vector<std::int16_t> heard(const std::string& path) {
  std::vector<std::int16_t> samples;
  voiceengine::readWavFile(path, samples, nullptr);
  return samples;
}

// An alert device that writes a file of its own.
struct AlertDevice {
  VRQTest::ScopedQuenbyHome home;
  std::string file = home.file("alert.wav");
  GUID guid{};
  AlertDevice() {
    auto& table = voiceengine::SoundDeviceTable::instance();
    table.reload();
    voiceengine::SoundDeviceInfo info;
    table.device(false, table.addWavPlayoutDevice(file, "alert"), info);
    guid = VRQ::Net::Media::toGuid(info.guid);
  }
  ~AlertDevice() { voiceengine::SoundDeviceTable::instance().reload(); }
};

TEST(SoundEffect, ALoopedRingIsHeardOnTheAlertDeviceUntilStopped) {
  AlertDevice alert;
  SoundEffect ring(kRing);
  ring.setDevice(alert.guid);
  ASSERT_TRUE(ring.play(true));
  // The ring is a second of tone and two of silence: two rings have begun
  // once more than three seconds were played.
  ASSERT_TRUE(VRQTest::waitFor([&] { return heard(alert.file).size() > 8000u * 3 + 4000; }));
  EXPECT_TRUE(ring.isPlaying());
  ring.stop();
  EXPECT_FALSE(ring.isPlaying());
  std::vector<std::int16_t> samples = heard(alert.file);
  // Both rings: 440 and 480 Hz in the first second of each.
  for (std::size_t start : {0u, 24000u}) {
    EXPECT_GT(VRQTest::goertzel(samples.data() + start + 800, 1600, 440), 0) << start;
    auto tone = VRQTest::analyse(samples, start + 800, start + 2400);
    EXPECT_GT(tone.rmsDbFs, -20) << start;
    EXPECT_LT(VRQTest::analyse(samples, start + 12000, start + 15000).rmsDbFs, -60) << start;
  }
  // Nothing more after the stop.
  std::size_t stopped = samples.size();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(heard(alert.file).size(), stopped);
}

TEST(SoundEffect, VolumeScalesWhatIsPlayedAndACopyDoesNotPlay) {
  AlertDevice alert;
  SoundEffect ring(kRing);
  ring.setDevice(alert.guid);
  ring.setVolume(10);
  SoundEffect copy(ring);
  EXPECT_EQ(copy.getVolume(), 10);
  EXPECT_EQ(copy.getFileName(), kRing);
  ASSERT_TRUE(ring.play(false));
  EXPECT_FALSE(copy.isPlaying());
  ASSERT_TRUE(VRQTest::waitFor([&] { return !ring.isPlaying(); })) << "a sound played once ends by itself";
  std::vector<std::int16_t> samples = heard(alert.file);
  ASSERT_EQ(samples.size(), 8000u * 3);
  // 30% of full scale at a tenth of the volume: about 30 dB lower.
  EXPECT_NEAR(VRQTest::analyse(samples, 800, 7200).rmsDbFs, -36, 3);
}

// The preferences' sounds play on the default speaker, a WAV file that has
// one writer: a looped ring-back holds it until stopped, and the call's
// playout can have it only then. The client stops it (an empty file to the
// player), and so does the call's media when it starts first.
TEST(SoundEffect, TheDataSoundPlayerLetsGoOfTheSpeakerWhenStopped) {
  VRQTest::ScopedQuenbyHome home;
  const std::string speaker = home.file("speaker.wav");
  setenv("QUENBY_VOICE_PLAYOUT_WAV", speaker.c_str(), 1);
  auto& table = voiceengine::SoundDeviceTable::instance();
  table.reload();
  const int index = table.defaultIndex(false);
  const int call = 0;  // stands for the call's playout
  struct Case {
    const char* name;
    std::function<void(const std::function<void(const std::wstring&, bool)>&)> stop;
  };
  const Case cases[] = {
      {"the client stops it", [](const auto& player) { player(std::wstring(), false); }},
      {"the call's media stops it", [](const auto&) { SoundEffect::stopDataSounds(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto player = SoundEffect::dataSoundPlayer();
    player(kRing, true);
    ASSERT_TRUE(VRQTest::waitFor([&] { return heard(speaker).size() > 1600u; }));
    EXPECT_FALSE(table.claim(false, index, &call)) << "the ring-back holds the speaker";
    c.stop(player);
    const std::size_t stopped = heard(speaker).size();
    EXPECT_TRUE(table.claim(false, index, &call));
    table.release(false, index, &call);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(heard(speaker).size(), stopped) << "nothing is written after the stop";
  }
  unsetenv("QUENBY_VOICE_PLAYOUT_WAV");
  table.reload();
}

// The ring tone's slider sets the level of what the data player plays: the
// level holds for the next sound the player plays too.
TEST(SoundEffect, TheDataSoundsPlayAtTheVolumeSetForThem) {
  VRQTest::ScopedQuenbyHome home;
  const std::string speaker = home.file("speaker.wav");
  setenv("QUENBY_VOICE_PLAYOUT_WAV", speaker.c_str(), 1);
  voiceengine::SoundDeviceTable::instance().reload();
  auto player = SoundEffect::dataSoundPlayer();
  SoundEffect::setDataSoundsVolume(10);
  EXPECT_EQ(SoundEffect::dataSoundsVolume(), 10);
  player(kRing, false);
  ASSERT_TRUE(VRQTest::waitFor([&] { return heard(speaker).size() >= 8000u * 3; }));
  // 30% of full scale at a tenth of the volume: about 30 dB lower.
  EXPECT_NEAR(VRQTest::analyse(heard(speaker), 800, 7200).rmsDbFs, -36, 3);
  unsetenv("QUENBY_VOICE_PLAYOUT_WAV");
  voiceengine::SoundDeviceTable::instance().reload();
}

TEST(SoundEffect, AFileThatCannotBePlayedIsRefused) {
  AlertDevice alert;
  for (const std::wstring& file : {std::wstring(), VRQ::fromUtf8(alert.home.file("missing.wav"))}) {
    SoundEffect s(file);
    s.setDevice(alert.guid);
    EXPECT_FALSE(s.play(true));
    EXPECT_FALSE(s.isPlaying());
  }
}

}  // namespace
