// Arbitrary bytes as the registry store's file: every key and value is
// walked and read, then one value written. Nothing may crash, and a file
// that did not parse must stay exactly as it was.

#include <stdlib.h>
#include <unistd.h>
#include <kernel/errors.h>
#include <kernel/registry.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs share one store in a temporary folder made on first use, and each overwrites its file
// before the registry functions read it. walk() then goes down from four root keys, and the
// closing write is checked against the bytes the run put in.
const std::string& storeFile() {
  static std::string path;
  if (path.empty()) {
    char folder[] = "/tmp/quenby-fuzz-registry-XXXXXX";
    if (::mkdtemp(folder) == nullptr) std::abort();
    ::setenv("QUENBY_HOME", folder, 1);
    path = win::registryStorePath();
  }
  return path;
}

void walk(HKEY key, int depth) {
  // The roots start at 0, so keys down to depth 8 are read and deeper nesting cannot exhaust the
  // stack.
  if (depth > 8) return;
  for (DWORD i = 0;; ++i) {
    wchar_t name[512];
    DWORD length = 512;
    DWORD type = 0;
    std::vector<BYTE> data(256);
    DWORD size = static_cast<DWORD>(data.size());
    const LSTATUS rc = RegEnumValueW(key, i, name, &length, nullptr, &type, data.data(), &size);
    // A value larger than the 256 bytes gives ERROR_MORE_DATA, which does not end the loop: the
    // next index is still read.
    if (rc == ERROR_NO_MORE_ITEMS) break;
  }
  for (DWORD i = 0;; ++i) {
    wchar_t name[512];
    DWORD length = 512;
    if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    HKEY sub = nullptr;
    if (RegOpenKeyExW(key, name, 0, KEY_READ, &sub) == ERROR_SUCCESS) {
      walk(sub, depth + 1);
      RegCloseKey(sub);
    }
  }
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = storeFile();
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    // The block closes the stream, so the bytes are flushed to the file before walk() starts.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS}) walk(root, 0);
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Fuzz", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
      ERROR_SUCCESS) {
    const DWORD value = 42;
    if (RegSetValueExW(key, L"Value", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
        ERROR_BADDB) {
      // Only ERROR_BADDB calls for this comparison; after a successful write the file may rightly
      // differ from the input.
      if (contents(path) != text) std::abort();  // a damaged store was overwritten
    }
    RegCloseKey(key);
  }
  return 0;
}
