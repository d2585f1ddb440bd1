#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <voiceengine/VoiceEngine.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FerrowFixture.h"
#include "LibraryState.h"
#include "RtpApi.h"
#include "RtpApiInternal.h"
#include "RtpStream.h"
#include "SrtpPacketProc.h"
#include "support/WaitFor.h"

namespace sessiontest {
namespace {

using ferrowtest::FerrowTest;

// The far end of a session: two sockets on 127.0.0.1 that the test reads
// and writes itself.
struct FarEnd {
  int rtp, rtcp;
  int port;
  explicit FarEnd(int basePort) : port(basePort) {
    rtp = open(basePort);
    rtcp = open(basePort + 1);
  }
  ~FarEnd() {
    ::close(rtp);
    ::close(rtcp);
  }
  static int open(int port) { return ferrowtest::bindLoopback(port); }
  // The next datagram, or empty after the time limit.
  static std::vector<unsigned char> receive(int socket, int milliseconds = 5000) {
    pollfd p{socket, POLLIN, 0};
    if (::poll(&p, 1, milliseconds) <= 0) return {};
    std::vector<unsigned char> data(65536);
    ssize_t n = ::recv(socket, data.data(), data.size(), 0);
    data.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return data;
  }
  void sendTo(int socket, int toPort, const void* data, std::size_t size) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<unsigned short>(toPort));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::sendto(socket, data, size, 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
};

bool bindable(int port) {
  int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<unsigned short>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

int tosOf(int socket) {
  int tos = -1;
  socklen_t length = sizeof tos;
  ::getsockopt(socket, IPPROTO_IP, IP_TOS, &tos, &length);
  return tos;
}

class SessionTest : public FerrowTest {
 protected:
  void SetUp() override {
    FerrowTest::SetUp();
    local_ = ferrowtest::freePortPair();
    far_ = std::make_unique<FarEnd>(ferrowtest::freePortPair());
    ASSERT_GT(MixerInitialize(0, nullptr), 0);
    ferrow::state().engine->SetRTCPInterval(200);
  }
  int open(unsigned frameRate = 20) {
    char host[] = "127.0.0.1";
    return RtpOpenSession(host, host, static_cast<unsigned>(far_->port), static_cast<unsigned>(local_), frameRate, 46,
                          0, true);
  }
  int local_ = 0;
  std::unique_ptr<FarEnd> far_;
};

TEST_F(SessionTest, PacketsFlowBothWaysAndCloseReleasesTheSockets) {
  ASSERT_EQ(AudioSetFormat(0, 8), 0);
  std::string cname(50, 'c');
  ASSERT_EQ(RtpSetRtcpCname(cname.data()), 0);
  ASSERT_EQ(open(30), 0);
  EXPECT_EQ(RtpSetPacketProc(nullptr), 1) << "not while receive threads run";

  // PCMA at 30 ms: 12 header bytes and 240 samples.
  auto packet = FarEnd::receive(far_->rtp);
  ASSERT_EQ(packet.size(), 12u + 240u);
  EXPECT_EQ(packet[1] & 0x7F, 8);
  EXPECT_EQ(tosOf(ferrow::currentStream(false)->socket.handle()), 46 * 4);

  // The RTCP report names the caller's CNAME, cut to 38 characters.
  auto report = FarEnd::receive(far_->rtcp);
  std::string text(report.begin(), report.end());
  EXPECT_NE(text.find(std::string(38, 'c')), std::string::npos);
  EXPECT_EQ(text.find(std::string(39, 'c')), std::string::npos);

  // Everything sent back arrives: the far end echoes 50 packets.
  for (int i = 0; i < 50; ++i) {
    auto echo = FarEnd::receive(far_->rtp);
    ASSERT_FALSE(echo.empty());
    far_->sendTo(far_->rtp, local_, echo.data(), echo.size());
  }
  ASSERT_TRUE(VRQTest::waitFor([] { return RtpTotalRecvPacketCount1() >= 50; }));
  EXPECT_EQ(RtpTotalRecvLostPacketCount1(), 0);
  EXPECT_EQ(RtpTotalRecvLostPacketPercent1(), 0);
  EXPECT_EQ(RtpLastRecvLostPacketPercent1(), 0);

  // A telephone event goes out with the 2833 payload type.
  ASSERT_EQ(AudioStreamSendDTMF2833(11, 0), 0);
  bool sawEvent = false;
  for (int i = 0; i < 20 && !sawEvent; ++i) {
    auto p = FarEnd::receive(far_->rtp);
    sawEvent = p.size() == 16 && (p[1] & 0x7F) == 110 && p[12] == 11;
  }
  EXPECT_TRUE(sawEvent);

  // A datagram too long for the receive buffer is refused, not cut, also
  // one too long for a slot of the receive batch.
  for (std::size_t size : {2000u, 5000u}) {
    unsigned truncatedBefore = ferrow::truncatedDatagrams();
    std::vector<unsigned char> large(size, 0);
    large[0] = 0x80;
    far_->sendTo(far_->rtp, local_, large.data(), large.size());
    ASSERT_TRUE(VRQTest::waitFor([&] { return ferrow::truncatedDatagrams() > truncatedBefore; })) << size;
  }
  GIPS_RTPStatistics figures{};
  ferrow::state().rtpRtcp->GIPSVE_GetRTPStatistics(ferrow::state().channel, figures);
  EXPECT_EQ(figures.packetsInvalid, 0u) << "nothing of it reached the engine";

  EXPECT_EQ(RtpCloseSession(), 0);
  EXPECT_TRUE(bindable(local_));
  EXPECT_TRUE(bindable(local_ + 1));
  EXPECT_FALSE(ferrow::state().formatReady);
  EXPECT_EQ(RtpTotalRecvPacketCount1(), 0) << "no session, no figures";
}

// A receive thread of the session by its name, and how often it went to sleep.
long voluntarySwitchesOf(const std::string& threadName) {
  long total = -1;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string comm;
    std::getline(std::ifstream(task.path() / "comm"), comm);
    if (comm != threadName) continue;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total = std::atol(line.c_str() + 24);
    }
  }
  return total;
}

std::vector<unsigned char> pcmuPacket(std::uint16_t sequence) {
  std::vector<unsigned char> p(172, 0xFF);
  p[0] = 0x80;
  p[1] = 0;
  p[2] = static_cast<unsigned char>(sequence >> 8);
  p[3] = static_cast<unsigned char>(sequence);
  std::uint32_t timestamp = 160u * sequence;
  for (int i = 0; i < 4; ++i) p[4 + i] = static_cast<unsigned char>(timestamp >> (24 - 8 * i));
  p[8] = 0x12;
  return p;
}

// A burst longer than one read of the socket reaches the engine whole; an
// idle session's receive threads sleep until something arrives.
TEST_F(SessionTest, BurstsAreReadWholeAndIdleThreadsSleep) {
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  ASSERT_EQ(open(), 0);
  for (std::uint16_t sequence = 1; sequence <= 100; ++sequence) {
    auto packet = pcmuPacket(sequence);
    far_->sendTo(far_->rtp, local_, packet.data(), packet.size());
  }
  ASSERT_TRUE(VRQTest::waitFor([] { return RtpTotalRecvPacketCount1() >= 100; }));
  EXPECT_EQ(RtpTotalRecvPacketCount1(), 100);

  long rtp = voluntarySwitchesOf("ferrow rtp rx"), rtcp = voluntarySwitchesOf("ferrow rtcp rx");
  ASSERT_GE(rtp, 0);
  ASSERT_GE(rtcp, 0);
  // Quiet for a while: a thread that polled with a time-out would have
  // woken dozens of times.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_LE(voluntarySwitchesOf("ferrow rtp rx") - rtp, 1);
  EXPECT_LE(voluntarySwitchesOf("ferrow rtcp rx") - rtcp, 1);
  EXPECT_EQ(RtpCloseSession(), 0);
  EXPECT_EQ(voluntarySwitchesOf("ferrow rtp rx"), -1) << "the threads ended with the session";
}

TEST_F(SessionTest, MuteSendsSilenceAndZeroesTheLocalLevel) {
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  ASSERT_EQ(open(), 0);
  ASSERT_EQ(RtpMuteTransmitter(1), 0);
  EXPECT_EQ(RtpGetLocalVoiceActivity1(), 0);
  // Wait for a packet sent after the mute: all of it mu-law silence.
  bool silent = false;
  for (int i = 0; i < 10 && !silent; ++i) {
    auto p = FarEnd::receive(far_->rtp);
    silent = p.size() == 172 && std::all_of(p.begin() + 12, p.end(), [](unsigned char b) { return b == 0xFF; });
  }
  EXPECT_TRUE(silent);
  EXPECT_EQ(RtpCloseSession(), 0);
}

TEST_F(SessionTest, ReceiveOnlyStopsSendingAndSaysWhenTheEngineRefuses) {
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  ASSERT_EQ(open(), 0);
  ASSERT_FALSE(FarEnd::receive(far_->rtp).empty());
  EXPECT_EQ(RtpReceiveOnlySession(1), 0);
  // Drain what was on its way, then nothing more comes.
  while (!FarEnd::receive(far_->rtp, 100).empty()) {
  }
  EXPECT_TRUE(FarEnd::receive(far_->rtp, 200).empty());
  EXPECT_EQ(RtpReceiveOnlySession(0), 0);
  EXPECT_FALSE(FarEnd::receive(far_->rtp).empty());
  EXPECT_EQ(RtpCloseSession(), 0);
  // The channel is gone now: the engine refuses, and the caller hears it.
  EXPECT_EQ(RtpReceiveOnlySession(0), GIPSVE_ERR_CHANNEL_NOT_VALID);
}

TEST_F(SessionTest, OpenFailures) {
  ASSERT_EQ(AudioSetFormat(0, 99), 0);
  EXPECT_EQ(open(), 3199) << "no codec of payload type 99";
  EXPECT_FALSE(ferrow::currentStream(false) && ferrow::currentStream(false)->socket.isOpen());
  EXPECT_EQ(RtpCloseSession(), 0);

  // A receive port in use: the bind's error.
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  int holder = FarEnd::open(local_);
  EXPECT_EQ(open(), 10048);
  ::close(holder);
  EXPECT_EQ(RtpCloseSession(), 0);

  // An unknown host name.
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  char host[] = "no-such-host.invalid", local[] = "127.0.0.1";
  EXPECT_EQ(RtpOpenSession(host, local, 5000, static_cast<unsigned>(local_), 20, 0, 0, true), 11001);
  EXPECT_EQ(RtpCloseSession(), 0);
}

TEST_F(SessionTest, AReceiveThreadThatDoesNotStopInTimeKeepsItsOwnState) {
  ferrow::setThreadStopTimeoutForTest(0);
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  ASSERT_EQ(open(), 0);
  EXPECT_EQ(RtpCloseSession(), 0);
  ferrow::setThreadStopTimeoutForTest(30000);
  // The threads end by themselves and let go of their sockets.
  EXPECT_TRUE(ferrow::waitForReceiveThreadsToEnd(10000));
  EXPECT_TRUE(bindable(local_));
  EXPECT_TRUE(bindable(local_ + 1));
}

TEST_F(SessionTest, SrtpProcessorProtectsBothDirections) {
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  SrtpPacketProc processor(srtpKeyFrom("outbound key"), srtpKeyFrom("inbound key"));
  ASSERT_TRUE(processor.ok());
  ASSERT_EQ(RtpSetPacketProc(&processor), 0);
  ASSERT_EQ(open(), 0);
  // The far end holds the same keys the other way round: it opens what it
  // gets, and protects it again to send it back.
  SrtpPacketProc farEnd(srtpKeyFrom("inbound key"), srtpKeyFrom("outbound key"));
  std::vector<unsigned char> buffer(65536), out(65536);
  for (int i = 0; i < 20; ++i) {
    auto packet = FarEnd::receive(far_->rtp);
    ASSERT_EQ(packet.size(), 172u + 10u) << "PCMU at 20 ms with an 80-bit tag";
    std::memcpy(buffer.data(), packet.data(), packet.size());
    int length = static_cast<int>(packet.size());
    farEnd.packetProc(PK_RtpIn, buffer.data(), length, buffer.data(), length);
    ASSERT_EQ(length, 172);
    int outLength = 0;
    farEnd.packetProc(PK_RtpOut, buffer.data(), length, out.data(), outLength);
    ASSERT_EQ(outLength, 182);
    far_->sendTo(far_->rtp, local_, out.data(), static_cast<std::size_t>(outLength));
  }
  ASSERT_TRUE(VRQTest::waitFor([] { return RtpTotalRecvPacketCount1() >= 20; }));
  EXPECT_EQ(processor.rejected(), 0u);

  // A packet in the clear does not authenticate and is dropped.
  auto plain = FarEnd::receive(far_->rtp);
  far_->sendTo(far_->rtp, local_, plain.data(), plain.size() - 10);
  ASSERT_TRUE(VRQTest::waitFor([&] { return processor.rejected() > 0; }));
  EXPECT_EQ(RtpCloseSession(), 0);
}

// Fails to protect every outgoing packet, as a processor without keys would.
class FailingPacketProc : public IRtpApiPacketProc {
 public:
  int packetProc(PacketKind, const unsigned char*, int, unsigned char*, int& outLength) override {
    outLength = 0;
    return -1;
  }
};

TEST_F(SessionTest, APacketTheProcessorCannotProtectNeverLeavesInClear) {
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  FailingPacketProc processor;
  ASSERT_EQ(RtpSetPacketProc(&processor), 0);
  ASSERT_EQ(open(), 0);
  EXPECT_TRUE(FarEnd::receive(far_->rtp, 500).empty());
  EXPECT_EQ(RtpCloseSession(), 0);
}

}  // namespace
}  // namespace sessiontest
