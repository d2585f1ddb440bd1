// Image lists: equally sized images, each with its mask or its alpha.
#include <gdi/colors.h>
#include <gdi/imagelist.h>
#include <kernel/errors.h>

#include "DeviceContext.h"
#include "Icons.h"
#include "Objects.h"
#include "Raster.h"

#include <vector>

namespace gdi {

namespace {

// Keeps lists of same-sized images behind handles and draws them onto device contexts. Functions
// that take a list resolve its handle through findList into a shared ImageListObject. Bitmaps are
// cut up by slice and then appended or put over an existing entry, while icons are resampled to
// the list's size. Every stored image holds cx * cy pixels and as many mask flags, both indexed y
// * cx + x, and drawing relies on that. An index is a position in the images vector, so removing
// an image shifts the later ones.
const DWORD kImageListObject = 0x1001;

// The two vectors run in parallel, one element per pixel. With `alpha` set, the top byte of a
// pixel is its opacity; without it, that byte is dropped when drawing and overwritten when an icon
// is made.
struct Image {
  std::vector<std::uint32_t> pixels;  // top-down, straight alpha when `alpha`
  std::vector<bool> transparent;      // the mask
  bool alpha = false;
};

// ImageList_Create admits only positive cx and cy, which matters because slice and
// ImageList_ReplaceIcon divide by them.
class ImageListObject : public GdiObject {
 public:
  ImageListObject(int cx, int cy, UINT flags) : GdiObject(kImageListObject), cx(cx), cy(cy), flags(flags) {}
  int cx;
  int cy;
  UINT flags;
  // CLR_NONE lets the target show through clear pixels; any other colour is painted there instead.
  COLORREF background = CLR_NONE;
  std::vector<Image> images;
};

std::shared_ptr<ImageListObject> findList(HIMAGELIST list) {
  return ObjectTable::find<ImageListObject>(reinterpret_cast<HGDIOBJ>(list), kImageListObject);
}

// Cuts a bitmap into images of the list's size, left to right.
std::vector<Image> slice(const ImageListObject& list, const Surface& picture, const Surface* mask) {
  std::vector<Image> out;
  // Only whole images count: a bitmap 70 pixels wide with cx 16 gives 70 / 16 = 4 images, and the
  // last 6 columns are dropped. A bitmap narrower than cx gives none.
  int count = picture.width() / list.cx;
  for (int i = 0; i < count; ++i) {
    Image image;
    image.pixels.assign(static_cast<size_t>(list.cx) * list.cy, 0);
    image.transparent.assign(image.pixels.size(), false);
    // Rows beyond the list's height are ignored. If the bitmap is too short, the rows it lacks
    // keep pixel 0 and a false mask flag, unless the alpha pass below marks them.
    for (int y = 0; y < list.cy && y < picture.height(); ++y) {
      for (int x = 0; x < list.cx; ++x) {
        size_t k = static_cast<size_t>(y) * list.cx + x;
        image.pixels[k] = picture.pixel(i * list.cx + x, y);
        if (picture.isMonochrome()) image.pixels[k] &= 0x00FFFFFFu;
        // The mask may be smaller than the picture; pixels past its edges keep a false flag. A
        // nonzero mask pixel means transparent.
        if (mask && i * list.cx + x < mask->width() && y < mask->height()) {
          image.transparent[k] = mask->pixel(i * list.cx + x, y) != 0;
        }
        // A single nonzero top byte makes the whole image an alpha image. A 32-bit picture whose
        // top bytes are all 0 therefore stays opaque instead of vanishing.
        if (image.pixels[k] >> 24) image.alpha = true;
      }
    }
    if (!(list.flags & ILC_COLOR32) || picture.isMonochrome()) image.alpha = false;
    // Without a mask bitmap the flags come from the alpha, and only pixels of alpha 0 are marked.
    // A pixel of alpha 1 still counts as covered.
    if (image.alpha && !mask) {
      for (size_t k = 0; k < image.pixels.size(); ++k) image.transparent[k] = (image.pixels[k] >> 24) == 0;
    }
    out.push_back(std::move(image));
  }
  return out;
}

// Returns the index of the first image added: 3 images appended to a list of 5 return 5. With
// nothing to add the result is -1, which the add functions pass on as failure.
int append(ImageListObject& list, std::vector<Image> images) {
  if (images.empty()) return -1;
  int first = static_cast<int>(list.images.size());
  for (Image& image : images) list.images.push_back(std::move(image));
  return first;
}

// Mixes the three colour bytes one by one, rounding down, and leaves the top byte 0. A byte of 100
// with a tint of 200 gives (100 * 3 + 200) / 4 = 125 for one part and 150 for two.
std::uint32_t mixToward(std::uint32_t pixel, std::uint32_t tint, int parts) {
  // parts of four: 1 for a quarter, 2 for half
  std::uint32_t out = 0;
  for (int c = 0; c < 24; c += 8) {
    int p = (pixel >> c) & 0xFF, t = (tint >> c) & 0xFF;
    out |= static_cast<std::uint32_t>((p * (4 - parts) + t * parts) / 4) << c;
  }
  return out;
}

}  // namespace

}  // namespace gdi

