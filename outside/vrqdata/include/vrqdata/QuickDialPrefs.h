#pragma once
// Quick-dial keys: short texts the user types in a search box that stand for
// a number to dial, in key order.

#include <map>
#include <string>

#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {

class QuickDialPrefs : public PrefsGroup {
 public:
  QuickDialPrefs() : PrefsGroup("QuickDial") {}

  // The most quick dials a user may keep.
  static constexpr unsigned maximumEntries_ = 5;

  std::map<std::wstring, std::wstring> getQuickDialMap() const { return getMap("QuickDialMap"); }
  void setQuickDialMap(const std::map<std::wstring, std::wstring>& map) { setMap("QuickDialMap", map); }
};

}  // namespace Data
}  // namespace VRQ
