#include "vrqdata/TR87SessionEventManager.h"
#include "Misc/Runtime.h"

namespace VRQ {
namespace Data {

TR87SessionEventManager& TR87SessionEventManager::instance() {
  return VRQ::Misc::Runtime::current().object<TR87SessionEventManager>([] { return new TR87SessionEventManager; });
}

}  // namespace Data
}  // namespace VRQ
