#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "JitterBuffer.h"
#include "VoiceTestSupport.h"

using voiceengine::JitterBuffer;

namespace {

std::vector<std::int16_t> tone(std::size_t count, double hz, double amplitude) {
  std::vector<std::int16_t> s(count);
  for (std::size_t i = 0; i < count; ++i)
    s[i] = static_cast<std::int16_t>(amplitude * std::sin(2 * M_PI * hz * i / 8000.0));
  return s;
}

// Feeds packets of 160 samples in the given order (by packet index) one per
// 20 ms pull, and returns everything pulled.
std::vector<std::int16_t> run(JitterBuffer& jb, const std::vector<std::int16_t>& signal, const std::vector<int>& order,
                              std::uint32_t firstTimestamp = 1000) {
  std::vector<std::int16_t> out;
  std::int16_t frame[160];
  for (std::size_t step = 0; step < order.size() + 10; ++step) {
    if (step < order.size() && order[step] >= 0) {
      std::size_t k = static_cast<std::size_t>(order[step]);
      jb.insert(firstTimestamp + static_cast<std::uint32_t>(k * 160), signal.data() + k * 160, 160);
    }
    jb.pull(frame, 160);
    out.insert(out.end(), frame, frame + 160);
  }
  return out;
}

}  // namespace

TEST(JitterBuffer, ReorderedPacketsPlayInTimestampOrder) {
  auto signal = tone(160 * 50, 440, 8000);
  std::vector<int> inOrder, shuffled;
  for (int k = 0; k < 50; ++k) inOrder.push_back(k);
  // After the first packet, neighbours swapped throughout: each second
  // packet arrives first.
  shuffled.push_back(0);
  for (int k = 1; k < 49; k += 2) {
    shuffled.push_back(k + 1);
    shuffled.push_back(k);
  }
  shuffled.push_back(49);
  JitterBuffer a, b;
  auto straight = run(a, signal, inOrder);
  auto reordered = run(b, signal, shuffled);
  EXPECT_EQ(straight, reordered);
  EXPECT_EQ(b.concealedSamples(), a.concealedSamples()) << "only the end of the stream is concealed";
  EXPECT_EQ(b.latePackets(), 0u);
}

TEST(JitterBuffer, ConcealsLossesWithoutGapsAndFadesOnLongOnes) {
  auto signal = tone(160 * 60, 1000, 8000);
  std::vector<int> order;
  for (int k = 0; k < 60; ++k) order.push_back(k == 20 || k == 30 || k == 31 ? -1 : k);
  JitterBuffer jb, lossless;
  auto out = run(jb, signal, order);
  std::vector<int> all;
  for (int k = 0; k < 60; ++k) all.push_back(k);
  run(lossless, signal, all);
  // Steady part: single and double losses are bridged at the tone's frequency.
  auto steady = voicetest::analyse(out, 160 * 10, 160 * 60);
  EXPECT_LT(steady.longestGap, 8u);
  EXPECT_NEAR(steady.frequencyHz, 1000.0, 10.0);
  // The three lost packets and nothing more: a buffer run dry at a loss
  // conceals the lost packet's slot and goes on.
  EXPECT_EQ(jb.concealedSamples() - lossless.concealedSamples(), 3u * 160);

  // A silence of half a second after the last packet fades to nothing.
  JitterBuffer fading;
  std::vector<int> shortOrder;
  for (int k = 0; k < 20; ++k) shortOrder.push_back(k);
  for (int k = 0; k < 25; ++k) shortOrder.push_back(-1);
  auto faded = run(fading, signal, shortOrder);
  auto tail = voicetest::analyse(faded, faded.size() - 1600, faded.size());
  EXPECT_LT(tail.rmsDbFs, -90.0);
}

TEST(JitterBuffer, PacketAfterItsPlayoutTimeIsDropped) {
  auto signal = tone(160 * 30, 500, 8000);
  JitterBuffer jb;
  std::int16_t frame[160];
  for (int k = 0; k < 20; ++k) {
    if (k != 5) jb.insert(1000 + k * 160, signal.data() + k * 160, 160);
    jb.pull(frame, 160);
  }
  EXPECT_EQ(jb.insert(1000 + 5 * 160, signal.data() + 5 * 160, 160), JitterBuffer::Insert::Late);
  EXPECT_EQ(jb.latePackets(), 1u);
}

TEST(JitterBuffer, TimestampWrapAndStreamRestart) {
  auto signal = tone(160 * 40, 1000, 8000);
  std::vector<int> order;
  for (int k = 0; k < 40; ++k) order.push_back(k);
  JitterBuffer jb;
  // Timestamps run through 2^32 halfway.
  auto out = run(jb, signal, order, 0xFFFFFFFFu - 160 * 20);
  auto a = voicetest::analyse(out, 160 * 5, 160 * 40);
  EXPECT_LT(a.longestGap, 8u);
  EXPECT_NEAR(a.frequencyHz, 1000.0, 10.0);

  // A stream that jumps far away starts afresh instead of stalling.
  std::int16_t frame[160];
  jb.insert(0x40000000u, signal.data(), 160);
  for (int i = 0; i < 10; ++i) jb.pull(frame, 160);
  EXPECT_EQ(jb.latePackets(), 0u);
}

