#include "RtcpPacket.h"

#include <cstring>

#include "RtpPacket.h"

namespace voiceengine {
namespace {
constexpr std::uint8_t kSr = 200;
constexpr std::uint8_t kRr = 201;
constexpr std::uint8_t kSdes = 202;
constexpr std::uint8_t kBye = 203;
constexpr std::uint8_t kCnameItem = 1;
constexpr std::size_t kBlockSize = 24;

void writeHeader(std::uint8_t* p, int count, std::uint8_t type, std::size_t bytes) {
  p[0] = static_cast<std::uint8_t>(0x80 | (count & 0x1F));
  p[1] = type;
  put16(p + 2, static_cast<std::uint16_t>(bytes / 4 - 1));
}

void writeBlock(const ReportBlock& b, std::uint8_t* p) {
  put32(p, b.ssrc);
  std::uint32_t lost = b.cumulativeLost > 0x7FFFFF ? 0x7FFFFF : b.cumulativeLost;
  put32(p + 4, (std::uint32_t(b.fractionLost) << 24) | lost);
  put32(p + 8, b.extendedMax);
  put32(p + 12, b.jitter);
  put32(p + 16, b.lastSr);
  put32(p + 20, b.delaySinceLastSr);
}

ReportBlock readBlock(const std::uint8_t* p) {
  ReportBlock b;
  b.ssrc = get32(p);
  b.fractionLost = p[4];
  b.cumulativeLost = get32(p + 4) & 0xFFFFFF;
  // A negative 24-bit count (more duplicates than losses) reads as none.
  if (b.cumulativeLost & 0x800000) b.cumulativeLost = 0;
  b.extendedMax = get32(p + 8);
  b.jitter = get32(p + 12);
  b.lastSr = get32(p + 16);
  b.delaySinceLastSr = get32(p + 20);
  return b;
}

}  // namespace

std::size_t buildRtcp(const RtcpOut& r, std::uint8_t* out, std::size_t capacity) {
  std::size_t cnameLength = r.cname.size() > 255 ? 255 : r.cname.size();
  std::size_t reportSize = 8 + (r.sender ? 20 : 0) + (r.hasBlock ? kBlockSize : 0);
  std::size_t sdesSize = (4 + 4 + 2 + cnameLength + 1 + 3) / 4 * 4;
  std::size_t byeSize = r.bye ? 8 : 0;
  std::size_t total = reportSize + sdesSize + byeSize;
  if (total > capacity) return 0;

  std::uint8_t* p = out;
  writeHeader(p, r.hasBlock ? 1 : 0, r.sender ? kSr : kRr, reportSize);
  put32(p + 4, r.ssrc);
  std::size_t at = 8;
  if (r.sender) {
    put32(p + 8, static_cast<std::uint32_t>(r.info.ntp >> 32));
    put32(p + 12, static_cast<std::uint32_t>(r.info.ntp));
    put32(p + 16, r.info.rtpTimestamp);
    put32(p + 20, r.info.packetCount);
    put32(p + 24, r.info.octetCount);
    at = 28;
  }
  if (r.hasBlock) writeBlock(r.block, p + at);
  p += reportSize;

  std::memset(p, 0, sdesSize);
  writeHeader(p, 1, kSdes, sdesSize);
  put32(p + 4, r.ssrc);
  p[8] = kCnameItem;
  p[9] = static_cast<std::uint8_t>(cnameLength);
  std::memcpy(p + 10, r.cname.data(), cnameLength);
  p += sdesSize;

  if (r.bye) {
    writeHeader(p, 1, kBye, byeSize);
    put32(p + 4, r.ssrc);
  }
  return total;
}

bool parseRtcp(const std::uint8_t* data, std::size_t size, RtcpIn& r) {
  if (data == nullptr || size < 8) return false;
  bool first = true;
  std::size_t offset = 0;
  while (offset < size) {
    if (size - offset < 4) return false;
    const std::uint8_t* p = data + offset;
    if ((p[0] >> 6) != 2) return false;
    int count = p[0] & 0x1F;
    std::uint8_t type = p[1];
    std::size_t length = (std::size_t(get16(p + 2)) + 1) * 4;
    if (length > size - offset) return false;
    bool padded = (p[0] & 0x20) != 0;
    if (padded && offset + length != size) return false;
    if (first && type != kSr && type != kRr) return false;
    first = false;

    std::size_t body = length;
    if (padded) {
      std::size_t pad = p[length - 1];
      if (pad == 0 || pad > length - 4) return false;
      body -= pad;
    }
    if (type == kSr || type == kRr) {
      std::size_t fixed = type == kSr ? 28 : 8;
      if (body < fixed + kBlockSize * std::size_t(count)) return false;
      r.ssrc = get32(p + 4);
      if (type == kSr) {
        r.sender = true;
        r.info.ntp = (std::uint64_t(get32(p + 8)) << 32) | get32(p + 12);
        r.info.rtpTimestamp = get32(p + 16);
        r.info.packetCount = get32(p + 20);
        r.info.octetCount = get32(p + 24);
      }
      for (int i = 0; i < count; ++i) r.blocks.push_back(readBlock(p + fixed + kBlockSize * std::size_t(i)));
    } else if (type == kSdes) {
      std::size_t at = 4;
      for (int chunk = 0; chunk < count; ++chunk) {
        if (at + 4 > body) return false;
        std::uint32_t ssrc = get32(p + at);
        at += 4;
        // Items until a zero type, then padding to the next word.
        while (true) {
          if (at >= body) return false;
          std::uint8_t item = p[at];
          if (item == 0) break;
          if (at + 2 > body) return false;
          std::size_t itemLength = p[at + 1];
          if (at + 2 + itemLength > body) return false;
          if (item == kCnameItem && ssrc == r.ssrc) {
            r.cname.assign(reinterpret_cast<const char*>(p + at + 2), itemLength);
          }
          at += 2 + itemLength;
        }
        at = (at + 4) / 4 * 4;
      }
    } else if (type == kBye) {
      for (int i = 0; i < count; ++i) {
        if (4 + 4 * std::size_t(i + 1) > body) return false;
        if (get32(p + 4 + 4 * std::size_t(i)) == r.ssrc) r.bye = true;
      }
    }
    offset += length;
  }
  return true;
}

}  // namespace voiceengine
