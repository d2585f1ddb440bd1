#pragma once
// The network library's parked-call-transfer handler, passing each result
// on to its own list (the controller shows a failure).

#include <string>

#include "Misc/HandlerList.h"
#include "vrqnetwork/Listeners.h"

namespace VRQ {
namespace Data {

class PCTRProxy : public VRQ::Net::IPCTRHandler {
 public:
  static PCTRProxy& instance();

  void onParkedCallTransferResult(bool succeeded, const std::wstring& text) override;

  HandlerList<VRQ::Net::IPCTRHandler> pctrHandlers_;
};

}  // namespace Data
}  // namespace VRQ
