// Arbitrary text as a class id read from the registry store (a ProgID's
// CLSID value): either refused or read as the GUID that writes back as the
// same text, letter case aside.

#include <com/factory.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::wstring text;
  for (std::size_t i = 0; i < size; ++i) text.push_back(static_cast<wchar_t>(data[i]));
  GUID guid{};
  if (!win::guidFromText(text, &guid)) return 0;
  std::wstring upper = text;
  for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(c)));
  if (win::guidText(guid) != upper) std::abort();
  return 0;
}
