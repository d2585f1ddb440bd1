#pragma once
// A popup menu of colour choices: each entry a 13-pixel swatch of its colour
// followed by the colour's name. The menu's colours are the system's when
// the menu is made.

#include <string>

#include "Controls/SkinMenu.h"

namespace VRQ {
namespace UI {

class SkinPaletteMenu : public SkinMenu {
 public:
  // Owned by the window that fills the menu; must outlive its entry.
  struct PaletteItem {
    COLORREF color;
    std::wstring name;
  };

  SkinPaletteMenu();

  void appendPaletteItem(int id, PaletteItem* menuItem);

  void MeasureItem(MEASUREITEMSTRUCT* lpMeasureItemStruct) override;
  void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;

 private:
  COLORREF backgroundColor_;
  COLORREF selectedBackgroundColor_;
  COLORREF textColor_;
  COLORREF selectedTextColor_;
};

}  // namespace UI
}  // namespace VRQ
