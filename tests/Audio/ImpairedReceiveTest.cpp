// A call's audio through an impairing relay on loopback: what Ferrow plays
// must be the frames on the wire, each where it belongs, with only the frames
// the network lost concealed, and the playout delay must not creep.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>
#include <voiceengine/SoundDeviceTable.h>
#include <voiceengine/VoiceEngine.h>
#include <voiceengine/WavFile.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FerrowFixture.h"
#include "LibraryState.h"
#include "RtpApi.h"

#include "support/WaitFor.h"

namespace impairedreceivetest {
namespace {

using ferrowtest::FerrowTest;

constexpr int kFrames = 250;  // five seconds of PCMU at 20 ms
constexpr int kFrameMs = 20;
constexpr std::size_t kSamples = 160;
// The receive buffer's depth: how far its delay may move in a call.
constexpr int kDepthMs = 60;

std::int16_t ulawDecode(std::uint8_t u) {
  u = static_cast<std::uint8_t>(~u);
  const int exponent = (u >> 4) & 7;
  const int magnitude = ((((u & 0x0F) << 3) + 0x84) << exponent) - 0x84;
  return static_cast<std::int16_t>((u & 0x80) ? -magnitude : magnitude);
}

// The sender's frames: noise of a seed of its own each, so that no frame
// looks like another or like a concealment of its neighbour.
std::vector<std::uint8_t> payloadOf(int frame) {
  std::mt19937 noise(0xF4A3Eu + static_cast<unsigned>(frame));
  std::vector<std::uint8_t> payload(kSamples);
  for (auto& b : payload) b = static_cast<std::uint8_t>(noise());
  return payload;
}

std::vector<std::uint8_t> packetOf(int frame) {
  const std::uint16_t sequence = static_cast<std::uint16_t>(41000 + frame);
  const std::uint32_t timestamp = 0x12340000u + static_cast<std::uint32_t>(frame) * kSamples;
  const std::uint32_t ssrc = 0x0BADF00Du;
  std::vector<std::uint8_t> p = {0x80, static_cast<std::uint8_t>(frame == 0 ? 0x80 : 0x00),
                                 static_cast<std::uint8_t>(sequence >> 8), static_cast<std::uint8_t>(sequence)};
  for (int i = 0; i < 4; ++i) p.push_back(static_cast<std::uint8_t>(timestamp >> (24 - 8 * i)));
  for (int i = 0; i < 4; ++i) p.push_back(static_cast<std::uint8_t>(ssrc >> (24 - 8 * i)));
  const auto payload = payloadOf(frame);
  p.insert(p.end(), payload.begin(), payload.end());
  return p;
}

std::vector<std::int16_t> samplesOf(int frame) {
  std::vector<std::int16_t> samples;
  for (std::uint8_t b : payloadOf(frame)) samples.push_back(ulawDecode(b));
  return samples;
}

void sendDatagram(int socket, int toPort, const std::vector<std::uint8_t>& data) {
  const sockaddr_in to = ferrowtest::loopbackAddress(toPort);
  ASSERT_EQ(::sendto(socket, data.data(), data.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to),
            static_cast<ssize_t>(data.size()));
}

// The relay between the sender and Ferrow. Each datagram it reads is
// dropped, duplicated, held back behind the next one or passed on, and
// delayed by up to the jitter, as its seeded generator says; it passes
// datagrams on when the test's clock reaches their time.
class ImpairingRelay {
 public:
  struct Impairment {
    unsigned dropPercent, reorderPercent, duplicatePercent, jitterMs;
  };
  ImpairingRelay(unsigned seed, Impairment impairment, int toPort)
      : random_(seed), impairment_(impairment), toPort_(toPort) {
    port_ = ferrowtest::freePortPair();
    socket_ = ferrowtest::bindLoopback(port_);
  }
  ~ImpairingRelay() { ::close(socket_); }
  int port() const { return port_; }

