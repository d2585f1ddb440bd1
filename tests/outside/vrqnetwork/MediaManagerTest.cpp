/*
 * Tests the audio test of MediaManager, which plays the microphone back on the speaker, with WAV
 * files in place of sound hardware. Devices prepares the files and environment, and a test then
 * starts the audio configuration, moves the manual clock and analyses what was written to the
 * speaker file. MediaManager and the sound device table are process-wide singletons, so whatever a
 * test changes there has to be undone before the next one.
 */
#include <gtest/gtest.h>
#include <voiceengine/SoundDeviceTable.h>
#include <voiceengine/WavFile.h>

#include <cmath>
#include <cstdlib>

#include "Misc/StringUtils.h"
#include "support/AudioAnalysis.h"
#include "support/ScopedQuenbyHome.h"
#include "vrqnetwork/MediaManager.h"

namespace {

using VRQ::Net::Media::MediaManager;

// The microphone plays a 1000 Hz tone from a file; the speaker writes one.
struct Devices {
  // Declared before speaker, whose initialiser uses it. It is also destroyed after the destructor
  // body, so the audio test has stopped before the folder goes.
  VRQTest::ScopedQuenbyHome home;
  std::string speaker = home.file("speaker.wav");
  Devices() {
    // Two seconds at 8000 samples a second. At 1000 Hz a cycle is 8 samples, so the tone ends on a
    // whole cycle and repeats without a jump, and sample 2 of each cycle falls on the peak of
    // 8230.
    std::vector<std::int16_t> tone(8000 * 2);
    for (std::size_t i = 0; i < tone.size(); ++i)
      tone[i] = static_cast<std::int16_t>(8230 * std::sin(2 * M_PI * 1000.0 * double(i) / 8000.0));
    voiceengine::WavWriter w;
    w.open(home.file("mic.wav"));
    w.write(tone.data(), tone.size());
    w.close();
    setenv("QUENBY_VOICE_RECORD_WAV", home.file("mic.wav").c_str(), 1);
    setenv("QUENBY_VOICE_LOOP", "1", 1);
    setenv("QUENBY_VOICE_PLAYOUT_WAV", speaker.c_str(), 1);
    // The variables have to be set before the reload, which makes the table take them up.
    voiceengine::SoundDeviceTable::instance().reload();
    MediaManager::instance().useManualClock(true);
  }
  ~Devices() {
    MediaManager::instance().stopAudioConfiguration();
    unsetenv("QUENBY_VOICE_RECORD_WAV");
    unsetenv("QUENBY_VOICE_LOOP");
    unsetenv("QUENBY_VOICE_PLAYOUT_WAV");
    // Reloaded after the variables are gone, so the next test does not find devices that point at
    // these files.
    voiceengine::SoundDeviceTable::instance().reload();
  }
};

TEST(MediaManager, TheAudioTestPlaysTheMicrophoneOnTheSpeaker) {
  Devices d;
  MediaManager& m = MediaManager::instance();
  ASSERT_TRUE(m.isAudioAvailable());
  ASSERT_TRUE(m.startAudioConfiguration());
  EXPECT_TRUE(m.isAudioConfigurationRunning());
  m.advanceClock(2000);
  // The last frame's peak on the 16-bit scale: the tone's amplitude on the
  // microphone, and what comes back on the speaker, well into the wizard's
  // bars (which start at 55).
  EXPECT_NEAR(m.getLocalVoiceActivity(), 8230, 2);
  EXPECT_GT(m.getRemoteVoiceActivity(), 4000);
  EXPECT_LE(m.getRemoteVoiceActivity(), 32767);
  m.stopAudioConfiguration();
  EXPECT_FALSE(m.isAudioConfigurationRunning());
  EXPECT_EQ(m.getLocalVoiceActivity(), 0);
  std::vector<std::int16_t> heard;
  ASSERT_TRUE(voiceengine::readWavFile(d.speaker, heard, nullptr));
  ASSERT_GT(heard.size(), 8000u);
  // Only the last 8000 samples, one second, are measured, which keeps the start of the playback
  // out of the result. A sine with peak 8230 has an RMS level near -15 dB of full scale, so -25
  // leaves about 10 dB for losses.
  auto tail = VRQTest::analyse(heard, heard.size() - 8000, heard.size());
  EXPECT_NEAR(tail.frequencyHz, 1000, 5);
  EXPECT_GT(tail.rmsDbFs, -25);
}

// The microphone the preferences chose is the one the test plays back, by
// its GUID or its name; one that is not there leaves the default.
TEST(MediaManager, TheAudioTestUsesTheMicrophoneThePreferencesChose) {
  // The expected frequency tells which microphone was used: 600 is the added headset, 1000 the
  // default from Devices.
  struct Row {
    bool byGuid;
    const wchar_t* name;
    double hz;
  } rows[] = {{true, L"", 600}, {false, L"Headset microphone", 600}, {false, L"Gone", 1000}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hz);
    Devices d;
    auto& table = voiceengine::SoundDeviceTable::instance();
    voiceengine::SoundDeviceInfo headset;
    // Added after Devices has reloaded the table. The returned index is used at once to fetch the
    // entry, whose GUID the first row needs.
    ASSERT_TRUE(table.device(true, table.addToneRecordingDevice(600, 6.0, "Headset microphone"), headset));
    MediaManager& m = MediaManager::instance();
    m.setDevices(row.byGuid ? VRQ::fromUtf8(headset.guid.toString()) : L"", row.name, L"", L"");
    ASSERT_TRUE(m.startAudioConfiguration());
    m.advanceClock(2000);
    m.stopAudioConfiguration();
    std::vector<std::int16_t> heard;
    ASSERT_TRUE(voiceengine::readWavFile(d.speaker, heard, nullptr));
    ASSERT_GT(heard.size(), 8000u);
    EXPECT_NEAR(VRQTest::analyse(heard, heard.size() - 8000, heard.size()).frequencyHz, row.hz, 5);
  }
}

TEST(MediaManager, TheAudioTestIsRefusedWhileACallIsUpOrADeviceIsHeld) {
  Devices d;
  MediaManager& m = MediaManager::instance();
  m.setCallsUp(1);
  EXPECT_FALSE(m.startAudioConfiguration());
  EXPECT_FALSE(m.isAudioConfigurationRunning());
  // Taken back so that the next refusal can only come from the busy device, and so that no later
  // test sees a call up.
  m.setCallsUp(0);
  auto& table = voiceengine::SoundDeviceTable::instance();
  table.setBusy(true, table.defaultIndex(true), true);
  EXPECT_FALSE(m.isAudioAvailable());
  EXPECT_FALSE(m.startAudioConfiguration());
  table.setBusy(true, table.defaultIndex(true), false);
  // Starting works again once the device is free, so the earlier refusals left nothing behind. The
  // destructor of Devices stops this run.
  EXPECT_TRUE(m.startAudioConfiguration());
}

}  // namespace
