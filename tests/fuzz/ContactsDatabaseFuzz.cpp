// Arbitrary bytes as a profile's contacts file: read into the directory (a
// damaged file is kept aside, the contacts start empty) and every contact
// walked.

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
#include "vrqdata/Directory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::string folder;
  if (folder.empty()) {
    folder = fuzzFolder("contacts");
  }
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
  const std::string file = folder + "/contacts.db";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  VRQ::Data::Directory& directory = VRQ::Data::Directory::instance();
  directory.useStore(VRQ::fromUtf8(file));
  for (const auto& contact : directory.getContacts()) {
    (void)contact;
  }
  directory.useStore(L"");
  return 0;
}
