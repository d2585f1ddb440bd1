#include "vrqdata/PCTRProxy.h"
#include "Misc/Runtime.h"

namespace VRQ {
namespace Data {

PCTRProxy& PCTRProxy::instance() {
  return VRQ::Misc::Runtime::current().object<PCTRProxy>([] { return new PCTRProxy; });
}

void PCTRProxy::onParkedCallTransferResult(bool succeeded, const std::wstring& text) {
  // Every result is an answer to a request of its own: none is dropped as
  // equal to the previous one.
  pctrHandlers_.callHandlers(&VRQ::Net::IPCTRHandler::onParkedCallTransferResult, succeeded, text);
}

}  // namespace Data
}  // namespace VRQ
