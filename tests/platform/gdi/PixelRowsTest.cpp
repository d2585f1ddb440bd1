// Every instruction set of the blending and stretching loops gives the
// pixels of the plain form, on random pictures of random widths (the tails
// of every step width included), and the blits built on them give the same
// through the drawing calls.
#include <gdi/PixelRows.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "PixelCanvas.h"

namespace {

using gdi::PixelIsa;

// Scalar is absent because it is the reference the others are compared with. Sets the processor
// lacks are skipped in the tests.
const PixelIsa kSets[] = {PixelIsa::Sse2, PixelIsa::Avx2, PixelIsa::Avx512};

// Random pixels with runs of clear and opaque ones, as pictures have; some
// are not validly premultiplied (a channel above alpha), which the blend
// must hold at 255 the same way everywhere.
std::vector<std::uint32_t> randomRow(std::mt19937& random, int n) {
  std::vector<std::uint32_t> row(static_cast<size_t>(n));
  std::uniform_int_distribution<int> kind(0, 5);
  std::uniform_int_distribution<std::uint32_t> any;
  for (int i = 0; i < n;) {
    // A run is 1 to 24 pixels long, cut to what is left of the row so that the inner loop cannot
    // write past its end.
    const int run = std::min(n - i, 1 + static_cast<int>(any(random) % 24));
    // One kind holds for a whole run: 0 is clear, 1 opaque, 2 properly premultiplied, and 3 to 5
    // leave the raw random value.
    const int k = kind(random);
    for (int j = 0; j < run; ++j, ++i) {
      std::uint32_t v = any(random);
      if (k == 0) v = 0;
      if (k == 1) v |= 0xFF000000u;
      if (k == 2) {
        const std::uint32_t a = v >> 24;
        // Division binds tighter than the shift, so each channel is scaled and truncated before it
        // moves into place: channel 200 at alpha 128 gives 200 * 128 / 255 = 100.
        v = (a << 24) | (((v >> 16) & 0xFF) * a / 255 << 16) | (((v >> 8) & 0xFF) * a / 255 << 8) |
            ((v & 0xFF) * a / 255);
      }
      row[static_cast<size_t>(i)] = v;
    }
  }
  return row;
}

TEST(PixelRows, EveryInstructionSetBlendsAsThePlainForm) {
  // The fixed seed makes a failing row come back on the next run.
  std::mt19937 random(60);
  // Both ends of the range, their neighbours and the two values around one half, where shortcuts
  // and rounding are most likely to differ.
  const std::uint32_t alphas[] = {0, 1, 127, 128, 254, 255};
  for (PixelIsa isa : kSets) {
    if (!gdi::pixelIsaSupported(isa)) continue;
    SCOPED_TRACE(gdi::pixelIsaName(isa));
    // SSE2, AVX2 and AVX-512 registers hold 4, 8 and 16 pixels. Widths up to 70 = 4 * 16 + 6 cover
    // the empty row, rows shorter than one register, and each possible remainder after several
    // full steps.
    for (int n = 0; n <= 70; ++n) {
      for (std::uint32_t alpha : alphas) {
        const std::vector<std::uint32_t> source = randomRow(random, n);
        const std::vector<std::uint32_t> dest = randomRow(random, n);
        // Blending works in place, so both forms need their own copy of the same destination.
        std::vector<std::uint32_t> expected = dest, actual = dest;
        gdi::blendPremultipliedRow(PixelIsa::Scalar, expected.data(), source.data(), n, alpha);
        gdi::blendPremultipliedRow(isa, actual.data(), source.data(), n, alpha);
        ASSERT_EQ(expected, actual) << "premultiplied, " << n << " pixels, constant alpha " << alpha;
        // The first comparison has overwritten both rows; the constant blend starts again from the
        // untouched destination.
        expected = dest;
        actual = dest;
        gdi::blendConstantRow(PixelIsa::Scalar, expected.data(), source.data(), n, alpha);
        gdi::blendConstantRow(isa, actual.data(), source.data(), n, alpha);
        ASSERT_EQ(expected, actual) << "constant, " << n << " pixels, alpha " << alpha;
      }
    }
  }
}

TEST(PixelRows, EveryInstructionSetGathersAsThePlainFormAndLeavesColumnsOutside) {
  std::mt19937 random(61);
  // 300 pixels are enough for any column chosen below, since those stop at 255.
  const std::vector<std::uint32_t> source = randomRow(random, 300);
  for (PixelIsa isa : kSets) {
    if (!gdi::pixelIsaSupported(isa)) continue;
    SCOPED_TRACE(gdi::pixelIsaName(isa));
    for (int n = 0; n <= 70; ++n) {
      std::vector<int> columns(static_cast<size_t>(n));
      std::uniform_int_distribution<int> column(-3, 299);
      // Up to three separate draws per entry: about one in a hundred becomes -1, meaning leave
      // this pixel alone, and about as many become 0. The rest is masked to 0..255, which also
      // brings a negative third draw into range: -3 & 0xFF is 253.
      for (int& c : columns) c = column(random) < 0 ? -1 : column(random) < 0 ? 0 : column(random) & 0xFF;
      // Random destination pixels make a wrongly written -1 column visible; over a blank row a
      // stray zero would go unnoticed.
      const std::vector<std::uint32_t> dest = randomRow(random, n);
      std::vector<std::uint32_t> expected = dest, actual = dest;
      gdi::gatherRow(PixelIsa::Scalar, expected.data(), source.data(), columns.data(), n);
      gdi::gatherRow(isa, actual.data(), source.data(), columns.data(), n);
      ASSERT_EQ(expected, actual) << n << " pixels";
    }
  }
}

// A source row that ends where readable memory ends: a loop that reads one
// pixel past the row faults.
class GuardedRow {
 public:
  // Maps whole pages for the pixels plus one more that is made unreadable, and places the row so
  // that its last byte touches that page.
  explicit GuardedRow(const std::vector<std::uint32_t>& pixels) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t bytes = pixels.size() * sizeof(std::uint32_t);
    // Rounds up to full pages and adds the guard page. With 4096-byte pages, 1280 pixels are 5120
    // bytes, giving 8192 + 4096 = 12288.
    size_ = (bytes + page - 1) / page * page + page;
    base_ = static_cast<char*>(mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    // Throwing here skips the destructor, which is right because nothing was mapped.
    if (base_ == MAP_FAILED) throw std::runtime_error("mmap failed");
    mprotect(base_ + size_ - page, page, PROT_NONE);
    // In the same example the row starts at 12288 - 4096 - 5120 = 3072. Page size and byte count
    // are multiples of four, so the pixels stay aligned for 32-bit access.
    row_ = reinterpret_cast<std::uint32_t*>(base_ + size_ - page - bytes);
    std::copy(pixels.begin(), pixels.end(), row_);
  }
  // One call releases pixels and guard page together, since size_ counts both.
  ~GuardedRow() { munmap(base_, size_); }
  GuardedRow(const GuardedRow&) = delete;
  GuardedRow& operator=(const GuardedRow&) = delete;
  const std::uint32_t* data() const { return row_; }

