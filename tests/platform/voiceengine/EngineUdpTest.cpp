/*
 * Runs a call between two engines over real loopback sockets and checks the tone and the loss
 * figures at the far end. Each engine sends through its own transport, whose thread hands arriving
 * datagrams to the engine on that side. The test advances the clocks by hand, and the transports'
 * sent and received counts tell it when a step's packets have crossed. Both transports must exist
 * before either is connected, since connecting reads the peer's port numbers.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "CallFixture.h"

using voicetest::analyse;
using voicetest::Party;

namespace {

// RTP and RTCP over two UDP sockets on 127.0.0.1, with a thread that hands
// what arrives to the engine.
class UdpTransport : public GIPS_transport {
 public:
  UdpTransport(GIPSVENetwork* network, int channel) : network_(network), channel_(channel) {
    for (int i = 0; i < 2; ++i) {
      sockets_[i] = ::socket(AF_INET, SOCK_DGRAM, 0);
      sockaddr_in local{};
      local.sin_family = AF_INET;
      local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      EXPECT_EQ(::bind(sockets_[i], reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
      // The bind asked for port 0, so the kernel chose a free port; only getsockname tells which,
      // and connect() of the other side needs it.
      socklen_t length = sizeof local;
      ::getsockname(sockets_[i], reinterpret_cast<sockaddr*>(&local), &length);
      ports_[i] = ntohs(local.sin_port);
    }
  }
  // The thread is joined before the sockets are closed, so it never polls a closed descriptor. The
  // test declares transports after the parties, so they also go before the engines their threads
  // call.
  ~UdpTransport() override {
    stop();
    for (int s : sockets_) ::close(s);
  }

  void connect(const UdpTransport& peer) {
    for (int i = 0; i < 2; ++i) {
      peers_[i].sin_family = AF_INET;
      peers_[i].sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      peers_[i].sin_port = htons(peer.ports_[i]);
    }
    // Started last, once the peer addresses are filled in. Datagrams that arrive earlier wait in
    // the socket's buffer.
    thread_ = std::thread([this] { receiveLoop(); });
  }
  void stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

  int SendRtpPacket(int, const void* data, int length) override {
    // The count goes up whether or not the packet is dropped, so with loss on, sends 10, 20 and so
    // on vanish. After 25 sends 2 are dropped and deliveredTo() waits for 23. A dropped packet
    // still returns its full length, so the engine sees an ordinary send.
    if (++rtpSent % 10 == 0 && dropEveryTenth) {
      ++rtpDropped;
      return length;
    }
    return send(0, data, length);
  }
  int SendRtcpPacket(int, const void* data, int length) override {
    ++rtcpSent;
    return send(1, data, length);
  }

  // Waits until the peer has received everything this side has sent.
  bool deliveredTo(UdpTransport& peer) { return peer.waitFor(rtpSent - rtpDropped, rtcpSent); }

  // Waits until this side has received at least the given packets.
  bool waitFor(unsigned rtp, unsigned rtcp) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The counts are running totals, so packets that came before the call count too. The time
    // limit turns a datagram that never arrives into a failed assertion instead of a hang.
    return arrived_.wait_for(lock, std::chrono::seconds(30),
                             [&] { return rtpReceived_ >= rtp && rtcpReceived_ >= rtcp; });
  }

  bool dropEveryTenth = false;
  std::atomic<unsigned> rtpSent{0};
  std::atomic<unsigned> rtpDropped{0};
  std::atomic<unsigned> rtcpSent{0};

 private:
  int send(int which, const void* data, int length) {
    return static_cast<int>(::sendto(sockets_[which], data, static_cast<std::size_t>(length), 0,
                                     reinterpret_cast<const sockaddr*>(&peers_[which]), sizeof peers_[which]));
  }
  void receiveLoop() {
    std::uint8_t buffer[2048];
    while (!stop_) {
      pollfd fds[2] = {{sockets_[0], POLLIN, 0}, {sockets_[1], POLLIN, 0}};
      // The 20 ms timeout lets the loop notice stop_ when nothing arrives, which keeps the join in
      // stop() short.
      if (::poll(fds, 2, 20) <= 0) continue;
      for (int i = 0; i < 2; ++i) {
        if (!(fds[i].revents & POLLIN)) continue;
        ssize_t n = ::recv(sockets_[i], buffer, sizeof buffer, 0);
        if (n <= 0) continue;
        if (i == 0)
          network_->GIPSVE_ReceivedRTPPacket(channel_, buffer, static_cast<int>(n));
        else
          network_->GIPSVE_ReceivedRTCPPacket(channel_, buffer, static_cast<int>(n));
        // Counted only after the engine call has returned: when waitFor() succeeds, the engine has
        // already been handed those packets, and the other clock may move on.
        std::lock_guard<std::mutex> lock(mutex_);
        (i == 0 ? rtpReceived_ : rtcpReceived_)++;
        arrived_.notify_all();
      }
    }
  }

  GIPSVENetwork* network_;
  int channel_;
  int sockets_[2];
  unsigned short ports_[2];
  sockaddr_in peers_[2] = {};
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable arrived_;
  unsigned rtpReceived_ = 0;
  unsigned rtcpReceived_ = 0;
};

}  // namespace

TEST(VoiceEngineUdp, ToneCrossesLoopbackSocketsWithAndWithoutLoss) {
  for (bool lossy : {false, true}) {
    SCOPED_TRACE(lossy ? "every tenth packet dropped" : "no loss");
    // Manual clocks in lock step: each side's clock moves on only once the
    // other has received all it was sent, so a loaded machine cannot open
    // gaps in the playout.
    Party a(lossy ? "udp-lossy-a" : "udp-a", true, voicetest::toneDevice());
    Party b(lossy ? "udp-lossy-b" : "udp-b", true, 0);
    a.e.engine->SetRTCPInterval(1000);
    b.e.engine->SetRTCPInterval(1000);
    UdpTransport aSide(a.e.network, a.channel), bSide(b.e.network, b.channel);
    aSide.dropEveryTenth = lossy;
    aSide.connect(bSide);
    bSide.connect(aSide);
    voicetest::startCall(a, aSide);
    voicetest::startCall(b, bSide);

    // Two and a half seconds of audio at B, with reports both ways.
    for (int t = 0; t < 2500; t += 10) {
      a.e.engine->AdvanceClock(10);
      ASSERT_TRUE(aSide.deliveredTo(bSide));
      b.e.engine->AdvanceClock(10);
      ASSERT_TRUE(bSide.deliveredTo(aSide));
    }
    ASSERT_TRUE(bSide.waitFor(lossy ? 90 : 100, 2));
    ASSERT_TRUE(aSide.waitFor(0, 2));
    // Read before hanging up: the goodbye report covers only the last moments.
    GIPS_RTPStatistics tx{};
    a.e.rtp->GIPSVE_GetRTPStatistics(a.channel, tx);
    voicetest::stopCall(a);
    voicetest::stopCall(b);
    aSide.stop();
    bSide.stop();

    // Both receive threads are joined by now, so no further packet can change B's counts while
    // they are read.
    GIPS_RTPStatistics rx{};
    b.e.rtp->GIPSVE_GetRTPStatistics(b.channel, rx);
    double expected = rx.packetsReceived + rx.packetsLost;
    ASSERT_GT(expected, 0);
    EXPECT_NEAR(rx.packetsLost / expected, lossy ? 0.10 : 0.0, 0.02);
    ASSERT_TRUE(tx.remoteReportValid);
    // The fraction is in 256ths, so 26 means about 10 percent. It covers a single report interval,
    // where one packet more or less weighs much: 6 lost of 50 is already 12 percent. Hence the
    // wider tolerance than for the whole call.
    EXPECT_NEAR(tx.remoteFractionLost * 100.0 / 256.0, lossy ? 10.0 : 0.0, lossy ? 5.0 : 0.5);

    auto out = voicetest::readWav(b.wav);
    ASSERT_GT(out.size(), 8000u * 3 / 2);
    // Leaves out the first half second and the last 100 ms at 8 kHz, where the call starts up and
    // ends.
    auto tone = analyse(out, 4000, out.size() - 800);
    EXPECT_NEAR(tone.frequencyHz, 1000.0, 5.0);
    EXPECT_NEAR(tone.rmsDbFs, -15.0, lossy ? 3.0 : 1.0);
    // Shorter than one packet of 160 samples, so a dropped packet may not be left as a hole in the
    // playout.
    EXPECT_LT(tone.longestGap, 160u);
  }
}
