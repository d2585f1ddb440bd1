#pragma once
// The update script a run works on, as far as the executor's dialogue and
// hooks use it: its texts, the plug-in path a derived executor may set, and
// the mode of the pass. The parsed content joins it with the script parser.

#include <string>

#include "Update/StringTable.h"

namespace ASUScriptEngine {

class UpdateScript {
 public:
  enum Mode { Update = 1, Rollback = 2, Recovery = 3 };

  StringTable strings;
  std::wstring pluginPath;
  int mode = Update;
};

}  // namespace ASUScriptEngine
