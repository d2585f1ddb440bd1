// An add-in library that registers its class as the client's Office add-ins
// do: DllRegisterServer writes the class into the registry store's class
// registrations (the 32-bit view for the 32-bit set), naming the library as
// its server; DllUnregisterServer takes it out. The class id is made from
// the library's own path, so copies under other names are other classes.
#include <com/registration.h>
#include <dlfcn.h>
#include <kernel/utf8.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

std::wstring ownPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ownPath), &info) == 0 || info.dli_fname == nullptr) return std::wstring();
  return win::fromUtf8(info.dli_fname);
}

std::wstring classIdOf(const std::wstring& path) {
  std::uint64_t a = 1469598103934665603ull, b = 1099511628211ull;
  for (wchar_t c : path) {
    a = (a ^ static_cast<std::uint64_t>(c)) * 1099511628211ull;
    b = (b ^ static_cast<std::uint64_t>(c)) * 1469598103934665603ull;
  }
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%04X-%012llX}", static_cast<unsigned>(a >> 32),
                static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFFF),
                static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
  return win::fromUtf8(text);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
  const std::wstring path = ownPath();
  return win::registerInprocServer(classIdOf(path), path, ADDIN_VIEW32 != 0);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
  return win::unregisterInprocServer(classIdOf(ownPath()), ADDIN_VIEW32 != 0);
}
