// A session's packets as an independent libsrtp receiver with the default
// replay protection takes them: every packet must authenticate and none may
// repeat a sequence number, telephone events' ends included.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <srtp2/srtp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <voiceengine/VoiceEngine.h>

#include <cstring>
#include <string>
#include <vector>

#include "FerrowFixture.h"
#include "LibraryState.h"
#include "RtpApi.h"
#include "SrtpPacketProc.h"

using ferrowtest::FerrowTest;

namespace {

// The far end's receiver: libsrtp's defaults for AES counter mode with an
// 80-bit tag, replay window included.
class SrtpReceiver {
 public:
  explicit SrtpReceiver(const std::string& key) {
    srtp_policy_t policy;
    std::memset(&policy, 0, sizeof policy);
    srtp_crypto_policy_set_rtp_default(&policy.rtp);
    srtp_crypto_policy_set_rtcp_default(&policy.rtcp);
    policy.ssrc.type = ssrc_any_inbound;
    std::memcpy(material_, key.data(), sizeof material_);
    policy.key = material_;
    EXPECT_EQ(srtp_create(&session_, &policy), srtp_err_status_ok);
  }
  ~SrtpReceiver() {
    if (session_ != nullptr) srtp_dealloc(session_);
  }
  srtp_err_status_t unprotect(std::vector<unsigned char>& packet) {
    int length = static_cast<int>(packet.size());
    srtp_err_status_t status = srtp_unprotect(session_, packet.data(), &length);
    if (status == srtp_err_status_ok) packet.resize(static_cast<std::size_t>(length));
    return status;
  }

 private:
  unsigned char material_[30];
  srtp_t session_ = nullptr;
};

struct Arrival {
  std::vector<unsigned char> packet;  // unprotected
  srtp_err_status_t status;
  std::int64_t sentAtMs;  // the engine's time of the tick that sent it
  std::uint16_t sequence() const { return static_cast<std::uint16_t>((packet[2] << 8) | packet[3]); }
  bool isEvent() const { return packet.size() == 16 && (packet[1] & 0x7F) == 110; }
  bool isEnd() const { return isEvent() && (packet[13] & 0x80) != 0; }
};

}  // namespace

TEST_F(FerrowTest, TelephoneEventEndsPassAStandardSrtpReceiver) {
  ASSERT_GT(MixerInitialize(0, nullptr), 0);
  // The engine's clock is run by the test, so each packet's time of sending
  // is known exactly.
  GIPSVoiceEngine* engine = ferrow::state().engine;
  engine->UseManualClock(true);
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  SrtpPacketProc processor(srtpKeyFrom("outbound key"), srtpKeyFrom("inbound key"));
  ASSERT_TRUE(processor.ok());
  ASSERT_EQ(RtpSetPacketProc(&processor), 0);
  int local = ferrowtest::freePortPair(), far = ferrowtest::freePortPair();
  int farRtp = ferrowtest::bindLoopback(far), farRtcp = ferrowtest::bindLoopback(far + 1);
  char host[] = "127.0.0.1";
  ASSERT_EQ(RtpOpenSession(host, host, static_cast<unsigned>(far), static_cast<unsigned>(local), 20, 0, 0, true), 0);

  SrtpReceiver receiver(srtpKeyFrom("outbound key"));
  std::vector<Arrival> arrivals;
  // Advances the clock by a tick and takes in every RTP packet it sent.
  auto tick = [&] {
    engine->AdvanceClock(20);
    GIPS_RTPStatistics sent{};
    ferrow::state().rtpRtcp->GIPSVE_GetRTPStatistics(ferrow::state().channel, sent);
    while (arrivals.size() < sent.packetsSent) {
      pollfd p{farRtp, POLLIN, 0};
      ASSERT_EQ(::poll(&p, 1, 10000), 1) << "packet " << arrivals.size() << " never arrived";
      std::vector<unsigned char> packet(2048);
      ssize_t n = ::recv(farRtp, packet.data(), packet.size(), 0);
      ASSERT_GT(n, 0);
      packet.resize(static_cast<std::size_t>(n));
      Arrival arrival{packet, srtp_err_status_ok, engine->ClockNow()};
      arrival.status = receiver.unprotect(arrival.packet);
      arrivals.push_back(arrival);
    }
  };
  for (int i = 0; i < 5; ++i) tick();
  ASSERT_EQ(AudioStreamSendDTMF2833(5, 0), 0);
  for (int i = 0; i < 20; ++i) tick();
  EXPECT_EQ(processor.rejected(), 0u) << "every packet was protected";

  std::vector<Arrival> ends;
  for (std::size_t i = 0; i < arrivals.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(arrivals[i].status, srtp_err_status_ok);
    if (i > 0) {
      EXPECT_EQ(arrivals[i].sequence(), static_cast<std::uint16_t>(arrivals[i - 1].sequence() + 1));
    }
    if (arrivals[i].isEnd()) ends.push_back(arrivals[i]);
  }
  ASSERT_EQ(ends.size(), 3u) << "the end of the digit, three times";
  EXPECT_EQ(ends[1].sentAtMs - ends[0].sentAtMs, 20);
  EXPECT_EQ(ends[2].sentAtMs - ends[1].sentAtMs, 20);
  EXPECT_EQ(RtpCloseSession(), 0);
  ::close(farRtp);
  ::close(farRtcp);
}
