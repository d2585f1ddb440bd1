// GIF through giflib: the first frame on its logical screen.
#include "Codecs.h"

#include <gif_lib.h>

#include <cstring>
#include <vector>

namespace gdi {

namespace {

// Decodes the first frame of a GIF held in memory. giflib pulls its bytes through a callback that
// moves a cursor over the caller's buffer. The records are walked in file order up to the first
// image, noting a transparent index from the extensions passed on the way, and the frame is then
// painted onto a clear canvas of the logical screen's size. A failing step sets a message and
// returns false up the chain, and the caller then gets an empty picture.
struct Reader {
  const std::uint8_t* data;
  size_t left;
};

// Hands giflib at most what is left: with 5 bytes left and 8 asked for, it copies 5 and the next
// call returns 0. giflib takes the short count as a read error, which is how truncated data shows
// up.
int readData(GifFileType* gif, GifByteType* buffer, int length) {
  Reader* reader = static_cast<Reader*>(gif->UserData);
  size_t n = length < 0 ? 0 : static_cast<size_t>(length);
  if (n > reader->left) n = reader->left;
  std::memcpy(buffer, reader->data, n);
  reader->data += n;
  reader->left -= n;
  return static_cast<int>(n);
}

bool fail(std::string& error, const char* why) {
  error = std::string("GIF: ") + why;
  return false;
}

bool readFrame(GifFileType* gif, int transparent, DecodedImage& out, std::string& error) {
  if (DGifGetImageDesc(gif) != GIF_OK) return fail(error, "bad image descriptor");
  const GifImageDesc& desc = gif->Image;
  const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  if (!map || !map->Colors || map->ColorCount <= 0) return fail(error, "no colour table");
  // The frame has its own size, which may exceed the screen's, and the line buffer below is
  // allocated from it.
  if (desc.Width <= 0 || desc.Height <= 0 || !imageSizeAllowed(desc.Width, desc.Height)) {
    return fail(error, "bad frame size");
  }
  std::vector<GifPixelType> line(static_cast<size_t>(desc.Width));
  // Interlaced frames arrive in four passes of rows.
  static const int kStart[] = {0, 4, 2, 1};
  // With 10 rows the passes bring rows 0 8, then 4, then 2 6, then 1 3 5 7 9.
  static const int kStep[] = {8, 8, 4, 2};
  int passes = desc.Interlace ? 4 : 1;
  bool covered = desc.Left == 0 && desc.Top == 0 && desc.Width >= out.width && desc.Height >= out.height;
  for (int pass = 0; pass < passes; ++pass) {
    int start = desc.Interlace ? kStart[pass] : 0, step = desc.Interlace ? kStep[pass] : 1;
    for (int y = start; y < desc.Height; y += step) {
      // Rows outside the screen are still read, because the compressed data can only be taken in
      // sequence; just the painting is skipped.
      if (DGifGetLine(gif, line.data(), desc.Width) != GIF_OK) return fail(error, "truncated image data");
      int cy = desc.Top + y;
      if (cy < 0 || cy >= out.height) continue;
      std::uint32_t* row = out.pixels.data() + static_cast<size_t>(cy) * out.width;
      for (int x = 0; x < desc.Width; ++x) {
        int cx = desc.Left + x;
        if (cx < 0 || cx >= out.width) continue;
        int index = line[x];
        if (index == transparent) {
          row[cx] = 0;
          out.hasAlpha = true;
        } else if (index < map->ColorCount) {
          const GifColorType& c = map->Colors[index];
          row[cx] = 0xFF000000u | (std::uint32_t(c.Red) << 16) | (std::uint32_t(c.Green) << 8) | c.Blue;
        } else {
          // An index beyond the colour table becomes opaque black instead of reading past the
          // table.
          row[cx] = 0xFF000000u;
        }
      }
    }
  }
  if (!covered) out.hasAlpha = true;  // the rest of the screen stays clear
  return true;
}

bool decode(GifFileType* gif, DecodedImage& out, std::string& error) {
  if (gif->SWidth <= 0 || gif->SHeight <= 0 || !checkImageSize(gif->SWidth, gif->SHeight, error)) {
    return error.empty() ? fail(error, "bad screen size") : false;
  }
  out.width = gif->SWidth;
  out.height = gif->SHeight;
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
  // Palette indexes are 0 to 255, so -1 matches no pixel.
  int transparent = -1;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) != GIF_OK) return fail(error, "truncated data");
    if (type == IMAGE_DESC_RECORD_TYPE) return readFrame(gif, transparent, out, error);
    if (type == TERMINATE_RECORD_TYPE) return fail(error, "no image");
    if (type != EXTENSION_RECORD_TYPE) return fail(error, "unknown record");
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK) return fail(error, "bad extension");
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4 && (block[1] & 1)) transparent = block[4];
    // The remaining sub-blocks must be drained, or the next record type would be read from the
    // middle of the extension.
    while (block) {
      if (DGifGetExtensionNext(gif, &block) != GIF_OK) return fail(error, "bad extension");
    }
  }
}

}  // namespace

bool decodeGif(const std::uint8_t* data, size_t size, DecodedImage& out, std::string& error) {
  Reader reader{data, size};
  int code = 0;
  GifFileType* gif = DGifOpen(&reader, readData, &code);
  if (!gif) return fail(error, "not a GIF file");
  bool ok = decode(gif, out, error);
  DGifCloseFile(gif, &code);
  if (!ok) out = DecodedImage();
  return ok;
}

}  // namespace gdi
