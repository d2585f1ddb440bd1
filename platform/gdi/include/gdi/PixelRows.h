#pragma once
// The pixel loops behind AlphaBlend and StretchBlt, in each instruction set
// the processor may offer. The blits run the widest one the processor has,
// chosen once at run time; every form gives the same pixels as the plain
// one, which tests hold them to.

#include <cstdint>

namespace gdi {

enum class PixelIsa { Scalar, Sse2, Avx2, Avx512 };

// Whether this processor (and its system) runs the set.
bool pixelIsaSupported(PixelIsa isa);
// The widest set supported: what the blits use.
PixelIsa widestPixelIsa();
const char* pixelIsaName(PixelIsa isa);

// Premultiplied source over destination along a row, the source scaled by
// `constantAlpha` first when that is not 255; each channel held at 255.
void blendPremultipliedRow(PixelIsa isa, std::uint32_t* d, const std::uint32_t* s, int n,
                           std::uint32_t constantAlpha);
// One alpha for the whole source: s * a + d * (255 - a), rounded.
void blendConstantRow(PixelIsa isa, std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t constantAlpha);
// d[i] = s[columns[i]] for every column that is not negative; a negative
// column leaves its destination pixel as it is.
void gatherRow(PixelIsa isa, std::uint32_t* d, const std::uint32_t* s, const int* columns, int n);

}  // namespace gdi
