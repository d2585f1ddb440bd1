// Arbitrary bytes as a scenario file of the simulated service: refused with a
// ScenarioError or read whole, and then asked for its proxies and users.
// Nothing else may escape, crash or leak.

#include <cstddef>
#include <cstdint>
#include <string>

#include "vrqnetwork/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    VRQ::Net::Scenario scenario = VRQ::Net::Scenario::parse(text, "fuzz.json");
    for (const auto& proxy : scenario.proxies) scenario.findProxy(proxy.address);
    for (const auto& user : scenario.users) scenario.findUser(user.name, user.domain);
    scenario.findProxy("sip.demo.quenby.test");
  } catch (const VRQ::Net::ScenarioError& e) {
    if (e.line() < 0) __builtin_trap();
  }
  return 0;
}
