#pragma once
// RTP fixed header (RFC 3550) and the telephone-event payload (RFC 2833).

#include <cstddef>
#include <cstdint>

namespace voiceengine {

constexpr std::size_t kRtpHeaderSize = 12;

struct RtpHeader {
  bool marker = false;
  std::uint8_t payloadType = 0;
  std::uint16_t sequence = 0;
  std::uint32_t timestamp = 0;
  std::uint32_t ssrc = 0;
};

// Writes the 12-byte header; returns its size.
std::size_t writeRtpHeader(const RtpHeader& header, std::uint8_t* out);

struct RtpView {
  RtpHeader header;
  const std::uint8_t* payload = nullptr;
  std::size_t payloadSize = 0;
};

// Checks version, CSRC list, extension and padding against the length.
bool parseRtp(const std::uint8_t* data, std::size_t size, RtpView& view);

struct TelephoneEvent {
  std::uint8_t event = 0;
  bool end = false;
  std::uint8_t volume = 0;     // dB below 0 dBm0, 0-63
  std::uint16_t duration = 0;  // in timestamp units
};

constexpr std::size_t kTelephoneEventSize = 4;
void writeTelephoneEvent(const TelephoneEvent& event, std::uint8_t* out);
bool parseTelephoneEvent(const std::uint8_t* payload, std::size_t size, TelephoneEvent& event);

inline void put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 8);
  p[1] = static_cast<std::uint8_t>(v);
}
inline void put32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 24);
  p[1] = static_cast<std::uint8_t>(v >> 16);
  p[2] = static_cast<std::uint8_t>(v >> 8);
  p[3] = static_cast<std::uint8_t>(v);
}
inline std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
inline std::uint32_t get32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

}  // namespace voiceengine
