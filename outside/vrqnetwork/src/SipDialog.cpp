#include "vrqnetwork/SipDialog.h"

#include <cstdio>

#include "Misc/StringUtils.h"

namespace VRQ {
namespace Net {

namespace {

// Hex of the dialog's number, salted per field.
std::string hexTag(unsigned n, unsigned salt) {
  char b[16];
  std::snprintf(b, sizeof b, "%08x", (n * 2654435761u) ^ salt);
  return b;
}

}  // namespace

SipDialog SipDialog::make(unsigned n, const std::wstring& domain, const std::wstring& local,
                          const std::wstring& localName, const std::wstring& remote, const std::wstring& remoteName,
                          bool incoming) {
  SipDialog d;
  d.callId = std::to_string(n) + "-" + hexTag(n, 0x5a17c0deu) + "@" + toUtf8(domain);
  d.fromTag = hexTag(n, 0xf00d1234u);
  d.lastCseq = 1;
  d.fromAddress = incoming ? remote : local;
  d.from = incoming ? remoteName : localName;
  d.toAddress = incoming ? local : remote;
  d.newFarEnd(n, remote);
  return d;
}

void SipDialog::newFarEnd(unsigned n, const std::wstring& remote) {
  toTag = hexTag(n, 0x7a90beefu);
  sipAddress = remote;
  contact = remote + L";transport=udp";
}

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
