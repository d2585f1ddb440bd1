// DrawState: text, icons, bitmaps or a callback's picture, normal or
// embossed (disabled), dithered or in one colour.
#include <gdi/bitmaps.h>
#include <gdi/colors.h>
#include <gdi/dc.h>
#include <gdi/drawing.h>
#include <gdi/icons.h>
#include <gdi/text.h>

#include "DeviceContext.h"
#include "FontObject.h"
#include "Icons.h"
#include "Objects.h"
#include "Raster.h"

#include <cwchar>
#include <vector>

using namespace gdi;

namespace {

// Used for both measuring and drawing, so the measured size fits the drawn text. Plain text shows
// ampersands as they are; prefix text treats them as underline marks.
UINT textFormat(UINT type, UINT flags) {
  UINT format = DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP;
  if (type == DST_TEXT) format |= DT_NOPREFIX;
  if (flags & DSS_HIDEPREFIX) format |= DT_HIDEPREFIX;
  if (flags & DSS_PREFIXONLY) format |= DT_PREFIXONLY;
  return format;
}

// Draws the item with its top-left corner at (x, y) of `hdc`.
void drawItem(HDC hdc, UINT type, DRAWSTATEPROC proc, LPARAM data, WPARAM wData, int x, int y,
              int cx, int cy, UINT flags) {
  switch (type) {
    case DST_TEXT:
    case DST_PREFIXTEXT: {
      const wchar_t* text = reinterpret_cast<const wchar_t*>(data);
      RECT r{x, y, x + cx, y + cy};
      int bkMode = SetBkMode(hdc, TRANSPARENT);
      // A length of 0 stands for null-terminated text, which DrawTextW expects as -1.
      DrawTextW(hdc, text, wData ? static_cast<int>(wData) : -1, &r, textFormat(type, flags));
      SetBkMode(hdc, bkMode);
      break;
    }
    case DST_ICON:
      DrawIconEx(hdc, x, y, reinterpret_cast<HICON>(data), cx, cy, 0, nullptr, DI_NORMAL);
      break;
    case DST_BITMAP: {
      HDC memory = CreateCompatibleDC(hdc);
      HGDIOBJ old = SelectObject(memory, reinterpret_cast<HBITMAP>(data));
      // Null means the bitmap could not be selected, for example because another memory DC holds
      // it; then nothing is copied.
      if (old) {
        BitBlt(hdc, x, y, cx, cy, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
      }
      DeleteDC(memory);
      break;
    }
    case DST_COMPLEX:
    default:
      if (proc) {
        POINT previous;
        // Shifts the viewport so that the callback can draw as if its corner were (0, 0).
        OffsetViewportOrgEx(hdc, x, y, &previous);
        proc(hdc, data, wData, cx, cy);
        // Setting the saved origin, instead of shifting back, also undoes viewport changes made by
        // the callback.
        SetViewportOrgEx(hdc, previous.x, previous.y, nullptr);
      }
      break;
  }
}

// Measures an item for callers that gave no size. Callback pictures and unresolved icons or
// bitmaps give 0 by 0, which makes DrawStateW return without drawing.
SIZE itemSize(HDC hdc, UINT type, LPARAM data, WPARAM wData, UINT flags) {
  SIZE size{0, 0};
  switch (type) {
    case DST_TEXT:
    case DST_PREFIXTEXT: {
      RECT r{0, 0, 0, 0};
      const wchar_t* text = reinterpret_cast<const wchar_t*>(data);
      DrawTextW(hdc, text, wData ? static_cast<int>(wData) : -1, &r, textFormat(type, flags) | DT_CALCRECT);
      // The rectangle started at (0, 0), so its right and bottom edges are the width and height.
      size = {r.right, r.bottom};
      break;
    }
    case DST_ICON: {
      std::shared_ptr<IconObject> icon = findIcon(reinterpret_cast<HICON>(data));
      if (icon) size = {icon->width(), icon->height()};
      break;
    }
    case DST_BITMAP: {
      BITMAP bm{};
      if (GetObjectW(reinterpret_cast<HBITMAP>(data), sizeof bm, &bm)) size = {bm.bmWidth, bm.bmHeight};
      break;
    }
    default:
      break;
  }
  return size;
}

// The item's shape: every pixel it covers when drawn in black on white.
Region itemShape(HDC hdc, DeviceContext& dc, UINT type, DRAWSTATEPROC proc, LPARAM data, WPARAM wData, int cx, int cy,
                 UINT flags) {
  BITMAPINFO info{};
  // The negative height stores the top row first, and 32-bit rows have no padding, so pixel (x, y)
  // is at y * cx + x in the scan below.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return Region();
  HDC memory = CreateCompatibleDC(hdc);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  // The target DC's font is needed here, or the shape would differ from the text that was
  // measured.
  HGDIOBJ oldFont = SelectObject(memory, dc.state().font ? dc.state().font->handle() : GetStockObject(SYSTEM_FONT));
  RECT all{0, 0, cx, cy};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(memory, 0);
  // Drawn at (0, 0), so the shape is relative to the item's corner and can be painted at several
  // offsets.
  drawItem(memory, type, proc, data, wData, 0, 0, cx, cy, flags);
  std::vector<RECT> runs;
  const std::uint32_t* pixels = static_cast<const std::uint32_t*>(bits);
  for (int y = 0; y < cy; ++y) {
    int start = -1;
    // Goes one step past the last column, which counts as blank, so that a run touching the right
    // edge is closed too.
    for (int x = 0; x <= cx; ++x) {
      bool ink = false;
      if (x < cx) {
        std::uint32_t p = pixels[static_cast<size_t>(y) * cx + x];
        // Ink is any pixel whose channels average below 192: grey 191 sums to 573 and counts, grey
        // 192 sums to 576 and does not.
        ink = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 192;
      }
      if (ink && start < 0) start = x;
      if (!ink && start >= 0) {
        // Each run is one row high with exclusive right and bottom edges: ink at columns 3 to 5 of
        // row 2 gives {3, 2, 6, 3}.
        runs.push_back({start, y, x, y + 1});
        start = -1;
      }
    }
  }
  SelectObject(memory, oldFont);
  // The bitmap is taken out of the DC before either is deleted.
  SelectObject(memory, oldBitmap);
  DeleteDC(memory);
  DeleteObject(bitmap);
  return Region::fromRects(runs.data(), runs.size());
}

// Takes the shape by value because it is shifted to surface coordinates here, while the caller may
// paint the same shape again. The DC's own raster operation is not applied.
void paintShape(DeviceContext& dc, Region shape, int x, int y, const Paint& paint) {
  POINT s = dc.toSurface(x, y);
  shape.offset(s.x, s.y);
  Canvas canvas(dc);
  fillRegion(canvas, shape, paint, R2_COPYPEN);
}

}  // namespace

BOOL DrawStateW(HDC hdc, HBRUSH brush, DRAWSTATEPROC proc, LPARAM data, WPARAM wData, int x, int y, int cx, int cy,
                UINT flags) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc) return FALSE;
  UINT type = flags & 0x000F;
  if (type == DST_COMPLEX && !proc) return FALSE;
  if ((type == DST_TEXT || type == DST_PREFIXTEXT) && !data) return FALSE;
  // Each missing dimension is filled in separately, so a caller may fix the width and leave the
  // height to be measured.
  if (cx <= 0 || cy <= 0) {
    SIZE size = itemSize(hdc, type, data, wData, flags);
    if (cx <= 0) cx = size.cx;
    if (cy <= 0) cy = size.cy;
  }
  // An item with no size counts as drawn.
  if (cx <= 0 || cy <= 0) return TRUE;

  // When several of these flags are set, disabled wins over mono, and mono over union.
  UINT state = flags & (DSS_UNION | DSS_DISABLED | DSS_MONO);
  if (state == DSS_NORMAL) {
    drawItem(hdc, type, proc, data, wData, x, y, cx, cy, flags);
    return TRUE;
  }
  Region shape = itemShape(hdc, *dc, type, proc, data, wData, cx, cy, flags);
  Canvas canvas(*dc);
  if (state & DSS_DISABLED) {
    // Embossed: a highlight one pixel down and right, the shadow on top.
    paintShape(*dc, shape, x + 1, y + 1, canvas.solidPaint(GetSysColor(COLOR_3DHILIGHT)));
    // Painted second, so the shadow covers the highlight wherever the two overlap.
    paintShape(*dc, shape, x, y, canvas.solidPaint(GetSysColor(COLOR_3DSHADOW)));
  } else if (state & DSS_MONO) {
    std::shared_ptr<BrushObject> b = findBrush(brush);
    // If the handle gives no brush, the DC's selected brush is used.
    paintShape(*dc, shape, x, y, b ? Paint::fromBrush(*b, *dc, canvas.mono()) : canvas.brushPaint());
  } else {
    // Union: the item dithered with the highlight colour.
    drawItem(hdc, type, proc, data, wData, x, y, cx, cy, flags);
    std::vector<RECT> dots;
    for (const RECT& r : shape.rects()) {
      for (int py = r.top; py < r.bottom; ++py) {
        for (int px = r.left; px < r.right; ++px) {
          // Keeps every other pixel in a checkerboard: columns 1, 3, 5 in row 0 and 0, 2, 4 in row
          // 1. The pattern is counted from the item's corner, so it moves with the item.
          if ((px + py) & 1) dots.push_back({px, py, px + 1, py + 1});
        }
      }
    }
    paintShape(*dc, Region::fromRects(dots.data(), dots.size()), x, y, canvas.solidPaint(GetSysColor(COLOR_HIGHLIGHT)));
  }
  return TRUE;
}
