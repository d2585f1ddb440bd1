#include "vrqdata/TR87SessionEventManager.h"

namespace VRQ {
namespace Data {

TR87SessionEventManager& TR87SessionEventManager::instance() {
  static TR87SessionEventManager* const manager = new TR87SessionEventManager;
  return *manager;
}

}  // namespace Data
}  // namespace VRQ
