#pragma once
// Look-ups of the machine's network settings (the check of a proxy
// address is AccountNames.h's).

#include <string>

namespace VRQ {

// The machine's first name server in the resolver configuration (UTF-8),
// empty when it names none or cannot be read.
std::string getDNSServer();
std::string getDNSServer(const std::string& resolverConfiguration);

}  // namespace VRQ
