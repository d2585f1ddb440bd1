// Text output and measurement.
#include <gdi/colors.h>
#include <gdi/text.h>
#include <kernel/errors.h>

#include "FontFace.h"
#include "Raster.h"
#include "TextRender.h"

#include <algorithm>
#include <cwchar>
#include <vector>

using namespace gdi;

namespace {

// A negative count means the text is terminated and gets measured; null text then counts as empty.
int lengthOf(LPCWSTR text, int count) { return count < 0 ? (text ? static_cast<int>(std::wcslen(text)) : 0) : count; }

// Left edge and cell top of a run placed by the DC's text alignment.
POINT alignRun(const DcState& st, const FontFace& face, int x, int y, int width) {
  UINT align = st.textAlign;
  // TA_CENTER contains the TA_RIGHT bit, so the whole mask is compared, and before TA_RIGHT. With
  // x 100 and width 50, centred text starts at 75 and right-aligned text at 50.
  if ((align & TA_CENTER) == TA_CENTER) {
    x -= width / 2;
  } else if (align & TA_RIGHT) {
    x -= width;
  }
  // TA_BASELINE likewise contains the TA_BOTTOM bit and has to be tested first.
  if ((align & TA_BASELINE) == TA_BASELINE) {
    y -= face.metrics().tmAscent;
  } else if (align & TA_BOTTOM) {
    y -= face.metrics().tmHeight;
  }
  return {x, y};
}

// Shared by the text output calls. It measures the run, aligns it, paints the background and then
// draws the glyphs, in that order so that the background does not cover the text.
BOOL textOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, int count, const INT* dx) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc || (count > 0 && !text)) return FALSE;
  DcState& st = dc->state();
  std::shared_ptr<FontFace> face = currentFace(*dc);
  int width = 0;
  // The width must add up the same advances drawRun uses, or alignment and the background cell
  // would not match the glyphs. With dx, the character extra is left out in both places.
  if (dx) {
    for (int i = 0; i < count; ++i) width += dx[i];
  } else {
    width = runWidth(*face, text, count, st.charExtra);
  }
  bool updateCp = st.textAlign & TA_UPDATECP;
  // With TA_UPDATECP the DC's current position replaces the caller's x and y.
  if (updateCp) {
    x = st.position.x;
    y = st.position.y;
  }
  POINT at = alignRun(st, *face, x, y, width);
  Canvas canvas(*dc);
  RECT limit{};
  bool clipped = rect && (options & ETO_CLIPPED);
  if (rect) limit = dc->toSurface(*rect);
  if (rect && (options & ETO_OPAQUE)) fillRect(canvas, limit, canvas.solidPaint(st.bkColor), R2_COPYPEN);
  POINT s = dc->toSurface(at.x, at.y);
  // The rectangle filled for ETO_OPAQUE already serves as background, so the cell is filled only
  // without it.
  if (st.bkMode == OPAQUE && !(rect && (options & ETO_OPAQUE))) {
    RECT cell{s.x, s.y, s.x + width, s.y + face->metrics().tmHeight};
    if (clipped) IntersectRect(&cell, &cell, &limit);
    fillRect(canvas, cell, canvas.solidPaint(st.bkColor), R2_COPYPEN);
  }
  drawRun(canvas, *face, s.x, s.y, text, count, dx, st.charExtra, st.textColor, clipped ? &limit : nullptr);
  if (updateCp) {
    // TA_CENTER serves as the mask for both horizontal bits. Left-aligned text moves the position
    // right by the width, right-aligned text moves it left, and centred text leaves it alone.
    UINT horizontal = st.textAlign & TA_CENTER;
    if (horizontal == TA_LEFT) st.position.x = x + width;
    if (horizontal == TA_RIGHT) st.position.x = x - width;
  }
  return TRUE;
}

}  // namespace

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count) {
  return textOut(hdc, x, y, 0, nullptr, text, lengthOf(text, count), nullptr);
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx) {
  return textOut(hdc, x, y, options, rect, text, static_cast<int>(count), dx);
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, LPSIZE size) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc || !size || count < 0 || (count > 0 && !text)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::shared_ptr<FontFace> face = currentFace(*dc);
  size->cx = runWidth(*face, text, count, dc->state().charExtra);
  size->cy = face->metrics().tmHeight;
  return TRUE;
}

