/*
 * Tests reading and writing picture files: PNG, JPEG, GIF, BMP and icon data is built in memory,
 * decoded, and compared as 0xAARRGGBB pixels with the top row first. Small builders write BMP and
 * icon bytes field by field, so a case can state exact headers, masks and padding, while other
 * fixtures come from the shared image helpers. Later tests feed the decoder truncated, damaged and
 * oversized input, then go through real files in a temporary folder to bitmaps, icons and saved
 * captures.
 */
#include <gdi/ImageCodec.h>
#include <gdi/Surface.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gdi/gdi.h>
#include <kernel/errors.h>

#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <fstream>
#include <future>
#include <string>

#include "ImageFixtures.h"

using gditest::Bytes;
using gditest::Writer;

namespace {

// Decodes a whole buffer and checks that the outcome is the expected one, showing the decoder's
// message if not. The check is not fatal: the caller goes on and gets the image either way.
gdi::DecodedImage decode(const Bytes& bytes, bool expectOk = true) {
  gdi::DecodedImage image;
  std::string error;
  bool ok = gdi::decodeImage(bytes.data(), bytes.size(), image, &error);
  EXPECT_EQ(expectOk, ok) << error;
  return image;
}

// A BMP file: file header, an info header of `headerSize` bytes, masks,
// colour table and rows as given.
Bytes bmp(int headerSize, int width, int height, int bits, DWORD compression, const std::vector<std::uint32_t>& palette,
          const std::vector<std::uint32_t>& masks, const Bytes& rows) {
  Writer w;
  // The file size at byte 2 and the pixel offset at byte 10 are written as zeros and filled in
  // below, once they are known.
  w.u8('B').u8('M').u32(0).u32(0).u32(0);
  if (headerSize == 12) {
    // The 12-byte header has 16-bit dimensions and no compression or colour count, so those
    // arguments are not written for it.
    w.u32(12).u16(width).u16(height).u16(1).u16(bits);
  } else {
    // A negative height, which marks rows stored top first, goes out as its two's complement bits.
    w.u32(headerSize).u32(width).u32(static_cast<std::uint32_t>(height)).u16(1).u16(bits).u32(compression).u32(0);
    w.u32(0).u32(0).u32(static_cast<std::uint32_t>(palette.size())).u32(0);
    size_t written = 40;
    // After a 40-byte header all masks follow it as extra data. In a longer header they are part
    // of it, so writing stops at its size and zeros fill the rest: 124 bytes with four masks means
    // 56 written and 68 zeros.
    for (size_t i = 0; i < masks.size() && (headerSize > 40 ? written < static_cast<size_t>(headerSize) : true); ++i) {
      w.u32(masks[i]);
      written += 4;
    }
    if (static_cast<int>(written) < headerSize) w.zeros(headerSize - written);
  }
  // Colours are given as 0xRRGGBB and stored blue first. An entry takes four bytes, or three after
  // the 12-byte header.
  for (std::uint32_t c : palette) {
    w.u8(c & 0xFF).u8((c >> 8) & 0xFF).u8((c >> 16) & 0xFF);
    if (headerSize != 12) w.u8(0);
  }
  // Must run before the rows are added, since the current size is the offset of the pixels: 14 +
  // 40 = 54 for a 40-byte header without masks or colours. The file size is filled in after the
  // rows.
  w.put32(10, static_cast<std::uint32_t>(w.size()));
  w.bytes(rows);
  w.put32(2, static_cast<std::uint32_t>(w.size()));
  return w.data();
}

// An icon directory entry followed by its picture, for one or more pictures.
Bytes icon(const std::vector<std::pair<int, Bytes>>& pictures) {
  Writer w;
  w.u16(0).u16(1).u16(static_cast<unsigned>(pictures.size()));
  // Pictures start after the 6-byte header and one 16-byte entry each, so with two pictures the
  // first lies at offset 38.
  size_t offset = 6 + 16 * pictures.size();
  for (const auto& p : pictures) {
    // One number serves as both width and height, and the depth is given as 32 throughout. The
    // entry can thus disagree with its picture: a 2 x 1 picture of 8 bits is listed as 2 x 2 with
    // 32, and the picture's own header has to win.
    w.u8(p.first).u8(p.first).u8(0).u8(0).u16(1).u16(32).u32(static_cast<std::uint32_t>(p.second.size()));
    w.u32(static_cast<std::uint32_t>(offset));
    offset += p.second.size();
  }
  for (const auto& p : pictures) w.bytes(p.second);
  return w.data();
}

// The BITMAPINFOHEADER of an icon picture: the height counts both halves.
Writer iconHeader(int width, int height, int bits, int colors) {
  // Returned as a writer, not as bytes, so that the caller can append the colour table, the colour
  // rows and the mask rows, in that order.
  Writer w;
  w.u32(40).u32(width).u32(2 * height).u16(1).u16(bits).u32(BI_RGB).u32(0).u32(0).u32(0).u32(colors).u32(0);
  return w;
}

// Encodes pixels given row by row from the top. With alpha false the file carries no transparency,
// whatever the top bytes hold.
Bytes rgbaPng(int width, int height, const std::vector<std::uint32_t>& pixels, bool alpha) {
  gdi::DecodedImage image;
  image.width = width;
  image.height = height;
  image.pixels = pixels;
  Bytes out;
  EXPECT_TRUE(gdi::encodePng(image, alpha, out));
  return out;
}

bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    // Compares each channel, alpha included, as signed numbers, so that a smaller first value
    // doesn't wrap around.
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
  }
  return true;
}

}  // namespace

