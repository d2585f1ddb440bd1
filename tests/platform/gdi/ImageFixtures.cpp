/*
 * Encodes small pictures from plain arrays into JPEG, GIF and PNG bytes through libjpeg, giflib
 * and libpng, and implements a little-endian Writer for formats put together by hand. All output
 * stays in memory: libjpeg fills a heap buffer that is copied at the end, while giflib and libpng
 * call back into writeGif and writePng, which append to the Bytes registered with the library.
 * Pixel and index arrays run row by row from the top and must hold at least width * height
 * entries.
 */
#include "ImageFixtures.h"

#include <gif_lib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace gditest {

Writer& Writer::u8(unsigned v) {
  data_.push_back(static_cast<std::uint8_t>(v));
  return *this;
}
// Low byte first: u16(0x1234) appends 34 12, and bits above the sixteenth are dropped.
Writer& Writer::u16(unsigned v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
Writer& Writer::u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
Writer& Writer::bytes(const Bytes& b) {
  data_.insert(data_.end(), b.begin(), b.end());
  return *this;
}
Writer& Writer::zeros(size_t n) {
  data_.insert(data_.end(), n, 0);
  return *this;
}
// Overwrites bytes that were already appended, so a length or offset can be written as a
// placeholder and filled in once known. Nothing grows here: at + 4 must not exceed size().
void Writer::put32(size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) data_[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

Bytes makeJpeg(int width, int height, const std::vector<std::uint32_t>& pixels, bool gray) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  // The error manager has to be in place before jpeg_create_compress, which may already report
  // through it.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Given a null buffer and size zero, libjpeg allocates and grows the output with malloc, hence
  // the std::free below.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = gray ? 1 : 3;
  info.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on in_color_space, so that is set first; the quality follows because the
  // defaults would overwrite it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(width) * info.input_components);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = pixels[static_cast<size_t>(y) * width + x];
      if (gray) {
        // Gray takes the lowest byte alone, so 0x0000FF and 0xFFFFFF both come out white.
        row[x] = static_cast<JSAMPLE>(p & 0xFF);
      } else {
        row[3 * x] = static_cast<JSAMPLE>(p >> 16);
        row[3 * x + 1] = static_cast<JSAMPLE>(p >> 8);
        row[3 * x + 2] = static_cast<JSAMPLE>(p);
      }
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  // The buffer pointer and size are final only once jpeg_finish_compress has flushed the last
  // bytes.
  Bytes out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

namespace {

int writeGif(GifFileType* gif, const GifByteType* data, int length) {
  Bytes* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  // A count below length would make giflib report a write error.
  return length;
}

void writePng(png_structp png, png_bytep data, png_size_t length) {
  Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Nothing is buffered, yet the function is needed: for a null one libpng falls back to flushing
// the io pointer as a FILE.
void flushPng(png_structp) {}

}  // namespace

Bytes makeGif(int screenWidth, int screenHeight, int left, int top, int width, int height,
              const std::vector<std::uint32_t>& palette, const std::vector<std::uint8_t>& indexes, int transparent,
              bool interlaced) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, writeGif, &error);
  std::vector<GifColorType> colors;
  for (std::uint32_t c : palette) {
    colors.push_back({static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8), static_cast<GifByteType>(c)});
  }
  // giflib returns null for a colour count that is not a power of two. The map is a copy, freed
  // separately at the end.
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colors.size()), colors.data());
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, map);
  // A negative index means no transparency. Index 2 gives the block {1, 0, 0, 2}: transparency
  // flag, two delay bytes, index. It must precede the image descriptor it applies to.
  if (transparent >= 0) {
    GifByteType control[4] = {1, 0, 0, static_cast<GifByteType>(transparent)};
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
  }
  EGifPutImageDesc(gif, left, top, width, height, interlaced, nullptr);
  std::vector<int> order;
  // Lines are stored in the order they are put, so the four interlace passes are laid out here.
  // Height 10 gives 0 8, 4, 2 6, 1 3 5 7 9.
  if (interlaced) {
    const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int y = start[pass]; y < height; y += step[pass]) order.push_back(y);
  } else {
    for (int y = 0; y < height; ++y) order.push_back(y);
  }
  for (int y : order) {
    // EGifPutLine takes a mutable line and may mask its pixels, so it gets a copy.
    std::vector<GifPixelType> line(indexes.begin() + static_cast<long>(y) * width,
                                   indexes.begin() + static_cast<long>(y + 1) * width);
    EGifPutLine(gif, line.data(), width);
  }
  // Closing writes the GIF trailer into out, so it has to happen before the return.
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

Bytes makePalettePng(int width, int height, const std::vector<std::uint32_t>& palette,
                     const std::vector<std::uint8_t>& alphas, const std::vector<std::uint8_t>& indexes) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, writePng, flushPng);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> colors;
  for (std::uint32_t c : palette) colors.push_back({png_byte(c >> 16), png_byte(c >> 8), png_byte(c)});
  png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
  // Alphas match palette entries from index 0; entries beyond a shorter list stay opaque.
  png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, indexes.data() + static_cast<size_t>(y) * width);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace gditest
