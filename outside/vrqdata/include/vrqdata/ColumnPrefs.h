#pragma once
// The layout of the windows' grids: a column order and column widths by key
// (the windows choose the keys, such as "inboxColOrder" or "dirColWidth0_x").

#include <string>
#include <vector>

#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {

struct ColOrder {
  std::wstring key;
  std::vector<int> order;
};

// A column's width with the width its grid had then.
struct ColData {
  std::wstring key;
  int width = 0;
  int gridWidth = 0;
};

class ColumnPrefs : public PrefsGroup {
 public:
  ColumnPrefs() : PrefsGroup("Columns") {}

  // Each getter fills the record of its key; false, and the record as it
  // was, when nothing (or nothing readable) is stored.
  bool getColOrder(ColOrder& record) const;
  void setColOrder(const ColOrder& record);
  bool getColData(ColData& record) const;
  void setColData(const ColData& record);
};

}  // namespace Data
}  // namespace VRQ
