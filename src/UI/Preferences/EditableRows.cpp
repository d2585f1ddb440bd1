#include "UI/Preferences/EditableRows.h"

#include "Misc/StringUtils.h"

namespace VRQ {
namespace UI {

bool hasBlankRow(const SkinGrid& grid) {
  for (unsigned i = 0; i < grid.getItemCount(); ++i) {
    const SkinGrid::Item* row = grid.getItem(static_cast<int>(i));
    bool blank = true;
    for (unsigned column = 0; column < grid.getColumnCount() && blank; ++column)
      blank = trim(row->getSubItem(column)->text()).empty();
    if (blank) return true;
  }
  return false;
}

SkinGrid::Item* appendRow(SkinGrid& grid, const std::wstring& text) {
  SkinGrid::Item* row = grid.addItem();
  if (row == nullptr) return nullptr;
  for (unsigned column = 0; column < grid.getColumnCount(); ++column) row->getSubItem(column)->setText(text);
  return row;
}

}  // namespace UI
}  // namespace VRQ
