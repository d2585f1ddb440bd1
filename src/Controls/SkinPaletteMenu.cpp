#include "Controls/SkinPaletteMenu.h"

#include <algorithm>

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Controls/MenuItemBuffer.h"

namespace VRQ {
namespace UI {

SkinPaletteMenu::SkinPaletteMenu()
    : backgroundColor_(GetSysColor(COLOR_MENU)),
      selectedBackgroundColor_(GetSysColor(COLOR_HIGHLIGHT)),
      textColor_(GetSysColor(COLOR_MENUTEXT)),
      selectedTextColor_(GetSysColor(COLOR_HIGHLIGHTTEXT)) {}

void SkinPaletteMenu::appendPaletteItem(int id, PaletteItem* menuItem) {
  VRQ_ASSERT(menuItem != NULL);
  AppendMenu(MF_OWNERDRAW, static_cast<UINT_PTR>(id), reinterpret_cast<LPCWSTR>(menuItem));
}

void SkinPaletteMenu::MeasureItem(MEASUREITEMSTRUCT* mis) {
  if (mis == nullptr) {
    VRQ_TRACE_ERROR("Could not set measure item structure info.");
    return;
  }
  mis->itemHeight = static_cast<UINT>(GetSystemMetrics(SM_CYMENUSIZE));
  auto* item = reinterpret_cast<PaletteItem*>(mis->itemData);
  if (item == nullptr) {
    VRQ_TRACE_ERROR("Could not get palette item info from measure structure.");
    return;
  }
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
  mis->itemWidth = static_cast<UINT>(std::max<LONG>(size.cx + 13, 75));
  if (mis->itemHeight == 0) mis->itemHeight = static_cast<UINT>(size.cy);
}

void SkinPaletteMenu::DrawItem(DRAWITEMSTRUCT* dis) {
  auto* item = reinterpret_cast<PaletteItem*>(dis->itemData);
  MenuItemBuffer buffer(*dis);
  switch (buffer.failure()) {
    case MenuItemBuffer::Failure::NoMemoryDC: VRQ_TRACE_ERROR("Could not create compatible DC"); return;
    case MenuItemBuffer::Failure::NoBitmap: VRQ_TRACE_ERROR("Could not create compatible bitmap."); return;
    case MenuItemBuffer::Failure::NoSelection: VRQ_TRACE_ERROR("Could not select bitmap"); return;
    case MenuItemBuffer::Failure::None: break;
  }

  RECT swatch;
  swatch.left = 4;
  swatch.right = 17;
  swatch.top = buffer.height() / 2 - 6;
  swatch.bottom = swatch.top + 13;

  const bool selected = (dis->itemState & ODS_SELECTED) && (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT));
  buffer.fill(RECT{0, 0, buffer.width(), buffer.height()}, selected ? selectedBackgroundColor_ : backgroundColor_);
  buffer.fill(swatch, item->color);

  buffer.beginText(selected ? selectedTextColor_ : textColor_);
  const int length = static_cast<int>(item->name.size());
  RECT text = {0, 0, buffer.width(), buffer.height()};
  DrawTextW(buffer.dc(), item->name.c_str(), length, &text, DT_CALCRECT | DT_VCENTER);
  // One pixel below the swatch's centre line.
  const int textCentre = (text.top + text.bottom) / 2;
  const int swatchCentre = (swatch.top + swatch.bottom) / 2;
  OffsetRect(&text, 21 - text.left, swatchCentre - textCentre + 1 - text.top);
  DrawTextW(buffer.dc(), item->name.c_str(), length, &text, DT_VCENTER);
  buffer.endText();
  buffer.copyToEntry();
}

}  // namespace UI
}  // namespace VRQ
