// Arbitrary bytes as the profiles folder's profiles.dat (the last profile
// used): read back, and the profile it names made current when it exists.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzFolder.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "vrqmisc/ProfilesManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::string folder;
  if (folder.empty()) {
    folder = fuzzFolder("profiles");
    std::filesystem::create_directories(folder + "/Default");
    std::filesystem::create_directories(folder + "/Work");
  }
  {
    std::ofstream out(folder + "/profiles.dat", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  VRQ::Data::ProfilesManager profiles;
  profiles.setProfilesFolder(VRQ::fromUtf8(folder));
  const std::wstring last = profiles.getLastProfile(true);
  // Whatever the file says, the profile chosen is one of the folder's.
  if (!last.empty() && !profiles.profileExists(last)) std::abort();
  return 0;
}
