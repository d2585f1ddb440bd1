#include <gtest/gtest.h>

#include <cmath>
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
