// The SIP dialogs of the service's calls: each call's identity, and the
// messages of it that the client's SIP log and the client API see.

#include "Misc/StringUtils.h"
#include "SimulatedCalls.h"

namespace VRQ {
namespace Net {

namespace {

// A DTMF relay's body names the digit: the client hears that a digit went,
// never which (the same rule as for traces).
std::string withoutDigits(const std::string& message) {
  const std::size_t signal = message.find("\r\nSignal=");
  if (signal == std::string::npos) return message;
  // The search starts past the CRLF that opens the match; from `signal` itself it would find that
  // same CRLF and leave the digit in. So "\r\nSignal=5\r\nDuration=160" becomes
  // "\r\nSignal=*\r\nDuration=160".
  std::size_t end = message.find("\r\n", signal + 2);
  return message.substr(0, signal) + "\r\nSignal=*" + (end == std::string::npos ? "" : message.substr(end));
}

}  // namespace

void SimulatedCalls::openDialog(CallId, Call& c) {
  // An open dialog is kept, so callers may ask before every message without changing the call's
  // identity.
  if (!c.dialog.empty()) return;
  const std::wstring domain = domain_.empty() ? std::wstring(L"sim.invalid") : domain_;
  const std::wstring local = L"sip:" + (localUser_.empty() ? std::wstring(L"user") : localUser_) + L"@" + domain;
  const ScenarioCalls::Party* p = scenario_.findParty(c.address);
  c.dialog = SipDialog::make(++nextDialog_, domain, local, localUser_, c.address,
                             p != nullptr ? p->name : std::wstring(), c.incoming);
}

void SimulatedCalls::newFarEnd(Call& c) { c.dialog.newFarEnd(++nextDialog_, c.address); }

void SimulatedCalls::tellNewCall(CallId id, CallMode mode, const INewCallListener::CallDetails& details) {
  if (events_ == nullptr) return;
  auto it = calls_.find(id);
  // Calls of other modes and watch-only handles get no dialog or INVITE here, but the client still
  // hears of them below.
  if (it != calls_.end() && mode == CallMode::Sip && !it->second.watchedOnly) {
    Call& c = it->second;
    openDialog(id, c);
    if (c.incoming) {
      // The name must be replaced before sipOf builds the INVITE from the dialog.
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
  // Counted before the message is built, so that a new request carries its own number; the opening
  // INVITE passes false and keeps the dialog's first one.
  if (newRequest) ++c.dialog.lastCseq;
  const std::string message = c.dialog.message(startLine, method, extra);
  sip(sent, message);
  // The log above gets the full message, the client the masked one.
  if (events_ != nullptr) events_->onSipDialog(id, c.dialog, withoutDigits(message));
}

SimulatedCalls::Answer SimulatedCalls::answerOf(const std::wstring& address) const {
  std::lock_guard<std::mutex> lock(digitsMutex_);
  auto it = answers_.find(address);
  // Returned by value, as the map may change once the lock is released.
  return it == answers_.end() ? Answer() : it->second;
}

SimulatedCalls::Offer SimulatedCalls::offerOf(const std::wstring& address) const {
  std::lock_guard<std::mutex> lock(digitsMutex_);
  auto it = offers_.find(address);
  // An address never called yields quality -1, distinct from 0 for high.
  return it == offers_.end() ? Offer() : it->second;
}

}  // namespace Net
}  // namespace VRQ
