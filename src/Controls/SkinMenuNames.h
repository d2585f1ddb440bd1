#pragma once
// Menus whose structure is fixed in code and whose texts come from the skin:
// a skin property lists text keys position by position, "SEPARATOR" adds a
// separator before the next entry and "VOID" hides an entry. The item
// records are the owner's; they need `text`, `visible` and
// `separatorsBefore`.

#include <afxwin.h>

#include <string>
#include <vector>

namespace VRQ {
namespace UI {

// Every entry starts hidden, without text or separators; names beyond the
// last entry are ignored; names are matched exactly.
template <class Items>
void applySkinMenuNames(Items& items, const std::vector<std::wstring>& names) {
  for (auto& each : items) {
    each.visible = false;
    each.separatorsBefore = 0;
    each.text.clear();
  }
  std::size_t i = 0;
  for (const std::wstring& name : names) {
    if (i >= items.size()) break;
    if (name == L"SEPARATOR") {
      ++items[i].separatorsBefore;
      continue;
    }
    items[i].visible = name != L"VOID";
    items[i].text = name;
    ++i;
  }
}

// Removes the entries by position; submenus are detached, not destroyed.
inline void removeAllMenuEntries(CMenu* menu) {
  if (menu == nullptr || menu->GetSafeHmenu() == nullptr) return;
  while (menu->GetMenuItemCount() > 0) menu->RemoveMenu(0, MF_BYPOSITION);
}

}  // namespace UI
}  // namespace VRQ