using namespace gdi;

// The two unnamed parameters, the initial and growth counts of the Win32 call, have no effect,
// since the vector grows as needed.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  if (cx <= 0 || cy <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return reinterpret_cast<HIMAGELIST>(ObjectTable::add(std::make_shared<ImageListObject>(cx, cy, flags)));
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  // The lookup by type comes first because remove gets only the handle, with no type to check it
  // against.
  if (!findList(list)) return FALSE;
  return ObjectTable::remove(reinterpret_cast<HGDIOBJ>(list)) ? TRUE : FALSE;
}

int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask) {
  std::shared_ptr<ImageListObject> list = findList(handle);
  std::shared_ptr<BitmapObject> picture = findBitmap(image);
  if (!list || !picture) return -1;
  // A mask handle that names no bitmap is treated like a null one.
  std::shared_ptr<BitmapObject> maskBitmap = mask ? findBitmap(mask) : nullptr;
  return append(*list, slice(*list, *picture->surface, maskBitmap ? maskBitmap->surface.get() : nullptr));
}

int ImageList_AddMasked(HIMAGELIST handle, HBITMAP image, COLORREF maskColor) {
  std::shared_ptr<ImageListObject> list = findList(handle);
  std::shared_ptr<BitmapObject> picture = findBitmap(image);
  if (!list || !picture) return -1;
  std::vector<Image> images = slice(*list, *picture->surface, nullptr);
  std::uint32_t key = pixelFromColor(maskColor);
  for (Image& im : images) {
    for (size_t k = 0; k < im.pixels.size(); ++k) {
      // The top byte is left out of the comparison because picture pixels may carry alpha there.
      if ((im.pixels[k] & 0x00FFFFFFu) != key) continue;
      // The masked pixels become black, so that drawing through the mask works.
      im.transparent[k] = true;
      // This also sets the alpha to 0, so in an alpha image the pixel agrees with its mask flag.
      im.pixels[k] = 0;
    }
  }
  return append(*list, std::move(images));
}

int ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON iconHandle) {
  std::shared_ptr<ImageListObject> list = findList(handle);
  std::shared_ptr<IconObject> icon = findIcon(iconHandle);
  // Index -1 appends and an existing index overwrites that entry; either way the result is the
  // index where the icon ended up.
  if (!list || !icon || index < -1 || index >= static_cast<int>(list->images.size())) return -1;
  Image image;
  image.pixels.assign(static_cast<size_t>(list->cx) * list->cy, 0);
  image.transparent.assign(image.pixels.size(), true);
  int w = icon->width(), h = icon->height();
  for (int y = 0; y < list->cy; ++y) {
    for (int x = 0; x < list->cx; ++x) {
      // Scales by picking the nearest lower source pixel: a 32 pixel wide icon in a list with cx
      // 16 reads column 5 * 32 / 16 = 10 for x = 5.
      int sx = x * w / list->cx, sy = y * h / list->cy;
      size_t k = static_cast<size_t>(y) * list->cx + x;
      // An icon without a colour bitmap has a mask of double height: the transparency in the upper
      // h rows and the picture in the lower h, hence sy + h.
      image.pixels[k] = icon->color ? icon->color->pixel(sx, sy) : icon->mask->pixel(sx, sy + h);
      image.transparent[k] = icon->mask->pixel(sx, sy) != 0;
    }
  }
  image.alpha = (list->flags & ILC_COLOR32) && icon->hasAlpha();
  if (index == -1) return append(*list, {image});
  list->images[index] = std::move(image);
  return index;
}

