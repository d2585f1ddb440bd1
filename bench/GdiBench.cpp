// Fill rate of the drawing layer on a 1024x768 surface, against a plain
// memcpy of the same bytes. The "speed_vs_memcpy" counter is the memcpy time
// divided by the operation's time (1.0: as fast as memcpy).
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstring>
#include <ctime>
#include <vector>

namespace {

const int kWidth = 1024;
const int kHeight = 768;
const size_t kBytes = static_cast<size_t>(kWidth) * kHeight * 4;

class Canvas {
 public:
  explicit Canvas(std::uint32_t (*pixel)(int x, int y)) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    std::uint32_t* p = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) p[y * kWidth + x] = pixel(x, y);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }

 private:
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

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// CPU seconds one memcpy of the surface's bytes takes (the clock the
// benchmarks' rates are measured with), averaged over many runs.
double memcpySeconds() {
  static double seconds = [] {
    std::vector<char> a(kBytes, 1), b(kBytes, 2);
    const int runs = 200;
    double start = threadSeconds();
    for (int i = 0; i < runs; ++i) {
      std::memcpy(b.data(), a.data(), kBytes);
      benchmark::DoNotOptimize(b.data());
      benchmark::ClobberMemory();
    }
    return (threadSeconds() - start) / runs;
  }();
  return seconds;
}

void report(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
  state.counters["speed_vs_memcpy"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * memcpySeconds(), benchmark::Counter::kIsRate);
}

void BM_Memcpy(benchmark::State& state) {
  std::vector<char> a(kBytes, 1), b(kBytes, 2);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), kBytes);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  report(state);
}
BENCHMARK(BM_Memcpy);

void BM_BitBltSrcCopy(benchmark::State& state) {
  Canvas source(opaque), dest(opaque);
  for (auto _ : state) BitBlt(dest.dc(), 0, 0, kWidth, kHeight, source.dc(), 0, 0, SRCCOPY);
  report(state);
}
BENCHMARK(BM_BitBltSrcCopy);

void BM_BitBltSrcAnd(benchmark::State& state) {
  Canvas source(opaque), dest(opaque);
  for (auto _ : state) BitBlt(dest.dc(), 0, 0, kWidth, kHeight, source.dc(), 0, 0, SRCAND);
  report(state);
}
BENCHMARK(BM_BitBltSrcAnd);

void BM_AlphaBlendPerPixel(benchmark::State& state) {
  Canvas source(translucent), dest(opaque);
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  for (auto _ : state) AlphaBlend(dest.dc(), 0, 0, kWidth, kHeight, source.dc(), 0, 0, kWidth, kHeight, blend);
  report(state);
}
BENCHMARK(BM_AlphaBlendPerPixel);

void BM_AlphaBlendConstant(benchmark::State& state) {
  Canvas source(opaque), dest(opaque);
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 128, 0};
  for (auto _ : state) AlphaBlend(dest.dc(), 0, 0, kWidth, kHeight, source.dc(), 0, 0, kWidth, kHeight, blend);
  report(state);
}
BENCHMARK(BM_AlphaBlendConstant);

void BM_FillRect(benchmark::State& state) {
  Canvas dest(opaque);
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  RECT all{0, 0, kWidth, kHeight};
  for (auto _ : state) FillRect(dest.dc(), &all, brush);
  report(state);
  DeleteObject(brush);
}
BENCHMARK(BM_FillRect);

}  // namespace
