/*
 * Checks the audio calls that deal with devices, levels and voice processing, comparing their
 * return values with the library state and engine behind them. Most tests first initialise the
 * mixer and set a format, after which the state's channel, volume and vqe members are used.
 */
#include <gtest/gtest.h>
#include <voiceengine/VoiceEngine.h>

#include <cstring>
#include <cwchar>

#include "FerrowFixture.h"
#include "LibraryState.h"
#include "RtpApi.h"

using ferrowtest::FerrowTest;

namespace {

// Builds the Windows form of a table entry's GUID. The first three fields are assembled with the
// lowest byte first, so bytes 0x11 0x22 at b[4] give Data2 = 0x2211, while the last eight bytes
// are copied in order.
GUID guidOf(bool recording, int index) {
  voiceengine::SoundDeviceInfo info;
  voiceengine::SoundDeviceTable::instance().device(recording, index, info);
  GUID g{};
  const unsigned char* b = info.guid.bytes;
  g.Data1 = DWORD(b[0]) | DWORD(b[1]) << 8 | DWORD(b[2]) << 16 | DWORD(b[3]) << 24;
  g.Data2 = static_cast<WORD>(b[4] | b[5] << 8);
  g.Data3 = static_cast<WORD>(b[6] | b[7] << 8);
  std::memcpy(g.Data4, b + 8, 8);
  return g;
}

}  // namespace

TEST_F(FerrowTest, DeviceGuidsNameTheDeviceTablesEntries) {
  auto& table = voiceengine::SoundDeviceTable::instance();
  int speaker = table.addWavPlayoutDevice(path("speaker.wav"), "A rather long speaker name");
  EXPECT_EQ(GetWaveIDFromDSoundGUID(guidOf(true, 1)), 1u);
  EXPECT_EQ(GetWaveIDFromDSoundGUID(guidOf(false, speaker)), static_cast<unsigned>(speaker));
  EXPECT_EQ(GetWaveIDFromDSoundGUID(GUID{}), 0xFFFFFFFFu);

  wchar_t description[10], interfaceName[64];
  // Ten wide characters hold nine and the terminator, so the long name is cut to "A rather " and
  // the call still returns 0. A null buffer gives 1 and an unknown GUID a negative result.
  EXPECT_EQ(GetDSDeviceNameFromGUID(guidOf(false, speaker), description, 10, interfaceName, 64), 0);
  EXPECT_EQ(std::wstring(description), L"A rather ");
  EXPECT_EQ(std::wstring(interfaceName).rfind(L"voice:wav-out:", 0), 0u);
  EXPECT_EQ(GetDSDeviceNameFromGUID(guidOf(false, speaker), nullptr, 10, interfaceName, 64), 1);
  EXPECT_LT(GetDSDeviceNameFromGUID(GUID{}, description, 10, interfaceName, 64), 0);

  // The chosen devices reach the engine with the next format.
  ASSERT_GT(MixerInitialize(0, nullptr), 0);
  AudioSetDeviceGuid(guidOf(true, 1), true);
  AudioSetDeviceGuid(guidOf(false, speaker), false);
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  EXPECT_EQ(ferrow::state().recordingWaveId, 1u);
  EXPECT_EQ(ferrow::state().playoutWaveId, static_cast<unsigned>(speaker));
  // A GUID the table does not know is the default device.
  AudioSetDeviceGuid(GUID{}, true);
  // The new choice needs another format call before the state shows it.
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  EXPECT_EQ(ferrow::state().recordingWaveId, 0xFFFFFFFFu);
}

TEST_F(FerrowTest, EachFormatReplacesTheChannelItCreatedBefore) {
  ASSERT_GT(MixerInitialize(0, nullptr), 0);
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  int first = ferrow::state().channel;
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  int second = ferrow::state().channel;
  EXPECT_EQ(second, first) << "the old channel was deleted, so its number is free again";
}

TEST_F(FerrowTest, MicrophoneAndPlaybackLevels) {
  ASSERT_GT(MixerInitialize(0, nullptr), 0);
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  auto* volume = ferrow::state().volume;
  EXPECT_EQ(MixerGetMicLevel(), 50) << "volume 128";
  // Levels 0 to 100 map to volumes 0 to 255 with rounding: 50 gives 127.5, hence 128, and 1 gives
  // 2.55, hence 3. The order matters, because the two levels out of range must find the 3 left by
  // level 1, and they return 0 all the same.
  struct Case {
    int level;
    int volume;
  } cases[] = {{0, 0}, {50, 128}, {100, 255}, {1, 3}, {101, 3}, {-1, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(MixerSetMicLevel(c.level), 0) << c.level;
    EXPECT_EQ(volume->GIPSVE_GetMicVolume(), c.volume) << c.level << " (out of range changes nothing)";
  }
  // Volume 3 converts back to 3 * 100 / 255, about 1.2, which reads as level 1.
  EXPECT_EQ(MixerGetMicLevel(), 1);

  EXPECT_EQ(MixerSetPlaybackLevel(100), 0);
  EXPECT_EQ(MixerGetPlaybackLevel(), 100);
  EXPECT_EQ(MixerSetPlaybackLevel(101), 0);
  EXPECT_EQ(MixerGetPlaybackLevel(), 100);
}

TEST_F(FerrowTest, DeviceInUseIsReported) {
  auto& table = voiceengine::SoundDeviceTable::instance();
  ASSERT_GT(MixerInitialize(0, nullptr), 0);
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  EXPECT_EQ(CheckAudioInUse(), 0);
  table.setBusy(false, 0, true);
  EXPECT_EQ(CheckAudioInUse(), 1);
  // The first device is freed before the other is marked, so the second result of 1 can come only
  // from the other direction.
  table.setBusy(false, 0, false);
  table.setBusy(true, 0, true);
  EXPECT_EQ(CheckAudioInUse(), 1);
  table.setBusy(true, 0, false);
}

TEST_F(FerrowTest, VoiceProcessingSwitches) {
  ASSERT_GT(MixerInitialize(0, nullptr), 0);
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  auto& s = ferrow::state();
  bool enabled;
  int mode, aesMode, aesAttn;
  ASSERT_EQ(SetSpeakerPhoneParameters(1, 0, 0, 0), 0);
  s.vqe->GIPSVE_GetECStatus(enabled, mode, aesMode, aesAttn);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(aesAttn, 28);
  SetSpeakerPhoneParameters(0, 0, 0, 0);
  s.vqe->GIPSVE_GetECStatus(enabled, mode, aesMode, aesAttn);
  EXPECT_EQ(mode, 0);

  // Switching this on reports success, yet the status read back remains 0.
  EXPECT_EQ(RtpSetVADStatus(1), 0);
  EXPECT_EQ(RtpGetVADStatus(), 0);
  EXPECT_EQ(RtpGetVoiceActivityIndicator(), 0);
  // The argument is not a plain on/off flag: 1 leaves concealment off and 307 turns it on.
  RtpEnablePlc(1);
  EXPECT_FALSE(s.lossConcealment);
  RtpEnablePlc(307);
  EXPECT_TRUE(s.lossConcealment);
  // The flag has the opposite sense to the argument's name: 1 sets micBoostDisabled and 0 clears
  // it.
  RtpSetMicBoost(1);
  EXPECT_TRUE(s.micBoostDisabled);
  RtpSetMicBoost(0);
  EXPECT_FALSE(s.micBoostDisabled);
  EXPECT_EQ(AudioSetDTMF2833Codec(300), 0);
  EXPECT_EQ(s.dtmf2833PayloadType, 300) << "taken without a range test";
}