TEST(Codec, PngRoundTripsWithAndWithoutAlpha) {
  std::vector<std::uint32_t> pixels = {0xFFFF0000, 0x80123456, 0x00000000, 0xFF00FF00, 0xFFFFFFFF, 0x400000FF};
  Bytes withAlpha = rgbaPng(3, 2, pixels, true);
  EXPECT_EQ(gdi::ImageFormat::Png, gdi::detectImageFormat(withAlpha.data(), withAlpha.size()));
  gdi::DecodedImage image = decode(withAlpha);
  EXPECT_EQ(3, image.width);
  EXPECT_EQ(2, image.height);
  EXPECT_TRUE(image.hasAlpha);
  // Exact equality also shows that colours are not premultiplied: 0x80123456 comes back with its
  // colour untouched.
  EXPECT_EQ(pixels, image.pixels);

  image = decode(rgbaPng(3, 2, pixels, false));
  EXPECT_FALSE(image.hasAlpha);
  EXPECT_EQ(0xFF123456u, image.pixels[1]);  // opaque, colour kept
  EXPECT_EQ(0xFF000000u, image.pixels[2]);

  // A colour table with a transparency entry per colour.
  image = decode(gditest::makePalettePng(2, 1, {0xFF0000, 0x0000FF}, {0x00, 0xFF}, {0, 1}));
  EXPECT_TRUE(image.hasAlpha);
  // A fully transparent table colour keeps its red, unlike the transparent colour of a GIF, which
  // decodes to 0.
  EXPECT_EQ(0x00FF0000u, image.pixels[0]);
  EXPECT_EQ(0xFF0000FFu, image.pixels[1]);
}

TEST(Codec, JpegDecodesToOpaquePixels) {
  std::vector<std::uint32_t> pixels(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) pixels[y * 16 + x] = x < 8 ? 0xFF0000 : 0x0000FF;
  Bytes jpeg = gditest::makeJpeg(16, 16, pixels, false);
  EXPECT_EQ(gdi::ImageFormat::Jpeg, gdi::detectImageFormat(jpeg.data(), jpeg.size()));
  gdi::DecodedImage image = decode(jpeg);
  ASSERT_EQ(16, image.width);
  EXPECT_FALSE(image.hasAlpha);
  // JPEG is lossy, so the samples are taken at columns 2 and 13, away from the colour edge at
  // column 8, and compared with a tolerance.
  EXPECT_TRUE(near(0xFFFF0000, image.pixels[4 * 16 + 2], 12)) << std::hex << image.pixels[4 * 16 + 2];
  EXPECT_TRUE(near(0xFF0000FF, image.pixels[4 * 16 + 13], 12)) << std::hex << image.pixels[4 * 16 + 13];

  std::vector<std::uint32_t> grey(8 * 8, 0x808080);
  image = decode(gditest::makeJpeg(8, 8, grey, true));
  EXPECT_TRUE(near(0xFF808080, image.pixels[27], 2)) << std::hex << image.pixels[27];
}