BOOL ImageList_Replace(HIMAGELIST handle, int index, HBITMAP image, HBITMAP mask) {
  std::shared_ptr<ImageListObject> list = findList(handle);
  std::shared_ptr<BitmapObject> picture = findBitmap(image);
  if (!list || !picture || index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  std::shared_ptr<BitmapObject> maskBitmap = mask ? findBitmap(mask) : nullptr;
  std::vector<Image> images = slice(*list, *picture->surface, maskBitmap ? maskBitmap->surface.get() : nullptr);
  // A bitmap narrower than cx yields no image, and the old entry then stays. From a wider one only
  // the first image is used.
  if (images.empty()) return FALSE;
  list->images[index] = std::move(images.front());
  return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST handle, int index) {
  std::shared_ptr<ImageListObject> list = findList(handle);
  if (!list || index < -1 || index >= static_cast<int>(list->images.size())) return FALSE;
  // Index -1 empties the list. Otherwise later images move down: after removing index 2 of 5, the
  // former 3 and 4 are 2 and 3.
  if (index == -1) {
    list->images.clear();
  } else {
    list->images.erase(list->images.begin() + index);
  }
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST handle) {
  std::shared_ptr<ImageListObject> list = findList(handle);
  return list ? static_cast<int>(list->images.size()) : 0;
}

// Shrinking cuts images off the end. Growing adds black images whose vectors have the full size,
// so that ImageList_DrawEx can index them; their flags are false, so they draw as covered.
BOOL ImageList_SetImageCount(HIMAGELIST handle, UINT count) {
  std::shared_ptr<ImageListObject> list = findList(handle);
  if (!list) return FALSE;
  Image blank;
  blank.pixels.assign(static_cast<size_t>(list->cx) * list->cy, 0);
  blank.transparent.assign(blank.pixels.size(), false);
  list->images.resize(count, blank);
  return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy) {
  std::shared_ptr<ImageListObject> list = findList(handle);
  if (!list || !cx || !cy) return FALSE;
  *cx = list->cx;
  *cy = list->cy;
  return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF color) {
  std::shared_ptr<ImageListObject> list = findList(handle);
  // CLR_NONE is also the answer for a list that had no background, so it does not prove failure.
  if (!list) return CLR_NONE;
  COLORREF old = list->background;
  list->background = color;
  return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST handle) {
  std::shared_ptr<ImageListObject> list = findList(handle);
  return list ? list->background : CLR_NONE;
}

HICON ImageList_GetIcon(HIMAGELIST handle, int index, UINT) {
  std::shared_ptr<ImageListObject> list = findList(handle);
  if (!list || index < 0 || index >= static_cast<int>(list->images.size())) return nullptr;
  const Image& image = list->images[index];
  std::vector<std::uint32_t> pixels(image.pixels);
  for (size_t k = 0; k < pixels.size(); ++k) {
    // The icon takes its transparency from the alpha byte, so an image without alpha gets one from
    // its mask: 0 for clear pixels, 0xFF for the others. This works on a copy, and the list keeps
    // its pixels.
    if (!image.alpha) pixels[k] = image.transparent[k] ? 0 : (pixels[k] | 0xFF000000u);
  }
  return createIconFromPixels(pixels.data(), list->cx, list->cy);
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style) {
  return ImageList_DrawEx(list, index, hdc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_DrawEx(HIMAGELIST handle, int index, HDC hdc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style) {
  std::shared_ptr<ImageListObject> list = findList(handle);
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!list || !dc || index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  const Image& image = list->images[index];
  // dx and dy can only shorten the drawn part. With cx 16, dx 10 draws 10 columns, while 0, a
  // negative value or 20 draws all 16.
  int width = dx > 0 && dx < list->cx ? dx : list->cx;
  int height = dy > 0 && dy < list->cy ? dy : list->cy;
  if (background == CLR_DEFAULT) background = list->background;
  // This flag wins over both the caller's colour and the list's.
  if (style & ILD_TRANSPARENT) background = CLR_NONE;
  // Without ILC_MASK or alpha the stored flags are ignored and every pixel is drawn as covered,
  // even those marked by ImageList_AddMasked.
  bool masked = (list->flags & ILC_MASK) || image.alpha;
  std::uint32_t bk = pixelFromColor(background);
  std::uint32_t tint = pixelFromColor(foreground == CLR_DEFAULT || foreground == CLR_NONE ? GetSysColor(COLOR_HIGHLIGHT)
                                                                                          : foreground);
  int blendParts = (style & ILD_BLEND50) ? 2 : ((style & ILD_BLEND25) ? 1 : 0);

  Canvas canvas(*dc);
  if (!canvas.drawable()) return TRUE;
  POINT at = dc->toSurface(x, y);
  Surface& out = canvas.surface();
  canvas.rects(RECT{at.x, at.y, at.x + width, at.y + height}, [&](const RECT& part) {
    for (int py = part.top; py < part.bottom; ++py) {
      std::uint32_t* row = out.row(py);
      for (int px = part.left; px < part.right; ++px) {
        // The source position counts from the image's corner, not from the part's, so that each
        // part shows its own piece: with at.x 10, px 14 reads column 4. The stride stays cx even
        // when a smaller width is drawn.
        size_t k = static_cast<size_t>(py - at.y) * list->cx + (px - at.x);
        bool clear = masked && image.transparent[k];
        std::uint32_t v;
        // Paints the mask itself, white where clear and black where covered, without background or
        // blending.
        if (style & ILD_MASK) {
          v = clear ? 0x00FFFFFFu : 0;
        } else {
          std::uint32_t under = background == CLR_NONE ? row[px] : bk;
          if (image.alpha) {
            v = blendStraight(under, image.pixels[k]);
          } else {
            v = clear ? under : (image.pixels[k] & 0x00FFFFFFu);
          }
          // The tint goes on after the background is mixed in, so half-transparent pixels are
          // tinted together with what shows through. Clear pixels are left out, or the whole
          // rectangle would be coloured.
          if (blendParts && !clear) v = mixToward(v, tint, blendParts);
        }
        row[px] = canvas.mono() ? monoFromPixel(v) : (v & 0x00FFFFFFu);
      }
    }
  });
  return TRUE;
}
