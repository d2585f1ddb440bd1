// Arbitrary bytes as GUIDvrq.dat, the machine's identity: either read back
// as an identity or replaced by a fresh one; never anything else.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzFolder.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Support/StartupOperations.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::string file;
  if (file.empty()) {
    file = fuzzFolder("guid") + "/GUIDvrq.dat";
  }
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const std::wstring id = VRQ::Startup::readMachineGuid(VRQ::fromUtf8(file));
  if (!VRQ::Startup::isMachineGuid(id)) std::abort();
  return 0;
}
