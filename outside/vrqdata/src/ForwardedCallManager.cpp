/*
 * Counts forwarded calls and passes each one on to the listeners.
 */
#include "vrqdata/ForwardedCallManager.h"
#include "Misc/Runtime.h"

namespace VRQ {
namespace Data {

ForwardedCallManager& ForwardedCallManager::instance() {
  return VRQ::Misc::Runtime::current().object<ForwardedCallManager>([] { return new ForwardedCallManager; });
}

void ForwardedCallManager::onCallForwarded() {
  // Raised before the listeners run, so the count already includes this call.
  ++forwarded_;
  forwardedCallManagerEventListeners_.callHandlers(&IForwardedCallManagerEventListener::onCallForwarded);
}

}  // namespace Data
}  // namespace VRQ
