// Arbitrary bytes as an update script: parsed into a fresh script with the
// engine's log written (to nowhere), so every error message is formatted.
// Bad scripts end with an error; nothing crashes and nothing is written.
// The same bytes as an installer-cache statement a helper's caller sends.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzFolder.h"
#include "Update/ASUScriptExecutor.h"
#include "Update/Logger.h"
#include "Update/ScriptParser.h"
#include "Update/TextHelpers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder = fuzzFolder("update_script");
  static const std::string path = folder + "/update.script";
  static ASUScriptEngine::Logger* log = [] {
    // "To:" folders are held to the per-user data folder among others.
    ::setenv("QUENBY_HOME", folder.c_str(), 1);
    auto* logger = new ASUScriptEngine::Logger;
    logger->open("/dev/null", true);
    ASUScriptEngine::logger = logger;
    return logger;
  }();
  (void)log;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);
  ASUScriptEngine::UpdateScript script;
  ASUScriptEngine::parseScript(fromUtf8(path), script);
  ASUScriptEngine::MsiCacheStatement statement;
  ASUScriptEngine::parseMsiCacheStatement(fromUtf8(std::string(reinterpret_cast<const char*>(data), size)), statement);
  return 0;
}
