#include "vrqnetwork/SipDialog.h"

#include "Misc/StringUtils.h"

namespace VRQ {
namespace Net {

std::string SipDialog::headers(const std::string& method) const {
  std::string h = "Call-ID: " + callId + "\r\nFrom: ";
  if (!from.empty()) h += "\"" + toUtf8(from) + "\" ";
  h += "<" + toUtf8(fromAddress) + ">;tag=" + fromTag + "\r\nTo: <" + toUtf8(toAddress) + ">";
  if (!toTag.empty()) h += ";tag=" + toTag;
  h += "\r\nCSeq: " + std::to_string(lastCseq) + " " + method + "\r\nContact: <" + toUtf8(contact) + ">";
  return h;
}

}  // namespace Net
}  // namespace VRQ
