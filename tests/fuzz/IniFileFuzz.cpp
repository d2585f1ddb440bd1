// Arbitrary bytes as an ini file: every section and key listed and read, then
// one value written back. Nothing may crash or leak, whatever the encoding.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <kernel/inifile.h>

namespace {

// Each run overwrites one temporary file, created on the first call and reused for the life of the
// process, then reads it through the private-profile functions. Section names come from list()
// with a null section, and each name goes back into list() for its keys.
std::wstring iniPath() {
  static std::wstring path;
  if (path.empty()) {
    char pattern[] = "/tmp/quenby-fuzz-ini-XXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd < 0) std::abort();
    ::close(fd);
    const std::string narrow = pattern;
    path.assign(narrow.begin(), narrow.end());
  }
  return path;
}

std::vector<std::wstring> list(LPCWSTR section, const std::wstring& file) {
  std::vector<wchar_t> buffer(4096);
  const DWORD n = GetPrivateProfileStringW(section, nullptr, L"", buffer.data(), 4096, file.c_str());
  std::vector<std::wstring> names;
  // Names lie one after another, each closed by a NUL: "ab" and "c" give n = 5, and i goes 0, 3,
  // 5. The + 1 steps over the NUL, so even an empty name moves i on.
  for (DWORD i = 0; i < n;) {
    names.emplace_back(buffer.data() + i);
    i += static_cast<DWORD>(names.back().size()) + 1;
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring file = iniPath();
  const std::string narrow(file.begin(), file.end());
  FILE* out = std::fopen(narrow.c_str(), "wb");
  if (out == nullptr) return 0;
  std::fwrite(data, 1, size, out);
  std::fclose(out);
  wchar_t value[64];
  for (const std::wstring& section : list(nullptr, file)) {
    for (const std::wstring& key : list(section.c_str(), file)) {
      GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", value, 64, file.c_str());
    }
  }
  WritePrivateProfileStringW(L"fuzz", L"key", L"value", file.c_str());
  return 0;
}
