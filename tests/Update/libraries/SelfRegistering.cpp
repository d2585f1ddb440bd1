// A library that registers itself, as the client's add-ins do: each entry
// point notes what it was asked in the file the test names.
#include <cstdio>
#include <cstdlib>

namespace {
long note(const char* what) {
  const char* path = std::getenv("UPDATE_TEST_REGISTRATION");
  if (path == nullptr) return static_cast<long>(0x80004005L);
  std::FILE* file = std::fopen(path, "a");
  if (file == nullptr) return static_cast<long>(0x80004005L);
  std::fputs(what, file);
  std::fputc('\n', file);
  std::fclose(file);
  return 0;
}
}  // namespace

extern "C" __attribute__((visibility("default"))) int DllRegisterServer() { return static_cast<int>(note("register")); }
extern "C" __attribute__((visibility("default"))) int DllUnregisterServer() {
  return static_cast<int>(note("unregister"));
}
