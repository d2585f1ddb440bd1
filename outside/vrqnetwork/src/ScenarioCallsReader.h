#pragma once
// Reads a scenario's "calls" section; `fail` throws the scenario's error
// for the value at `path`.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "vrqnetwork/ScenarioCalls.h"

namespace VRQ {
namespace Net {

using ScenarioFail = std::function<void(const std::string& path, const std::string& what)>;

ScenarioCalls readScenarioCalls(const nlohmann::json& v, const std::string& path, const ScenarioFail& fail);

}  // namespace Net
}  // namespace VRQ
