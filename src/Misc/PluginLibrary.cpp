#include "Misc/PluginLibrary.h"

#include <ace/DLL.h>
#include <ace/DLL_Manager.h>

#include <mutex>

namespace VRQ {

int openPluginLibrary(ACE_DLL& library, const std::string& path) {
  static std::once_flag lazy;
  std::call_once(lazy, [] { ACE_DLL_Manager::instance()->unload_policy(ACE_DLL_UNLOAD_POLICY_LAZY); });
  return library.open(path.c_str(), RTLD_NOW | RTLD_LOCAL, true);
}

}  // namespace VRQ
