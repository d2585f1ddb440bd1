// Menu items: system colours, the menu font, check marks and sub-menu arrows
// from DrawFrameControl, sized by the look in use.

#include "MenuDraw.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include <gdi/VisualStyle.h>
#include <win/metrics.h>

#include "MenuStore.h"

namespace win {
namespace detail {

namespace {

const int kBarPadding = 6;

std::wstring labelOf(const MenuItem& item) {
  size_t tab = item.text.find(L'\t');
  return tab == std::wstring::npos ? item.text : item.text.substr(0, tab);
}

std::wstring acceleratorOf(const MenuItem& item) {
  size_t tab = item.text.find(L'\t');
  return tab == std::wstring::npos ? std::wstring() : item.text.substr(tab + 1);
}

SIZE textExtent(HDC hdc, const std::wstring& text, UINT format) {
  RECT r{0, 0, 0, 0};
  if (text.empty()) {
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    return SIZE{0, tm.tmHeight};
  }
  DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT | DT_SINGLELINE);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// Marks come black on white; ANDing them in keeps the background around them.
void drawMark(HDC hdc, const RECT& where, UINT mark) {
  int w = where.right - where.left, h = where.bottom - where.top;
  if (w <= 0 || h <= 0) return;
  HDC mem = CreateCompatibleDC(hdc);
  HBITMAP bitmap = CreateCompatibleBitmap(hdc, w, h);
  HGDIOBJ old = SelectObject(mem, bitmap);
  RECT r{0, 0, w, h};
  DrawFrameControl(mem, &r, DFC_MENU, mark);
  BitBlt(hdc, where.left, where.top, w, h, mem, 0, 0, SRCAND);
  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
}

RECT centred(const RECT& column, int size) {
  int x = column.left + (column.right - column.left - size) / 2;
  int y = column.top + (column.bottom - column.top - size) / 2;
  return RECT{x, y, x + size, y + size};
}

void drawText(HDC hdc, const std::wstring& text, RECT r, UINT format, COLORREF color) {
  if (text.empty()) return;
  HGDIOBJ oldFont = SelectObject(hdc, menuFont());
  int oldMode = SetBkMode(hdc, TRANSPARENT);
  COLORREF oldColor = SetTextColor(hdc, color);
  DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_SINGLELINE | DT_VCENTER);
  SetTextColor(hdc, oldColor);
  SetBkMode(hdc, oldMode);
  SelectObject(hdc, oldFont);
}

}  // namespace

HFONT menuFont() {
  // Made again when the look changes its body font; the old one is kept,
  // as a DC may still hold it.
  static std::mutex mutex;
  static HFONT font = nullptr;
  static LOGFONTW made{};
  NONCLIENTMETRICSW m{};
  m.cbSize = sizeof m;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0);
  std::lock_guard<std::mutex> lock(mutex);
  if (!font || std::memcmp(&made, &m.lfMenuFont, sizeof made) != 0) {
    made = m.lfMenuFont;
    font = CreateFontIndirectW(&made);
  }
  return font;
}

SIZE labelExtent(HDC hdc, const MenuItem& item) {
  HGDIOBJ old = SelectObject(hdc, menuFont());
  SIZE s = textExtent(hdc, labelOf(item), 0);
  SelectObject(hdc, old);
  return s;
}

int acceleratorWidth(HDC hdc, const MenuItem& item) {
  std::wstring accel = acceleratorOf(item);
  if (accel.empty()) return 0;
  HGDIOBJ old = SelectObject(hdc, menuFont());
  SIZE s = textExtent(hdc, accel, DT_NOPREFIX);
  SelectObject(hdc, old);
  return s.cx;
}

int checkColumnWidth() { return GetSystemMetrics(SM_CXMENUCHECK) + 6; }
int arrowColumnWidth() { return GetSystemMetrics(SM_CXMENUCHECK) + 4; }
int separatorHeight() { return gdi::flatLook() ? 9 : GetSystemMetrics(SM_CYMENU) / 2; }
int popupItemHeight() { return gdi::styleMetrics().menuItemHeight; }
// The flat look's owner-drawn items get the height of its text items and
// some air after their text; the classic look adds nothing.
SIZE ownerItemPadding() { return gdi::flatLook() ? SIZE{12, popupItemHeight()} : SIZE{0, 0}; }
int popupBorder() { return 3; }

void drawPopupItem(HDC hdc, const MenuItem& item, const RECT& rect, bool selected, int acceleratorLeft) {
  if (item.separator()) {
    FillRect(hdc, &rect, GetSysColorBrush(COLOR_MENU));
    RECT line{rect.left + 1, (rect.top + rect.bottom) / 2 - 1, rect.right - 1, (rect.top + rect.bottom) / 2 + 1};
    DrawEdge(hdc, &line, EDGE_ETCHED, BF_TOP);
    return;
  }
  FillRect(hdc, &rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
  COLORREF color = GetSysColor(item.grayed() ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
  int check = checkColumnWidth();
  if (item.checked()) {
    RECT column{rect.left, rect.top, rect.left + check, rect.bottom};
    int size = GetSystemMetrics(SM_CXMENUCHECK);
    drawMark(hdc, centred(column, size), (item.type & MFT_RADIOCHECK) ? DFCS_MENUBULLET : DFCS_MENUCHECK);
  }
  RECT label{rect.left + check, rect.top, rect.right - arrowColumnWidth(), rect.bottom};
  drawText(hdc, labelOf(item), label, DT_LEFT, color);
  std::wstring accel = acceleratorOf(item);
  if (!accel.empty()) {
    RECT a{rect.left + acceleratorLeft, rect.top, rect.right - arrowColumnWidth(), rect.bottom};
    drawText(hdc, accel, a, DT_LEFT | DT_NOPREFIX, color);
  }
  if (item.subMenu) drawSubMenuArrow(hdc, rect);
}

void drawSubMenuArrow(HDC hdc, const RECT& rect) {
  RECT column{rect.right - arrowColumnWidth(), rect.top, rect.right, rect.bottom};
  drawMark(hdc, centred(column, GetSystemMetrics(SM_CXMENUCHECK)), DFCS_MENUARROW);
}

void drawBarItem(HDC hdc, const MenuItem& item, const RECT& rect, bool highlighted) {
  if (item.separator() || item.ownerDraw()) return;
  if (highlighted) FillRect(hdc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
  const int color = item.grayed() ? COLOR_GRAYTEXT : highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
  drawText(hdc, labelOf(item), rect, DT_CENTER, GetSysColor(color));
}

std::vector<RECT> barItemRects(HDC hdc, const std::vector<MenuItem>& items, const RECT& bar) {
  std::vector<RECT> rects;
  int x = bar.left;
  for (const MenuItem& item : items) {
    int width = item.separator() ? 0 : labelExtent(hdc, item).cx + 2 * kBarPadding;
    int right = std::min<int>(x + width, bar.right);
    rects.push_back(RECT{x, bar.top, right, bar.bottom});
    x = right;
  }
  return rects;
}

}  // namespace detail
}  // namespace win
