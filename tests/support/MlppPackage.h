#pragma once
// A service package with precedence (MLPP) for the tests: the "dsn" network
// with five levels from FLASH OVERRIDE (4) down to ROUTINE (0), a "uc"
// network with the same values, and the emergency network's one level. The
// user calls with dsn's levels.

#include <memory>

#include "vrqdata/ServicePackage.h"

namespace VRQTest {

// `userRoutine`: the highest value that is routine for the user;
// `configured`: the user's own precedence.
inline std::shared_ptr<VRQ::Data::ServicePackage> mlppPackage(int userRoutine = 0, int configured = 4,
                                                              bool enabled = true) {
  using Level = VRQ::Net::ServicePackage::MLPPPriorityData;
  using Space = VRQ::Net::ServicePackage::MLPPNamespaceConfig;
  auto package = std::make_shared<VRQ::Data::ServicePackage>(VRQ::Data::ServicePackage::Calls, true);
  package->setMLPPEnabled(enabled);
  const char* names[] = {"FLASH OVERRIDE", "FLASH", "IMMEDIATE", "PRIORITY", "ROUTINE"};
  VRQ::Net::ServicePackage::MLPPUserConfig user;
  for (const char* domain : {"dsn", "uc"}) {
    Space space;
    space.networkDomain = domain;
    space.routineValue = 0;
    for (int i = 0; i < 5; ++i) space.levels.push_back(Level{i, 4 - i, names[i], true});
    package->addMLPPNamespace(space);
    if (user.priorityMap.empty())
      for (const Level& level : space.levels) user.priorityMap.emplace(level.value, level);
  }
  Space emergency;
  emergency.networkDomain = "esnet";
  emergency.levels.push_back(Level{0, 0, "EMERGENCY", true});
  package->addMLPPNamespace(emergency);
  user.maxRoutineValue = userRoutine;
  user.maxPrecedenceValue = configured;
  package->setMLPPUserConfig(user);
  return package;
}

}  // namespace VRQTest
