// Arbitrary bytes checked as a signed update archive: the manifest and the
// signature file read, the digests and the signature block checked. Any
// result may come out; nothing may crash.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzFolder.h"
#include "Update/SignedJAR.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string archive = fuzzFolder("signed_jar") + "/archive.jar";
  std::FILE* file = std::fopen(archive.c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  SignedJAR jar;
  const int result = jar.verify(archive);
  if (result != 0 && SignedJAR::resultName(result).empty()) std::abort();
  return 0;
}
