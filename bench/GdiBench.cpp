// The drawing layer's block transfers against a plain memcpy of the same
// destination bytes, side by side; "ratio" is the speed as a fraction of
// memcpy's (1.0: as fast). Goals: BitBlt at least 0.8 from 256x256 up,
// AlphaBlend with per-pixel alpha at least 0.4 at 1920x1080, StretchBlt at
// least 0.4 at 1920x1080. The label names the instruction set the blending
// and stretching loops run in on this processor.
#include <benchmark/benchmark.h>
#include <gdi/PixelRows.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "BenchPair.h"

namespace {

class Canvas {
 public:
  Canvas(int width, int height, std::uint32_t (*pixel)(int x, int y)) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    std::uint32_t* p = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) p[static_cast<size_t>(y) * width + x] = pixel(x, y);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  size_t bytes() const { return static_cast<size_t>(width_) * height_ * 4; }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

std::uint32_t opaque(int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(x * 0x010203 + y); }

// Premultiplied pixels with every alpha from clear to opaque.
std::uint32_t translucent(int x, int y) {
  std::uint32_t a = static_cast<std::uint32_t>((x + y) & 0xFF);
  std::uint32_t c = a * 3 / 4;
  return (a << 24) | (c << 16) | ((c / 2) << 8) | (c / 3);
}

// A memcpy of `bytes`, the baseline of every pair. Both buffers start at the
// same place in a page, as large bitmaps do: two vectors side by side can put
// the destination 16 bytes past the source modulo the page size, where the
// library's copy runs at a twentieth of its speed on some processors.
class Copy {
 public:
  explicit Copy(size_t bytes) : bytes_(bytes), a_(pageAligned(bytes, 1)), b_(pageAligned(bytes, 2)) {}
  void operator()() {
    std::memcpy(b_.get(), a_.get(), bytes_);
    benchmark::ClobberMemory();
  }

 private:
  struct Free {
    void operator()(char* p) const { std::free(p); }
  };
  using Buffer = std::unique_ptr<char, Free>;
  static Buffer pageAligned(size_t bytes, char fill) {
    const size_t page = 4096, rounded = (bytes + page - 1) / page * page;
    Buffer b(static_cast<char*>(std::aligned_alloc(page, rounded)));
    if (!b) throw std::bad_alloc();
    std::memset(b.get(), fill, bytes);
    return b;
  }
  size_t bytes_;
  Buffer a_, b_;
};

long callsFor(size_t bytes) { return std::max<long>(1, static_cast<long>((64u << 20) / bytes)); }

// The blit's speed against a memcpy of the destination's bytes.
template <class F>
void againstMemcpy(benchmark::State& state, const Canvas& dest, F blit, double goal) {
  Copy copy(dest.bytes());
  bench::PairResult r;
  const long calls = callsFor(dest.bytes());
  for (auto _ : state) r = bench::asSpeed(bench::comparePair(blit, copy, calls, calls));
  bench::reportPair(state, r, goal, false);
  const bool met = r.ratio >= goal;
  state.SetLabel(std::string(met ? "goal met" : "GOAL MISSED") + " (" + gdi::pixelIsaName(gdi::widestPixelIsa()) + ")");
}

void BM_BitBltVsMemcpy(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Canvas source(w, h, opaque), dest(w, h, opaque);
  againstMemcpy(state, dest, [&] { BitBlt(dest.dc(), 0, 0, w, h, source.dc(), 0, 0, SRCCOPY); }, w >= 256 ? 0.8 : 0.0);
}
BENCHMARK(BM_BitBltVsMemcpy)
    ->Args({64, 64})
    ->Args({256, 256})
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_AlphaBlendPerPixelVsMemcpy(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Canvas source(w, h, translucent), dest(w, h, opaque);
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  againstMemcpy(
      state, dest, [&] { AlphaBlend(dest.dc(), 0, 0, w, h, source.dc(), 0, 0, w, h, blend); }, w >= 1920 ? 0.4 : 0.0);
}
BENCHMARK(BM_AlphaBlendPerPixelVsMemcpy)->Args({256, 256})->Args({1920, 1080})->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AlphaBlendConstantVsMemcpy(benchmark::State& state) {
  Canvas source(1920, 1080, opaque), dest(1920, 1080, opaque);
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 128, 0};
  againstMemcpy(
      state, dest, [&] { AlphaBlend(dest.dc(), 0, 0, 1920, 1080, source.dc(), 0, 0, 1920, 1080, blend); }, 0.4);
}
BENCHMARK(BM_AlphaBlendConstantVsMemcpy)->Iterations(1)->Unit(benchmark::kMillisecond);

// 1280x720 stretched onto 1920x1080 (the memcpy copies the destination's bytes).
void BM_StretchBltVsMemcpy(benchmark::State& state) {
  Canvas source(1280, 720, opaque), dest(1920, 1080, opaque);
  againstMemcpy(
      state, dest, [&] { StretchBlt(dest.dc(), 0, 0, 1920, 1080, source.dc(), 0, 0, 1280, 720, SRCCOPY); }, 0.4);
}
BENCHMARK(BM_StretchBltVsMemcpy)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
