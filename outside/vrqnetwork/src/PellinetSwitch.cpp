/*
 * Answers a switch request with an immediate failure report to the handler, or does nothing
 * without a handler.
 */
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/QuorbelDriver.h"

namespace VRQ {
namespace Net {

void INetwork::switchPellinetController(int /*port*/, const std::string& /*macAddress*/,
                                        ISwitchControllerHandler* handler) {
  if (handler != nullptr) handler->onSwitchControllerFailure();
}

}  // namespace Net
}  // namespace VRQ
