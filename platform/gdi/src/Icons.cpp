// Icons and their drawing.
#include "Icons.h"

#include <gdi/icons.h>
#include <kernel/errors.h>

#include "DeviceContext.h"
#include "Objects.h"
#include "Raster.h"

#include <vector>

namespace gdi {

// Creates, copies, inspects, destroys and draws icons, which live in the shared object table under
// their own kind. An icon is a mask surface plus an optional colour surface, both filled from the
// caller's pixels so that the caller's bitmaps stay independent. Lookups return a shared
// reference, so an icon being drawn outlives a DestroyIcon on another thread. Drawing maps each
// target pixel back to an icon pixel, then blends by alpha or combines through mask and image.
bool IconObject::hasAlpha() const {
  if (!color) return false;
  for (int y = 0; y < color->height(); ++y) {
    const std::uint32_t* row = color->row(y);
    for (int x = 0; x < color->width(); ++x) {
      if (row[x] & 0xFF000000u) return true;
    }
  }
  return false;
}

// The kind is checked before the cast, so a bitmap's handle gives null here.
std::shared_ptr<IconObject> findIcon(HICON icon) {
  return ObjectTable::find<IconObject>(reinterpret_cast<HGDIOBJ>(icon), kIconObject);
}

namespace {

HICON addIcon(const std::shared_ptr<IconObject>& icon) {
  return reinterpret_cast<HICON>(ObjectTable::add(icon));
}

// Registers a new bitmap under its own handle, which whoever receives it has to delete.
HBITMAP addBitmapCopy(const Surface& surface) {
  auto copy = std::make_shared<Surface>(surface.width(), surface.height(), surface.isMonochrome());
  for (int y = 0; y < surface.height(); ++y) {
    const std::uint32_t* src = surface.row(y);
    std::copy(src, src + surface.width(), copy->row(y));
  }
  return reinterpret_cast<HBITMAP>(ObjectTable::add(std::make_shared<BitmapObject>(copy, false)));
}

}  // namespace

HICON createIconFromPixels(const std::uint32_t* pixels, int width, int height) {
  if (!pixels || width <= 0 || height <= 0) return nullptr;
  auto icon = std::make_shared<IconObject>();
  icon->color = std::make_shared<Surface>(width, height);
  icon->mask = std::make_shared<Surface>(width, height, true);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = pixels[static_cast<size_t>(y) * width + x];
      icon->color->setPixel(x, y, p);
      // Only alpha 0 is transparent in the mask: 0x00FF0000 gives white, 0x80FF0000 gives 0. The
      // mask has the colour's height, not double, since there is a colour surface.
      icon->mask->setPixel(x, y, (p >> 24) ? 0u : 0x00FFFFFFu);
    }
  }
  return addIcon(icon);
}

void drawIcon(DeviceContext& dc, const IconObject& icon, int x, int y, int width, int height, UINT flags) {
  Canvas canvas(dc);
  if (!canvas.drawable()) return;
  int w = icon.width(), h = icon.height();
  if (width <= 0) width = w;
  if (height <= 0) height = h;
  POINT a = dc.toSurface(x, y);
  RECT dest{a.x, a.y, a.x + width, a.y + height};
  // Alpha counts only when mask and image are both asked for. hasAlpha scans the pixels, so it is
  // asked once, before the loops.
  bool alpha = (flags & DI_IMAGE) && (flags & DI_MASK) && icon.hasAlpha();
  Surface& out = canvas.surface();
  bool mono = canvas.mono();
  canvas.rects(dest, [&](const RECT& part) {
    for (int py = part.top; py < part.bottom; ++py) {
      // Samples at pixel centres, measured from dest and not from part, so that pieces of a
      // clipped icon line up. Shrinking 32 rows to 16, target row 0 reads 1*32/32 = 1 and row 15
      // reads 31*32/32 = 31; the result stays below h.
      int sy = static_cast<int>((2LL * (py - dest.top) + 1) * h / (2LL * height));
      std::uint32_t* row = out.row(py);
      for (int px = part.left; px < part.right; ++px) {
        int sx = static_cast<int>((2LL * (px - dest.left) + 1) * w / (2LL * width));
        // Without colour the image lies h rows further down the mask: in a 32x64 mask, row 5 has
        // its image in row 37.
        std::uint32_t image = icon.color ? icon.color->pixel(sx, sy) : icon.mask->pixel(sx, sy + h);
        std::uint32_t v = row[px];
        if (alpha) {
          v = blendStraight(v, image);
        } else {
          // Mask 0 blacks out the target and the XOR then puts the image there. Mask white keeps
          // the target, so image 0 leaves it unchanged and image white inverts it.
          if (flags & DI_MASK) v &= icon.mask->pixel(sx, sy) | 0xFF000000u;
          if (flags & DI_IMAGE) v = (flags & DI_MASK) ? (v ^ (image & 0x00FFFFFFu)) : (image & 0x00FFFFFFu);
          v &= 0x00FFFFFFu;
        }
        row[px] = mono ? monoFromPixel(v) : v;
      }
    }
  });
}

}  // namespace gdi

