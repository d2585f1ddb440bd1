// Arbitrary bytes as a program's file with its resource table appended, as
// Setup carries its payloads: the table's directory read, every resource's
// data read whole, and each "BINARY" resource of Setup's own ids opened in
// place as the zip archive Setup takes it for and listed. Nothing may crash,
// hang or leak, and no resource may reach past the file.

#include <strings.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzFolder.h"
#include "ResourceTable.h"
#include "Setup/ExtractionManager.h"
#include "Setup/Unzipper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace Resources = VRQ::Setup::Resources;
  static const std::string program = fuzzFolder("setup_resources") + "/setup";
  std::uint64_t sum = 0;
  bool written = false;
  for (const win::detail::DirectoryEntry& entry : win::detail::readResourceDirectory(data, size)) {
    if (entry.offset > size || entry.size > size - entry.offset) std::abort();
    for (std::uint64_t i = 0; i < entry.size; ++i) sum += data[entry.offset + i];
    if (::strcasecmp(entry.type, "BINARY") != 0 || entry.id < Resources::SetupFiles || entry.id > Resources::ShlWapi)
      continue;
    if (!written) {
      std::FILE* file = std::fopen(program.c_str(), "wb");
      if (file == nullptr) std::abort();
      std::fwrite(data, 1, size, file);
      std::fclose(file);
      written = true;
    }
    VRQ::Unzipper payload;
    if (!payload.open(program, entry.offset, entry.size)) continue;
    sum += static_cast<std::uint64_t>(payload.getFileCount());
    for (bool more = payload.goToFirstFile(); more; more = payload.goToNextFile()) {
      std::string name, comment;
      VRQ::Unzipper::FileInfo info{};
      if (!payload.getCurrentFileInfo(name, comment, &info)) break;
      sum += name.size() + comment.size();
    }
    payload.close();
  }
  return sum == static_cast<std::uint64_t>(-1) ? 1 : 0;
}
