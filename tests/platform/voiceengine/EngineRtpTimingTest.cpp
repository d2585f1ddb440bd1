// What a peer sees of the sender's timing: the copies of a telephone event's
// end, and the RTP timestamps of sender reports against their NTP times.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CallFixture.h"
#include "RtcpPacket.h"
#include "RtpPacket.h"

using voicetest::CallPair;
using namespace voiceengine;

namespace {

struct SentRtp {
  RtpHeader header;
  TelephoneEvent event;
  bool isEvent = false;
  std::int64_t sentAtMs = 0;
};

struct SentRtcp {
  RtcpIn report;
  std::int64_t sentAtMs = 0;
};

// Records what A sends, with A's engine time of sending.
void recordA(CallPair& call, std::vector<SentRtp>& rtp, std::vector<SentRtcp>& rtcp) {
  call.aToB.keepRtp = [&call, &rtp](std::uint32_t, const std::uint8_t* packet) {
    RtpView view;
    // The RTP header alone says how long the packet is: events are 16 bytes.
    bool isEvent = (packet[1] & 0x7F) == 110;
    EXPECT_TRUE(parseRtp(packet, isEvent ? 16 : 12 + 160, view));
    SentRtp sent;
    sent.header = view.header;
    sent.isEvent = isEvent;
    if (isEvent) parseTelephoneEvent(view.payload, view.payloadSize, sent.event);
    sent.sentAtMs = call.a.e.engine->ClockNow();
    rtp.push_back(sent);
    return true;
  };
  call.aToB.seeRtcp = [&call, &rtcp](const std::uint8_t* packet, int length) {
    SentRtcp sent;
    EXPECT_TRUE(parseRtcp(packet, static_cast<std::size_t>(length), sent.report));
    sent.sentAtMs = call.a.e.engine->ClockNow();
    rtcp.push_back(sent);
  };
}

// A call whose A side is recorded as it sends, reporting every 200 ms.
struct RecordedCall {
  explicit RecordedCall(const std::string& name) : call(name) {
    call.a.e.engine->SetRTCPInterval(200);
    recordA(call, rtp, rtcp);
  }
  RecordedCall(const RecordedCall&) = delete;
  RecordedCall& operator=(const RecordedCall&) = delete;
  CallPair call;
  std::vector<SentRtp> rtp;
  std::vector<SentRtcp> rtcp;
};

// NTP time difference in 8 kHz samples (the NTP fraction is 2^-32 s).
std::int64_t ntpDifferenceInSamples(std::uint64_t later, std::uint64_t earlier) {
  auto difference = static_cast<std::int64_t>(later - earlier);
  return (difference * 8000 + (std::int64_t(1) << 31)) >> 32;
}

}  // namespace

TEST(VoiceEngineTiming, EventEndGoesOutThreeTimesAPacketIntervalApartWithSequenceNumbersOfItsOwn) {
  RecordedCall recorded("event-end");
  auto& [call, rtp, rtcp] = recorded;
  call.start();
  call.run(200);
  ASSERT_EQ(call.a.e.dtmf->GIPSVE_SendDTMF(call.a.channel, 7, true, 100, 10), 0);
  call.run(400);

  // Every packet of the stream, events and audio, one sequence number apart.
  ASSERT_GT(rtp.size(), 20u);
  for (std::size_t i = 1; i < rtp.size(); ++i) {
    ASSERT_EQ(static_cast<std::uint16_t>(rtp[i - 1].header.sequence + 1), rtp[i].header.sequence) << i;
  }
  std::vector<SentRtp> ends;
  std::size_t firstEvent = rtp.size(), afterEvent = 0;
  for (std::size_t i = 0; i < rtp.size(); ++i) {
    if (!rtp[i].isEvent) continue;
    firstEvent = std::min(firstEvent, i);
    afterEvent = i + 1;
    if (rtp[i].event.end) ends.push_back(rtp[i]);
  }
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_TRUE(rtp[firstEvent].header.marker);
  for (std::size_t i = 0; i < ends.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ends[i].event.event, 7);
    EXPECT_EQ(ends[i].event.duration, 800) << "100 ms";
    EXPECT_EQ(ends[i].header.timestamp, rtp[firstEvent].header.timestamp);
    EXPECT_FALSE(ends[i].header.marker);
    if (i > 0) {
      EXPECT_EQ(ends[i].sentAtMs - ends[i - 1].sentAtMs, 20) << "one packet interval";
    }
  }
  // The audio after the event starts a talkspurt, at the time it is sent.
  ASSERT_LT(afterEvent, rtp.size());
  EXPECT_FALSE(rtp[afterEvent].isEvent);
  EXPECT_TRUE(rtp[afterEvent].header.marker);
  EXPECT_EQ(rtp[afterEvent].header.timestamp - rtp[firstEvent].header.timestamp,
            static_cast<std::uint32_t>((rtp[afterEvent].sentAtMs - rtp[firstEvent].sentAtMs) * 8));
}

