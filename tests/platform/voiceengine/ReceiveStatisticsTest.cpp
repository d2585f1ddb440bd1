/*
 * Feeds hand-made sequence numbers, RTP timestamps and arrival times to ReceiveStatistics and
 * checks the counters that come out. Each test builds its own object, so nothing carries over
 * between tests. Sequence numbers are cut to 16 bits on the way in, while the highest one seen is
 * read back in extended form, counting on past a wrap. The interval test depends on call order,
 * because closeInterval ends one stretch of packets and starts the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ReceiveStatistics.h"

using voiceengine::ReceiveStatistics;

// Late packets take back the loss they first seemed to be: in 10, 13, 11, 12 the jump to 13 leaves
// two missing, and 11 and 12 then fill the gap, ending with 0 lost and 2 out of order. A duplicate
// is left out of received, so it cannot hide a loss.
TEST(ReceiveStatistics, CountsByArrivalOrder) {
  struct Case {
    const char* what;
    std::vector<int> sequences;
    std::uint32_t received, lost, outOfOrder, duplicates, extendedMax;
  } cases[] = {
      {"in order", {10, 11, 12, 13}, 4, 0, 0, 0, 13},
      {"one gap", {10, 11, 13, 14}, 4, 1, 0, 0, 14},
      {"swapped pair", {10, 12, 11, 13}, 4, 0, 1, 0, 13},
      {"late beyond a gap", {10, 13, 11, 12}, 4, 0, 2, 0, 13},
      {"duplicate of the newest", {10, 11, 11, 12}, 3, 0, 0, 1, 12},
      {"duplicate of an older one", {10, 11, 12, 11}, 3, 0, 0, 1, 12},
      {"wrap around", {65534, 65535, 0, 1}, 4, 0, 0, 0, 65536 + 1},
      {"loss across the wrap", {65534, 1}, 2, 2, 0, 0, 65536 + 1},
  };
  for (const auto& c : cases) {
    ReceiveStatistics stats;
    std::uint32_t ts = 0;
    for (int seq : c.sequences) {
      // Timestamp and arrival move on together, 160 per packet, so timing has no part in these
      // cases.
      ts += 160;
      stats.onPacket(static_cast<std::uint16_t>(seq), ts, ts);
    }
    EXPECT_EQ(stats.received(), c.received) << c.what;
    EXPECT_EQ(stats.cumulativeLost(), c.lost) << c.what;
    EXPECT_EQ(stats.outOfOrder(), c.outOfOrder) << c.what;
    EXPECT_EQ(stats.duplicates(), c.duplicates) << c.what;
    EXPECT_EQ(stats.extendedMax(), c.extendedMax) << c.what;
  }
}

TEST(ReceiveStatistics, FractionLostPerInterval) {
  ReceiveStatistics stats;
  // First interval: 100 expected, every tenth missing.
  for (int seq = 0; seq < 100; ++seq)
    if (seq % 10 != 5) stats.onPacket(static_cast<std::uint16_t>(seq), 0, 0);
  EXPECT_EQ(stats.closeInterval(), 25);  // 10/100 * 256 = 25.6, rounded down
  EXPECT_EQ(stats.lastIntervalExpected(), 100u);
  EXPECT_EQ(stats.lastIntervalLost(), 10u);
  // Second interval: nothing lost.
  for (int seq = 100; seq < 150; ++seq) stats.onPacket(static_cast<std::uint16_t>(seq), 0, 0);
  EXPECT_EQ(stats.closeInterval(), 0);
  EXPECT_EQ(stats.lastFraction(), 0);
  EXPECT_EQ(stats.cumulativeLost(), 10u);
  // An interval with nothing received at all reports no fraction (no expected packets).
  EXPECT_EQ(stats.closeInterval(), 0);
}

TEST(ReceiveStatistics, LargeJumpRestartsOnlyWhenConfirmed) {
  ReceiveStatistics stats;
  stats.onPacket(100, 0, 0);
  stats.onPacket(101, 0, 0);
  // A lone wild sequence number is discarded, not counted as thousands lost.
  EXPECT_EQ(stats.onPacket(40000, 0, 0), ReceiveStatistics::Verdict::Discarded);
  EXPECT_EQ(stats.cumulativeLost(), 0u);
  // The old numbering goes on after the stray packet, so the 50000 below starts a new suspicion
  // and is not the second half of the one raised by 40000.
  stats.onPacket(102, 0, 0);
  // Two in a row from the new numbering: the source restarted.
  EXPECT_EQ(stats.onPacket(50000, 0, 0), ReceiveStatistics::Verdict::Discarded);
  EXPECT_EQ(stats.onPacket(50001, 0, 0), ReceiveStatistics::Verdict::Accepted);
  // The restart wipes the old counts: 100, 101 and 102 are gone, the discarded 50000 is not added
  // afterwards, and only 50001 counts.
  EXPECT_EQ(stats.received(), 1u);
  EXPECT_EQ(stats.cumulativeLost(), 0u);
}

TEST(ReceiveStatistics, JitterFollowsArrivalVariation) {
  ReceiveStatistics steady, jittery;
  for (int i = 0; i < 200; ++i) {
    std::uint32_t ts = static_cast<std::uint32_t>(i) * 160;
    // Arrival minus timestamp is 1000 for each packet, so the estimate has to stay at exactly
    // zero.
    steady.onPacket(static_cast<std::uint16_t>(i), ts, ts + 1000);
    // Arrival minus timestamp alternates between 1000 and 1080, so neighbouring packets differ by
    // 80, which is also the upper bound checked below.
    jittery.onPacket(static_cast<std::uint16_t>(i), ts, ts + 1000 + (i % 2 ? 80 : 0));
  }
  EXPECT_EQ(steady.jitter(), 0u);
  // Alternating 10 ms late: the estimate converges towards 80 samples.
  EXPECT_GT(jittery.jitter(), 70u);
  EXPECT_LE(jittery.jitter(), 80u);
}
