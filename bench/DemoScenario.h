#pragma once
// The demo's scenario as the benchmarks on a private X server run it: every
// contact's presence held still after its first step, and the one-off events
// left out (the incoming call, the pickup call, the attended user's calls,
// requests to watch, watchers waiting, invitations), so that nothing but the
// measured work runs in the client.
#include <fstream>
#include <nlohmann/json.hpp>

namespace bench {

inline nlohmann::json quietDemoScenario(const char* path) {
  nlohmann::json scenario = nlohmann::json::parse(std::ifstream(path));
  if (scenario.contains("calls")) {
    scenario["calls"].erase("incoming");
    scenario["calls"].erase("pickups");
  }
  if (scenario.contains("messaging") && scenario["messaging"].contains("parties"))
    for (nlohmann::json& party : scenario["messaging"]["parties"]) party.erase("invites");
  for (nlohmann::json& user : scenario["users"]) {
    user.erase("watchRequests");
    if (user.contains("lists")) user["lists"].erase("pending");
    if (user.contains("attendedUsers"))
      for (nlohmann::json& attended : user["attendedUsers"]) attended.erase("calls");
    for (nlohmann::json& contact : user["contacts"]) {
      nlohmann::json& steps = contact["presence"];
      if (steps.size() > 1) steps.erase(steps.begin() + 1, steps.end());
      contact.erase("repeatMs");
    }
  }
  return scenario;
}

}  // namespace bench
