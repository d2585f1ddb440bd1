/*
 * Checks the engine's interface call by call, mostly by return value and error code, without
 * running a call between two parties. Nearly every test builds its own Engine from the support
 * header and works through its members, such as base, codec and dtmf. A refused call gives -1, and
 * the reason is then read from GIPSVE_LastError, so that read comes right after the call it
 * belongs to. Whether GIPSVE_Init has run and which channels exist decides what is refused, so the
 * order of steps inside a test matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "VoiceTestSupport.h"

using voicetest::Engine;

namespace {

// Claims that each packet went out whole by returning its length, and sends nothing. It gives the
// transport case a valid pointer, so that the channel number is the only thing wrong there.
struct NullTransport : GIPS_transport {
  int SendRtpPacket(int, const void*, int length) override { return length; }
  int SendRtcpPacket(int, const void*, int length) override { return length; }
};

// Walks the engine's codec list and compares names exactly, case included. ASSERT macros cannot be
// used in a function that returns a value, so a miss is recorded with ADD_FAILURE and the caller
// still gets a codec: the last one listed, or a zeroed one if the list is empty.
GIPS_CodecInst codecNamed(Engine& e, const char* name) {
  GIPS_CodecInst codec{};
  for (int i = 0; i < e.codec->GIPSVE_NumOfCodecs(); ++i) {
    e.codec->GIPSVE_GetCodec(i, codec);
    if (std::strcmp(codec.plname, name) == 0) return codec;
  }
  ADD_FAILURE() << "no codec " << name;
  return codec;
}

}  // namespace

TEST(VoiceEngineApi, CodecList) {
  Engine e;
  ASSERT_EQ(e.codec->GIPSVE_NumOfCodecs(), 3);
  // The rows are in the engine's index order, which callers may rely on when they fetch by number.
  // At 8000 Hz a packet of 160 samples is 20 ms, and 8 bits a sample give the rate of 64000.
  struct Expected {
    int pltype;
    const char* plname;
    int rate;
  } expected[] = {{0, "PCMU", 64000}, {8, "PCMA", 64000}, {106, "telephone-event", 0}};
  for (int i = 0; i < 3; ++i) {
    GIPS_CodecInst codec{};
    ASSERT_EQ(e.codec->GIPSVE_GetCodec(i, codec), 0);
    EXPECT_EQ(codec.pltype, expected[i].pltype);
    EXPECT_STREQ(codec.plname, expected[i].plname);
    EXPECT_EQ(codec.plfreq, 8000);
    EXPECT_EQ(codec.pacsize, 160);
    EXPECT_EQ(codec.channels, 1);
    EXPECT_EQ(codec.rate, expected[i].rate);
  }
  GIPS_CodecInst codec{};
  // Valid indexes run from 0 to 2, so 3 is the first one past the end.
  EXPECT_EQ(e.codec->GIPSVE_GetCodec(3, codec), -1);
  EXPECT_EQ(e.base->GIPSVE_LastError(), GIPSVE_ERR_INVALID_ARGUMENT);
}

TEST(VoiceEngineApi, SendCodecChoices) {
  Engine e;
  ASSERT_EQ(e.base->GIPSVE_Init(), 0);
  int ch = e.base->GIPSVE_CreateChannel();
  ASSERT_GE(ch, 0);
  // One edit to a valid PCMA entry and the outcome expected of it; an error of 0 means the codec
  // must be accepted.
  struct Case {
    const char* what;
    std::function<void(GIPS_CodecInst&)> change;
    int error;
  } cases[] = {
      {"PCMA at 30 ms", [](GIPS_CodecInst& c) { c.pacsize = 240; }, 0},
      {"name in another case", [](GIPS_CodecInst& c) { std::strcpy(c.plname, "pcma"); }, 0},
      {"payload type of the other codec", [](GIPS_CodecInst& c) { c.pltype = 0; }, GIPSVE_ERR_CODEC_NOT_SUPPORTED},
      {"unknown name", [](GIPS_CodecInst& c) { std::strcpy(c.plname, "G729"); }, GIPSVE_ERR_CODEC_NOT_SUPPORTED},
      {"16 kHz", [](GIPS_CodecInst& c) { c.plfreq = 16000; }, GIPSVE_ERR_CODEC_NOT_SUPPORTED},
      {"stereo", [](GIPS_CodecInst& c) { c.channels = 2; }, GIPSVE_ERR_CODEC_NOT_SUPPORTED},
      {"packet of 5 ms", [](GIPS_CodecInst& c) { c.pacsize = 40; }, GIPSVE_ERR_INVALID_ARGUMENT},
      {"packet of 130 ms", [](GIPS_CodecInst& c) { c.pacsize = 1040; }, GIPSVE_ERR_INVALID_ARGUMENT},
      {"packet not whole milliseconds", [](GIPS_CodecInst& c) { c.pacsize = 161; }, GIPSVE_ERR_INVALID_ARGUMENT},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case keeps one edit from leaking into the next. Sizes are in samples,
    // 8 to the millisecond: 240 is 30 ms, 40 is 5 ms, 1040 is 130 ms, and 161 is 20.125 ms.
    GIPS_CodecInst codec = codecNamed(e, "PCMA");
    c.change(codec);
    int result = e.codec->GIPSVE_SetSendCodec(ch, codec);
    if (c.error == 0) {
      EXPECT_EQ(result, 0) << c.what;
      GIPS_CodecInst now{};
      // Reading back shows what the engine keeps. A codec set as "pcma" comes back as "PCMA", so
      // the name is matched without regard to case but reported in the list's spelling.
      e.codec->GIPSVE_GetSendCodec(ch, now);
      EXPECT_EQ(now.pacsize, codec.pacsize) << c.what;
      EXPECT_STREQ(now.plname, "PCMA") << c.what;
    } else {
      EXPECT_EQ(result, -1) << c.what;
      EXPECT_EQ(e.base->GIPSVE_LastError(), c.error) << c.what;
    }
  }
  // Being in the codec list is not enough: telephone-event is listed but cannot be the codec for
  // speech.
  EXPECT_EQ(e.codec->GIPSVE_SetSendCodec(ch, codecNamed(e, "telephone-event")), -1);
}

TEST(VoiceEngineApi, RefusalsAndTheirCodes) {
  Engine e;
  NullTransport transport;
  GIPS_CodecInst pcmu = codecNamed(e, "PCMU");
  unsigned short fraction;
  unsigned int lost, max, jitter;
  int rtt;
  // Only the first byte is set, which marks RTP version 2. Five bytes are fewer than the 12 of an
  // RTP header, and read as RTCP the second byte gives packet type 0, which is no report.
  std::uint8_t packet[20] = {0x80};
  GIPSVEDTMFObserver* noObserver = nullptr;
  (void)noObserver;
  // The call is kept as a function and runs only in the loops below. The lambdas capture by
  // reference, so they see the locals as they are at that moment.
  struct Case {
    const char* what;
    std::function<int()> call;
    int error;
  } beforeInit[] = {
      {"create channel", [&] { return e.base->GIPSVE_CreateChannel(); }, GIPSVE_ERR_NOT_INITIALISED},
      {"play a tone", [&] { return e.dtmf->GIPSVE_PlayDTMFTone(1, 200, 10); }, GIPSVE_ERR_NOT_INITIALISED},
  };
  // This loop has to stay ahead of GIPSVE_Init, since its cases are about an engine that is not
  // initialised yet.
  for (const auto& c : beforeInit) {
    EXPECT_EQ(c.call(), -1) << c.what;
    EXPECT_EQ(e.base->GIPSVE_LastError(), c.error) << c.what;
  }

  ASSERT_EQ(e.base->GIPSVE_Init(), 0);
  int ch = e.base->GIPSVE_CreateChannel();
  ASSERT_EQ(ch, 0);
  // Channel 0 is the only one created, so 7 names no channel.
  const int bad = 7;
  // These cases rely on channel 0 having no transport, not sending and not playing, and each
  // refusal leaves it that way. Event 16 is also tried while not sending, yet expects the argument
  // error, so the range check must come before the state check. Several values sit just outside a
  // limit: 16 follows the last DTMF event, 95 precedes the dynamic payload types, and 256 follows
  // the top mic volume.
  Case refused[] = {
      {"delete unknown channel", [&] { return e.base->GIPSVE_DeleteChannel(bad); }, GIPSVE_ERR_CHANNEL_NOT_VALID},
      {"start playout", [&] { return e.base->GIPSVE_StartPlayout(bad); }, GIPSVE_ERR_CHANNEL_NOT_VALID},
      {"start send", [&] { return e.base->GIPSVE_StartSend(bad); }, GIPSVE_ERR_CHANNEL_NOT_VALID},
      {"stop send", [&] { return e.base->GIPSVE_StopSend(bad); }, GIPSVE_ERR_CHANNEL_NOT_VALID},
      {"send codec", [&] { return e.codec->GIPSVE_SetSendCodec(bad, pcmu); }, GIPSVE_ERR_CHANNEL_NOT_VALID},
      {"transport", [&] { return e.network->GIPSVE_SetExternalTransport(bad, true, &transport); },
       GIPSVE_ERR_CHANNEL_NOT_VALID},
      {"received RTP", [&] { return e.network->GIPSVE_ReceivedRTPPacket(bad, packet, 20); },
       GIPSVE_ERR_CHANNEL_NOT_VALID},
      {"statistics", [&] { return e.rtp->GIPSVE_RTCPStatistics(bad, fraction, lost, max, jitter, rtt); },
       GIPSVE_ERR_CHANNEL_NOT_VALID},
      {"output level", [&] { return e.volume->GIPSVE_GetSpeechOutputLevel(bad); }, GIPSVE_ERR_CHANNEL_NOT_VALID},
      {"output peak", [&] { return e.volume->GIPSVE_GetSpeechOutputPeak(bad); }, GIPSVE_ERR_CHANNEL_NOT_VALID},
      {"voice activity", [&] { return e.vqe->GIPSVE_GetVoiceActivityIndicator(bad); }, GIPSVE_ERR_CHANNEL_NOT_VALID},
      {"start send without a transport", [&] { return e.base->GIPSVE_StartSend(ch); }, GIPSVE_ERR_NO_TRANSPORT},
      {"enable a null transport", [&] { return e.network->GIPSVE_SetExternalTransport(ch, true, nullptr); },
       GIPSVE_ERR_INVALID_ARGUMENT},
      {"DTMF while not sending", [&] { return e.dtmf->GIPSVE_SendDTMF(ch, 1, true, 160, 10); }, GIPSVE_ERR_NOT_SENDING},
      {"DTMF event 16", [&] { return e.dtmf->GIPSVE_SendDTMF(ch, 16, true, 160, 10); }, GIPSVE_ERR_INVALID_ARGUMENT},
      {"tone with nothing playing", [&] { return e.dtmf->GIPSVE_PlayDTMFTone(1, 200, 10); }, GIPSVE_ERR_NOT_PLAYING},
      {"telephone-event type 95", [&] { return e.dtmf->GIPSVE_SetSendDTMFPayloadType(ch, 95); },
       GIPSVE_ERR_INVALID_ARGUMENT},
      {"mic volume 256", [&] { return e.volume->GIPSVE_SetMicVolume(256); }, GIPSVE_ERR_INVALID_ARGUMENT},
      {"output scaling -1", [&] { return e.volume->GIPSVE_SetChannelOutputVolumeScaling(ch, -1.0f); },
       GIPSVE_ERR_INVALID_ARGUMENT},
      {"empty CNAME", [&] { return e.rtp->GIPSVE_SetRTCP_CNAME(ch, ""); }, GIPSVE_ERR_INVALID_ARGUMENT},
      {"malformed RTP", [&] { return e.network->GIPSVE_ReceivedRTPPacket(ch, packet, 5); }, GIPSVE_ERR_INVALID_PACKET},
      {"malformed RTCP", [&] { return e.network->GIPSVE_ReceivedRTCPPacket(ch, packet, 20); },
       GIPSVE_ERR_INVALID_PACKET},
      {"recording device 99", [&] { return e.hardware->GIPSVE_SetSoundDevices(99, 0, false, false, 2); },
       GIPSVE_ERR_DEVICE_NOT_AVAILABLE},
      {"version into 4 bytes",
       [&] {
         char small[4];
         // The version text contains "VoiceEngine", which alone needs 12 bytes with its
         // terminator, so it must be refused and not cut short.
         return e.base->GIPSVE_GetVersion(small, 4);
       },
       GIPSVE_ERR_BUFFER_TOO_SMALL},
  };
  for (const auto& c : refused) {
    EXPECT_EQ(c.call(), -1) << c.what;
    EXPECT_EQ(e.base->GIPSVE_LastError(), c.error) << c.what;
  }
}

TEST(VoiceEngineApi, SettingsReadBackAsSet) {
  Engine e;
  ASSERT_EQ(e.base->GIPSVE_Init(), 0);
  int ch = e.base->GIPSVE_CreateChannel();

  // Starts as the opposite of the expected default, so the check fails if the getter leaves it
  // untouched.
  bool enabled = true;
  int mode = -1, aesMode = -1, aesAttn = -1;
  ASSERT_EQ(e.vqe->GIPSVE_GetAGCStatus(enabled, mode), 0);
  EXPECT_FALSE(enabled);
  ASSERT_EQ(e.vqe->GIPSVE_SetAGCStatus(true, 0), 0);
  e.vqe->GIPSVE_GetAGCStatus(enabled, mode);
  EXPECT_TRUE(enabled);

  // Gain control and echo control are set for the whole engine, while voice activity detection
  // below takes a channel.
  ASSERT_EQ(e.vqe->GIPSVE_SetECStatus(true, 2, 0, 28), 0);
  e.vqe->GIPSVE_GetECStatus(enabled, mode, aesMode, aesAttn);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(aesAttn, 28);

  // Again the opposite of what is set next, to prove that the getter wrote it.
  bool dtxDisabled = true;
  ASSERT_EQ(e.codec->GIPSVE_SetVADStatus(ch, true, 1, false), 0);
  e.codec->GIPSVE_GetVADStatus(ch, enabled, mode, dtxDisabled);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(mode, 1);
  EXPECT_FALSE(dtxDisabled);

  // The volume is 128 until it is set, and 255 is the highest value accepted.
  EXPECT_EQ(e.volume->GIPSVE_GetMicVolume(), 128);
  ASSERT_EQ(e.volume->GIPSVE_SetMicVolume(255), 0);
  EXPECT_EQ(e.volume->GIPSVE_GetMicVolume(), 255);

  char version[128];
  ASSERT_EQ(e.base->GIPSVE_GetVersion(version, sizeof version), 0);
  EXPECT_NE(std::strstr(version, "VoiceEngine"), nullptr);
}

// Uses the raw create, get and release calls instead of the Engine helper, because the reference
// counts themselves are under test.
TEST(VoiceEngineApi, ChannelsAndInterfaceLifetime) {
  GIPSVoiceEngine* engine = GIPSVoiceEngine::Create();
  GIPSVEBase* base = GIPSVEBase::GetInterface(engine);
  // Both calls give the same pointer, yet each adds a reference that needs a Release of its own.
  GIPSVEBase* again = GIPSVEBase::GetInterface(engine);
  EXPECT_EQ(base, again);
  ASSERT_EQ(base->GIPSVE_Init(), 0);
  EXPECT_EQ(base->GIPSVE_CreateChannel(), 0);
  EXPECT_EQ(base->GIPSVE_CreateChannel(), 1);
  EXPECT_EQ(base->GIPSVE_DeleteChannel(0), 0);
  EXPECT_EQ(base->GIPSVE_CreateChannel(), 0) << "the lowest free number is reused";
  EXPECT_EQ(base->GIPSVE_Terminate(), 0);
  EXPECT_EQ(base->GIPSVE_DeleteChannel(1), -1) << "terminate deletes every channel";

  // A refused delete has to leave both the engine and the pointer as they were, since they are
  // used again below.
  EXPECT_FALSE(GIPSVoiceEngine::Delete(engine)) << "interfaces are still held";
  // Release returns the references that remain: two were taken, so the results are 1 and then 0.
  EXPECT_EQ(base->Release(), 1);
  EXPECT_EQ(again->Release(), 0);
  EXPECT_TRUE(GIPSVoiceEngine::Delete(engine));
  // Delete takes the pointer by reference and clears it on success.
  EXPECT_EQ(engine, nullptr);
}

TEST(VoiceEngineApi, TraceFileReceivesLines) {
  Engine e;
  std::string path = voicetest::tempPath("engine-trace.txt");
  ASSERT_EQ(e.base->GIPSVE_SetTraceFileName(path.c_str()), 0);
  // Tracing goes on before GIPSVE_Init so that the initialisation line is caught.
  ASSERT_EQ(e.base->GIPSVE_SetTraceStatus(1, 0), 0);
  e.base->GIPSVE_Init();
  // No channel exists yet, so this fails and puts an error line in the trace.
  e.base->GIPSVE_DeleteChannel(5);
  e.base->GIPSVE_SetTraceStatus(0, 0);
  // Creates channel 0 with tracing off; its line must be missing from the file.
  e.base->GIPSVE_CreateChannel();
  // The engine is still alive here, so its lines must have reached the file by now and not only
  // when it is destroyed.
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("initialised"), std::string::npos);
  EXPECT_NE(text.find("error 8002"), std::string::npos);
  EXPECT_EQ(text.find("channel 0 created"), std::string::npos) << "nothing after tracing is off";
}
