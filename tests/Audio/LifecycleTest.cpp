/*
 * Calls the audio library's exports and compares what they return with what the library records
 * about them. The tests go from the state before MixerInitialize, through initialisation and the
 * Windows version queries, to the lines the exports write to the trace. Return values are checked
 * against ferrow::state(), the audio event values and a captured log, so an export that answers
 * correctly but records something else still fails.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>

#include "AudioEventLog.h"
#include "FerrowFixture.h"
#include "LibraryState.h"
#include "RtpApi.h"
#include "support/CaptureLogger.h"

using ferrowtest::FerrowTest;

// There is no common "not ready" answer: some exports return -1, the level calls a harmless
// number, others their own code. The DTMF rows show that the event number is checked even without
// a session: event 5 gives 0, while -1 gives 2199.
TEST_F(FerrowTest, BeforeInitialisationTheEngineIsLeftAlone) {
  char host[] = "127.0.0.1";
  struct Case {
    const char* what;
    std::function<int()> call;
    int expected;
  } cases[] = {
      {"AudioSetFormat", [] { return AudioSetFormat(0, 0); }, -1},
      {"RtpOpenSession", [&] { return RtpOpenSession(host, host, 5000, 5002, 20, 0, 0, true); }, -1},
      {"RtpCloseSession", [] { return RtpCloseSession(); }, -1},
      {"CheckAudioInUse", [] { return CheckAudioInUse(); }, -1},
      {"AudioEnableDTMFComfortTone", [] { return AudioEnableDTMFComfortTone(1); }, -1},
      {"SetSpeakerPhoneParameters", [] { return SetSpeakerPhoneParameters(1, 0, 0, 0); }, -1},
      {"MixerGetMicLevel", [] { return MixerGetMicLevel(); }, 0},
      {"MixerSetMicLevel", [] { return MixerSetMicLevel(40); }, 0},
      {"MixerSetPlaybackLevel", [] { return MixerSetPlaybackLevel(80); }, 0},
      {"MixerGetPlaybackLevel", [] { return MixerGetPlaybackLevel(); }, 50},
      {"RtpSetPacketProc before a format", [] { return RtpSetPacketProc(nullptr); }, 2099},
      {"RtpSetRtcpCname before a format",
       [] {
         char cname[] = "alice@example.test";
         return RtpSetRtcpCname(cname);
       },
       1},
      {"AudioStreamSendDTMF outside a session", [] { return AudioStreamSendDTMF(5); }, 0},
      {"AudioStreamSendDTMF2833 with event 12", [] { return AudioStreamSendDTMF2833(12, 0); }, 2199},
      {"AudioStreamSendDTMF with event -1", [] { return AudioStreamSendDTMF(-1); }, 2199},
      {"AudioPlayDTMFComfortTone with nothing playing", [] { return AudioPlayDTMFComfortTone(3); }, 8001},
      {"RtpLastRecvLostPacketPercent1", [] { return RtpLastRecvLostPacketPercent1(); }, 0},
      {"RtpTotalRecvPacketCount1", [] { return RtpTotalRecvPacketCount1(); }, 0},
      {"RtpGetQoSWarning", [] { return RtpGetQoSWarning(); }, 0},
      {"RtpTerminateGips", [] { return RtpTerminateGips(); }, 0},
  };
  // The rows run in order on one library state. MixerSetPlaybackLevel(80) comes before
  // MixerGetPlaybackLevel, which must still answer 50.
  for (const auto& c : cases) EXPECT_EQ(c.call(), c.expected) << c.what;
  EXPECT_EQ(ferrow::state().playbackLevel, 50);
}

TEST_F(FerrowTest, InitialisationCountsDevicesAndOpensTheEngine) {
  int devices = MixerInitialize(0, nullptr);
  EXPECT_EQ(devices, 2) << "the silent and the tone microphone";
  EXPECT_EQ(ferrow::state().engineInitResult, 0);
  EXPECT_EQ(ferrow::audioEventValue(le_MixerInitialize), 2);
  EXPECT_EQ(CheckAudioInUse(), 0);
  // Zero-filled, so strstr finds a terminator even if the call writes nothing.
  char version[128] = {};
  EXPECT_EQ(RtpGetVersion(version, sizeof version), 0);
  EXPECT_NE(std::strstr(version, "VoiceEngine"), nullptr);
  EXPECT_EQ(RtpGetVersion(version, 4), -1) << "the engine's refusal of a short buffer comes back";
}

// The platform counts as well as the number: 5.1 on VER_PLATFORM_WIN32_NT is XP, but 5.1 on
// VER_PLATFORM_WIN32_WINDOWS answers 0 to all three queries.
TEST_F(FerrowTest, SystemVersionQueries) {
  struct Case {
    DWORD major, minor, platform;
    int xpOr2000, xp, vista;
  } cases[] = {
      {5, 0, VER_PLATFORM_WIN32_NT, 1, 0, 0},  // 2000
      {5, 1, VER_PLATFORM_WIN32_NT, 1, 1, 0},  // XP
      {5, 2, VER_PLATFORM_WIN32_NT, 1, 1, 0},  // Server 2003
      {6, 0, VER_PLATFORM_WIN32_NT, 0, 0, 1},  // Vista
      {6, 1, VER_PLATFORM_WIN32_NT, 0, 0, 1},  // 7
      {4, 0, VER_PLATFORM_WIN32_NT, 0, 0, 0},  // NT 4
      {5, 1, VER_PLATFORM_WIN32_WINDOWS, 0, 0, 0},
  };
  for (const auto& c : cases) {
    win::setReportedVersion(c.major, c.minor, 0, c.platform, "");
    std::string what =
        std::to_string(c.major) + "." + std::to_string(c.minor) + " platform " + std::to_string(c.platform);
    EXPECT_EQ(WinXP_or_2000(), c.xpOr2000) << what;
    EXPECT_EQ(WinXP(), c.xp) << what;
    EXPECT_EQ(WinVista(), c.vista) << what;
    EXPECT_EQ(ferrow::audioEventValue(le_WinXP_or_2000), c.xpOr2000) << what;
    EXPECT_EQ(ferrow::audioEventValue(le_WinVista), c.vista) << what;
  }
  // The last row left 5.1 on the non-NT platform, where WinVista() is 0, so the 1 below comes from
  // this reset.
  win::resetReportedVersion();
  EXPECT_EQ(WinVista(), 1) << "Vista by default";
}

TEST_F(FerrowTest, ExportsTraceTheirEntryAndTheAdvancedUserLines) {
  VRQTest::ScopedCapture capture("ENTRY,ADVUSERLOG,ERROR");
  ASSERT_GT(MixerInitialize(0, nullptr), 0);
  // Neither number is checked against the codecs here: -3 is accepted and traced as given.
  ASSERT_EQ(AudioSetFormat(7, -3), 0);
  RtpTerminateGips();
  auto& log = capture.logger();
  EXPECT_TRUE(log.contains("MixerInitialize"));
  EXPECT_TRUE(log.contains("ParseIniFile"));
  EXPECT_TRUE(log.contains("[AudioDll] AudioSetFormat waveFormat:7 codecType:-3"));
  // 4294967295 is how -1 prints as an unsigned 32-bit number.
  EXPECT_TRUE(log.contains("In device Wave ID = 4294967295; Out device Wave ID = 4294967295"));
  EXPECT_TRUE(log.contains("[AudioDll] RtpTerminateGips"));
  // Set-up failures go to ERROR.
  ASSERT_GT(MixerInitialize(0, nullptr), 0);
  // RtpTerminateGips ended the first set-up, so initialisation and format are both repeated to let
  // RtpOpenSession get as far as its addresses.
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  char host[] = "127.0.0.1", bad[] = "not-an-address";
  // The second argument is the local address, so it is this machine's end that fails.
  EXPECT_NE(RtpOpenSession(host, bad, 5000, 5002, 20, 0, 0, true), 0);
  EXPECT_TRUE(log.contains("Error encountered while trying to create RTP/SRTP session!"));
}
