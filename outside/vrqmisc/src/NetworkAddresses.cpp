#include "vrqmisc/NetworkAddresses.h"

#include <fstream>
#include <sstream>

namespace VRQ {

std::string getDNSServer(const std::string& resolverConfiguration) {
  std::ifstream file(resolverConfiguration);
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream words(line);
    std::string keyword;
    std::string server;
    if (words >> keyword >> server && keyword == "nameserver") return server;
  }
  return std::string();
}

std::string getDNSServer() { return getDNSServer("/etc/resolv.conf"); }

}  // namespace VRQ