// dx receives running totals, not single advances as ExtTextOutW takes them. The loop goes on past
// maxExtent, so dx and size cover the whole text. With three advances of 8 and a limit of 20, dx
// is 8, 16, 24, fit is 2 and cx is 24.
BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int count, int maxExtent, INT* fit, INT* dx, LPSIZE size) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc || !size || count < 0 || (count > 0 && !text)) return FALSE;
  std::shared_ptr<FontFace> face = currentFace(*dc);
  int extra = dc->state().charExtra;
  int width = 0, fitted = 0;
  for (int i = 0; i < count; ++i) {
    width += face->advance(static_cast<char32_t>(text[i])) + extra;
    if (dx) dx[i] = width;
    if (width <= maxExtent) fitted = i + 1;
  }
  if (fit) *fit = fitted;
  size->cx = width;
  size->cy = face->metrics().tmHeight;
  return TRUE;
}

BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW metrics) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc || !metrics) return FALSE;
  *metrics = currentFace(*dc)->metrics();
  return TRUE;
}

int GetTextFaceW(HDC hdc, int count, LPWSTR face) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc) return 0;
  // currentFace leaves the face in the DC state, which keeps it alive after the temporary pointer
  // is gone.
  const std::wstring& name = currentFace(*dc)->faceName();
  if (!face) return static_cast<int>(name.size()) + 1;
  if (count <= 0) return 0;
  // Leaves room for the terminator: a count of 5 copies "Syst" from "System" and returns 4.
  int n = std::min<int>(count - 1, static_cast<int>(name.size()));
  std::wmemcpy(face, name.data(), n);
  face[n] = 0;
  return n;
}

BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, INT* widths) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc || !widths || last < first) return FALSE;
  std::shared_ptr<FontFace> face = currentFace(*dc);
  // Both ends are included, so widths needs last - first + 1 entries.
  for (UINT c = first; c <= last; ++c) widths[c - first] = face->advance(static_cast<char32_t>(c));
  return TRUE;
}

LONG TabbedTextOutW(HDC hdc, int x, int y, LPCWSTR text, int count, int tabCount, const INT* tabStops, int tabOrigin) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  if (!dc) return 0;
  count = lengthOf(text, count);
  std::shared_ptr<FontFace> face = currentFace(*dc);
  int height = face->metrics().tmHeight;
  // A single tab stop is a repeating distance; otherwise the default is eight average character
  // widths.
  int defaultStop = tabCount == 1 && tabStops ? tabStops[0] : 8 * face->metrics().tmAveCharWidth;
  int pen = x;
  int start = 0;
  // Runs to count inclusive so that the piece after the last tab is drawn too.
  for (int i = 0; i <= count; ++i) {
    if (i < count && text[i] != L'\t') continue;
    textOut(hdc, pen, y, 0, nullptr, text + start, i - start, nullptr);
    pen += runWidth(*face, text + start, i - start, dc->state().charExtra);
    if (i < count) {
      // The next stop after the pen, from the list or every default stop.
      int next = 0;
      if (tabCount > 1 && tabStops) {
        for (int k = 0; k < tabCount; ++k) {
          if (tabOrigin + tabStops[k] > pen) {
            next = tabOrigin + tabStops[k];
            break;
          }
        }
      }
      // Used when the list has no stop beyond the pen. With origin 0 and a stop every 64, a pen at
      // 70 goes to 128, and so does a pen exactly at 64.
      if (!next && defaultStop > 0) next = tabOrigin + ((pen - tabOrigin) / defaultStop + 1) * defaultStop;
      pen = next > pen ? next : pen;
    }
    start = i + 1;
  }
  // Low word the advance from x, high word the line height, 16 bits each.
  return MAKELONG(pen - x, height);
}
