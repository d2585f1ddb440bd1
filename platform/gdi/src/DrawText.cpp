// DrawText: laid out by TextLayout, drawn line by line.
#include <gdi/colors.h>
#include <gdi/text.h>

#include "FontFace.h"
#include "Raster.h"
#include "TextLayout.h"
#include "TextRender.h"

#include <algorithm>
#include <cwchar>

using namespace gdi;

namespace {

// DT_MODIFYSTRING: the caller's text becomes what was drawn, when that
// fits in the characters it gave us.
void modifyString(wchar_t* text, int count, const std::wstring& before, const std::vector<LayoutLine>& lines) {
  // Only a single line that layout changed is written back. Into 10 characters, a text cut to 7 is
  // copied and ended at index 7; one of exactly 10 gets no terminator, since index 10 is past what
  // the caller gave.
  if (!text || lines.size() != 1 || lines[0].text == before) return;
  const std::wstring& shown = lines[0].text;
  if (static_cast<int>(shown.size()) > count) return;
  std::wmemcpy(text, shown.data(), shown.size());
  if (static_cast<int>(shown.size()) < count) text[shown.size()] = 0;
}

// Both entry points end here: the text is laid out into lines, then either measured into rect or
// painted inside it. The result is a height counted from the top of rect, or 0 for an unknown DC
// or a missing argument.
int drawText(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params) {
  std::shared_ptr<DeviceContext> dc = findDC(hdc);
  // Null text passes only with a count of 0, so the wcslen below never gets a null pointer.
  if (!dc || !rect || (!text && count != 0)) return 0;
  if (count < 0) count = static_cast<int>(std::wcslen(text));
  std::wstring content(text ? text : L"", text ? count : 0);
  if (params) params->uiLengthDrawn = static_cast<UINT>(count);

  std::shared_ptr<FontFace> face = currentFace(*dc);
  const TEXTMETRICW& tm = face->metrics();
  int left = rect->left + (params ? params->iLeftMargin : 0);
  int right = rect->right - (params ? params->iRightMargin : 0);

  LayoutRequest request;
  request.format = format;
  request.width = right - left;
  request.height = rect->bottom - rect->top;
  request.lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  request.extra = dc->state().charExtra;
  if (params && params->iTabLength > 0) {
    request.tabLength = params->iTabLength;
  } else if (format & DT_TABSTOP) {
    request.tabLength = static_cast<int>((format >> 8) & 0xFF);
  }
  std::vector<LayoutLine> lines = layoutText(*face, content, request);
  // The write goes through a const_cast, for DrawTextW's callers too, so text must be writable
  // when these flags come together.
  if ((format & DT_MODIFYSTRING) && (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) &&
      (format & DT_NOPREFIX)) {
    modifyString(const_cast<wchar_t*>(text), count, content, lines);
  }

  int textHeight = static_cast<int>(lines.size()) * request.lineHeight;
  int widest = 0;
  for (const LayoutLine& l : lines) widest = std::max(widest, l.width);

  // Measuring moves only right and bottom and paints nothing. With left 10, both margins 5 and a
  // widest line of 40, right becomes 15 + 40 + 5 = 60.
  if (format & DT_CALCRECT) {
    rect->right = left + widest + (params ? params->iRightMargin : 0);
    rect->bottom = rect->top + textHeight;
    return textHeight;
  }

  int y = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) {
      y = rect->top + (rect->bottom - rect->top - request.lineHeight) / 2;
    } else if (format & DT_BOTTOM) {
      y = rect->bottom - request.lineHeight;
    }
  }
  int result = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? y - rect->top + textHeight : textHeight;

  Canvas canvas(*dc);
  RECT limit = dc->toSurface(*rect);
  const RECT* clip = (format & DT_NOCLIP) ? nullptr : &limit;
  const DcState& st = dc->state();
  bool onlyPrefixes = format & DT_PREFIXONLY;
  for (const LayoutLine& line : lines) {
    int x = left;
    if (format & DT_CENTER) {
      x = left + (right - left - line.width) / 2;
    } else if (format & DT_RIGHT) {
      x = right - line.width;
    }
    POINT s = dc->toSurface(x, y);
    // The background has to go down before the run, or it would cover the glyphs.
    if (st.bkMode == OPAQUE && !onlyPrefixes) {
      RECT cell{s.x, s.y, s.x + line.width, s.y + request.lineHeight};
      if (clip) IntersectRect(&cell, &cell, clip);
      fillRect(canvas, cell, canvas.solidPaint(st.bkColor), R2_COPYPEN);
    }
    if (!onlyPrefixes) {
      drawRun(canvas, *face, s.x, s.y, line.text.c_str(), static_cast<int>(line.text.size()), line.advances.data(), 0,
              st.textColor, clip);
    }
    // The pen walks the same advances drawRun was given, so each underline sits beneath its own
    // character. With DT_PREFIXONLY this loop is all that paints.
    int pen = s.x;
    for (size_t i = 0; i < line.text.size(); ++i) {
      if (line.underlined[i]) drawUnderline(canvas, *face, pen, pen + line.advances[i], s.y, st.textColor, clip);
      pen += line.advances[i];
    }
    y += request.lineHeight;
  }
  return result;
}

}  // namespace

int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format) {
  return drawText(hdc, text, count, rect, format, nullptr);
}

int DrawTextExW(HDC hdc, LPWSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params) {
  return drawText(hdc, text, count, rect, format, params);
}
