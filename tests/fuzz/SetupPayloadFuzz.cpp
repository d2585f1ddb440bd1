// Arbitrary bytes as one of Setup's payload archives, read in place from the
// program's file (behind other bytes, as an appended resource lies): listed,
// compared with a small archive of setup files, unpacked by two readers at
// once into the setup files' folder, and the installer's checksum list
// written. Nothing may crash, hang or leak, and nothing may appear outside
// the folder unpacked into.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "Misc/StringUtils.h"
#include "Setup/ExtractionManager.h"
#include "Setup/Unzipper.h"

namespace {

// A stored archive of one file, "setup.ini", as the setup files carry one.
const unsigned char kSetupFiles[] = {
    0x50, 0x4b, 0x03, 0x04, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21, 0x50, 0x29, 0xbb, 0x4c, 0x0d,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x73, 0x65, 0x74, 0x75, 0x70, 0x2e,
    0x69, 0x6e, 0x69, 0x5b, 0x5d, 0x50, 0x4b, 0x01, 0x02, 0x14, 0x03, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x21, 0x50, 0x29, 0xbb, 0x4c, 0x0d, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xa4, 0x81, 0x00, 0x00, 0x00, 0x00, 0x73, 0x65, 0x74,
    0x75, 0x70, 0x2e, 0x69, 0x6e, 0x69, 0x50, 0x4b, 0x05, 0x06, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00,
    0x37, 0x00, 0x00, 0x00, 0x29, 0x00, 0x00, 0x00, 0x00, 0x00};

// What lies before the payload in the program's file.
constexpr std::size_t kLeading = 13;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder = fuzzFolder("setup_payload");
  // The target sits two levels down, so that an escape by one or two ".."
  // steps lands in a folder that is watched.
  static const std::string outer = folder + "/outer";
  static const std::string target = outer + "/target";
  static const std::string program = folder + "/setup";
  static const std::string setupFiles = folder + "/setupfiles.zip";
  static const bool written = [] {
    std::FILE* file = std::fopen(setupFiles.c_str(), "wb");
    if (file == nullptr) std::abort();
    std::fwrite(kSetupFiles, 1, sizeof kSetupFiles, file);
    return std::fclose(file) == 0;
  }();
  (void)written;

  std::FILE* file = std::fopen(program.c_str(), "wb");
  if (file == nullptr) std::abort();
  for (std::size_t i = 0; i < kLeading; ++i) std::fputc('P', file);
  std::fwrite(data, 1, size, file);
  std::fputs("TRAILING", file);
  std::fclose(file);

  VRQ::Unzipper payload;
  if (payload.open(program, kLeading, size)) {
    payload.getFileCount();
    VRQ::Unzipper setup;
    if (setup.open(setupFiles)) VRQ::Setup::archivesShareAPath(payload, setup);
    ::mkdir(outer.c_str(), 0700);
    ::mkdir(target.c_str(), 0700);
    std::vector<VRQ::Setup::UnpackedEntry> unpacked;
    if (VRQ::Setup::extractAll(VRQ::fromUtf8(target), &payload, nullptr, &unpacked, 2))
      VRQ::Setup::writeSourceChecksums(VRQ::fromUtf8(target + "/"), unpacked);
    payload.close();
  }
  if (!othersIn(folder, {"setup", "setupfiles.zip", "outer"}).empty() || !othersIn(outer, {"target"}).empty()) {
    std::fprintf(stderr, "an entry was written outside the folder unpacked into\n");
    std::abort();
  }
  std::error_code ignored;
  std::filesystem::remove_all(target, ignored);
  return 0;
}
