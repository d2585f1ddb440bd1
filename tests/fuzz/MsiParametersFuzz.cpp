// Arbitrary text read as Setup's installer parameters: whatever it holds,
// the parser gives a command line and a log file name and nothing crashes.

#include <cstddef>
#include <cstdint>
#include <string>

#include <kernel/utf8.h>

#include "Setup/MsiParameterParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring text = win::fromUtf8(reinterpret_cast<const char*>(data), size);
  VRQ::Setup::MsiParameterParser parser(text);
  // Every kept token came from the text, so the command line can be no
  // longer than the text and the reboot properties it asked for.
  if (parser.getCommandLine().size() > 2 * text.size() + 40 * (text.size() / 10 + 1)) __builtin_trap();
  if (parser.getLogFilename().size() > text.size()) __builtin_trap();
  return 0;
}
