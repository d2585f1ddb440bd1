// Arbitrary text as Setup's command line: it is split, its "/v" parameters
// expanded and the properties Setup reads taken out; nothing crashes, a
// refusal is the one exception Setup expects, and taking a property only
// ever shortens the parameters.

#include <cstddef>
#include <cstdint>
#include <string>

#include <kernel/utf8.h>

#include "Setup/SetupApplication.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VRQ::Setup::SetupApplication fresh;
  fresh.setCommandLine(L"setup " + win::fromUtf8(reinterpret_cast<const char*>(data), size));
  try {
    fresh.parseCommandLine();
  } catch (const VRQ::Setup::MsiUnableToParseParametersException&) {
    return 0;
  }
  for (const wchar_t* name : {L"INSTALLDIR", L"TRANSFORMS", L"ADDCHECK", L"OPCHECK", L"AUTOCHECK"}) {
    const std::size_t before = fresh.getMsiParameters().size();
    const std::wstring value = fresh.takeMsiParameter(name);
    if (fresh.getMsiParameters().size() + value.size() > before) __builtin_trap();
  }
  return 0;
}
