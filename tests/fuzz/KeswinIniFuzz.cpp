// Arbitrary bytes as the client ini: read over the defaults, then every kind
// of setting read back. Nothing may crash or leak, whatever the encoding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vrqmisc/KeswinIni.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  VRQ::Data::KeswinIni ini;
  ini.readKeswinIniText(std::string_view(reinterpret_cast<const char*>(data), size));
  std::size_t total = ini.getPlusPrefixReplacement().size() + ini.getSrtpCryptoSuites().size() +
                      ini.getSrtpMasterKeyAndSalt().size() + ini.getSipResendConfig("med").size();
  total += static_cast<std::size_t>(ini.getClientApiPort() != 0) + ini.allowMultipleInstances();
  return total == static_cast<std::size_t>(-1) ? 1 : 0;
}
