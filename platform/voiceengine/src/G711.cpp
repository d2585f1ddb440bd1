/*
 * Converts between 16-bit samples and 8-bit G.711 codes by table lookup. The bit arithmetic runs
 * just once per table, when a function-local static is first used, which C++ makes thread-safe.
 * The single-sample functions and the block functions read the same tables, so their results
 * agree.
 */
#include "G711.h"

#include <array>

namespace voiceengine {
namespace {

constexpr int kUlawBias = 0x84;
// 32635 plus the bias of 132 is 32767, the most that fits below bit 15.
constexpr int kUlawClip = 32635;

struct DecodeTables {
  std::array<std::int16_t, 256> ulaw;
  std::array<std::int16_t, 256> alaw;
  DecodeTables() {
    for (int code = 0; code < 256; ++code) {
      int u = ~code & 0xFF;
      // Code 0x80 inverts to 0x7F: (120 + 132) << 7, less 132, is 32124. Code 0xFF gives 0.
      int magnitude = ((((u & 0x0F) << 3) + kUlawBias) << ((u >> 4) & 7)) - kUlawBias;
      ulaw[code] = static_cast<std::int16_t>((u & 0x80) ? -magnitude : magnitude);

      int a = code ^ 0x55;
      int exponent = (a >> 4) & 7;
      int mantissa = a & 0x0F;
      // 0x108 is the implied leading one (0x100) plus half a step (8), so the result lies
      // mid-interval. Code 0xD5 gives 8 and 0x55 gives -8.
      int value = exponent == 0 ? (mantissa << 4) + 8 : ((mantissa << 4) + 0x108) << (exponent - 1);
      alaw[code] = static_cast<std::int16_t>((a & 0x80) ? value : -value);
    }
  }
};

const DecodeTables& tables() {
  static const DecodeTables t;
  return t;
}

// The companding rules, a bit at a time; they fill the encoding tables.
std::uint8_t ulawRule(int value) {
  int sign = value < 0 ? 0x80 : 0;
  int magnitude = value < 0 ? -value : value;
  if (magnitude > kUlawClip) magnitude = kUlawClip;
  magnitude += kUlawBias;
  int exponent = 7;
  // Finds the highest set bit. For 1000 the biased 1132 has bit 10 set, so the exponent is 3, the
  // mantissa 1 and the code 0xCE, which decodes to 988.
  for (int mask = 0x4000; (magnitude & mask) == 0 && exponent > 0; mask >>= 1) --exponent;
  int mantissa = (magnitude >> (exponent + 3)) & 0x0F;
  return static_cast<std::uint8_t>(~(sign | (exponent << 4) | mantissa));
}

std::uint8_t alawRule(int value) {
  // A-law sets the sign bit for positive values.
  int sign = value >= 0 ? 0x80 : 0;
  int magnitude = (value >= 0 ? value : -value) >> 3;
  // Only -32768 gets here with 4096; the limit keeps the exponent within 7.
  if (magnitude > 0x0FFF) magnitude = 0x0FFF;
  int exponent = 0;
  int mantissa;
  if (magnitude < 32) {
    mantissa = magnitude >> 1;
  } else {
    exponent = 1;
    while (magnitude >= (32 << exponent)) ++exponent;
    // For 1000 the magnitude is 125, giving exponent 2, mantissa 15 and code 0xFA, which decodes
    // to 1008.
    mantissa = (magnitude >> exponent) & 0x0F;
  }
  return static_cast<std::uint8_t>((sign | (exponent << 4) | mantissa) ^ 0x55);
}

// Encoding is a table over every 16-bit sample (64 KiB per law, filled from
// the rules above on first use): one load per sample instead of a bit loop.
struct EncodeTable {
  std::uint8_t code[65536];
  explicit EncodeTable(std::uint8_t (*encode)(int)) {
    // The cast maps negative samples to the upper half, -1 to 65535; lookups must use the same
    // cast.
    for (int value = -32768; value <= 32767; ++value) code[static_cast<std::uint16_t>(value)] = encode(value);
  }
};

const EncodeTable& ulawTable() {
  static const EncodeTable table(ulawRule);
  return table;
}

const EncodeTable& alawTable() {
  static const EncodeTable table(alawRule);
  return table;
}

}  // namespace

std::uint8_t linearToUlaw(std::int16_t sample) { return ulawTable().code[static_cast<std::uint16_t>(sample)]; }

std::int16_t ulawToLinear(std::uint8_t code) { return tables().ulaw[code]; }

std::uint8_t linearToAlaw(std::int16_t sample) { return alawTable().code[static_cast<std::uint16_t>(sample)]; }

std::int16_t alawToLinear(std::uint8_t code) { return tables().alaw[code]; }

void g711Encode(G711Law law, const std::int16_t* in, std::size_t count, std::uint8_t* out) {
  // Fetched once, outside the loop, so the static's initialisation check isn't repeated per
  // sample.
  const std::uint8_t* table = (law == G711Law::Ulaw ? ulawTable() : alawTable()).code;
  for (std::size_t i = 0; i < count; ++i) out[i] = table[static_cast<std::uint16_t>(in[i])];
}

void g711Decode(G711Law law, const std::uint8_t* in, std::size_t count, std::int16_t* out) {
  const auto& table = law == G711Law::Ulaw ? tables().ulaw : tables().alaw;
  for (std::size_t i = 0; i < count; ++i) out[i] = table[in[i]];
}

}  // namespace voiceengine
