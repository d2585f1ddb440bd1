#pragma once
// Reads a scenario's "messaging" section; faults go to `fail` with the JSON
// pointer of the value at fault, which throws.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "vrqnetwork/MessagingScenario.h"

namespace VRQ {
namespace Net {

using ScenarioFail = std::function<void(const std::string& path, const std::string& what)>;

std::shared_ptr<MessagingScenario> readMessagingScenario(const nlohmann::json& value, const std::string& path,
                                                         const ScenarioFail& fail);

}  // namespace Net
}  // namespace VRQ