// A sender whose timestamps jump back by half their range, again and again
// (a broken or hostile peer), restarts the stream each time; the buffer's
// positions never leave their space and each new stream plays.
TEST(JitterBuffer, TimestampsJumpingBackAgainAndAgainRestartTheStream) {
  JitterBuffer jb;
  const std::vector<std::int16_t> packet(160, 1234);
  std::int16_t frame[160];
  std::uint32_t timestamp = 0;
  for (int jump = 0; jump < 6; ++jump) {
    SCOPED_TRACE(jump);
    EXPECT_EQ(JitterBuffer::Insert::Stored, jb.insert(timestamp, packet.data(), packet.size()));
    bool heard = false;
    for (int pull = 0; pull < 4; ++pull) {
      jb.pull(frame, 160);
      heard = heard || frame[0] == 1234;
    }
    EXPECT_TRUE(heard);
    timestamp -= 0x7FFFFFF0u;
  }
}

namespace {

// Packets of 160 samples, packet k a ramp from 1000 + 500 k (no stretch of
// concealment repeats one whole), arriving as the schedule says: at each
// 20 ms step the packets listed, then a pull; packet k's timestamp is its
// sending time.
std::int16_t rampSample(int k, std::size_t i) { return static_cast<std::int16_t>(1000 + 500 * k + static_cast<int>(i)); }

struct Arrivals {
  const char* name;
  std::vector<std::vector<int>> steps;
  std::uint64_t late;  // packets dropped as late
};

}  // namespace

// Playout runs a fixed delay behind the first arrival, however the packets
// come: each packet not dropped as late is heard whole in its own slot, so
// that a late or lost packet costs its own slot and no other.
TEST(JitterBuffer, PlaysEveryPacketInItsSlotAFixedDelayBehind) {
  auto steady = [](int from, int to) {
    std::vector<std::vector<int>> s;
    for (int k = from; k < to; ++k) s.push_back({k});
    return s;
  };
  auto join = [](std::vector<std::vector<int>> a, const std::vector<std::vector<int>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  auto heldUp = [&](int steps) {
    std::vector<std::vector<int>> gap(static_cast<std::size_t>(steps));
    std::vector<int> burst;
    for (int k = 10; k <= 10 + steps; ++k) burst.push_back(k);
    return join(join(join(steady(0, 10), gap), {burst}), steady(11 + steps, 20));
  };
  const std::vector<Arrivals> cases = {
      {"steady", steady(0, 20), 0},
      {"one step late", heldUp(1), 0},
      {"two steps late", heldUp(2), 0},
      // Packet 10 comes just in time for its slot.
      {"three steps late", heldUp(3), 0},
      // A step more and it comes after its time: dropped, its slot concealed.
      {"four steps late", heldUp(4), 1},
      {"reordered by two", join(join(join(steady(0, 12), {{13}, {14}, {12}}), join(steady(15, 20), {{21}, {22}, {20}})),
                                steady(23, 28)),
       0},
      // Packet 10 lost and 11 a step late: the buffer runs dry at the loss.
      {"lost, then late", join(join(steady(0, 10), {{}, {}, {11, 12}}), steady(13, 20)), 0},
      // A sender silent for half a second.
      {"long pause", join(join(steady(0, 5), std::vector<std::vector<int>>(25)), steady(30, 40)), 0},
  };
  for (const Arrivals& c : cases) {
    SCOPED_TRACE(c.name);
    JitterBuffer jb;
    std::vector<std::int16_t> out;
    std::int16_t frame[160];
    std::vector<std::int16_t> packet(160);
    std::vector<int> sent;
    for (std::size_t step = 0; step < c.steps.size() + 10; ++step) {
      if (step < c.steps.size()) {
        for (int k : c.steps[step]) {
          for (std::size_t i = 0; i < packet.size(); ++i) packet[i] = rampSample(k, i);
          jb.insert(5000 + static_cast<std::uint32_t>(k) * 160, packet.data(), packet.size());
          sent.push_back(k);
        }
      }
      jb.pull(frame, 160);
      out.insert(out.end(), frame, frame + 160);
    }
    EXPECT_EQ(jb.latePackets(), c.late);
    const auto first = std::find(out.begin(), out.end(), rampSample(0, 0));
    const auto origin = static_cast<std::size_t>(first - out.begin());
    EXPECT_EQ(origin, JitterBuffer::kDelay);
    // The packets heard, each whole and where its timestamp puts it.
    std::vector<int> heard;
    for (std::size_t i = 0; i + 160 <= out.size();) {
      const int k = (out[i] - 1000) / 500;
      bool whole = out[i] >= 1000 && (out[i] - 1000) % 500 == 0;
      for (std::size_t j = 0; whole && j < 160; ++j) whole = out[i + j] == rampSample(k, j);
      if (whole) {
        EXPECT_EQ(i, origin + static_cast<std::size_t>(k) * 160) << "packet " << k;
        heard.push_back(k);
        i += 160;
      } else {
        ++i;
      }
    }
    EXPECT_TRUE(std::adjacent_find(heard.begin(), heard.end(), std::greater_equal<int>()) == heard.end())
        << "in order, none twice";
    EXPECT_EQ(heard.size() + c.late, sent.size());
    EXPECT_EQ(jb.playedSamples(), heard.size() * 160);
  }
}