using namespace gdi;

HICON CreateIconIndirect(PICONINFO info) {
  if (!info) return nullptr;
  std::shared_ptr<BitmapObject> mask = findBitmap(info->hbmMask);
  std::shared_ptr<BitmapObject> color = info->hbmColor ? findBitmap(info->hbmColor) : nullptr;
  // A null colour handle is a valid icon without colour, but one that is given and not found is an
  // error.
  if (!mask || (info->hbmColor && !color)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto icon = std::make_shared<IconObject>();
  // The icon keeps copies; the caller still owns and deletes its bitmaps.
  const Surface& m = *mask->surface;
  icon->mask = std::make_shared<Surface>(m.width(), m.height(), true);
  for (int y = 0; y < m.height(); ++y) {
    for (int x = 0; x < m.width(); ++x) icon->mask->setPixel(x, y, monoFromPixel(m.pixel(x, y)));
  }
  if (color) {
    const Surface& c = *color->surface;
    icon->color = std::make_shared<Surface>(c.width(), c.height());
    for (int y = 0; y < c.height(); ++y) {
      for (int x = 0; x < c.width(); ++x) {
        std::uint32_t p = c.pixel(x, y);
        // Dropping the top byte of monochrome pixels keeps hasAlpha from taking it for real alpha.
        icon->color->setPixel(x, y, c.isMonochrome() ? (p & 0x00FFFFFFu) : p);
      }
    }
    // Drawing reads the mask at the colour surface's rows, so a smaller mask is refused; a larger
    // one passes.
    if (icon->mask->height() < c.height() || icon->mask->width() < c.width()) return nullptr;
  }
  icon->isIcon = info->fIcon != FALSE;
  icon->hotspot = {static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)};
  return addIcon(icon);
}

BOOL GetIconInfo(HICON handle, PICONINFO info) {
  std::shared_ptr<IconObject> icon = findIcon(handle);
  if (!icon || !info) return FALSE;
  info->fIcon = icon->isIcon ? TRUE : FALSE;
  // An icon reports its centre, 16 for a width of 32, whatever hotspot it was created with; only a
  // cursor gives back the stored one.
  info->xHotspot = static_cast<DWORD>(icon->isIcon ? icon->width() / 2 : icon->hotspot.x);
  info->yHotspot = static_cast<DWORD>(icon->isIcon ? icon->height() / 2 : icon->hotspot.y);
  info->hbmMask = addBitmapCopy(*icon->mask);
  info->hbmColor = icon->color ? addBitmapCopy(*icon->color) : nullptr;
  return TRUE;
}

HICON CopyIcon(HICON handle) {
  std::shared_ptr<IconObject> icon = findIcon(handle);
  if (!icon) return nullptr;
  auto copy = std::make_shared<IconObject>();
  copy->mask = std::make_shared<Surface>(*icon->mask);
  if (icon->color) copy->color = std::make_shared<Surface>(*icon->color);
  copy->isIcon = icon->isIcon;
  copy->hotspot = icon->hotspot;
  return addIcon(copy);
}

BOOL DestroyIcon(HICON handle) {
  // remove takes a handle of any kind, so this lookup keeps other objects from being destroyed as
  // icons.
  if (!findIcon(handle)) return FALSE;
  return ObjectTable::remove(reinterpret_cast<HGDIOBJ>(handle)) ? TRUE : FALSE;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON handle, int width, int height, UINT, HBRUSH, UINT flags) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  std::shared_ptr<IconObject> icon = findIcon(handle);
  if (!dc || !icon) return FALSE;
  // DI_NORMAL is DI_MASK and DI_IMAGE together: flags with neither bit draw both, while a single
  // one is left as it is.
  if (!(flags & DI_NORMAL)) flags |= DI_NORMAL;
  drawIcon(*dc, *icon, x, y, width, height, flags);
  return TRUE;
}

// The zero width and height make drawIcon use the icon's own size.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) { return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }
