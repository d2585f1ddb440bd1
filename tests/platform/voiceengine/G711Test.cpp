#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "G711.h"
#include "Samples.h"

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

namespace {

// The encoders as first written, a bit at a time: the fast ones must give
// the same code for every input.
std::uint8_t referenceUlaw(int value) {
  int sign = value < 0 ? 0x80 : 0;
  int magnitude = std::min(value < 0 ? -value : value, 32635) + 0x84;
  int exponent = 7;
  for (int mask = 0x4000; (magnitude & mask) == 0 && exponent > 0; mask >>= 1) --exponent;
  return static_cast<std::uint8_t>(~(sign | (exponent << 4) | ((magnitude >> (exponent + 3)) & 0x0F)));
}

std::uint8_t referenceAlaw(int value) {
  int sign = value >= 0 ? 0x80 : 0;
  int magnitude = std::min((value >= 0 ? value : -value) >> 3, 0x0FFF);
  int exponent = 0, mantissa;
  if (magnitude < 32) {
    mantissa = magnitude >> 1;
  } else {
    exponent = 1;
    while (magnitude >= (32 << exponent)) ++exponent;
    mantissa = (magnitude >> exponent) & 0x0F;
  }
  return static_cast<std::uint8_t>((sign | (exponent << 4) | mantissa) ^ 0x55);
}

}  // namespace

TEST(G711, EncodersMatchTheBitLoopForEveryInput) {
  std::vector<std::int16_t> all;
  for (int v = -32768; v <= 32767; ++v) all.push_back(static_cast<std::int16_t>(v));
  std::vector<std::uint8_t> ulaw(all.size()), alaw(all.size());
  g711Encode(G711Law::Ulaw, all.data(), all.size(), ulaw.data());
  g711Encode(G711Law::Alaw, all.data(), all.size(), alaw.data());
  for (std::size_t i = 0; i < all.size(); ++i) {
    ASSERT_EQ(ulaw[i], referenceUlaw(all[i])) << all[i];
    ASSERT_EQ(alaw[i], referenceAlaw(all[i])) << all[i];
    ASSERT_EQ(linearToUlaw(all[i]), ulaw[i]) << all[i];
    ASSERT_EQ(linearToAlaw(all[i]), alaw[i]) << all[i];
  }
}

// The frame energy behind the level meters is exact, full scale included,
// for every length (whole vectors and the remainder).
TEST(FrameLevels, EnergyIsExactAtFullScaleAndAnyLength) {
  std::vector<std::int16_t> samples;
  for (int i = 0; i < 37; ++i)
    samples.push_back(static_cast<std::int16_t>(i % 3 == 0 ? -32768 : (i * 7919) % 32768 - 16000));
  for (std::size_t count = 0; count <= samples.size(); ++count) {
    std::int64_t expected = 0;
    for (std::size_t i = 0; i < count; ++i) expected += std::int64_t(samples[i]) * samples[i];
    ASSERT_EQ(frameEnergy(samples.data(), count), expected) << count;
  }
  std::vector<std::int16_t> loud(160, -32768);
  EXPECT_NEAR(rmsDb(loud.data(), loud.size()), 0.0, 1e-9);
  EXPECT_EQ(speechLevel(rmsDb(loud.data(), loud.size())), 9);
  std::vector<std::int16_t> quiet(160, 0);
  EXPECT_EQ(speechLevel(rmsDb(quiet.data(), quiet.size())), 0);
}

// A frame's level kept as its mean square gives the level its dB figure
// gives, and a comparison of mean squares decides "louder than" as the dB
// figures do, on either side of each step.
TEST(FrameLevels, MeanSquaresGiveTheLevelsAndThresholdsOfTheDbFigures) {
  for (double db : {0.5, 6.0, 11.9, 12.1, 30.0, 39.9, 40.0, 40.1, 53.9, 54.1, 80.0}) {
    const int amplitude = static_cast<int>(32767.0 * std::pow(10.0, -db / 20.0) * std::sqrt(2.0));
    std::vector<std::int16_t> frame(160);
    for (std::size_t i = 0; i < frame.size(); ++i)
      // Clipped as a converter would: near full scale the peaks pass it.
      frame[i] = static_cast<std::int16_t>(
          std::clamp(amplitude * std::sin(2 * M_PI * 440.0 * double(i) / 8000.0), -32768.0, 32767.0));
    const double below = rmsDb(frame.data(), frame.size());
    const double power = meanSquare(frame.data(), frame.size());
    EXPECT_EQ(speechLevel(below), speechLevel(meanSquareDb(power))) << db;
    for (double threshold : {12.0, 40.0, 54.0})
      EXPECT_EQ(below < threshold, power > meanSquareAt(threshold)) << db << " against " << threshold;
  }
  EXPECT_EQ(0.0, meanSquare(nullptr, 0));
  EXPECT_EQ(0, speechLevel(meanSquareDb(0.0)));
}
