#pragma once
// The rows of a page's grid: filled from the stored table, and the rows the
// user adds and removes (the SMS senders, the quick dials): Add appends one
// only while no blank row waits to be filled.

#include <initializer_list>
#include <string>

#include "Controls/SkinGrid.h"

namespace VRQ {
namespace UI {

// A row whose every cell is empty once trimmed.
bool hasBlankRow(const SkinGrid& grid);
// Appends a row with every cell set to `text`; null when the grid made none.
SkinGrid::Item* appendRow(SkinGrid& grid, const std::wstring& text);
// Appends a row with `cells` in column order; null when the grid made none.
SkinGrid::Item* appendRow(SkinGrid& grid, std::initializer_list<std::wstring> cells);
// False when no row is selected.
bool removeSelectedRow(SkinGrid& grid);

}  // namespace UI
}  // namespace VRQ
