// The SIP dialogs of the service's calls: each call's identity, and the
// messages of it that the client's SIP log and the client API see.

#include <cstdio>

#include "Misc/StringUtils.h"
#include "SimulatedCalls.h"

namespace VRQ {
namespace Net {

namespace {

std::string hexTag(unsigned n, unsigned salt) {
  char b[16];
  std::snprintf(b, sizeof b, "%08x", (n * 2654435761u) ^ salt);
  return b;
}

// A DTMF relay's body names the digit: the client hears that a digit went,
// never which (the same rule as for traces).
std::string withoutDigits(const std::string& message) {
  const std::size_t signal = message.find("\r\nSignal=");
  if (signal == std::string::npos) return message;
  std::size_t end = message.find("\r\n", signal + 2);
  return message.substr(0, signal) + "\r\nSignal=*" + (end == std::string::npos ? "" : message.substr(end));
}

}  // namespace

void SimulatedCalls::openDialog(CallId, Call& c) {
  if (!c.dialog.empty()) return;
  const unsigned n = ++nextDialog_;
  const std::wstring domain = domain_.empty() ? std::wstring(L"sim.invalid") : domain_;
  const std::wstring local = L"sip:" + (localUser_.empty() ? std::wstring(L"user") : localUser_) + L"@" + domain;
  SipDialog& d = c.dialog;
  d.callId = std::to_string(n) + "-" + hexTag(n, 0x5a17c0deu) + "@" + toUtf8(domain);
  d.fromTag = hexTag(n, 0xf00d1234u);
  d.lastCseq = 1;
  if (c.incoming) {
    d.fromAddress = c.address;
    const ScenarioCalls::Party* p = scenario_.findParty(c.address);
    d.from = p != nullptr ? p->name : std::wstring();
    d.toAddress = local;
  } else {
    d.fromAddress = local;
    d.from = localUser_;
    d.toAddress = c.address;
  }
  newFarEnd(c);
}

void SimulatedCalls::newFarEnd(Call& c) {
  SipDialog& d = c.dialog;
  d.toTag = hexTag(++nextDialog_, 0x7a90beefu);
  d.sipAddress = c.address;
  d.contact = c.address + L";transport=udp";
}

void SimulatedCalls::tellNewCall(CallId id, CallMode mode, const INewCallListener::CallDetails& details) {
  if (events_ == nullptr) return;
  auto it = calls_.find(id);
  if (it != calls_.end() && mode == CallMode::Sip && !it->second.watchedOnly) {
    Call& c = it->second;
    openDialog(id, c);
    if (c.incoming) {
      if (!details.remoteParty.getRawDisplayName().empty()) c.dialog.from = details.remoteParty.getRawDisplayName();
      sipOf(id, false, "INVITE " + toUtf8(c.dialog.toAddress) + " SIP/2.0", "INVITE", false);
    } else {
      sipOf(id, true, "INVITE " + toUtf8(c.address) + " SIP/2.0", "INVITE", false);
    }
  }
  events_->onNewCall(id, mode, details);
}

void SimulatedCalls::sipOf(CallId id, bool sent, const std::string& startLine, const std::string& method,
                           bool newRequest, const std::string& extra) {
  auto it = calls_.find(id);
  if (it == calls_.end()) return;
  Call& c = it->second;
  openDialog(id, c);
  if (newRequest) ++c.dialog.lastCseq;
  const std::string message = startLine + "\r\n" + c.dialog.headers(method) + extra;
  sip(sent, message);
  if (events_ != nullptr) events_->onSipDialog(id, c.dialog, withoutDigits(message));
}

SimulatedCalls::Answer SimulatedCalls::answerOf(const std::wstring& address) const {
  std::lock_guard<std::mutex> lock(digitsMutex_);
  auto it = answers_.find(address);
  return it == answers_.end() ? Answer() : it->second;
}

}  // namespace Net
}  // namespace VRQ
