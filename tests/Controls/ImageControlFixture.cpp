/*
 * Lets tests compare what a control paints with computed colours. `solidPng` makes the input,
 * `ImageTestParent` supplies a known background, `printedPixels` captures the result in a memory
 * bitmap and `blendOver` gives the colour expected where the image is translucent.
 */
#include "ImageControlFixture.h"


namespace VRQTest {

BEGIN_MESSAGE_MAP(ImageTestParent, CWnd)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

ImageTestParent::ImageTestParent() : brushColor_(RGB(0, 255, 0)), brush_(CreateSolidBrush(brushColor_)) {
  CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr);
}

ImageTestParent::~ImageTestParent() {
  // The window goes first, as it may hand out the brush for as long as it exists.
  DestroyWindow();
  DeleteObject(brush_);
}

HBRUSH ImageTestParent::OnCtlColor(CDC*, CWnd*, UINT ctlColor) {
  return ctlColor == CTLCOLOR_STATIC ? brush_ : nullptr;
}

std::wstring solidPng(ImageFolder& folder, const std::string& name, int width, int height, DWORD argb) {
  return folder.writePng(name, width, height, std::vector<DWORD>(static_cast<size_t>(width) * height, argb));
}

std::vector<DWORD> printedPixels(CWnd& control, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows top-down, so pixel (x, y) is at y * width + x.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  control.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  // Copied before the bitmap is deleted, since `bits` points into it. Rows of 32-bit pixels have
  // no padding.
  std::vector<DWORD> out(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + width * height);
  for (DWORD& p : out) p &= 0xFFFFFF;
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return out;
}

DWORD blendOver(DWORD argbSource, DWORD rgbBackground) {
  const int a = static_cast<int>(argbSource >> 24);
  DWORD out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int s = static_cast<int>((argbSource >> shift) & 0xFF);
    const int d = static_cast<int>((rgbBackground >> shift) & 0xFF);
    const int num = (s - d) * (a + 1);
    // Rounds down for negative values too, where plain division would round towards zero. With
    // alpha 127, source 0 over 255 gives num = -32640 and q = -128, so the channel is 127.
    const int q = num >= 0 ? num / 256 : -((-num + 255) / 256);
    out |= static_cast<DWORD>(d + q) << shift;
  }
  return out;
}

}  // namespace VRQTest
