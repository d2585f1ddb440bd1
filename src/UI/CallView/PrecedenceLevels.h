#pragma once
// The precedence (MLPP) levels the choosers of the call panel and of the
// session window offer, from the user's service package.

#include <afxwin.h>

#include <map>
#include <string>

#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace UI {

using PrecedenceLevelMap = std::multimap<int, Net::ServicePackage::MLPPPriorityData>;

struct PrecedenceLevels {
  bool mlpp = false;  // a package with MLPP on
  bool shown = true;  // the chooser is for the user to see
  PrecedenceLevelMap levels;
  PrecedenceLevelMap userLevels;  // the levels the user may call with
};

// After a call (status 10 or 20) the user's own levels, shown only to a user
// above routine; during one the levels of the call's network, if known.
PrecedenceLevels precedenceLevels(int status, const Net::MlppResourcePriority& callPriority);
// Fills `combo` with the levels' names, each with its value, the first selected.
void fillPrecedenceChooser(CComboBox& combo, const PrecedenceLevelMap& levels);
// The value of the level chosen in a chooser filled so; -1 with none chosen.
int chosenPrecedence(CComboBox& combo);
// The name of the priority's level; empty when unknown. `networkKnown` says
// whether the package knows the priority's network at all.
std::wstring precedenceLevelName(const Net::MlppResourcePriority& priority, bool* networkKnown = nullptr);

}  // namespace UI
}  // namespace VRQ