  // Reads the datagram the sender just sent and schedules it.
  void take(std::int64_t nowMs, int frame) {
    pollfd p{socket_, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 10000), 1) << "frame " << frame << " never reached the relay";
    std::vector<std::uint8_t> data(2048);
    const ssize_t n = ::recv(socket_, data.data(), data.size(), 0);
    ASSERT_GT(n, 0);
    data.resize(static_cast<std::size_t>(n));
    const unsigned draw = random_() % 100;
    const std::int64_t at = nowMs + static_cast<std::int64_t>(random_() % (impairment_.jitterMs + 1));
    const Impairment& i = impairment_;
    if (draw < i.dropPercent) {
      dropped.insert(frame);
      return;
    }
    if (draw < i.dropPercent + i.reorderPercent && held_.empty()) {
      held_ = data;
      reordered.insert(frame);
      return;
    }
    schedule(at, data);
    if (draw >= i.dropPercent + i.reorderPercent && draw < i.dropPercent + i.reorderPercent + i.duplicatePercent) {
      schedule(at + 1 + static_cast<std::int64_t>(random_() % (impairment_.jitterMs + 1)), data);
      duplicated.insert(frame);
    }
    if (!held_.empty()) {
      // The held datagram follows the next one out.
      schedule(at, held_);
      held_.clear();
    }
  }

