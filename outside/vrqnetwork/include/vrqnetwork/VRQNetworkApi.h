#pragma once
// The network library's life: `init` once at start-up makes the facade over
// the simulated service of the scenario file; `exit` at process exit ends it.

#include <memory>
#include <string>

namespace VRQ {
namespace Net {
class NetworkBackend;
}

class VRQNetworkApi {
 public:
  // The scenario is $QUENBY_SCENARIO when set, else scenarios/demo.json of
  // the installation. A scenario that does not load is reported on ERROR
  // and the service starts empty (every sign-in then fails); false then.
  static bool init();
  // The same over a backend of the caller's (tests, other transports).
  static void init(std::unique_ptr<Net::NetworkBackend> backend);
  static void exit();
  // The scenario file `init` reads.
  static std::wstring scenarioPath();
  // The error of the last `init` that could not load its scenario.
  static std::string lastError();
};

}  // namespace VRQ
