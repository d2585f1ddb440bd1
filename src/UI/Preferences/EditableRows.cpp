/*
 * Searches, extends and shortens a page's grid through the row pointers the grid hands out and
 * keeps no state of its own, so a page can ask for a blank row first and append only when there is
 * none.
 */
#include "UI/Preferences/EditableRows.h"

#include "Misc/StringUtils.h"

namespace VRQ {
namespace UI {

bool hasBlankRow(const SkinGrid& grid) {
  for (unsigned i = 0; i < grid.getItemCount(); ++i) {
    const SkinGrid::Item* row = grid.getItem(static_cast<int>(i));
    bool blank = true;
    // Stops at the first cell with text. A row holding "  " and "" still counts as blank.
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

SkinGrid::Item* appendRow(SkinGrid& grid, std::initializer_list<std::wstring> cells) {
  SkinGrid::Item* row = grid.addItem();
  if (row == nullptr) return nullptr;
  unsigned column = 0;
  for (const std::wstring& text : cells) {
    // A grid made with fewer columns shows what it has room for.
    if (column == grid.getColumnCount()) break;
    // With fewer cells than columns, the columns left over keep what addItem gave them.
    row->getSubItem(column++)->setText(text);
  }
  return row;
}

bool removeSelectedRow(SkinGrid& grid) {
  SkinGrid::Item* row = grid.getSelectedItem();
  if (row == nullptr) return false;
  grid.removeItem(row);
  return true;
}

}  // namespace UI
}  // namespace VRQ