  // Passes on what is due by now, in the order scheduled; returns how many.
  int release(std::int64_t nowMs) {
    int sent = 0;
    std::stable_sort(queue_.begin(), queue_.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    while (!queue_.empty() && queue_.front().at <= nowMs) {
      sendDatagram(socket_, toPort_, queue_.front().data);
      queue_.erase(queue_.begin());
      ++sent;
    }
    return sent;
  }
  bool idle() const { return queue_.empty() && held_.empty(); }

  std::set<int> dropped, reordered, duplicated;

 private:
  struct Due {
    std::int64_t at;
    std::vector<std::uint8_t> data;
  };
  void schedule(std::int64_t at, const std::vector<std::uint8_t>& data) { queue_.push_back({at, data}); }

  std::mt19937 random_;
  Impairment impairment_;
  int toPort_;
  int port_ = 0;
  int socket_ = -1;
  std::vector<std::uint8_t> held_;
  std::vector<Due> queue_;
};

// Where a frame's samples stand in what was played, or -1.
long positionOf(const std::vector<std::int16_t>& played, const std::vector<std::int16_t>& frame) {
  auto at = std::search(played.begin(), played.end(), frame.begin(), frame.end());
  return at == played.end() ? -1 : static_cast<long>(at - played.begin());
}

class ImpairedReceiveTest : public FerrowTest {
 protected:
  void SetUp() override {
    FerrowTest::SetUp();
    // The speaker is a WAV file: what was played is read back from it.
    ::setenv("QUENBY_VOICE_PLAYOUT_WAV", path("heard.wav").c_str(), 1);
    voiceengine::SoundDeviceTable::instance().reload();
  }
  void TearDown() override {
    FerrowTest::TearDown();
    ::unsetenv("QUENBY_VOICE_PLAYOUT_WAV");
    voiceengine::SoundDeviceTable::instance().reload();
  }
};

// 5% dropped, 2% reordered, 1% duplicated, 10 ms of jitter: an ordinary
// network. The engine's clock is the test's, and every datagram the relay
// passes on is in the engine before the clock moves on, so the run is the
// same at any speed.
TEST_F(ImpairedReceiveTest, OnlyTheFramesLostOnTheWireDifferFromWhatWasSent) {
  ASSERT_GT(MixerInitialize(0, nullptr), 0);
  GIPSVoiceEngine* engine = ferrow::state().engine;
  engine->UseManualClock(true);
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  const int local = ferrowtest::freePortPair(), far = ferrowtest::freePortPair();
  // Ferrow's own packets and reports go here, unread.
  const int farRtp = ferrowtest::bindLoopback(far), farRtcp = ferrowtest::bindLoopback(far + 1);
  char host[] = "127.0.0.1";
  ASSERT_EQ(RtpOpenSession(host, host, static_cast<unsigned>(far), static_cast<unsigned>(local), kFrameMs, 0, 0, true),
            0);

  ImpairingRelay relay(181, {5, 2, 1, 10}, local);
  const int sender = ferrowtest::bindLoopback(0);
  int passedOn = 0;
  auto taken = [] {
    GIPS_RTPStatistics s{};
    ferrow::state().rtpRtcp->GIPSVE_GetRTPStatistics(ferrow::state().channel, s);
    return static_cast<int>(s.packetsReceived + s.packetsDuplicated);
  };
  const std::int64_t start = engine->ClockNow();
  // The sender's frames leave 5 ms after the playout ticks, as a far clock
  // of its own would have them; a second of playout follows the last.
  auto sentAt = [start](int frame) { return start + 5 + std::int64_t(frame) * kFrameMs; };
  const std::int64_t end = sentAt(kFrames) + 1000;
  int next = 0;
  for (std::int64_t now = start; now < end; ++now) {
    if (next < kFrames && sentAt(next) == now) {
      sendDatagram(sender, relay.port(), packetOf(next));
      relay.take(now, next);
      ++next;
    }
    passedOn += relay.release(now);
    ASSERT_TRUE(VRQTest::waitFor([&] { return taken() == passedOn; }))
        << "Ferrow took " << taken() << " of " << passedOn << " datagrams";
    engine->AdvanceClock(1);
  }
  ASSERT_TRUE(relay.idle());
  GIPS_RTPStatistics figures{};
  ferrow::state().rtpRtcp->GIPSVE_GetRTPStatistics(ferrow::state().channel, figures);
  EXPECT_EQ(RtpCloseSession(), 0);
  ::close(sender);
  ::close(farRtp);
  ::close(farRtcp);

  // The seed gives every kind of impairment, none at the stream's ends.
  ASSERT_GE(relay.dropped.size(), 5u);
  ASSERT_GE(relay.reordered.size(), 2u);
  ASSERT_GE(relay.duplicated.size(), 1u);
  ASSERT_FALSE(relay.dropped.count(0) || relay.dropped.count(kFrames - 1));
  EXPECT_EQ(figures.packetsLost, relay.dropped.size());
  EXPECT_EQ(figures.packetsDuplicated, relay.duplicated.size());
  EXPECT_EQ(figures.packetsOutOfOrder, relay.reordered.size());
  EXPECT_EQ(figures.packetsLate, 0u);

  std::vector<std::int16_t> played;
  std::string error;
  ASSERT_TRUE(voiceengine::readWavFile(path("heard.wav"), played, &error)) << error;

  // Each frame in its slot counted from the first: the frames that arrived
  // bit for bit, the lost ones concealed.
  const long first = positionOf(played, samplesOf(0));
  ASSERT_GE(first, 0) << "the first frame was never played";
  std::vector<int> wrong;
  for (int frame = 0; frame < kFrames; ++frame) {
    const std::size_t at = static_cast<std::size_t>(first) + std::size_t(frame) * kSamples;
    const auto expected = samplesOf(frame);
    const bool same = at + kSamples <= played.size() && std::equal(expected.begin(), expected.end(), played.begin() + long(at));
    if (same == (relay.dropped.count(frame) != 0)) wrong.push_back(frame);
  }
  std::ostringstream list;
  for (std::size_t i = 0; i < wrong.size() && i < 20; ++i) list << ' ' << wrong[i];
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << kFrames << " frames out of place or concealed:" << list.str()
                             << (wrong.size() > 20 ? " ..." : "");

  // Playout delay (from the frame's sending to its slot's tick) at the last
  // frame, found on its own, against the first's.
  const long last = positionOf(played, samplesOf(kFrames - 1));
  ASSERT_GE(last, 0) << "the last frame was never played";
  auto delayMs = [&](long position, int frame) {
    return static_cast<long>(start + position / long(kSamples) * kFrameMs - sentAt(frame));
  };
  const long firstDelay = delayMs(first, 0), lastDelay = delayMs(last, kFrames - 1);
  EXPECT_GE(firstDelay, 0);
  EXPECT_LE(std::labs(lastDelay - firstDelay), long(kDepthMs))
      << "delay " << firstDelay << " ms at the start, " << lastDelay << " ms at the end";
}

}  // namespace
}  // namespace impairedreceivetest