 private:
  char* base_ = nullptr;
  size_t size_ = 0;
  std::uint32_t* row_ = nullptr;
};

// The columns StretchBlt samples, enlarged, as wide and reduced, mirrored,
// and clipped at either edge, from a source row that ends at unreadable
// memory.
TEST(PixelRows, EveryInstructionSetGathersStretchedRowsAndReadsNothingPastTheSource) {
  std::mt19937 random(64);
  // Many widths sit at or next to 8 and 16, the pixel counts of the wider registers, where a
  // gather near the row's end would most easily read too far.
  const int sourceWidths[] = {1, 2, 7, 8, 9, 15, 16, 17, 31, 45, 64, 1280};
  const int destWidths[] = {1, 5, 8, 15, 16, 17, 24, 33, 64, 70, 127, 1920};
  enum Shape { Straight, Mirrored, ClippedLeft, ClippedRight };
  for (int sw : sourceWidths) {
    const GuardedRow source(randomRow(random, sw));
    for (int n : destWidths) {
      for (Shape shape : {Straight, Mirrored, ClippedLeft, ClippedRight}) {
        std::vector<int> columns(static_cast<size_t>(n));
        // Samples at the middle of each destination pixel. Two source pixels onto five give
        // columns 0 0 1 1 1. The largest numerator, (2n - 1) * sw, is below 2n * sw, so the column
        // stays under sw.
        for (int k = 0; k < n; ++k) columns[static_cast<size_t>(k)] = static_cast<int>((2LL * k + 1) * sw / (2LL * n));
        if (shape == Mirrored) std::reverse(columns.begin(), columns.end());
        // The narrowest destination has one pixel, so the clipped part is limited to the row's
        // length.
        const int clipped = std::min(n, 3);
        if (shape == ClippedLeft) std::fill(columns.begin(), columns.begin() + clipped, -1);
        if (shape == ClippedRight) std::fill(columns.end() - clipped, columns.end(), -1);
        const std::vector<std::uint32_t> dest = randomRow(random, n);
        std::vector<std::uint32_t> expected = dest;
        // The reference is computed once per shape and reads the guarded row too, so a fault here
        // would point at the plain form.
        gdi::gatherRow(PixelIsa::Scalar, expected.data(), source.data(), columns.data(), n);
        for (PixelIsa isa : kSets) {
          if (!gdi::pixelIsaSupported(isa)) continue;
          std::vector<std::uint32_t> actual = dest;
          gdi::gatherRow(isa, actual.data(), source.data(), columns.data(), n);
          ASSERT_EQ(expected, actual) << gdi::pixelIsaName(isa) << ": " << sw << " onto " << n << ", shape " << shape;
        }
      }
    }
  }
}

// Fills each row separately, so runs of clear or opaque pixels end at the row's edge, and sets the
// alpha byte along with the colours.
void fillRandom(gditest::PixelCanvas& canvas, std::mt19937& random) {
  for (int y = 0; y < canvas.height(); ++y) {
    const std::vector<std::uint32_t> row = randomRow(random, canvas.width());
    for (int x = 0; x < canvas.width(); ++x) canvas.set(x, y, row[static_cast<size_t>(x)]);
  }
}

// Through the drawing calls: random sizes and offsets, pictures clipped at
// the destination's edges, against the plain form row by row.
TEST(PixelRows, AlphaBlendOfRandomPicturesMatchesThePlainForm) {
  std::mt19937 random(62);
  std::uniform_int_distribution<int> size(1, 53);
  for (int round = 0; round < 40; ++round) {
    // Sources are 1 to 53 wide and 1 to 9 high; those wider than the 40-pixel destination can be
    // clipped on both sides at once.
    const int w = size(random), h = size(random) % 9 + 1;
    gditest::PixelCanvas source(w, h), dest(40, 12);
    fillRandom(source, random);
    fillRandom(dest, random);
    // AlphaBlend changes the destination in place, so its pixels are saved first as the start of
    // the expected result.
    std::vector<std::uint32_t> before(static_cast<size_t>(40 * 12));
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 40; ++x) before[static_cast<size_t>(y * 40 + x)] = dest.at(x, y);
    // Offsets run from -10 to 39 and -4 to 11. A small picture may miss the canvas entirely, and
    // the call must then still succeed and change nothing.
    const int ox = static_cast<int>(random() % 50) - 10, oy = static_cast<int>(random() % 16) - 4;
    // About half the rounds use full constant alpha, the rest any value from 0 to 255.
    const std::uint32_t alpha = random() % 2 ? 255 : random() % 256;
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha), AC_SRC_ALPHA};
    ASSERT_TRUE(AlphaBlend(dest.dc(), ox, oy, w, h, source.dc(), 0, 0, w, h, blend));
    for (int y = 0; y < 12; ++y) {
      std::vector<std::uint32_t> expected(before.begin() + y * 40, before.begin() + (y + 1) * 40);
      const int sy = y - oy;
      if (sy >= 0 && sy < h) {
        // The visible columns of the picture: ox = -10 and w = 30 give x0 = 0 and x1 = 20, read
        // from source columns 10 to 29.
        const int x0 = std::max(0, ox), x1 = std::min(40, ox + w);
        std::vector<std::uint32_t> s;
        for (int x = x0; x < x1; ++x) s.push_back(source.at(x - ox, sy));
        // A picture wholly left of the canvas gives x1 <= x0, which would otherwise pass a zero or
        // negative count.
        if (x1 > x0) gdi::blendPremultipliedRow(PixelIsa::Scalar, expected.data() + x0, s.data(), x1 - x0, alpha);
      }
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(expected[static_cast<size_t>(x)], dest.at(x, y))
            << "round " << round << " at " << x << "," << y << " (" << w << "x" << h << " at " << ox << "," << oy << ")";
    }
  }
}

