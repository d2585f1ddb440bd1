#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "G711.h"

using namespace voiceengine;

TEST(G711, KnownCodePoints) {
  struct Case {
    std::int16_t linear;
    std::uint8_t ulaw;
    std::uint8_t alaw;
  } cases[] = {
      {0, 0xFF, 0xD5},
      {-1, 0x7F, 0x55},
      {32767, 0x80, 0xAA},
      {-32768, 0x00, 0x2A},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(linearToUlaw(c.linear), c.ulaw) << c.linear;
    EXPECT_EQ(linearToAlaw(c.linear), c.alaw) << c.linear;
  }
  EXPECT_EQ(ulawToLinear(0xFF), 0);
  EXPECT_EQ(ulawToLinear(0x80), 32124);
  EXPECT_EQ(ulawToLinear(0x00), -32124);
  EXPECT_EQ(alawToLinear(0xAA), 32256);
  EXPECT_EQ(alawToLinear(0x2A), -32256);
  EXPECT_EQ(alawToLinear(0xD5), 8);
}

// Each law keeps the error of a round trip within half its step size at
// that magnitude (a few percent of the value).
TEST(G711, RoundTripErrorIsBoundedAndStable) {
  for (G711Law law : {G711Law::Ulaw, G711Law::Alaw}) {
    for (int v = -32768; v <= 32767; v += 7) {
      std::int16_t in = static_cast<std::int16_t>(v);
      std::uint8_t code;
      std::int16_t out;
      g711Encode(law, &in, 1, &code);
      g711Decode(law, &code, 1, &out);
      double allowed = std::max(16.0, std::abs(v) * 0.07);
      ASSERT_LE(std::abs(out - v), allowed) << (law == G711Law::Ulaw ? "ulaw " : "alaw ") << v;
      // Decoding what the decoded value encodes to gives it back (mu-law's
      // two zeros aside, which decode alike).
      std::uint8_t again;
      std::int16_t twice;
      g711Encode(law, &out, 1, &again);
      g711Decode(law, &again, 1, &twice);
      ASSERT_EQ(twice, out) << v;
    }
  }
}

TEST(G711, EncodingIsMonotonic) {
  for (G711Law law : {G711Law::Ulaw, G711Law::Alaw}) {
    std::int16_t previous = -32768;
    for (int v = -32768; v <= 32767; v += 3) {
      std::int16_t in = static_cast<std::int16_t>(v), out;
      std::uint8_t code;
      g711Encode(law, &in, 1, &code);
      g711Decode(law, &code, 1, &out);
      ASSERT_GE(out, previous) << v;
      previous = out;
    }
  }
}
