// The RTCP side of a channel: reports sent on the media clock, reports
// received, and the figures read from both.

#include <algorithm>
#include <cstring>

#include "Channel.h"
#include "Codecs.h"
#include "EngineCore.h"
#include "RtcpPacket.h"

namespace voiceengine {

void Channel::scheduleRtcpLocked(std::int64_t nowMs, bool first) {
  // Randomised between half and one and a half intervals, so that parties
  // that started together do not report in lockstep; the first comes sooner.
  int interval = core_.rtcpInterval();
  // With an interval of 5000 ms the wait lies between 2500 and 7500 ms, and the first report comes
  // after 1250 to 3750 ms.
  std::uniform_int_distribution<int> spread(interval / 2, interval + interval / 2);
  int wait = spread(random_);
  nextRtcp_ = nowMs + (first ? wait / 2 : wait);
  rtcpScheduled_ = true;
}

// Appends one report to outgoing_, from where tick or stopSend sends it. It carries a reception
// block once a remote source has been heard.
void Channel::buildRtcpLocked(std::int64_t nowMs, bool bye) {
  RtcpOut report;
  report.ssrc = ssrc_;
  // A sender is who sent media since the report before last.
  report.sender = (sentSinceReport_ || sentBeforeLastReport_) && packetsSent_ > 0;
  report.info.ntp = core_.ntpNow();
  // The RTP timestamp of this very moment on the sampling clock, also between
  // ticks and after sending stopped.
  std::int64_t sinceAnchorUs = std::max<std::int64_t>(0, core_.nowUs() - rtpAnchorUs_);
  // Extrapolates from the last anchor: 10 ms after it is 10000 microseconds, which adds 80 samples
  // at 8 kHz.
  report.info.rtpTimestamp = rtpAnchorTimestamp_ + static_cast<std::uint32_t>(sinceAnchorUs * kSampleRate / 1000000);
  report.info.packetCount = packetsSent_;
  report.info.octetCount = octetsSent_;
  if (haveRemote_ && stats_.started()) {
    report.hasBlock = true;
    report.block.ssrc = remoteSsrc_;
    report.block.fractionLost = stats_.closeInterval();
    report.block.cumulativeLost = stats_.cumulativeLost();
    report.block.extendedMax = stats_.extendedMax();
    report.block.jitter = stats_.jitter();
    // Zero means no sender report has arrived yet, and the block's two echo fields keep their
    // defaults.
    if (lastSrMiddle_ != 0) {
      report.block.lastSr = lastSrMiddle_;
      // The delay is in units of 1/65536 second, so 500 ms becomes 32768. The other side subtracts
      // it to get the round trip.
      report.block.delaySinceLastSr = static_cast<std::uint32_t>((nowMs - lastSrArrival_) * 65536 / 1000);
    }
  }
  report.cname = cname_;
  report.bye = bye;
  Packet& packet = nextPacketLocked();
  packet.rtcp = true;
  packet.size = buildRtcp(report, packet.data, sizeof packet.data);
  // A report that could not be built is taken back so that no empty packet is sent, and the sender
  // flags below stay as they were.
  if (packet.size == 0) {
    outgoing_.pop_back();
    return;
  }
  // Shifts the history by one report. After media stops, the next report still counts this side as
  // a sender, and the one after that does not.
  sentBeforeLastReport_ = sentSinceReport_;
  sentSinceReport_ = false;
  ++rtcpSent_;
}

int Channel::receivedRtcp(const void* data, int length) {
  if (data == nullptr || length <= 0) return GIPSVE_ERR_INVALID_ARGUMENT;
  RtcpIn report;
  if (!parseRtcp(static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(length), report)) {
    return GIPSVE_ERR_INVALID_PACKET;
  }
  // Both clocks are read before waiting for the lock, so a busy channel does not lengthen the
  // measured round trip.
  std::int64_t now = core_.now();
  std::uint64_t ntpNow = core_.ntpNow();
  std::lock_guard<std::mutex> lock(mutex_);
  ++rtcpReceived_;
  if (report.sender) {
    // The middle 32 bits of the NTP time, 16 of seconds and 16 of fraction, are the form a report
    // block echoes.
    lastSrMiddle_ = static_cast<std::uint32_t>(report.info.ntp >> 16);
    lastSrArrival_ = now;
  }
  for (const ReportBlock& block : report.blocks) {
    // Blocks about other sources say nothing of this channel's stream.
    if (block.ssrc != ssrc_) continue;
    remoteReportValid_ = true;
    remoteReport_ = block;
    if (block.lastSr != 0) {
      auto middleNow = static_cast<std::uint32_t>(ntpNow >> 16);
      // Round trip is now, less the echoed report time, less the far end's delay. If 98304 units
      // (1.5 s) have passed and the delay was 65536 (1 s), 32768 remain, which is 500 ms. Unsigned
      // subtraction copes with wraparound, and a negative result is ignored, leaving the earlier
      // figure.
      auto rtt = static_cast<std::int32_t>(middleNow - block.lastSr - block.delaySinceLastSr);
      if (rtt >= 0) rttMs_ = static_cast<int>(std::int64_t(rtt) * 1000 / 65536);
    }
  }
  // A report without a name does not erase the one already known.
  if (!report.cname.empty()) remoteCname_ = report.cname;
  if (report.bye) remoteBye_ = true;
  return 0;
}

// Reads the last closed loss interval without closing another, so polling does not disturb the
// figures sent in reports. The round trip is 0 until a report has allowed it to be measured.
void Channel::rtcpStatistics(unsigned short& fractionLost, unsigned int& cumulativeLost, unsigned int& extendedMax,
                             unsigned int& jitter, int& rttMs) const {
  std::lock_guard<std::mutex> lock(mutex_);
  fractionLost = stats_.lastFraction();
  cumulativeLost = stats_.cumulativeLost();
  extendedMax = stats_.extendedMax();
  jitter = stats_.jitter();
  rttMs = rttMs_;
}

void Channel::statistics(GIPS_RTPStatistics& s) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::memset(&s, 0, sizeof s);
  s.packetsReceived = stats_.received();
  s.packetsLost = stats_.cumulativeLost();
  s.packetsOutOfOrder = stats_.outOfOrder();
  s.packetsDuplicated = stats_.duplicates();
  s.packetsLate = static_cast<std::uint32_t>(jitter_.latePackets());
  s.packetsInvalid = invalid_;
  s.samplesConcealed = static_cast<std::uint32_t>(jitter_.concealedSamples());
  s.samplesSilent = static_cast<std::uint32_t>(jitter_.silentSamples());
  s.intervalExpected = stats_.lastIntervalExpected();
  s.intervalLost = stats_.lastIntervalLost();
  s.packetsSent = packetsSent_;
  s.octetsSent = octetsSent_;
  s.rtcpSent = rtcpSent_;
  s.rtcpReceived = rtcpReceived_;
  s.remoteReportValid = remoteReportValid_;
  s.remoteFractionLost = remoteReport_.fractionLost;
  s.remoteCumulativeLost = remoteReport_.cumulativeLost;
  s.remoteExtendedMax = remoteReport_.extendedMax;
  s.remoteJitter = remoteReport_.jitter;
  s.remoteBye = remoteBye_;
  // A long name is cut to leave room for the terminating zero.
  std::size_t n = std::min(remoteCname_.size(), sizeof s.remoteCname - 1);
  std::memcpy(s.remoteCname, remoteCname_.data(), n);
  s.remoteCname[n] = '\0';
}

}  // namespace voiceengine
