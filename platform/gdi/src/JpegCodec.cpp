// JPEG through libjpeg.
#include "Codecs.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>

namespace gdi {

namespace {

// Decodes a JPEG held in memory into 32-bit pixels. decodeJpeg owns the decompressor, the error
// record and the line buffer, while run does the reading and returns false on failure, including
// when libjpeg jumps back into it. decodeJpeg then destroys the decompressor in either case and
// builds the error text. ErrorManager must begin with libjpeg's own record, because the callbacks
// cast info->err back to the whole struct.
struct ErrorManager {
  jpeg_error_mgr base;
  jmp_buf jump;
  bool truncated = false;
  char message[JMSG_LENGTH_MAX] = "";
};

// libjpeg requires that error_exit does not return, so the text is saved first and control then
// jumps to the setjmp in run.
void onError(j_common_ptr info) {
  ErrorManager* errors = reinterpret_cast<ErrorManager*>(info->err);
  info->err->format_message(info, errors->message);
  longjmp(errors->jump, 1);
}

void onMessage(j_common_ptr info, int level) {
  // Warnings are silent, but a file that ends early is an error.
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<ErrorManager*>(info->err)->truncated = true;
}

// Computes with ink amounts, 255 being full ink, after turning inverted samples around. With c =
// 55 and k = 0, red is 200 * 255 / 255 = 200; k = 255 gives black whatever the others are.
std::uint32_t fromCmyk(const JSAMPLE* p, bool inverted) {
  int c = p[0], m = p[1], y = p[2], k = p[3];
  if (inverted) {
    c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
  }
  auto channel = [k](int v) { return static_cast<std::uint32_t>((255 - v) * (255 - k) / 255); };
  return 0xFF000000u | (channel(c) << 16) | (channel(m) << 8) | channel(y);
}

// The libjpeg work, in a frame without C++ objects (its errors jump here).
bool run(jpeg_decompress_struct& info, ErrorManager& errors, const std::uint8_t* data, size_t size, DecodedImage& out,
         std::vector<JSAMPLE>& line) {
  if (setjmp(errors.jump)) return false;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  // The size comes from the file, so it is checked before any pixels are allocated for it.
  if (!imageSizeAllowed(info.image_width, info.image_height)) {
    std::snprintf(errors.message, sizeof errors.message, "picture too large");
    return false;
  }
  // libjpeg turns YCCK into CMYK but not CMYK into RGB, so both kinds are read as CMYK and
  // converted by fromCmyk.
  bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.hasAlpha = false;
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
  line.assign(static_cast<size_t>(info.output_width) * info.output_components, 0);
  bool inverted = info.saw_Adobe_marker;
  while (info.output_scanline < info.output_height) {
    std::uint32_t* row = out.pixels.data() + static_cast<size_t>(info.output_scanline) * out.width;
    JSAMPROW target = cmyk ? line.data() : reinterpret_cast<JSAMPROW>(row);
    if (jpeg_read_scanlines(&info, &target, 1) != 1) break;
    if (cmyk) {
      for (int x = 0; x < out.width; ++x) row[x] = fromCmyk(line.data() + 4 * x, inverted);
    }
    if (errors.truncated) return false;
  }
  jpeg_finish_decompress(&info);
  return !errors.truncated;
}

}  // namespace

bool decodeJpeg(const std::uint8_t* data, size_t size, DecodedImage& out, std::string& error) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  std::vector<JSAMPLE> line;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = onError;
  errors.base.emit_message = onMessage;
  jpeg_create_decompress(&info);
  bool ok = run(info, errors, data, size, out, line);
  jpeg_destroy_decompress(&info);
  if (!ok) {
    error = std::string("JPEG: ") + (errors.truncated ? "truncated data" : (errors.message[0] ? errors.message : "cannot decode"));
    // Drops rows decoded before the failure, so the caller gets no partial picture.
    out = DecodedImage();
  }
  return ok;
}

}  // namespace gdi
