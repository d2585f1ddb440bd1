#include "RtpPacket.h"

namespace voiceengine {

std::size_t writeRtpHeader(const RtpHeader& header, std::uint8_t* out) {
  out[0] = 0x80;
  out[1] = static_cast<std::uint8_t>((header.marker ? 0x80 : 0) | (header.payloadType & 0x7F));
  put16(out + 2, header.sequence);
  put32(out + 4, header.timestamp);
  put32(out + 8, header.ssrc);
  return kRtpHeaderSize;
}

bool parseRtp(const std::uint8_t* data, std::size_t size, RtpView& view) {
  if (data == nullptr || size < kRtpHeaderSize) return false;
  if ((data[0] >> 6) != 2) return false;
  bool padding = (data[0] & 0x20) != 0;
  bool extension = (data[0] & 0x10) != 0;
  std::size_t csrcCount = data[0] & 0x0F;
  view.header.marker = (data[1] & 0x80) != 0;
  view.header.payloadType = data[1] & 0x7F;
  view.header.sequence = get16(data + 2);
  view.header.timestamp = get32(data + 4);
  view.header.ssrc = get32(data + 8);

  std::size_t offset = kRtpHeaderSize + 4 * csrcCount;
  if (offset > size) return false;
  if (extension) {
    if (offset + 4 > size) return false;
    std::size_t words = get16(data + offset + 2);
    offset += 4 + 4 * words;
    if (offset > size) return false;
  }
  std::size_t end = size;
  if (padding) {
    std::size_t pad = data[size - 1];
    if (pad == 0 || offset + pad > size) return false;
    end -= pad;
  }
  view.payload = data + offset;
  view.payloadSize = end - offset;
  return true;
}

void writeTelephoneEvent(const TelephoneEvent& event, std::uint8_t* out) {
  out[0] = event.event;
  out[1] = static_cast<std::uint8_t>((event.end ? 0x80 : 0) | (event.volume & 0x3F));
  put16(out + 2, event.duration);
}

bool parseTelephoneEvent(const std::uint8_t* payload, std::size_t size, TelephoneEvent& event) {
  if (payload == nullptr || size < kTelephoneEventSize) return false;
  event.event = payload[0];
  event.end = (payload[1] & 0x80) != 0;
  event.volume = payload[1] & 0x3F;
  event.duration = get16(payload + 2);
  return true;
}

}  // namespace voiceengine
