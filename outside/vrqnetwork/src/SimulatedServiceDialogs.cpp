// The SIP dialogs of the service's messages, web pushes and collaborations.

#include "Misc/StringUtils.h"
#include "vrqnetwork/SimulatedService.h"

namespace VRQ {
namespace Net {

// The counter is stepped before use, so each dialog gets its own number. With no user, the domain
// falls back to sim.invalid and the local address and name stay empty.
SipDialog SimulatedService::newDialog(const std::wstring& remote, const std::wstring& remoteName, bool incoming) {
  const std::wstring domain = user_ != nullptr ? user_->domain : std::wstring(L"sim.invalid");
  const std::wstring local = user_ != nullptr ? L"sip:" + user_->name + L"@" + user_->domain : std::wstring();
  return SipDialog::make(++nextSessionDialog_, domain, local, user_ != nullptr ? user_->name : std::wstring(), remote,
                         remoteName, incoming);
}

std::string SimulatedService::sessionSip(SipDialog& dialog, bool sent, const std::string& startLine,
                                         const std::string& method, bool newRequest, const std::string& extra) {
  // Stepped before the text is built and kept in the caller's dialog: from 1, a new request moves
  // it to 2. Responses and ACK pass false, since SIP has them repeat their request's number.
  if (newRequest) ++dialog.lastCseq;
  const std::string message = dialog.message(startLine, method, extra);
  sip(sent, message);
  return message;
}

}  // namespace Net
}  // namespace VRQ
