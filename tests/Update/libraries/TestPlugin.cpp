// An update plug-in for the tests: its object's answer comes from
// UPDATE_TEST_PLUGIN ("true", "false", or "null" for no object), and every
// call is appended to the file named by UPDATE_TEST_PLUGIN_TRACE.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Update/ASUPlugin.h"
#include "Update/ASUScriptExecutor.h"

namespace {

void trace(const char* call) {
  const char* file = std::getenv("UPDATE_TEST_PLUGIN_TRACE");
  if (file == nullptr) return;
  if (std::FILE* out = std::fopen(file, "a")) {
    std::fprintf(out, "%s\n", call);
    std::fclose(out);
  }
}

const char* mode() {
  const char* value = std::getenv("UPDATE_TEST_PLUGIN");
  return value != nullptr ? value : "true";
}

class TestPlugin : public ASUScriptEngine::IASUPlugin {
 public:
  bool execute(ASUScriptEngine::UpdateScript* script, ASUScriptEngine::IASUPluginEvents* events) override {
    trace(script != nullptr ? "execute" : "execute without script");
    const bool answer = std::strcmp(mode(), "true") == 0;
    if (!answer && events != nullptr) events->onError(L"the test plug-in fails");
    return answer;
  }
};

TestPlugin plugin;

}  // namespace

extern "C" __attribute__((visibility("default"))) void initialize() { trace("initialize"); }
extern "C" __attribute__((visibility("default"))) void finalize() { trace("finalize"); }
extern "C" __attribute__((visibility("default"))) ASUScriptEngine::IASUPlugin* getPlugin() {
  trace("getPlugin");
  return std::strcmp(mode(), "null") == 0 ? nullptr : &plugin;
}
