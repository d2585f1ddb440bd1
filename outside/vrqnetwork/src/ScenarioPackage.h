#pragma once
// The feature records of a user's service package in a scenario (its
// "servicePackage" object): the keys this reader takes beside the others.

#include <string>

#include "ScenarioReader.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Net {

// The keys of the records, for the package's check of unknown keys.
#define VRQ_SCENARIO_PACKAGE_RECORD_KEYS                                                                           \
  "adHoc", "presence", "presencePrefs", "simRingParams", "video", "qos", "accessLevel", "addressBook", "callPark", \
      "clid", "clidPrefs", "collab", "allowedClients", "serverUrl", "defaultPackage", "voice", "haveVideo",        \
      "videoBandwidthLimit", "haveAdvScreening", "haveQoS", "haveAccessRestrict", "haveAddressBook",           \
      "haveAssistantSupport", "haveCallWaitingDisable", "haveCLID"

void readPackageRecords(const ScenarioReader& r, const json& v, const std::string& path, ServicePackage& pack);

}  // namespace Net
}  // namespace VRQ