// Every sender report, the last one sent at close between two ticks
// included, maps its NTP time to the RTP timestamp of that moment.
TEST(VoiceEngineTiming, SenderReportsAtAndBetweenTicksShareOneMapping) {
  RecordedCall recorded("sr-mapping");
  auto& [call, rtp, rtcp] = recorded;
  call.start();
  call.run(2000);
  // 7 ms past a tick: the close-time report falls between two ticks.
  call.a.e.engine->AdvanceClock(7);
  ASSERT_EQ(call.a.e.base->GIPSVE_StopSend(call.a.channel), 0);

  ASSERT_GE(rtcp.size(), 3u);
  const RtcpIn& close = rtcp.back().report;
  ASSERT_TRUE(close.bye);
  ASSERT_TRUE(close.sender);
  const RtcpIn& first = rtcp.front().report;
  ASSERT_TRUE(first.sender);
  for (const SentRtcp& sent : rtcp) {
    SCOPED_TRACE(sent.sentAtMs);
    EXPECT_EQ(static_cast<std::int64_t>(sent.report.info.rtpTimestamp - first.info.rtpTimestamp),
              ntpDifferenceInSamples(sent.report.info.ntp, first.info.ntp));
  }
  // And the mapping is the media's: the last packet's timestamp, 160 samples
  // a packet on, is where the report's moment falls.
  std::int64_t sinceLastPacket = static_cast<std::int64_t>(close.info.rtpTimestamp - rtp.back().header.timestamp);
  EXPECT_EQ(sinceLastPacket, 160 + 7 * 8);
}

// A party that sent media since the report before last reports as a sender,
// also at close right after a report; one that did not, as a receiver.
TEST(VoiceEngineTiming, SenderReportsFollowMediaOfTheLastTwoIntervals) {
  RecordedCall recorded("sr-senders");
  auto& [call, rtp, rtcp] = recorded;
  call.start();
  call.run(400);
  // Close in the tick that sent a report: nothing was sent since it.
  std::size_t reports = rtcp.size();
  while (rtcp.size() == reports) call.a.e.engine->AdvanceClock(1);
  ASSERT_EQ(call.a.e.base->GIPSVE_StopSend(call.a.channel), 0);
  ASSERT_TRUE(rtcp.back().report.bye);
  EXPECT_TRUE(rtcp.back().report.sender) << "media went out in the interval before the last report";

  // With voice activity detection and silence, media stops: the next report
  // still counts A as a sender, the one after that no longer.
  RecordedCall quietCall("sr-quiet");
  auto& [quiet, quietRtp, quietRtcp] = quietCall;
  ASSERT_EQ(quiet.a.e.hardware->GIPSVE_SetSoundDevices(0, quiet.a.speaker, false, false, 2), 0);
  ASSERT_EQ(quiet.a.e.codec->GIPSVE_SetVADStatus(quiet.a.channel, true, 0, false), 0);
  quiet.start();
  quiet.run(400);
  ASSERT_EQ(quiet.a.e.dtmf->GIPSVE_SendDTMF(quiet.a.channel, 1, true, 60, 10), 0);
  quiet.run(200);
  ASSERT_FALSE(quietRtp.empty());
  quiet.run(1500);
  std::size_t afterMedia = 0;
  // A tick sends its media before its report: a report of the last packet's
  // tick comes after it.
  while (afterMedia < quietRtcp.size() && quietRtcp[afterMedia].sentAtMs < quietRtp.back().sentAtMs) ++afterMedia;
  ASSERT_LT(afterMedia + 2, quietRtcp.size());
  EXPECT_TRUE(quietRtcp[afterMedia].report.sender);
  EXPECT_TRUE(quietRtcp[afterMedia + 1].report.sender);
  EXPECT_FALSE(quietRtcp[afterMedia + 2].report.sender);
  ASSERT_EQ(quiet.a.e.base->GIPSVE_StopSend(quiet.a.channel), 0);
  EXPECT_TRUE(quietRtcp.back().report.bye);
  EXPECT_FALSE(quietRtcp.back().report.sender);
}
