#pragma once
// Reads a party's "collab" script; faults go to `fail` with the JSON
// pointer of the value at fault, which throws.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "ScenarioMessaging.h"
#include "vrqnetwork/CollabScenario.h"

namespace VRQ {
namespace Net {

std::shared_ptr<const CollabScript> readCollabScript(const nlohmann::json& value, const std::string& path,
                                                     const ScenarioFail& fail);

}  // namespace Net
}  // namespace VRQ
