// Arbitrary bytes as a profile's preferences file (Data/profile.db): loaded
// (a damaged file is kept aside and a fresh one started) and saved again.
// Nothing may crash, and whatever happens the profile must save afterwards.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzFolder.h"
#include "Misc/StringUtils.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"

namespace {

const std::string& folder() {
  static std::string path;
  if (path.empty()) {
    ::setenv("QUENBY_SECRET_STORE", "file", 1);
    path = fuzzFolder("profile");
  }
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string data_folder = folder() + "/Data";
  std::error_code ignored;
  std::filesystem::remove_all(data_folder, ignored);
  std::filesystem::create_directories(data_folder);
  {
    std::ofstream out(data_folder + "/profile.db", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  VRQ::Data::PreferencesManager prefs;
  prefs.loadPrefs(VRQ::fromUtf8(data_folder), false);
  prefs.getUserPrefs().getUserName();
  prefs.getUserPrefs().getPassword();
  prefs.getUserPrefs().setUserName(L"fuzz");
  if (!prefs.savePrefs(true)) {
    // The profile always goes on: a damaged file was kept aside.
    std::fprintf(stderr, "cannot save: %s\n", prefs.getLastError().c_str());
    std::abort();
  }
  return 0;
}
