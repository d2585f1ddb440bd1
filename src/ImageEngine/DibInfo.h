#pragma once
// The record that asks for a bitmap's pixels as 32-bit values, bottom row
// first, as the image engine keeps them.

#include <windows.h>

namespace VRQ {
namespace ImageEngine {

inline BITMAPINFO bottomUpDibInfo(LONG width, LONG height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // positive: rows bottom up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(width * height * 4);
  return info;
}

}  // namespace ImageEngine
}  // namespace VRQ