TEST(Codec, GifGivesTheFirstFrameWithItsTransparentColour) {
  const std::vector<std::uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  // 2 x 5, so that interlacing changes the row order.
  const std::vector<std::uint8_t> indexes = {0, 1, 1, 2, 2, 3, 3, 0, 0, 1};
  // Interlaced rows of a five-row picture are stored in the order 0, 4, 2, 1, 3. Both variants
  // must give the same image, so the decoder has to put them back in place.
  for (bool interlaced : {false, true}) {
    Bytes gif = gditest::makeGif(2, 5, 0, 0, 2, 5, palette, indexes, 3, interlaced);
    EXPECT_EQ(gdi::ImageFormat::Gif, gdi::detectImageFormat(gif.data(), gif.size()));
    gdi::DecodedImage image = decode(gif);
    ASSERT_EQ(10u, image.pixels.size());
    EXPECT_TRUE(image.hasAlpha);
    // Index 3 is the transparent one: its pixels come out as 0, without the white of the table.
    const std::vector<std::uint32_t> expected = {0xFFFF0000, 0xFF00FF00, 0xFF00FF00, 0xFF0000FF, 0xFF0000FF,
                                                 0x00000000, 0x00000000, 0xFFFF0000, 0xFFFF0000, 0xFF00FF00};
    EXPECT_EQ(expected, image.pixels) << "interlaced " << interlaced;
  }
  // A frame smaller than the screen leaves the rest clear.
  gdi::DecodedImage image = decode(gditest::makeGif(3, 1, 1, 0, 1, 1, palette, {2}, -1, false));
  // No transparent index is given here (-1); the uncovered columns 0 and 2 alone make the image
  // count as having alpha.
  EXPECT_TRUE(image.hasAlpha);
  EXPECT_EQ((std::vector<std::uint32_t>{0, 0xFF0000FF, 0}), image.pixels);
}

