/*
 * Checks the reading and writing of WAV files, the table of sound devices, and two engines that
 * want the same speaker. The WavFile tests work on files from WavWriter or on byte images from
 * wavBytes(). The SoundDeviceTable tests share the one instance of the process, so a device added
 * by one is still there for the next until a reload(). Settings and busy flags they change are
 * therefore undone, by ScopedEnv or by a second setBusy().
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>

#include "VoiceTestSupport.h"
#include "voiceengine/WavFile.h"

using voiceengine::SoundDeviceInfo;
using voiceengine::SoundDeviceKind;
using voiceengine::SoundDeviceTable;
using voicetest::Engine;

namespace {

// Restores the device table built from the process's real settings.
struct ScopedEnv {
  std::vector<std::string> names;
  void set(const char* name, const std::string& value) {
    ::setenv(name, value.c_str(), 1);
    names.push_back(name);
  }
  ~ScopedEnv() {
    // The variables must go before the reload, or the table would be built from them once more.
    for (const auto& n : names) ::unsetenv(n.c_str());
    SoundDeviceTable::instance().reload();
  }
};

// Builds a 44-byte header followed by the samples, numbers low byte first. The malformed cases
// below patch it by offset: 16 format chunk length, 20 format tag, 22 channels, 24 rate, 34 bits,
// 36 the data chunk. `samples` holds the channels interleaved, so stereo takes two entries per
// frame.
std::vector<std::uint8_t> wavBytes(int rate, int channels, int bits, const std::vector<int>& samples) {
  std::vector<std::uint8_t> b;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * (bits / 8));
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes: three 16-bit samples are 6 data bytes, so 42
  // in a file of 50.
  u32(36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  // Format tag 1 is plain PCM.
  u16(1);
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  // Bytes per second, then bytes per frame: 8000 Hz mono at 16 bits gives 16000 and 2.
  u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
  u16(static_cast<std::uint16_t>(channels * bits / 8));
  u16(static_cast<std::uint16_t>(bits));
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  u32(dataBytes);
  for (int s : samples) {
    if (bits == 16)
      u16(static_cast<std::uint16_t>(s));
    else
      b.push_back(static_cast<std::uint8_t>(s));
  }
  return b;
}

}  // namespace

TEST(WavFile, WrittenFileReadsBackAndStaysReadableWhileOpen) {
  std::string path = voicetest::tempPath("roundtrip.wav");
  std::vector<std::int16_t> samples(12000);
  // Runs from -30000 to 29995 without repeating, so a lost or swapped block shows. `i` is unsigned
  // and the difference wraps; the cast to 16 bits brings the negative value back.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(i * 5 - 30000);
  voiceengine::WavWriter writer;
  ASSERT_TRUE(writer.open(path));
  ASSERT_TRUE(writer.write(samples.data(), samples.size()));
  // Still open: the header already covers the first second written.
  std::vector<std::int16_t> partial;
  ASSERT_TRUE(voiceengine::readWavFile(path, partial, nullptr));
  // 12000 samples are one and a half seconds at 8 kHz, so the header must cover at least the first
  // 8000.
  EXPECT_GE(partial.size(), 8000u);
  ASSERT_TRUE(writer.close());
  EXPECT_EQ(voicetest::readWav(path), samples);
}

// A reader following a speaker's or a party's file hears what was played as
// it is played: each packet's samples are in the file once written (after
// the header, whose sizes follow each second), not when a buffer of a
// quarter of a second fills.
TEST(WavFile, EachPacketWrittenIsInTheFileAtOnce) {
  const std::string path = voicetest::tempPath("packets.wav");
  voiceengine::WavWriter writer;
  ASSERT_TRUE(writer.open(path));
  std::vector<std::int16_t> played;
  for (int packet = 0; packet < 5; ++packet) {
    // A packet is 160 samples, 20 ms at 8 kHz. The values go -2000, -1000, 0, 1000, 2000, so each
    // packet can be told apart and negative samples are covered too.
    const std::vector<std::int16_t> samples(160, static_cast<std::int16_t>(1000 * (packet + 1) - 3000));
    ASSERT_TRUE(writer.write(samples.data(), samples.size()));
    played.insert(played.end(), samples.begin(), samples.end());
    // Reads the raw bytes after the 44-byte header instead of using the reader: the five packets
    // make 800 samples, a tenth of a second, so the sizes in the header do not cover them yet.
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> inFile;
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2)
      inFile.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                                 (static_cast<std::uint8_t>(bytes[at + 1]) << 8)));
    EXPECT_EQ(played, inFile) << "after packet " << packet;
  }
  ASSERT_TRUE(writer.close());
  EXPECT_EQ(voicetest::readWav(path), played);
}

TEST(WavFile, FormatsAreConvertedTo8kMono) {
  struct Case {
    const char* what;
    int rate, channels, bits;
    std::vector<int> samples;
    // Stereo takes the mean of each frame: (100 + 300) / 2 = 200. Unsigned 8-bit samples are
    // centred on 128 and scaled by 256: 255 gives 127 * 256. At 16 kHz every second sample is
    // kept, 10, 30, 50, where a mean of pairs would give 15, 35, 55.
    std::vector<std::int16_t> expected;
  } cases[] = {
      {"8 kHz mono 16 bit", 8000, 1, 16, {100, -100, 32767}, {100, -100, 32767}},
      {"stereo is averaged", 8000, 2, 16, {100, 300, -200, 0}, {200, -100}},
      {"8 bit unsigned", 8000, 1, 8, {128, 255, 0}, {0, 127 * 256, -128 * 256}},
      {"16 kHz is halved", 16000, 1, 16, {10, 20, 30, 40, 50, 60}, {10, 30, 50}},
  };
  for (const auto& c : cases) {
    auto bytes = wavBytes(c.rate, c.channels, c.bits, c.samples);
    std::vector<std::int16_t> out;
    std::string error;
    ASSERT_TRUE(voiceengine::parseWav(bytes.data(), bytes.size(), out, &error)) << c.what << ": " << error;
    EXPECT_EQ(out, c.expected) << c.what;
  }
}

TEST(WavFile, MalformedFilesAreRefusedWithAReason) {
  // Each case spoils one thing in this 50-byte file, so a refusal can be put down to that alone.
  auto good = wavBytes(8000, 1, 16, {1, 2, 3});
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"not RIFF",
       [&] {
         auto b = good;
         b[0] = 'X';
         return b;
       }()},
      {"no data chunk", std::vector<std::uint8_t>(good.begin(), good.begin() + 36)},
      {"format chunk too short",
       [&] {
         auto b = good;
         // The format chunk now claims 8 bytes, too few to reach the bits per sample.
         b[16] = 8;
         return b;
       }()},
      {"compressed",
       [&] {
         auto b = good;
         b[20] = 2;
         return b;
       }()},
      {"six channels",
       [&] {
         auto b = good;
         b[22] = 6;
         return b;
       }()},
      {"24 bit",
       [&] {
         auto b = good;
         b[34] = 24;
         return b;
       }()},
      {"rate 0",
       [&] {
         auto b = good;
         b[24] = b[25] = b[26] = b[27] = 0;
         return b;
       }()},
      {"chunk past the end",
       [&] {
         auto b = good;
         // The chunk now claims 65535 bytes in a file of 50.
         b[16] = 0xFF;
         b[17] = 0xFF;
         return b;
       }()},
  };
  for (const auto& c : cases) {
    std::vector<std::int16_t> out;
    std::string error;
    EXPECT_FALSE(voiceengine::parseWav(c.bytes.data(), c.bytes.size(), out, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // A data chunk cut short by a writer that stopped is read as far as it goes.
  auto cut = good;
  // Takes off the last 16-bit sample while the header still promises 6 bytes, so two samples
  // remain.
  cut.pop_back();
  cut.pop_back();
  std::vector<std::int16_t> out;
  EXPECT_TRUE(voiceengine::parseWav(cut.data(), cut.size(), out, nullptr));
  EXPECT_EQ(out.size(), 2u);
}

TEST(SoundDeviceTable, SettingsNameTheFileDevicesFromEnvironmentOrIni) {
  std::string ini = voicetest::tempPath("voice.ini");
  {
    // The same key under [other] must be ignored, and the blanks around key and value trimmed. The
    // stream's own block closes the file before the table reads it.
    std::ofstream out(ini);
    out << "[other]\nrecordWav=/wrong.wav\n[Devices]\n recordWav = /from/ini.wav \ntoneHz=440\n";
  }
  // Its destructor also runs when an ASSERT leaves the test early, so the settings do not reach
  // later tests.
  ScopedEnv env;
  env.set("QUENBY_VOICE_INI", ini);
  env.set("QUENBY_VOICE_PLAYOUT_WAV", "/from/env.wav");
  SoundDeviceTable& table = SoundDeviceTable::instance();
  // Settings take effect on a reload, not when the variable is set.
  table.reload();

  // Recording has silence, the 440 Hz tone and the WAV from the ini file; playout has the null
  // device and the WAV from the environment. The WAV devices become the defaults.
  ASSERT_EQ(table.count(true), 3);
  ASSERT_EQ(table.count(false), 2);
  SoundDeviceInfo info;
  ASSERT_TRUE(table.device(true, table.defaultIndex(true), info));
  EXPECT_EQ(info.kind, SoundDeviceKind::WavRecording);
  EXPECT_EQ(info.file, "/from/ini.wav");
  ASSERT_TRUE(table.device(false, table.defaultIndex(false), info));
  EXPECT_EQ(info.kind, SoundDeviceKind::WavPlayout);
  EXPECT_EQ(info.file, "/from/env.wav");
  ASSERT_TRUE(table.device(true, 1, info));
  EXPECT_EQ(info.kind, SoundDeviceKind::Tone);
  EXPECT_EQ(info.toneHz, 440);

  // The environment wins over the ini file.
  env.set("QUENBY_VOICE_RECORD_WAV", "/from/env-in.wav");
  table.reload();
  ASSERT_TRUE(table.device(true, table.defaultIndex(true), info));
  EXPECT_EQ(info.file, "/from/env-in.wav");
}

TEST(SoundDeviceTable, GuidsAreStableAndFindTheirDevice) {
  SoundDeviceTable& table = SoundDeviceTable::instance();
  table.reload();
  SoundDeviceInfo silent, null;
  ASSERT_TRUE(table.device(true, 0, silent));
  ASSERT_TRUE(table.device(false, 0, null));
  EXPECT_EQ(silent.kind, SoundDeviceKind::Silence);
  EXPECT_EQ(null.kind, SoundDeviceKind::Null);
  EXPECT_FALSE(silent.guid == null.guid);
  // Two braces, 32 hex digits and four hyphens make 38.
  EXPECT_EQ(silent.guid.toString().size(), 38u);
  EXPECT_EQ(silent.guid.toString()[0], '{');

  table.reload();
  SoundDeviceInfo again;
  table.device(true, 0, again);
  EXPECT_TRUE(again.guid == silent.guid) << "the same settings give the same GUIDs";

  int added = table.addWavPlayoutDevice(voicetest::tempPath("guid.wav"), "Test speaker");
  SoundDeviceInfo info;
  ASSERT_TRUE(table.device(false, added, info));
  // Starts as true so that findByGuid() has to write the false expected for a playout device.
  bool recording = true;
  EXPECT_EQ(table.findByGuid(info.guid, recording), added);
  EXPECT_FALSE(recording);
  voiceengine::SoundDeviceGuid unknown{};
  EXPECT_EQ(table.findByGuid(unknown, recording), -1);
}

TEST(SoundDeviceTable, AvailabilityFollowsFilesBusyFlagsAndHolders) {
  SoundDeviceTable& table = SoundDeviceTable::instance();
  int missingIn = table.addWavRecordingDevice("/nonexistent/in.wav", "Missing file");
  int badFolderOut = table.addWavPlayoutDevice("/nonexistent/out.wav", "Unwritable folder");
  int out = table.addWavPlayoutDevice(voicetest::tempPath("held.wav"), "Speaker file");
  // Just the addresses matter: they stand for two different holders, and the values are not used.
  int a = 0, b = 0;
  EXPECT_FALSE(table.available(true, missingIn, &a));
  EXPECT_FALSE(table.available(false, badFolderOut, &a));
  EXPECT_TRUE(table.available(false, out, &a));
  EXPECT_FALSE(std::ifstream(voicetest::tempPath("held.wav")).good()) << "asking creates no file";

  ASSERT_TRUE(table.claim(false, out, &a));
  EXPECT_FALSE(table.available(false, out, &b)) << "a WAV speaker has one writer";
  // A holder still finds its own device available; the claim shuts out others.
  EXPECT_TRUE(table.available(false, out, &a));
  table.release(false, out, &a);
  EXPECT_TRUE(table.available(false, out, &b));

  table.setBusy(true, 0, true);
  EXPECT_FALSE(table.available(true, 0, &a));
  // The table is shared, so a flag left set would make device 0 busy for later tests.
  table.setBusy(true, 0, false);
  EXPECT_TRUE(table.available(true, 0, &a));
  // An index outside the table counts as not available.
  EXPECT_FALSE(table.available(true, 999, &a));
}

TEST(SoundDeviceTable, EngineReportsAndHonoursAvailability) {
  SoundDeviceTable& table = SoundDeviceTable::instance();
  int speaker = table.addWavPlayoutDevice(voicetest::tempPath("engine-speaker.wav"), "Speaker file");
  Engine first, second;
  first.base->GIPSVE_Init();
  second.base->GIPSVE_Init();
  ASSERT_EQ(first.hardware->GIPSVE_SetSoundDevices(0, speaker, true, false, 2), 0);
  // Choosing a speaker does not claim it, so both engines may pick the same one and it still reads
  // as available. The claim comes with StartPlayout.
  ASSERT_EQ(second.hardware->GIPSVE_SetSoundDevices(0, speaker, true, false, 2), 0);
  bool available = false;
  ASSERT_EQ(second.hardware->GIPSVE_GetPlayoutDeviceStatus(available), 0);
  EXPECT_TRUE(available);

  int ch = first.base->GIPSVE_CreateChannel();
  ASSERT_EQ(first.base->GIPSVE_StartPlayout(ch), 0);
  second.hardware->GIPSVE_GetPlayoutDeviceStatus(available);
  EXPECT_FALSE(available) << "the first engine writes the file";
  first.hardware->GIPSVE_GetPlayoutDeviceStatus(available);
  EXPECT_TRUE(available) << "its own device is not taken from the engine that holds it";
  int other = second.base->GIPSVE_CreateChannel();
  EXPECT_EQ(second.base->GIPSVE_StartPlayout(other), -1);
  EXPECT_EQ(second.base->GIPSVE_LastError(), GIPSVE_ERR_DEVICE_NOT_AVAILABLE);
  ASSERT_EQ(first.base->GIPSVE_StopPlayout(ch), 0);
  // StopPlayout gives the file up, and the channel refused before can now start without being set
  // up again.
  EXPECT_EQ(second.base->GIPSVE_StartPlayout(other), 0);

  // Device 0 is the recording device both engines chose above, so the busy flag must show through
  // the engine as well.
  table.setBusy(true, 0, true);
  first.hardware->GIPSVE_GetRecordingDeviceStatus(available);
  EXPECT_FALSE(available);
  table.setBusy(true, 0, false);
}
