#include "vrqdata/ForwardedCallManager.h"

namespace VRQ {
namespace Data {

ForwardedCallManager& ForwardedCallManager::instance() {
  static ForwardedCallManager* const manager = new ForwardedCallManager;
  return *manager;
}

void ForwardedCallManager::onCallForwarded() {
  ++forwarded_;
  forwardedCallManagerEventListeners_.callHandlers(&IForwardedCallManagerEventListener::onCallForwarded);
}

}  // namespace Data
}  // namespace VRQ
