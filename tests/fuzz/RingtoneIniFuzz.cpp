// Arbitrary bytes as the ring-tone ini, then a look-up. Nothing may crash or
// leak, whatever the encoding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vrqmisc/RingtoneIni.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  VRQ::Data::RingtoneIni ini;
  ini.readRingtoneIniText(std::string_view(reinterpret_cast<const char*>(data), size));
  VRQ::Data::DistinctiveTone tone;
  return ini.getTone(L"<http://example.com/internal>", tone) && tone.first.file.empty() ? 1 : 0;
}
