#include "Controller/Calls/CallServices.h"
#include "Misc/DbgMsg.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/NewCallParams.h"

namespace VRQ {
namespace Controller {

int CallServices::makePhoneCall(const Net::NewCallParams& params, IController* /*parent*/) {
  VRQ_TRACE_FUNCTION_ARGS(params.target);
  // The PBX modes carry the call through the computer-telephony link.
  const int mode = telvoxMode();
  if (mode == Data::TelvoxModeManager::Pbx || mode == Data::TelvoxModeManager::RaroDO)
    network().newCSTACall(params);
  else
    network().newCall(params, params.deskPhoneActive);
  return 0;
}

}  // namespace Controller
}  // namespace VRQ
