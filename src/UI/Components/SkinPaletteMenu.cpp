/*
 * An owner-drawn menu in which each entry shows a colour square with its name beside it.
 * appendPaletteItem stores the address of a PaletteItem as the entry's data; Windows passes it
 * back to MeasureItem, which sizes the entry, and to DrawItem, which paints it.
 */
#include "UI/Components/SkinPaletteMenu.h"

#include <algorithm>

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace UI {

SkinPaletteMenu::SkinPaletteMenu()
    : backgroundColor_(GetSysColor(COLOR_MENU)),
      selectedBackgroundColor_(GetSysColor(COLOR_HIGHLIGHT)),
      textColor_(GetSysColor(COLOR_MENUTEXT)),
      selectedTextColor_(GetSysColor(COLOR_HIGHLIGHTTEXT)) {}

void SkinPaletteMenu::appendPaletteItem(int id, PaletteItem* menuItem) {
  VRQ_ASSERT(menuItem != NULL);
  // Only the pointer goes into the menu, so the item must live as long as its entry does.
  AppendMenu(MF_OWNERDRAW, static_cast<UINT_PTR>(id), reinterpret_cast<LPCWSTR>(menuItem));
}

void SkinPaletteMenu::MeasureItem(MEASUREITEMSTRUCT* mis) {
  if (mis == nullptr) {
    VRQ_TRACE_ERROR("Could not set measure item structure info.");
    return;
  }
  // Set before the steps that can fail, so that an early return still leaves a height.
  mis->itemHeight = static_cast<UINT>(GetSystemMetrics(SM_CYMENUSIZE));
  auto* item = reinterpret_cast<PaletteItem*>(mis->itemData);
  if (item == nullptr) {
    VRQ_TRACE_ERROR("Could not get palette item info from measure structure.");
    return;
  }
  // Without an active window the handle is null, and GetDC then gives the screen's context, which
  // serves for measuring too.
  HWND active = GetActiveWindow();
  HDC dc = GetDC(active);
  SIZE size = {0, 0};
  const BOOL measured =
      dc != nullptr && GetTextExtentPoint32W(dc, item->name.c_str(), static_cast<int>(item->name.size()), &size);
  if (dc != nullptr) ReleaseDC(active, dc);
  if (!measured) {
    VRQ_TRACE_ERROR("Could not get text actual size.");
    return;
  }
  // A name 50 pixels wide would need 63 and is raised to 75; one of 100 gets 113.
  mis->itemWidth = static_cast<UINT>(std::max<LONG>(size.cx + 13, 75));
  if (mis->itemHeight == 0) mis->itemHeight = static_cast<UINT>(size.cy);
}

void SkinPaletteMenu::DrawItem(DRAWITEMSTRUCT* dis) {
  auto* item = reinterpret_cast<PaletteItem*>(dis->itemData);
  const int width = dis->rcItem.right - dis->rcItem.left;
  const int height = dis->rcItem.bottom - dis->rcItem.top;

  // The entry is composed in memory and copied over in one step, which avoids flicker.
  HDC buffer = CreateCompatibleDC(dis->hDC);
  if (buffer == nullptr) {
    VRQ_TRACE_ERROR("Could not create compatible DC");
    return;
  }
  HBITMAP bitmap = CreateCompatibleBitmap(dis->hDC, width, height);
  if (bitmap == nullptr) {
    VRQ_TRACE_ERROR("Could not create compatible bitmap.");
    DeleteDC(buffer);
    return;
  }
  HGDIOBJ oldBitmap = SelectObject(buffer, bitmap);
  if (oldBitmap == nullptr) {
    VRQ_TRACE_ERROR("Could not select bitmap");
    DeleteObject(bitmap);
    DeleteDC(buffer);
    return;
  }

  RECT swatch;
  swatch.left = 4;
  swatch.right = 17;
  // In an entry 20 pixels high the square runs from 4 to 17, 13 pixels each way.
  swatch.top = height / 2 - 6;
  swatch.bottom = swatch.top + 13;

  const bool selected = (dis->itemState & ODS_SELECTED) && (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT));
  const COLORREF background = selected ? selectedBackgroundColor_ : backgroundColor_;
  const COLORREF textColour = selected ? selectedTextColor_ : textColor_;

  RECT whole = {0, 0, width, height};
  HBRUSH fill = CreateSolidBrush(background);
  FillRect(buffer, &whole, fill);
  DeleteObject(fill);
  HBRUSH swatchBrush = CreateSolidBrush(item->color);
  FillRect(buffer, &swatch, swatchBrush);
  DeleteObject(swatchBrush);

  // A new memory context starts with a stock font, so the menu's font is borrowed from the target.
  HGDIOBJ oldFont = SelectObject(buffer, GetCurrentObject(dis->hDC, OBJ_FONT));
  const COLORREF oldTextColour = SetTextColor(buffer, textColour);
  const int oldMode = SetBkMode(buffer, TRANSPARENT);

  RECT text = {0, 0, width, height};
  // DT_CALCRECT only measures: the rectangle shrinks to the name and nothing is drawn yet.
  DrawTextW(buffer, item->name.c_str(), static_cast<int>(item->name.size()), &text, DT_CALCRECT | DT_VCENTER);
  const int textCentre = (text.top + text.bottom) / 2;
  const int swatchCentre = (swatch.top + swatch.bottom) / 2;
  // With the square centred at 10 and a text 16 high, the shift down is 10 - 8 + 1 = 3. The left
  // edge lands at 21, four pixels past the square.
  OffsetRect(&text, 21 - text.left, swatchCentre - textCentre + 1 - text.top);
  DrawTextW(buffer, item->name.c_str(), static_cast<int>(item->name.size()), &text, DT_VCENTER);

  SetBkMode(buffer, oldMode);
  SetTextColor(buffer, oldTextColour);
  SelectObject(buffer, oldFont);
  BitBlt(dis->hDC, dis->rcItem.left, dis->rcItem.top, width, height, buffer, 0, 0, SRCCOPY);
  // A bitmap cannot be deleted while selected into a context, so the old one goes back first.
  SelectObject(buffer, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(buffer);
}

}  // namespace UI
}  // namespace VRQ
