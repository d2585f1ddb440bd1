// Every image decoder on arbitrary bytes: an error or a whole picture,
// never a crash; a decoded picture also goes back through the PNG encoder.
#include <gdi/ImageCodec.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Small pictures keep each run fast; the size checks are what matter.
  static const bool limited = (gdi::setMaxImagePixels(std::size_t(1) << 20), true);
  (void)limited;
  gdi::DecodedImage image;
  std::string error;
  if (!gdi::decodeImage(data, size, image, &error)) {
    if (error.empty() || !image.pixels.empty()) __builtin_trap();
    return 0;
  }
  if (image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    __builtin_trap();
  }
  std::vector<std::uint8_t> png;
  if (image.width * image.height <= 4096 && !gdi::encodePng(image, image.hasAlpha, png)) __builtin_trap();
  return 0;
}
