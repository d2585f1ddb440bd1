#pragma once
// What an update plug-in library offers: the exports "initialize" and
// "finalize" (no arguments) and "getPlugin", which answers the plug-in
// object or null. The object's one operation runs after the update's files
// are in place; its answer false fails the update.

namespace ASUScriptEngine {

class UpdateScript;
class IASUPluginEvents;

class IASUPlugin {
 public:
  virtual bool execute(UpdateScript* script, IASUPluginEvents* events) = 0;

 protected:
  ~IASUPlugin() = default;
};

typedef void (*PluginInitializeFunction)();
typedef void (*PluginFinalizeFunction)();
typedef IASUPlugin* (*GetPluginFunction)();

}  // namespace ASUScriptEngine