TEST(Codec, BmpVariants) {
  // Red and white above, blue and green below. The bottom-up file stores the blue and green row
  // first, each row being 6 bytes of pixels and 2 of padding.
  const std::vector<std::uint32_t> square = {0xFFFF0000, 0xFFFFFFFF, 0xFF0000FF, 0xFF00FF00};
  // Expected pixels run from the top left, whatever the row order in the file. Packed indexes
  // start at the high bits: 0x10, 0x10 at 4 bits reads as 1, 0, 1. Short channels are stretched to
  // the full range, so a 5-bit 31 becomes 255.
  struct Case {
    const char* name;
    Bytes file;
    int width;
    std::vector<std::uint32_t> expected;
    bool alpha;
  } cases[] = {
      {"24-bit bottom-up",
       bmp(40, 2, 2, 24, BI_RGB, {}, {}, {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}), 2, square,
       false},
      {"32-bit top-down, alpha byte ignored",
       bmp(40, 2, -2, 32, BI_RGB, {}, {},
           {0, 0, 0xFF, 0x12, 0xFF, 0xFF, 0xFF, 0x12, 0xFF, 0, 0, 0x12, 0, 0xFF, 0, 0x12}),
       2, square, false},
      {"8-bit palette",
       bmp(40, 2, 2, 8, BI_RGB, {0x000000, 0xFF0000, 0x0000FF}, {}, {2, 0, 0, 0, 1, 0, 0, 0}), 2,
       {0xFFFF0000, 0xFF000000, 0xFF0000FF, 0xFF000000}, false},
      {"4-bit palette", bmp(40, 3, 1, 4, BI_RGB, {0xFFFFFF, 0xFF0000}, {}, {0x10, 0x10, 0, 0}), 3,
       {0xFFFF0000, 0xFFFFFFFF, 0xFFFF0000}, false},
      {"1-bit", bmp(40, 9, 1, 1, BI_RGB, {0x000000, 0xFFFFFF}, {}, {0xA1, 0x80, 0, 0}), 9,
       {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF},
       false},
      {"16-bit 5-6-5", bmp(40, 2, 1, 16, BI_BITFIELDS, {}, {0xF800, 0x07E0, 0x001F}, {0x00, 0xF8, 0xE0, 0x07}), 2,
       {0xFFFF0000, 0xFF00FF00}, false},
      {"16-bit 5-5-5", bmp(40, 2, 1, 16, BI_RGB, {}, {}, {0x00, 0x7C, 0x1F, 0x00}), 2, {0xFFFF0000, 0xFF0000FF},
       false},
      {"32-bit with an alpha mask",
       bmp(124, 1, 1, 32, BI_BITFIELDS, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {0x00, 0x00, 0xFF, 0x80}), 1,
       {0x80FF0000}, true},
      {"core header", bmp(12, 1, 1, 24, BI_RGB, {}, {}, {0x00, 0x00, 0xFF, 0x00}), 1, {0xFFFF0000}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gdi::DecodedImage image = decode(c.file);
    EXPECT_EQ(c.width, image.width);
    EXPECT_EQ(c.expected, image.pixels);
    EXPECT_EQ(c.alpha, image.hasAlpha);
  }
}

TEST(Codec, IconsKeepTheirTransparencyAndTheLargestPicture) {
  // 32 bits with alpha: the alpha channel decides, the mask is not needed.
  Writer rgba = iconHeader(2, 1, 32, 0);
  // Two pixels, then one mask row of zeros, padded to four bytes.
  rgba.u32(0x80FF0000).u32(0xFF00FF00).u32(0);
  gdi::DecodedImage image = decode(icon({{2, rgba.data()}}));
  // The first six bytes, the directory header alone, are enough to recognise an icon.
  EXPECT_EQ(gdi::ImageFormat::Ico, gdi::detectImageFormat(icon({{2, rgba.data()}}).data(), 6));
  EXPECT_TRUE(image.hasAlpha);
  EXPECT_EQ((std::vector<std::uint32_t>{0x80FF0000, 0xFF00FF00}), image.pixels);

  // 8 bits with a mask: the first pixel is masked out.
  Writer indexed = iconHeader(2, 1, 8, 2);
  indexed.u32(0x00FF0000).u32(0x000000FF);  // colour table
  indexed.u8(0).u8(1).u16(0);                // colour row
  // The highest bit belongs to the leftmost pixel. Being set, it makes that pixel fully clear, and
  // its red is dropped as well.
  indexed.u8(0x80).u8(0).u16(0);             // mask row
  Bytes indexedIcon = icon({{2, indexed.data()}});
  image = decode(indexedIcon);
  EXPECT_EQ((std::vector<std::uint32_t>{0x00000000, 0xFF0000FF}), image.pixels);

  // Of a 2x1 bitmap picture and a 3x3 PNG picture, the larger wins.
  std::vector<std::uint32_t> nine(9, 0xFF00FF00);
  image = decode(icon({{2, indexed.data()}, {3, rgbaPng(3, 3, nine, true)}}));
  EXPECT_EQ(3, image.width);
  EXPECT_EQ(nine, image.pixels);
}

TEST(Codec, TruncatedAndDamagedFilesAreErrors) {
  std::vector<std::uint32_t> pixels(8 * 8, 0xFF336699);
  Writer indexed = iconHeader(2, 1, 8, 2);
  indexed.u32(0x00FF0000).u32(0x000000FF).u8(0).u8(1).u16(0).u8(0x80).u8(0).u16(0);
  struct Case {
    const char* name;
    Bytes file;
    size_t intactTail;  // bytes at the end a decoder does not need
  } cases[] = {
      {"png", rgbaPng(8, 8, pixels, true), 12},  // the end chunk
      {"jpeg", gditest::makeJpeg(8, 8, pixels, false), 2},
      {"gif", gditest::makeGif(4, 4, 0, 0, 4, 4, {0, 0xFFFFFF}, std::vector<std::uint8_t>(16, 1), -1, false), 2},
      {"bmp", bmp(40, 2, 2, 24, BI_RGB, {}, {}, Bytes(16, 0x40)), 0},
      {"ico", icon({{2, indexed.data()}}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The intact file must decode first; otherwise the failures below would prove nothing about
    // truncation.
    decode(c.file);
    // Tries each length that lacks at least one needed byte. Adding the tail to the length,
    // instead of subtracting it from the size, keeps the unsigned arithmetic from wrapping.
    for (size_t length = 0; length + c.intactTail < c.file.size(); ++length) {
      gdi::DecodedImage image;
      std::string error;
      EXPECT_FALSE(gdi::decodeImage(c.file.data(), length, image, &error)) << "length " << length;
      EXPECT_FALSE(error.empty());
      EXPECT_TRUE(image.pixels.empty());
    }
    // Damaged bytes either decode to a whole picture or fail.
    unsigned seed = 12345;
    // The fixed seed makes the damage the same on every run. Each round changes up to three bytes
    // of a fresh copy, and a refusal is as acceptable as a full picture.
    for (int round = 0; round < 300; ++round) {
      Bytes damaged = c.file;
      for (int k = 0; k < 3; ++k) {
        seed = seed * 1103515245 + 12345;
        damaged[(seed >> 8) % damaged.size()] ^= static_cast<std::uint8_t>(seed >> 24);
      }
      gdi::DecodedImage image;
      if (gdi::decodeImage(damaged.data(), damaged.size(), image, nullptr)) {
        // Widened before multiplying, since damaged dimensions could overflow an int.
        EXPECT_EQ(static_cast<size_t>(image.width) * image.height, image.pixels.size());
      }
    }
  }
}

TEST(Codec, AbsurdSizesAndUnknownDataAreRefused) {
  struct Case {
    const char* name;
    Bytes file;
  } cases[] = {
      {"huge bmp", bmp(40, 60000, 60000, 24, BI_RGB, {}, {}, Bytes(16, 0))},
      {"zero width", bmp(40, 0, 2, 24, BI_RGB, {}, {}, Bytes(16, 0))},
      {"colour table past the end", bmp(40, 1, 1, 8, BI_RGB, {}, {}, Bytes(4, 0))},
      {"rle", bmp(40, 1, 1, 8, BI_RLE8, {0}, {}, Bytes(4, 0))},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o'}},
      {"empty", Bytes()},
  };
  // Byte 46 is the low byte of the colour count: 14 bytes of file header plus 32. The 58-byte file
  // has no room for 200 entries. The index 2 ties this line to the order of the cases.
  cases[2].file[46] = 200;  // claims 200 colours
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    decode(c.file, false);
  }
  size_t saved = gdi::maxImagePixels();
  // A well-formed 2 x 2 picture has four pixels, one above this limit. The limit is shared by the
  // whole process, so the old value is put back for later tests.
  gdi::setMaxImagePixels(3);
  decode(bmp(40, 2, 2, 24, BI_RGB, {}, {}, Bytes(16, 0)), false);
  gdi::setMaxImagePixels(saved);
}

TEST(Codec, FilesBecomeBottomUpDibSectionsAndCapturesBecomePngFiles) {
  // mkdtemp writes the real name over the X characters, so this has to be a writable array.
  char folder[] = "/tmp/gdicodecXXXXXX";
  ASSERT_NE(nullptr, mkdtemp(folder));
  std::string png = std::string(folder) + "/picture.png";
  std::string broken = std::string(folder) + "/broken.png";
  std::vector<std::uint32_t> pixels = {0xFFFF0000, 0xFF00FF00, 0x800000FF, 0xFFFFFFFF};
  Bytes bytes = rgbaPng(2, 2, pixels, true);
  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before it is loaded. The second file gets just the first half of them.
  std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::ofstream(broken, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size() / 2);
  // Widens byte by byte, which is enough for plain ASCII paths like these.
  auto wide = [](const std::string& s) { return std::wstring(s.begin(), s.end()); };

  bool alpha = false;
  HBITMAP bitmap = gdi::loadImageBitmap(wide(png), &alpha);
  ASSERT_NE(nullptr, bitmap);
  EXPECT_TRUE(alpha);
  DIBSECTION ds{};
  // GetObjectW returns the size of the full DIBSECTION just for a DIB section, so this also checks
  // the kind of bitmap.
  ASSERT_EQ(static_cast<int>(sizeof ds), GetObjectW(bitmap, sizeof ds, &ds));
  EXPECT_EQ(32, ds.dsBm.bmBitsPixel);
  EXPECT_EQ(2, ds.dsBmih.biHeight);  // bottom-up
  // The pixel memory belongs to the bitmap and must not be read after DeleteObject. Its element 0
  // is pixel 2 of the image, the left one of the bottom row.
  const std::uint32_t* bits = static_cast<const std::uint32_t*>(ds.dsBm.bmBits);
  EXPECT_EQ(0x800000FFu, bits[0]);  // the bottom row comes first
  EXPECT_EQ(0xFFFF0000u, bits[2]);
  DeleteObject(bitmap);

  // Without transparency the alpha bytes stay clear.
  gdi::DecodedImage opaque;
  opaque.width = 1;
  opaque.height = 1;
  opaque.pixels = {0xFF102030};
  bitmap = gdi::createBitmapFromImage(opaque);
  GetObjectW(bitmap, sizeof ds, &ds);
  EXPECT_EQ(0x00102030u, *static_cast<const std::uint32_t*>(ds.dsBm.bmBits));
  DeleteObject(bitmap);

  // Cleared first, so that an old error code can't pass for the one expected.
  SetLastError(0);
  EXPECT_EQ(nullptr, gdi::loadImageBitmap(wide(std::string(folder) + "/missing.png"), &alpha));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
  EXPECT_EQ(nullptr, gdi::loadImageBitmap(wide(broken), nullptr));
  EXPECT_NE(0u, GetLastError());

  gdi::Surface capture(2, 1);
  capture.setPixel(0, 0, 0x00123456);
  capture.setPixel(1, 0, 0x00FFFFFF);
  std::string out = std::string(folder) + "/capture.png";
  ASSERT_TRUE(gdi::savePng(capture, wide(out), false));
  gdi::DecodedImage back;
  ASSERT_TRUE(gdi::decodeImageFile(wide(out), back));
  // The surface pixels had a clear top byte; saved without alpha they come back opaque.
  EXPECT_EQ((std::vector<std::uint32_t>{0xFF123456, 0xFFFFFFFF}), back.pixels);

  HICON iconHandle = gdi::createIconFromImage(back);
  EXPECT_NE(nullptr, iconHandle);
  DestroyIcon(iconHandle);
  // rmdir removes empty folders only, so the files go first.
  for (const std::string& f : {png, broken, out}) std::remove(f.c_str());
  rmdir(folder);
}

// A picture's path that names a FIFO, a folder or a device is refused at
// once: a read of it could block the thread that draws forever.
TEST(Codec, OnlyRegularFilesAreReadAsPictures) {
  char folder[] = "/tmp/gdicodecXXXXXX";
  ASSERT_NE(nullptr, mkdtemp(folder));
  const std::string fifo = std::string(folder) + "/pipe.png";
  // Opening a FIFO for reading normally waits until some writer opens it, and /dev/zero never
  // reaches an end, so a plain read of either would not return.
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  auto wide = [](const std::string& s) { return std::wstring(s.begin(), s.end()); };
  for (const std::string& path : {fifo, std::string(folder), std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    // Runs on a thread of its own so that the test can time out. A success returns "decoded",
    // which fails the comparison below just as a wrong message would.
    auto decoded = std::async(std::launch::async, [&] {
      gdi::DecodedImage image;
      std::string error;
      return gdi::decodeImageFile(wide(path), image, &error) ? std::string("decoded") : error;
    });
    // A generous guard against a hang; a writer then releases a blocked reader.
    if (decoded.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
      ADD_FAILURE() << "reading the picture blocked";
      // With O_NONBLOCK this open succeeds only if a reader has the FIFO open, so it can't block
      // in turn. Closing it gives the reader an end of file.
      const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
    }
    // get() waits for the task to finish, so path, which the task holds by reference, outlives its
    // use.
    EXPECT_EQ("not a regular file", decoded.get());
  }
  std::remove(fifo.c_str());
  rmdir(folder);
}
