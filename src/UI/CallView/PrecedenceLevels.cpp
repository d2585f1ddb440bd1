/*
 * Turns the MLPP part of the service package into the entries of a precedence combo box and into
 * the display name of a call's priority. The package is fetched anew on each lookup, so nothing is
 * cached between calls. A chooser is filled from a level map and read back through its item data,
 * which holds the level's value, so a position in the list carries no meaning of its own.
 */
#include "UI/CallView/PrecedenceLevels.h"

#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace UI {

PrecedenceLevels precedenceLevels(int status, const Net::MlppResourcePriority& callPriority) {
  PrecedenceLevels out;
  const auto package = Data::ProvisioningManager::instance().getServicePackage();
  // The defaults go back here: mlpp false and both maps empty, but shown still true, so shown
  // alone does not tell that there is anything to offer.
  if (!package || !package->isMLPPEnabled()) return out;
  out.mlpp = true;
  const Net::ServicePackage::MLPPUserConfig& user = package->getMLPPUserConfig();
  out.userLevels = user.getPriorityMap();
  if (status == 10 || status == 20) {
    out.levels = out.userLevels;
    out.shown = !user.isRoutine(user.getConfiguredPriority());
    return out;
  }
  Net::ServicePackage::MLPPNamespaceConfig space;
  // For a network the package does not know, levels stays empty while userLevels is already
  // filled.
  if (callPriority.hasPriority() && package->getMLPPNamespace(callPriority.getNetworkDomain(), space))
    for (const auto& level : space.levels) out.levels.emplace(level.value, level);
  return out;
}

void fillPrecedenceChooser(CComboBox& combo, const PrecedenceLevelMap& levels) {
  for (const auto& entry : levels) {
    const int index = combo.AddString(entry.second.getPriorityName().c_str());
    // A sorted combo box may insert anywhere, so the value goes to the index AddString returned; a
    // negative one means the string was not added.
    if (index >= 0) combo.SetItemData(index, static_cast<DWORD_PTR>(entry.second.value));
  }
  if (combo.GetCount() > 0) combo.SetCurSel(0);
}

std::wstring precedenceLevelName(const Net::MlppResourcePriority& priority, bool* networkKnown) {
  if (networkKnown != nullptr) *networkKnown = false;
  const auto package = Data::ProvisioningManager::instance().getServicePackage();
  Net::ServicePackage::MLPPNamespaceConfig space;
  if (!package || !priority.hasPriority() || !package->getMLPPNamespace(priority.getNetworkDomain(), space))
    return std::wstring();
  if (networkKnown != nullptr) *networkKnown = true;
  const Net::ServicePackage::MLPPPriorityData* level = space.find(priority.getValue());
  return level != nullptr ? level->getPriorityName() : std::wstring();
}

int chosenPrecedence(CComboBox& combo) {
  const int selected = combo.GetCurSel();
  return selected == CB_ERR ? -1 : static_cast<int>(combo.GetItemData(selected));
}

}  // namespace UI
}  // namespace VRQ
