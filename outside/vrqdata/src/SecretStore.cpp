#include "vrqdata/SecretStore.h"

#include <cstdlib>
#include <cstring>

#include "Misc/DbgMsg.h"

namespace VRQ {
namespace Data {

ISecretStore& desktopSecretStore() {
  // Chosen once a run: the trace says which, never what it keeps.
  static ISecretStore* const store = [] {
    const char* asked = std::getenv("QUENBY_SECRET_STORE");
    ISecretStore* chosen = nullptr;
    if (asked == nullptr || std::strcmp(asked, "file") != 0) chosen = connectSecretService();
    if (chosen == nullptr) chosen = new FileSecretStore;
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Secrets are kept in " << chosen->name());
    return chosen;
  }();
  return *store;
}

}  // namespace Data
}  // namespace VRQ
