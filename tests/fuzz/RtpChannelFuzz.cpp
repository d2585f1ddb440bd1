// Packets from the network into a channel that plays: records of one kind
// byte (0 RTP, 1 RTCP, 2 an RFC 2833 telephone event, whose bytes are put
// behind an RTP header of the event's payload type), one length byte and
// that many bytes. The engine's clock moves on between records, so the
// jitter buffer, the decoder, the statistics and the reports all run.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "voiceengine/GIPSVEBase.h"
#include "voiceengine/GIPSVECommon.h"
#include "voiceengine/GIPSVEDTMF.h"
#include "voiceengine/GIPSVENetwork.h"
#include "voiceengine/GIPSVoiceEngine.h"

namespace {

constexpr unsigned char kEventPayloadType = 101;

class NoWire : public GIPS_transport {
 public:
  int SendRtpPacket(int, const void*, int length) override { return length; }
  int SendRtcpPacket(int, const void*, int length) override { return length; }
};

class Events : public GIPSVEDTMFObserver {
 public:
  void OnReceivedDTMF(int, int, bool) override {}
};

struct Playing {
  Playing() {
    engine = GIPSVoiceEngine::Create();
    engine->UseManualClock(true);
    base = GIPSVEBase::GetInterface(engine);
    network = GIPSVENetwork::GetInterface(engine);
    dtmf = GIPSVEDTMF::GetInterface(engine);
    base->GIPSVE_Init();
    channel = base->GIPSVE_CreateChannel();
    network->GIPSVE_SetExternalTransport(channel, true, &wire);
    dtmf->GIPSVE_SetSendDTMFPayloadType(channel, kEventPayloadType);
    dtmf->GIPSVE_RegisterDTMFObserver(channel, events);
    base->GIPSVE_StartPlayout(channel);
  }
  GIPSVoiceEngine* engine = nullptr;
  GIPSVEBase* base = nullptr;
  GIPSVENetwork* network = nullptr;
  GIPSVEDTMF* dtmf = nullptr;
  NoWire wire;
  Events events;
  int channel = -1;
  std::uint16_t sequence = 0;
};

Playing& playing() {
  static Playing* const p = new Playing;
  return *p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Playing& p = playing();
  std::size_t at = 0;
  while (at + 2 <= size) {
    const int kind = data[at] % 3;
    const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
    const std::uint8_t* bytes = data + at + 2;
    at += 2 + length;
    if (kind == 0) {
      p.network->GIPSVE_ReceivedRTPPacket(p.channel, bytes, static_cast<int>(length));
    } else if (kind == 1) {
      p.network->GIPSVE_ReceivedRTCPPacket(p.channel, bytes, static_cast<int>(length));
    } else {
      ++p.sequence;
      std::vector<std::uint8_t> packet = {0x80, kEventPayloadType, static_cast<std::uint8_t>(p.sequence >> 8),
                                          static_cast<std::uint8_t>(p.sequence), 0, 0, 0x10, 0, 0x12, 0x34, 0x56, 0x78};
      packet.insert(packet.end(), bytes, bytes + length);
      p.network->GIPSVE_ReceivedRTPPacket(p.channel, packet.data(), static_cast<int>(packet.size()));
    }
    p.engine->AdvanceClock(10);
  }
  return 0;
}
