// PNG through libpng, both ways.
#include "Codecs.h"

#include <gdi/Surface.h>
#include <png.h>

#include <csetjmp>
#include <cstring>

namespace gdi {

namespace {

// Decodes PNG bytes into 32-bit pixels and encodes pixels, or a Surface, back into PNG. Both
// directions share a PngJob, which libpng hands back to the callbacks as its error or I/O pointer,
// so they find the input cursor, the output vector and the message buffer there. decodePng and
// encodePng create and destroy the libpng structures around runDecode and runEncode, which do the
// work between. A libpng error in that work goes through onError, which jumps back to the setjmp
// of the running one, and that returns false.
struct PngJob {
  png_structp png = nullptr;
  png_infop info = nullptr;
  const std::uint8_t* data = nullptr;
  size_t left = 0;
  DecodedImage* out = nullptr;
  std::vector<png_bytep>* rows = nullptr;
  std::vector<std::uint8_t>* written = nullptr;
  char error[160] = "";
};

// libpng requires that an error handler does not return, hence the jump. The text is copied first,
// cut to 159 characters, because decodePng reads it after the jump.
void onError(png_structp png, png_const_charp message) {
  PngJob* job = static_cast<PngJob*>(png_get_error_ptr(png));
  std::snprintf(job->error, sizeof job->error, "%s", message ? message : "PNG error");
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void readData(png_structp png, png_bytep buffer, png_size_t length) {
  PngJob* job = static_cast<PngJob*>(png_get_io_ptr(png));
  // png_error does not return, so the copy runs only when enough bytes are left.
  if (length > job->left) png_error(png, "truncated PNG data");
  std::memcpy(buffer, job->data, length);
  job->data += length;
  job->left -= length;
}

void writeData(png_structp png, png_bytep buffer, png_size_t length) {
  PngJob* job = static_cast<PngJob*>(png_get_io_ptr(png));
  job->written->insert(job->written->end(), buffer, buffer + length);
}

void flushData(png_structp) {}

// All libpng work happens here, in a frame that holds no C++ objects, so
// that its error jump skips no destructor.
bool runDecode(PngJob& job) {
  if (setjmp(png_jmpbuf(job.png))) return false;
  // Lifts libpng's own limits on width and height so that imageSizeAllowed decides, before the
  // pixel memory is allocated.
  png_set_user_limits(job.png, 0x7FFFFFFF, 0x7FFFFFFF);
  png_read_info(job.png, job.info);
  png_uint_32 width = png_get_image_width(job.png, job.info);
  png_uint_32 height = png_get_image_height(job.png, job.info);
  if (!imageSizeAllowed(width, height)) png_error(job.png, "picture too large");
  int colorType = png_get_color_type(job.png, job.info);
  bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(job.png, job.info, PNG_INFO_tRNS);
  // Every colour type is brought to four bytes a pixel: palettes, low-depth greys and tRNS are
  // expanded, 16-bit channels cut to 8 and grey spread over three channels. With blue first and
  // alpha last, a little-endian word reads 0xAARRGGBB.
  png_set_expand(job.png);
  png_set_strip_16(job.png);
  png_set_gray_to_rgb(job.png);
  png_set_bgr(job.png);
  if (!alpha) png_set_filler(job.png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(job.png);
  png_read_update_info(job.png, job.info);
  // Rows are decoded straight into the pixel vector, so each must take width * 4 bytes, 40 for a
  // width of 10; a longer one would run into the next row.
  if (png_get_rowbytes(job.png, job.info) != static_cast<size_t>(width) * 4) png_error(job.png, "unexpected row size");
  job.out->width = static_cast<int>(width);
  job.out->height = static_cast<int>(height);
  job.out->hasAlpha = alpha;
  job.out->pixels.assign(static_cast<size_t>(width) * height, 0);
  // The row pointers lead into out->pixels, which must not be resized until png_read_image is
  // done.
  job.rows->resize(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    (*job.rows)[y] = reinterpret_cast<png_bytep>(job.out->pixels.data() + static_cast<size_t>(y) * width);
  }
  png_read_image(job.png, job.rows->data());
  return true;
}

bool runEncode(PngJob& job, const DecodedImage& image, bool withAlpha) {
  if (setjmp(png_jmpbuf(job.png))) return false;
  png_set_write_fn(job.png, &job, writeData, flushData);
  png_set_IHDR(job.png, job.info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(job.png, job.info);
  // The transformations follow png_write_info, which sets up the row layout that png_set_filler
  // then widens to four bytes. Without alpha, the filler makes libpng drop the fourth byte of each
  // pixel.
  png_set_bgr(job.png);
  if (!withAlpha) png_set_filler(job.png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(job.png, reinterpret_cast<png_const_bytep>(image.pixels.data() + static_cast<size_t>(y) * image.width));
  }
  png_write_end(job.png, nullptr);
  return true;
}

}  // namespace

bool decodePng(const std::uint8_t* data, size_t size, DecodedImage& out, std::string& error) {
  PngJob job;
  std::vector<png_bytep> rows;
  job.data = data;
  job.left = size;
  job.out = &out;
  job.rows = &rows;
  job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, onError, onWarning);
  if (!job.png) {
    error = "out of memory";
    return false;
  }
  job.info = png_create_info_struct(job.png);
  png_set_read_fn(job.png, &job, readData);
  bool ok = job.info && runDecode(job);
  png_destroy_read_struct(&job.png, job.info ? &job.info : nullptr, nullptr);
  if (!ok) {
    error = std::string("PNG: ") + (job.error[0] ? job.error : "cannot decode");
    // A failure midway can leave the picture sized but only partly filled, so it is emptied.
    out = DecodedImage();
  }
  return ok;
}

bool encodePng(const DecodedImage& image, bool withAlpha, std::vector<std::uint8_t>& out) {
  // runEncode steps through the pixels by width alone, so their count must match exactly. A
  // refusal here leaves out untouched, while later failures leave it empty.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
    return false;
  }
  PngJob job;
  out.clear();
  job.written = &out;
  job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, onError, onWarning);
  if (!job.png) return false;
  job.info = png_create_info_struct(job.png);
  bool ok = job.info && runEncode(job, image, withAlpha);
  png_destroy_write_struct(&job.png, job.info ? &job.info : nullptr);
  if (!ok) out.clear();
  return ok;
}

bool encodePng(const Surface& surface, bool withAlpha, std::vector<std::uint8_t>& out) {
  DecodedImage image;
  image.width = surface.width();
  image.height = surface.height();
  image.pixels.reserve(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < surface.height(); ++y) {
    const std::uint32_t* row = surface.row(y);
    for (int x = 0; x < surface.width(); ++x) {
      std::uint32_t p = row[x];
      // Any nonzero monochrome pixel becomes opaque white and zero opaque black. Other surfaces
      // pass their top byte on as alpha, which is written only when withAlpha is set.
      if (surface.isMonochrome()) p = p ? 0xFFFFFFFFu : 0xFF000000u;
      image.pixels.push_back(p);
    }
  }
  return encodePng(image, withAlpha, out);
}

}  // namespace gdi
