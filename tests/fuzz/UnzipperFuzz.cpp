// Arbitrary bytes read as an update archive: listed, every entry read and
// streamed, and the whole archive extracted into a scratch folder. Nothing
// may crash, and nothing may appear outside the folder extracted into.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "Update/FileUtils.h"
#include "Update/Unzipper.h"

namespace {

using ASUScriptEngine::Unzipper;

struct Discard : Unzipper::DataProcessCallback {
  bool processData(const unsigned char*, unsigned long) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder = fuzzFolder("unzipper");
  // The target sits two levels down, so that an escape by one or two ".."
  // steps lands in a folder that is watched.
  static const std::string outer = folder + "/outer";
  static const std::string target = outer + "/target";
  static const std::string archive = folder + "/archive.zip";

  std::FILE* file = std::fopen(archive.c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  Unzipper zip;
  if (zip.open(archive)) {
    zip.getFileCount();
    std::vector<std::string> names;
    if (zip.goToFirstFile()) {
      do {
        std::string name;
        std::string comment;
        Unzipper::FileInfo info {};
        if (zip.getCurrentFileInfo(name, comment, info)) names.push_back(name);
        std::vector<unsigned char> bytes;
        zip.readCurrentFile(bytes);
      } while (names.size() < 64 && zip.goToNextFile());
    }
    Discard discard;
    for (const std::string& name : names) zip.extractFileTo(name, discard);
    ::mkdir(outer.c_str(), 0700);
    ::mkdir(target.c_str(), 0700);
    zip.extractAll(std::wstring(target.begin(), target.end()), {});
    zip.close();
  }
  if (!othersIn(folder, {"archive.zip", "outer"}).empty() || !othersIn(outer, {"target"}).empty()) {
    std::fprintf(stderr, "an entry was written outside the extraction folder\n");
    std::abort();
  }
  FileUtils::deleteDir(std::wstring(target.begin(), target.end()));
  return 0;
}
