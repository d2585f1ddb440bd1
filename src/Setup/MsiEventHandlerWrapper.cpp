#include "Setup/PageManager.h"

namespace VRQ {
namespace Setup {

// Without a page (a silent run) nothing is shown: every message is left to
// the installer, which runs with no interface of its own. The pages'
// answers come with the wizard's handling of the installer's messages.
int WINAPI MsiEventHandlerWrapper(LPVOID, UINT, LPCWSTR) { return 0; }

}  // namespace Setup
}  // namespace VRQ
