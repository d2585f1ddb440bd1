/*
 * Declares the conversions for single samples and for blocks; a block holds one code byte per
 * sample, so out must have room for count elements.
 */
#pragma once
// G.711 companding: mu-law (PCMU) and A-law (PCMA).

#include <cstddef>
#include <cstdint>

namespace voiceengine {

std::uint8_t linearToUlaw(std::int16_t sample);
std::int16_t ulawToLinear(std::uint8_t code);
std::uint8_t linearToAlaw(std::int16_t sample);
std::int16_t alawToLinear(std::uint8_t code);

enum class G711Law { Ulaw, Alaw };
void g711Encode(G711Law law, const std::int16_t* in, std::size_t count, std::uint8_t* out);
void g711Decode(G711Law law, const std::uint8_t* in, std::size_t count, std::int16_t* out);

}  // namespace voiceengine
