/*
 * Runs calls between two engines, A and B, and judges them by what B played, by the RTP statistics
 * and by the packet counts of each direction. A CallPair joins them: aToB and bToA carry the
 * packets, and hooks on them can drop or delay some. Most settings and hooks go in before start();
 * run() then moves the call on by a number of milliseconds. Statistics are read while the call is
 * up, and stopAndReadB() ends it and hands over B's playout for analysis.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "CallFixture.h"

using voicetest::analyse;
using voicetest::CallPair;
using voicetest::peakPower;

namespace {

// Full-scale reference: the tone device plays 12 dB below it, so its RMS
// level is 15 dB below.
constexpr double kToneRmsDb = -15.0;

// The tone as B played it: its frequency, level (relative to the tone as
// recorded) and longest silence, past the start-up and before the end.
void expectTone(const std::vector<std::int16_t>& out, double relativeDb, double toleranceDb, std::size_t maxGap) {
  // Keeps the window below valid: it skips 4000 samples (500 ms) at the start and 800 (100 ms) at
  // the end, and the unsigned subtraction would wrap on a very short recording. A failure here
  // leaves only this helper; the calling test goes on.
  ASSERT_GT(out.size(), 8000u);
  auto tone = analyse(out, 4000, out.size() - 800);
  EXPECT_NEAR(tone.frequencyHz, 1000.0, 5.0);
  // A signal scaled by a half is expected at -15 - 6 = -21 dB.
  EXPECT_NEAR(tone.rmsDbFs, kToneRmsDb + relativeDb, toleranceDb);
  // The gap is in samples: 8 is one millisecond, 160 a packet of 20 ms.
  EXPECT_LT(tone.longestGap, maxGap);
}

// Adds one entry for each callback, so comparing a list with the digits sent catches lost,
// repeated and reordered events at once.
struct DigitLog : GIPSVEDTMFObserver {
  std::vector<int> starts, ends;
  void OnReceivedDTMF(int, int event, bool end) override { (end ? ends : starts).push_back(event); }
};

}  // namespace

TEST(VoiceEngineCall, ToneArrivesAtItsFrequencyAndLevel) {
  CallPair call("clean");
  call.start();
  call.run(5000);

  EXPECT_EQ(call.a.e.volume->GIPSVE_GetSpeechInputLevel(), 7);
  EXPECT_EQ(call.a.e.vqe->GIPSVE_GetVoiceActivityIndicator(call.a.channel), 1);
  EXPECT_EQ(call.b.e.volume->GIPSVE_GetSpeechOutputLevel(call.b.channel), 7);
  EXPECT_EQ(call.a.e.volume->GIPSVE_GetSpeechOutputLevel(call.a.channel), 0) << "B sends silence";
  // The peaks on the 16-bit scale: the tone's, sent and heard, and silence.
  EXPECT_GT(call.a.e.volume->GIPSVE_GetSpeechInputPeak(), 8000);
  EXPECT_LE(call.a.e.volume->GIPSVE_GetSpeechInputPeak(), 32767);
  // A peak 12 dB below full scale is about 32767 * 0.251 = 8230, just over the limit used here.
  EXPECT_GT(call.b.e.volume->GIPSVE_GetSpeechOutputPeak(call.b.channel), 8000);
  EXPECT_EQ(call.a.e.volume->GIPSVE_GetSpeechOutputPeak(call.a.channel), 0);

  GIPS_RTPStatistics b{};
  call.b.e.rtp->GIPSVE_GetRTPStatistics(call.b.channel, b);
  EXPECT_EQ(b.packetsLost, 0u);
  EXPECT_EQ(b.packetsOutOfOrder, 0u);
  // 5000 ms in packets of 20 ms make 250.
  EXPECT_NEAR(b.packetsReceived, 250u, 2u);
  EXPECT_GT(b.rtcpReceived, 0u);
  EXPECT_NE(std::string(b.remoteCname).find("@"), std::string::npos);

  GIPS_RTPStatistics a{};
  call.a.e.rtp->GIPSVE_GetRTPStatistics(call.a.channel, a);
  EXPECT_TRUE(a.remoteReportValid) << "B's receiver report reached A";
  EXPECT_EQ(a.remoteFractionLost, 0);

  auto out = call.stopAndReadB();
  // At least four of the five seconds must have been recorded, so the tone check covers most of
  // the call.
  EXPECT_GT(out.size(), 8000u * 4);
  expectTone(out, 0.0, 1.0, 8);
}

TEST(VoiceEngineCall, TenPercentLossShowsInRtcpAndLeavesNoGaps) {
  CallPair call("lossy");
  // The fixed seed makes the same packets drop on each run.
  std::mt19937 random(20240501);
  // Returning false drops the packet, which happens for about one in ten.
  call.aToB.keepRtp = [&](std::uint32_t, const std::uint8_t*) { return random() % 10 != 0; };
  call.start();
  // About 1500 packets, enough for the share of drops to settle within two points of 10 percent.
  call.run(30000);

  unsigned short fraction = 0;
  unsigned int cumulative = 0, extendedMax = 0, jitter = 0;
  int rtt = -1;
  ASSERT_EQ(call.b.e.rtp->GIPSVE_RTCPStatistics(call.b.channel, fraction, cumulative, extendedMax, jitter, rtt), 0);
  double dropped = double(call.aToB.rtpDropped) / call.aToB.rtpSent;
  EXPECT_NEAR(dropped, 0.10, 0.02);
  // The fraction is in 256ths, so 26 stands for about 10 percent. It covers one report interval
  // only and swings more than the total, hence the wide tolerance.
  EXPECT_NEAR(fraction * 100.0 / 256.0, 10.0, 5.0) << "loss of the last report interval";
  // B learns of a loss only when a later packet arrives, so drops at the very end may not be
  // counted yet.
  EXPECT_NEAR(double(cumulative), double(call.aToB.rtpDropped), 2.0);
  // Starts at -1 above, so this also shows that a value was written.
  EXPECT_GE(rtt, 0);
  EXPECT_LE(rtt, 40);

  // The sender learns the same from B's receiver reports.
  GIPS_RTPStatistics a{};
  call.a.e.rtp->GIPSVE_GetRTPStatistics(call.a.channel, a);
  ASSERT_TRUE(a.remoteReportValid);
  EXPECT_NEAR(a.remoteFractionLost * 100.0 / 256.0, 10.0, 5.0);
  // A knows only what B's latest report said; drops since then are missing, so the tolerance is
  // far wider than for B's own count.
  EXPECT_NEAR(double(a.remoteCumulativeLost), double(call.aToB.rtpDropped), 40.0);

  GIPS_RTPStatistics b{};
  call.b.e.rtp->GIPSVE_GetRTPStatistics(call.b.channel, b);
  // Each lost packet leaves 160 samples that B has to fill in.
  EXPECT_GE(b.samplesConcealed, call.aToB.rtpDropped * 160u);

  // No gap as long as a packet.
  expectTone(call.stopAndReadB(), 0.0, 3.0, 160);
}

TEST(VoiceEngineCall, ReorderedPacketsArePlayedInOrder) {
  CallPair call("reordered");
  // Delays packets 3, 10, 17 and so on without dropping them. About 150 packets are sent in 3000
  // ms, so some 21 are held back, and the check below asks for more than 15.
  call.aToB.holdBack = [](std::uint32_t index) { return index % 7 == 3; };
  call.start();
  call.run(3000);
  GIPS_RTPStatistics b{};
  call.b.e.rtp->GIPSVE_GetRTPStatistics(call.b.channel, b);
  EXPECT_GT(b.packetsOutOfOrder, 15u);
  EXPECT_EQ(b.packetsLost, 0u);
  // None may miss its turn to be played, so the receive buffer has to absorb the whole delay.
  EXPECT_EQ(b.packetsLate, 0u);
  expectTone(call.stopAndReadB(), 0.0, 1.0, 8);
}

TEST(VoiceEngineCall, TelephoneEventsArriveInOrder) {
  CallPair call("digits");
  DigitLog log;
  ASSERT_EQ(call.b.e.dtmf->GIPSVE_RegisterDTMFObserver(call.b.channel, log), 0);
  call.start();
  call.run(200);
  // The pair of nines shows that equal digits in a row stay two events. All eight are handed over
  // at once and have to queue: at 160 ms each they take 1280 ms plus the pauses, well within the
  // run that follows.
  const std::vector<int> digits = {1, 2, 3, 11, 0, 10, 9, 9};
  for (int d : digits) ASSERT_EQ(call.a.e.dtmf->GIPSVE_SendDTMF(call.a.channel, d, true, 160, 10), 0);
  call.run(3000);
  EXPECT_EQ(log.starts, digits);
  EXPECT_EQ(log.ends, digits);
  GIPS_RTPStatistics b{};
  call.b.e.rtp->GIPSVE_GetRTPStatistics(call.b.channel, b);
  EXPECT_EQ(b.packetsLost, 0u);
  EXPECT_EQ(b.packetsDuplicated, 0u) << "each copy of an end has a sequence number of its own";
  EXPECT_EQ(b.packetsInvalid, 0u);
}

TEST(VoiceEngineCall, TelephoneEventsSurviveLossOfTheirFirstPacket) {
  CallPair call("digits-loss");
  DigitLog log;
  call.b.e.dtmf->GIPSVE_RegisterDTMFObserver(call.b.channel, log);
  std::uint32_t droppedStarts = 0;
  // The second byte holds the marker bit and the payload type. Events travel as type 110 in these
  // calls, not as the 106 of the codec list; with another type nothing would match and no packet
  // would be dropped.
  call.aToB.keepRtp = [&](std::uint32_t, const std::uint8_t* packet) {
    // The first packet of an event carries the marker bit.
    bool eventStart = packet[1] == (0x80 | 110);
    droppedStarts += eventStart;
    return !eventStart;
  };
  call.start();
  call.run(400);
  for (int d : {4, 5, 6}) call.a.e.dtmf->GIPSVE_SendDTMF(call.a.channel, d, true, 200, 10);
  call.run(3000);
  // Proves that the hook hit each of the three starts; without it the test could pass with nothing
  // lost.
  EXPECT_EQ(droppedStarts, 3u);
  // With the first packet gone, the start has to be taken from a later packet of the same event,
  // and still be reported once.
  EXPECT_EQ(log.starts, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(log.ends, (std::vector<int>{4, 5, 6}));
}

TEST(VoiceEngineCall, ReceivedEventsAndInBandDigitsSoundInPlayout) {
  // B records silence; A's digits reach B's speaker either way.
  for (bool outBand : {true, false}) {
    CallPair call(outBand ? "tones-2833" : "tones-inband");
    // A records from device 0 and keeps its own speaker. That takes its 1 kHz tone out of the
    // call, which matters because 1000 Hz serves below as the frequency that is absent.
    ASSERT_EQ(call.a.e.hardware->GIPSVE_SetSoundDevices(0, call.a.speaker, false, false, 2), 0);
    call.start();
    call.run(500);
    ASSERT_EQ(call.a.e.dtmf->GIPSVE_SendDTMF(call.a.channel, 5, outBand, 400, 6), 0);
    call.run(1500);
    auto out = call.stopAndReadB();
    // Digit 5 is 770 Hz with 1336 Hz; look for both well above a frequency it lacks.
    double absent = peakPower(out, 1000);
    // A factor of 100 in power is 20 dB; the added 1000 keeps a floor when the absent frequency
    // has almost no power.
    EXPECT_GT(peakPower(out, 770), 100 * absent + 1000) << (outBand ? "telephone event" : "in-band");
    EXPECT_GT(peakPower(out, 1336), 100 * absent + 1000) << (outBand ? "telephone event" : "in-band");
  }
}

TEST(VoiceEngineCall, MuteScalingAndMicVolumeChangeTheLevel) {
  // Halving the output or the mic volume (64 against 128) gives 20 * log10(0.5), about -6 dB, and
  // doubling gives +6. The tone peaks 12 dB below full scale, so it can be doubled without
  // clipping.
  struct Case {
    const char* what;
    bool mute;
    unsigned micVolume;
    float scaling;
    double expectedDb;  // relative to the tone, or below -60 for silence
  } cases[] = {
      {"as recorded", false, 128, 1.0f, 0.0},    {"output scaled by a half", false, 128, 0.5f, -6.0},
      {"output doubled", false, 128, 2.0f, 6.0}, {"mic volume 64", false, 64, 1.0f, -6.0},
      {"muted", true, 128, 1.0f, -100.0},
  };
  for (const auto& c : cases) {
    // Adding 200 keeps the number in the name positive: -100 becomes 100 and 6 becomes 206.
    CallPair call(std::string("level-") + std::to_string(static_cast<int>(c.expectedDb + 200)));
    call.a.e.volume->GIPSVE_SetInputMute(call.a.channel, c.mute);
    call.a.e.volume->GIPSVE_SetMicVolume(c.micVolume);
    call.b.e.volume->GIPSVE_SetChannelOutputVolumeScaling(call.b.channel, c.scaling);
    call.start();
    call.run(2000);
    GIPS_RTPStatistics b{};
    call.b.e.rtp->GIPSVE_GetRTPStatistics(call.b.channel, b);
    // 2000 ms make about 100 packets, and mute must not lower that: silence is sent in place of
    // speech.
    EXPECT_GT(b.packetsReceived, 90u) << c.what << ": packets flow even when muted";
    auto out = call.stopAndReadB();
    // The -100 only marks the muted case; the measured level just has to be under -70.
    if (c.expectedDb < -60) {
      EXPECT_LT(analyse(out, 4000, out.size() - 800).rmsDbFs, -70.0) << c.what;
    } else {
      // expectTone has no label of its own, so this adds the case's name to its failures.
      SCOPED_TRACE(c.what);
      expectTone(out, c.expectedDb, 1.0, 8);
    }
  }
}

TEST(VoiceEngineCall, SilenceIsNotSentWithVoiceActivityDetection) {
  CallPair call("dtx");
  // The last argument disables DTX, so false lets the engine hold packets back during silence.
  ASSERT_EQ(call.b.e.codec->GIPSVE_SetVADStatus(call.b.channel, true, 0, false), 0);
  ASSERT_EQ(call.a.e.codec->GIPSVE_SetVADStatus(call.a.channel, true, 0, false), 0);
  call.start();
  call.run(2000);
  EXPECT_EQ(call.bToA.rtpSent, 0u) << "B records only silence";
  EXPECT_GT(call.aToB.rtpSent, 90u) << "A's tone is speech";
  EXPECT_EQ(call.b.e.vqe->GIPSVE_GetVoiceActivityIndicator(call.b.channel), 0);
  // With DTX disabled the silence goes out again.
  call.b.e.codec->GIPSVE_SetVADStatus(call.b.channel, true, 0, true);
  call.run(1000);
  // The count was still 0 before, so all of these come from the last second, which has room for
  // 50.
  EXPECT_GT(call.bToA.rtpSent, 40u);
}

TEST(VoiceEngineCall, PacketSizesMayDifferPerDirection) {
  CallPair call("sizes");
  GIPS_CodecInst pcma{};
  // Index 1 is PCMA. Only A's sending changes; B keeps its own codec and packet size.
  call.a.e.codec->GIPSVE_GetCodec(1, pcma);
  pcma.pacsize = 240;
  ASSERT_EQ(call.a.e.codec->GIPSVE_SetSendCodec(call.a.channel, pcma), 0);
  call.start();
  call.run(3000);
  // 240 samples are 30 ms, so 3000 ms make 100 packets.
  EXPECT_NEAR(call.aToB.rtpSent, 100u, 2u);
  expectTone(call.stopAndReadB(), 0.0, 1.0, 8);
}

TEST(VoiceEngineCall, KeyFeedbackAndLocalTonesReachOwnPlayout) {
  CallPair call("feedback");
  ASSERT_EQ(call.b.e.dtmf->GIPSVE_SetDTMFFeedbackStatus(true, false), 0);
  call.start();
  call.run(200);
  // This digit goes to A as an event; B hears it only because feedback was turned on.
  ASSERT_EQ(call.b.e.dtmf->GIPSVE_SendDTMF(call.b.channel, 1, true, 200, 10), 0);
  call.run(600);
  ASSERT_EQ(call.b.e.dtmf->GIPSVE_PlayDTMFTone(12, 200, 10), 0);  // 'A': 697 Hz with 1633 Hz
  call.run(600);
  auto out = call.stopAndReadB();
  // B hears its own key press (697/1209 Hz) and the tone, above A's 1 kHz tone.
  double best1209 = peakPower(out, 1209), best1633 = peakPower(out, 1633);
  // Samples 4000 to 4799 are 500 to 600 ms into the call. The key press lasts from about 200 to
  // 400 ms and the local tone starts at about 800 ms, so only A's tone sounds here.
  double reference = voicetest::goertzel(out.data() + 4000, 800, 1000);
  // The digits may be up to 20 dB weaker than A's tone and still count as heard.
  EXPECT_GT(best1209, reference / 100);
  EXPECT_GT(best1633, reference / 100);
  double quiet = voicetest::goertzel(out.data() + 4000, 800, 1209);
  // The same quiet window has almost nothing at 1209 Hz, so the peak found comes from the key
  // press and not from A's tone.
  EXPECT_GT(best1209, 100 * quiet);
}

namespace {

// The engine's trace lines as B's callback got them, each with the time
// the call had run when it came.
struct TraceLines : GIPSVETraceCallback {
  // Has to point at the caller's clock before the callback is registered, since Print reads
  // through it for each line.
  int* nowMs = nullptr;
  std::vector<std::pair<int, std::string>> lines;
  void Print(const char* line) override { lines.emplace_back(*nowMs, line); }
  // Gives the time of the first line containing the text, or -1 if there is none, and sets count
  // to the number of such lines. It scans from the beginning each time, so counts cover the whole
  // call.
  int firstAt(const std::string& text, int& count) const {
    int at = -1;
    count = 0;
    for (const auto& l : lines) {
      if (l.second.find(text) == std::string::npos) continue;
      if (count++ == 0) at = l.first;
    }
    return at;
  }
};

}  // namespace

// The first packet each way is told once a playout and a send, whether or
// not a trace file is open; A's first packet sounds at B the receive
// buffer's delay after it arrived.
TEST(VoiceEngineCall, FirstPacketEachWayIsTracedOnceAndHeardABufferLater) {
  CallPair call("firsts");
  int nowMs = 0;
  TraceLines trace;
  trace.nowMs = &nowMs;
  ASSERT_EQ(call.b.e.base->GIPSVE_SetTraceCallback(&trace), 0);
  call.start();
  // The clock moves on after each step, so a line is stamped with the start of its 10 ms step, and
  // 0 means the first step.
  for (; nowMs < 1000; nowMs += 10) call.run(10);
  // The trailing space keeps channel 1 from matching channel 10.
  const std::string channel = "channel " + std::to_string(call.b.channel) + " ";
  int sentCount = 0, playedCount = 0;
  const int sentAt = trace.firstAt(channel + "first packet sent", sentCount);
  const int playedAt = trace.firstAt(channel + "first packet played", playedCount);
  EXPECT_EQ(sentCount, 1);
  EXPECT_EQ(playedCount, 1);
  EXPECT_EQ(sentAt, 0);
  EXPECT_GE(playedAt, 0);
  EXPECT_LE(playedAt, 80) << "the buffer's 60 ms after the first arrival, and a tick";

  // Playout started again is told again.
  call.b.e.base->GIPSVE_StopPlayout(call.b.channel);
  call.b.e.base->GIPSVE_StartPlayout(call.b.channel);
  for (int end = nowMs + 200; nowMs < end; nowMs += 10) call.run(10);
  trace.firstAt(channel + "first packet played", playedCount);
  // One line from each playout; the count includes the one found before.
  EXPECT_EQ(playedCount, 2);
  // Locals are destroyed in reverse order, so trace goes before call. The engine must let go of
  // the callback while it still exists.
  call.b.e.base->GIPSVE_SetTraceCallback(nullptr);
  call.stopAndReadB();
}
