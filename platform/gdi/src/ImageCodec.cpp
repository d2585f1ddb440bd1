// Choosing a decoder, files, and the bitmaps and icons made from pictures.
#include <gdi/ImageCodec.h>
#include <gdi/Surface.h>
#include <gdi/bitmaps.h>
#include <kernel/codepage.h>
#include <kernel/errors.h>

#include "Codecs.h"
#include "Icons.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>
#include <kernel/utf8.h>

#ifndef ERROR_INVALID_DATA
// Turns picture data into pixels, bitmaps and icons, and writes surfaces out as PNG. A file is
// read whole into memory, its leading bytes choose the decoder, and the decoded picture is the
// common form from which bitmaps and icons are built. One adjustable pixel limit for the whole
// process backs the size checks that decoders call before they allocate.
#define ERROR_INVALID_DATA 13L
#endif

namespace gdi {

namespace {

// The default is 67108864 pixels, exactly 8192x8192. It is atomic because one thread may set it
// while another decodes.
std::atomic<size_t> g_maxPixels{size_t(1) << 26};
const std::streamoff kMaxFileBytes = std::streamoff(1) << 28;

std::string narrowPath(const std::wstring& path) { return win::toUtf8(path); }

}  // namespace

void setMaxImagePixels(size_t pixels) { g_maxPixels = pixels; }
size_t maxImagePixels() { return g_maxPixels; }

// The side limit comes first and keeps the product small: 65535 * 65535 is 4294836225, far within
// 64 bits. A limit of 0 refuses every picture.
bool imageSizeAllowed(long long width, long long height) {
  return width > 0 && height > 0 && width <= 65535 && height <= 65535 &&
         static_cast<unsigned long long>(width) * static_cast<unsigned long long>(height) <= g_maxPixels;
}

bool checkImageSize(long long width, long long height, std::string& error) {
  if (imageSizeAllowed(width, height)) return true;
  error = "picture size " + std::to_string(width) + "x" + std::to_string(height) + " not allowed";
  return false;
}

// Looks at the signature only, testing the size before each read; a match says nothing about the
// rest of the data.
ImageFormat detectImageFormat(const void* data, size_t size) {
  const std::uint8_t* p = static_cast<const std::uint8_t*>(data);
  if (!p) return ImageFormat::Unknown;
  if (size >= 8 && std::memcmp(p, "\x89PNG\r\n\x1A\n", 8) == 0) return ImageFormat::Png;
  if (size >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) return ImageFormat::Jpeg;
  if (size >= 6 && (std::memcmp(p, "GIF87a", 6) == 0 || std::memcmp(p, "GIF89a", 6) == 0)) return ImageFormat::Gif;
  if (size >= 2 && p[0] == 'B' && p[1] == 'M') return ImageFormat::Bmp;
  // A little-endian type word of 1 is an icon, 2 a cursor; both go to the same decoder.
  if (size >= 4 && p[0] == 0 && p[1] == 0 && (p[2] == 1 || p[2] == 2) && p[3] == 0) return ImageFormat::Ico;
  return ImageFormat::Unknown;
}

bool decodeImage(const void* data, size_t size, DecodedImage& out, std::string* error) {
  std::string why;
  const std::uint8_t* bytes = static_cast<const std::uint8_t*>(data);
  out = DecodedImage();
  bool ok = false;
  switch (detectImageFormat(data, size)) {
    case ImageFormat::Png:
      ok = decodePng(bytes, size, out, why);
      break;
    case ImageFormat::Jpeg:
      ok = decodeJpeg(bytes, size, out, why);
      break;
    case ImageFormat::Gif:
      ok = decodeGif(bytes, size, out, why);
      break;
    case ImageFormat::Bmp:
      ok = decodeBmp(bytes, size, out, why);
      break;
    case ImageFormat::Ico:
      ok = decodeIco(bytes, size, out, why);
      break;
    default:
      why = "unknown image format";
      break;
  }
  // A decoder may fail with the picture half filled, so callers get an empty one instead.
  if (!ok) out = DecodedImage();
  if (error) *error = ok ? std::string() : why;
  return ok;
}

bool decodeImageFile(const std::wstring& path, DecodedImage& out, std::string* error) {
  // A picture is a regular file: a FIFO or a device named as one would block
  // the (UI) thread in open() or read() forever, so the file is opened
  // without waiting and anything else is refused before a byte is read.
  const int fd = ::open(narrowPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (error) *error = "cannot open the file";
    return false;
  }
  // Closes the descriptor on every way out, including an exception from the allocation below.
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // Asks about the open descriptor, not the path, so the file checked is the one read even if the
  // name is replaced meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (error) *error = "not a regular file";
    return false;
  }
  if (info.st_size < 0 || info.st_size > kMaxFileBytes) {
    if (error) *error = "file too large";
    return false;
  }
  // An empty file skips the loop and ends as an unknown format.
  std::vector<char> bytes(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    // read may return less than asked, hence the loop. A 0 here means the file shrank after fstat,
    // which is an error and not a shorter picture; bytes added since then are ignored.
    if (got <= 0) {
      if (error) *error = "cannot read the file";
      return false;
    }
    done += static_cast<size_t>(got);
  }
  return decodeImage(bytes.data(), bytes.size(), out, error);
}

HBITMAP createBitmapFromImage(const DecodedImage& image) {
  // The row copies below rely on the pixel count matching the size exactly.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), image.width, image.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  std::shared_ptr<Surface> surface = surfaceOf(bitmap);
  for (int y = 0; y < image.height; ++y) {
    std::uint32_t* row = surface->row(y);
    std::memcpy(row, image.pixels.data() + static_cast<size_t>(y) * image.width, image.width * 4u);
    // Opaque pictures get a zero top byte: 0xFF123456 is stored as 0x00123456.
    if (!image.hasAlpha) {
      for (int x = 0; x < image.width; ++x) row[x] &= 0x00FFFFFFu;
    }
  }
  return bitmap;
}

HBITMAP loadImageBitmap(const std::wstring& path, bool* hasAlpha) {
  DecodedImage image;
  std::string error;
  if (!decodeImageFile(path, image, &error)) {
    // The cause is told apart by the message text, so this string must stay the same as the one in
    // decodeImageFile.
    SetLastError(error == "cannot open the file" ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_DATA);
    return nullptr;
  }
  if (hasAlpha) *hasAlpha = image.hasAlpha;
  return createBitmapFromImage(image);
}

HICON createIconFromImage(const DecodedImage& image) {
  // A 0x0 picture without pixels passes this test and is refused by createIconFromPixels.
  if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) return nullptr;
  if (image.hasAlpha) return createIconFromPixels(image.pixels.data(), image.width, image.height);
  std::vector<std::uint32_t> opaque(image.pixels);
  // createIconFromPixels takes alpha 0 as transparent, so opaque pixels need a full top byte or
  // they could vanish. The picture is const, hence the copy.
  for (std::uint32_t& p : opaque) p |= 0xFF000000u;
  return createIconFromPixels(opaque.data(), image.width, image.height);
}

bool savePng(const Surface& surface, const std::wstring& path, bool withAlpha) {
  std::vector<std::uint8_t> bytes;
  // Encoding comes before the file is opened, since opening truncates: a failed encode leaves an
  // existing file as it was.
  if (!encodePng(surface, withAlpha, bytes)) return false;
  std::ofstream file(narrowPath(path), std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state, so write does nothing and this gives false.
  return static_cast<bool>(file);
}

}  // namespace gdi
