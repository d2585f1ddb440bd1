#include "vrqdata/PCTRProxy.h"

namespace VRQ {
namespace Data {

PCTRProxy& PCTRProxy::instance() {
  static PCTRProxy* const proxy = new PCTRProxy;
  return *proxy;
}

void PCTRProxy::onParkedCallTransferResult(bool succeeded, const std::wstring& text) {
  // Every result is an answer to a request of its own: none is dropped as
  // equal to the previous one.
  pctrHandlers_.callHandlers(&VRQ::Net::IPCTRHandler::onParkedCallTransferResult, succeeded, text);
}

}  // namespace Data
}  // namespace VRQ
