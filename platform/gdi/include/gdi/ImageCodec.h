#pragma once
// Image files to 32-bit pixels and back: the stand-in for loading pictures
// through GDI+. PNG (libpng), JPEG (libjpeg), GIF (giflib, first frame),
// BMP and ICO (read here). Bad or truncated files give an error, never a
// crash.

#include <kernel/base.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gdi {

class Surface;

struct DecodedImage {
  int width = 0;
  int height = 0;
  // True when the format carried transparency (an alpha channel, a
  // transparent colour, an icon mask).
  bool hasAlpha = false;
  // width * height pixels, top row first; straight (not premultiplied)
  // alpha, 0xFF for opaque images.
  std::vector<std::uint32_t> pixels;
};

enum class ImageFormat { Unknown, Png, Jpeg, Gif, Bmp, Ico };

ImageFormat detectImageFormat(const void* data, size_t size);
bool decodeImage(const void* data, size_t size, DecodedImage& out, std::string* error = nullptr);
bool decodeImageFile(const std::wstring& path, DecodedImage& out, std::string* error = nullptr);

// Pictures larger than this many pixels are refused (a guard against files
// that claim absurd sizes).
void setMaxImagePixels(size_t pixels);
size_t maxImagePixels();

// A 32-bit bottom-up DIB section with the image's pixels, owned by the
// caller. Without transparency the alpha bytes are 0, as they are when a
// picture without alpha channel is read back as 32-bit pixels.
HBITMAP createBitmapFromImage(const DecodedImage& image);
// Decodes a file into such a bitmap; null and GetLastError on failure.
HBITMAP loadImageBitmap(const std::wstring& path, bool* hasAlpha);
// An icon from the image, transparent where its alpha is 0.
HICON createIconFromImage(const DecodedImage& image);

// PNG encoding, for captures and tests: RGBA when `withAlpha`, else RGB.
bool encodePng(const DecodedImage& image, bool withAlpha, std::vector<std::uint8_t>& out);
bool encodePng(const Surface& surface, bool withAlpha, std::vector<std::uint8_t>& out);
bool savePng(const Surface& surface, const std::wstring& path, bool withAlpha);

}  // namespace gdi