// Nearest-neighbour stretching of random pictures, enlarged and reduced,
// clipped at the edges: the source pixel each destination pixel samples is
// srcStart + floor((2k + 1) * srcCount / (2 * destCount)) on each axis.
TEST(PixelRows, StretchBltOfRandomPicturesSamplesTheNearestPixels) {
  std::mt19937 random(63);
  std::uniform_int_distribution<int> size(1, 45);
  for (int round = 0; round < 40; ++round) {
    // Source and destination sizes are drawn independently, so one axis may grow while the other
    // shrinks.
    const int sw = size(random), sh = size(random) % 20 + 1, dw = size(random), dh = size(random) % 30 + 1;
    gditest::PixelCanvas source(sw, sh), dest(36, 24);
    fillRandom(source, random);
    fillRandom(dest, random);
    // Starts as a copy of the destination; pixels the stretch does not reach must keep these
    // values.
    std::vector<std::uint32_t> expected(static_cast<size_t>(36 * 24));
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 36; ++x) expected[static_cast<size_t>(y * 36 + x)] = dest.at(x, y);
    const int ox = static_cast<int>(random() % 40) - 8, oy = static_cast<int>(random() % 30) - 6;
    // A source rectangle reaching past the picture's edges samples nothing
    // there: those destination pixels stay.
    const int sx0 = static_cast<int>(random() % 7) - 3, sy0 = static_cast<int>(random() % 5) - 2;
    // In this mode skipped source pixels are dropped rather than combined, so each result is
    // exactly one source pixel.
    SetStretchBltMode(dest.dc(), COLORONCOLOR);
    ASSERT_TRUE(StretchBlt(dest.dc(), ox, oy, dw, dh, source.dc(), sx0, sy0, sw, sh, SRCCOPY));
    // Walks the full destination rectangle and skips what lies outside, because the sampling
    // position depends on the unclipped size.
    for (int j = 0; j < dh; ++j) {
      for (int i = 0; i < dw; ++i) {
        const int x = ox + i, y = oy + j;
        if (x < 0 || x >= 36 || y < 0 || y >= 24) continue;
        // With sx0 = -2, sw = 4 and dw = 8, i = 0 gives -2 and is skipped below, i = 4 gives -2 +
        // 36 / 16 = 0, and i = 7 gives -2 + 60 / 16 = 1.
        const int sx = sx0 + static_cast<int>((2LL * i + 1) * sw / (2LL * dw));
        const int sy = sy0 + static_cast<int>((2LL * j + 1) * sh / (2LL * dh));
        if (sx < 0 || sx >= sw || sy < 0 || sy >= sh) continue;
        expected[static_cast<size_t>(y * 36 + x)] = source.at(sx, sy);
      }
    }
    // Compares the whole canvas, not just the stretched area, so a write outside it fails as well.
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 36; ++x)
        ASSERT_EQ(expected[static_cast<size_t>(y * 36 + x)], dest.at(x, y))
            << "round " << round << " at " << x << "," << y << " (" << sw << "x" << sh << " onto " << dw << "x" << dh
            << " at " << ox << "," << oy << ")";
  }
}

}  // namespace
