#include "Misc/DbgMsg.h"
#include "Setup/PageManager.h"

namespace VRQ {
namespace Setup {

// Without a page (a silent run) nothing is shown: every message is left to
// the installer, which runs with no interface of its own. The pages'
// answers come with the installer message handling of the wizard.
int WINAPI MsiEventHandlerWrapper(LPVOID context, UINT, LPCWSTR) {
  if (context == nullptr) return 0;
  return 0;
}

}  // namespace Setup
}  // namespace VRQ
