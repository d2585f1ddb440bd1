#include <benchmark/benchmark.h>

#include <windows.h>

#include "ImageEngine/ImageEngine.h"
#include "ImageEngine/ImageInfo.h"
#include "ImageEngine/Pixels.h"

namespace {

namespace Style = VRQ::ImageEngine::DrawingStyle;

// A 32 x 32 image with an alpha ramp, drawn into a 64 x 64 memory surface.
struct Scene {
  Scene() {
    image.bitmap_.bmWidth = 32;
    image.bitmap_.bmHeight = 32;
    image.bitmap_.bmBitsPixel = 32;
    image.hasAlpha_ = true;
    for (DWORD i = 0; i < 32 * 32; ++i) image.pixels_.push_back((i % 256) << 24 | (i * 2654435761u & 0x00FFFFFF));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 64;
    info.bmiHeader.biHeight = 64;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc = CreateCompatibleDC(NULL);
    surface = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    previous = SelectObject(dc, surface);
  }
  ~Scene() {
    SelectObject(dc, previous);
    DeleteObject(surface);
    DeleteDC(dc);
  }
  VRQ::ImageEngine::ImageInfo image;
  HDC dc;
  HBITMAP surface;
  HGDIOBJ previous;
};

void BM_DrawAlphaImage(benchmark::State& state) {
  Scene scene;
  const int style = static_cast<int>(state.range(0));
  // Scaled styles fill a 48 x 48 target; the others draw at natural size.
  const RECT target{8, 8, 56, 56};
  for (auto _ : state) {
    VRQ::ImageEngine::draw(&scene.image, scene.dc, &target, 0xFFFFFFFF, style, VRQ::AlignmentPair(2, 2));
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_DrawAlphaImage)
    ->ArgName("style")
    ->Arg(Style::None)
    ->Arg(Style::GrayOut)
    ->Arg(Style::Highlight)
    ->Arg(Style::NoAlphaBlend)
    ->Arg(Style::Inset)
    ->Arg(Style::Stretch)
    ->Arg(Style::Stretch | Style::KeepAspectRatio)
    ->Arg(Style::Fade)
    ->Arg(Style::StretchOverTarget)
    ->Iterations(10000);

}  // namespace
