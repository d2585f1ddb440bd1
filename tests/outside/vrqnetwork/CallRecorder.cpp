#include "CallRecorder.h"

#include <algorithm>
#include <kernel/utf8.h>

#include "Misc/StringUtils.h"

namespace VRQTest {

using namespace VRQ::Net;

std::vector<std::string> CallRecorder::take() {
  std::vector<std::string> out;
  out.swap(lines);
  return out;
}

void CallRecorder::take(CallHandler* call, const char* kind, const CallDetails& details) {
  lastDetails = details;
  calls.push_back(call);
  lines.push_back(std::string(kind) + (details.incoming ? " in " : " out ") +
                  win::toUtf8(details.remoteParty.getSipAddress()));
  if (listen) listenTo(call);
}

CallLeg* CallRecorder::listenTo(CallHandler* call) {
  legs_.push_back(std::make_unique<CallLeg>(*this, call));
  net_.callHandler_RegisterListener(call, legs_.back().get());
  return legs_.back().get();
}

void CallRecorder::onNewCall(CallHandler* call, const CallDetails& details) { take(call, "call", details); }
void CallRecorder::onDL3Call(CallHandler* call, const CallDetails& details) { take(call, "dl3", details); }
void CallRecorder::onCSTACall(CallHandler* call, const CallDetails& details) { take(call, "csta", details); }
void CallRecorder::onConvergedCall(ConvergedCall* call, const CallDetails& details) {
  lines.push_back(std::string("duoline ") + (details.incoming ? "in " : "out ") +
                  win::toUtf8(details.remoteParty.getSipAddress()));
  // Duoline calls are followed by tests of their own; give it back at once.
  net_.convCall_Release(call);
}
void CallRecorder::onPickupCall(CallHandler* call, void*) {
  calls.push_back(call);
  lines.push_back("pickup call");
  listenTo(call);
}
void CallRecorder::onNewCallError(const std::wstring& contact, int code) {
  lines.push_back("new call error " + win::toUtf8(contact) + " " + std::to_string(code));
}
void CallRecorder::onTransferRequest(CallHandler*, const std::wstring& from, const std::wstring& target,
                                     unsigned transferId, const MlppResourcePriority&) {
  lastTransferId = transferId;
  lines.push_back("transfer request " + win::toUtf8(from) + " to " + win::toUtf8(target));
}
void CallLeg::onCallPartyChanged(const RemotePartyInfo& p) {
  rec_.lines.push_back("party " + win::toUtf8(p.getSipAddress()));
}
void CallLeg::onCallDone() {
  rec_.lines.push_back("done");
  if (!done_) rec_.net_.callHandler_Release(call_);
  done_ = true;
}
void CallLeg::onOutgoingCallFailed(int reason, const std::wstring& phrase, const std::wstring& comment) {
  rec_.lines.push_back("failed " + std::to_string(reason) + " " + win::toUtf8(phrase) +
                  (comment.empty() ? "" : " (" + win::toUtf8(comment) + ")"));
}
void CallLeg::onTransferResult(int result, const std::wstring&, int code) {
  rec_.lines.push_back("transfer result " + std::to_string(result) + " " + std::to_string(code));
}
void CallLeg::onCallParkToken(const std::wstring& token) {
  rec_.lastParkToken = token;
  rec_.lines.push_back("park token");
}

}  // namespace VRQTest
