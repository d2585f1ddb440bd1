#pragma once
// The rows the user adds to a page's editable grid (the SMS senders, the
// quick dials): Add appends one only while no blank row waits to be filled.

#include <string>

#include "Controls/SkinGrid.h"

namespace VRQ {
namespace UI {

// A row whose every cell is empty once trimmed.
bool hasBlankRow(const SkinGrid& grid);
// Appends a row with every cell set to `text`; null when the grid made none.
SkinGrid::Item* appendRow(SkinGrid& grid, const std::wstring& text);

}  // namespace UI
}  // namespace VRQ
