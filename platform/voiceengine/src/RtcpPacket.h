#pragma once
// RTCP compound packets (RFC 3550): SR or RR with at most one report block,
// SDES with the CNAME, and BYE.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace voiceengine {

struct ReportBlock {
  std::uint32_t ssrc = 0;
  std::uint8_t fractionLost = 0;
  std::uint32_t cumulativeLost = 0;  // 24 bits on the wire
  std::uint32_t extendedMax = 0;
  std::uint32_t jitter = 0;
  std::uint32_t lastSr = 0;
  std::uint32_t delaySinceLastSr = 0;  // 1/65536 s
};

// What a sender report adds to a receiver report.
struct SenderInfo {
  std::uint64_t ntp = 0;
  std::uint32_t rtpTimestamp = 0;
  std::uint32_t packetCount = 0;
  std::uint32_t octetCount = 0;
};

struct RtcpOut {
  std::uint32_t ssrc = 0;
  bool sender = false;
  SenderInfo info;
  bool hasBlock = false;
  ReportBlock block;
  std::string cname;
  bool bye = false;
};

// Returns the compound's size, 0 when it does not fit.
std::size_t buildRtcp(const RtcpOut& report, std::uint8_t* out, std::size_t capacity);

struct RtcpIn {
  std::uint32_t ssrc = 0;
  bool sender = false;
  SenderInfo info;
  std::vector<ReportBlock> blocks;
  std::string cname;
  bool bye = false;
};

// False on anything that is not a well-formed compound starting with SR or RR.
bool parseRtcp(const std::uint8_t* data, std::size_t size, RtcpIn& report);

}  // namespace voiceengine
