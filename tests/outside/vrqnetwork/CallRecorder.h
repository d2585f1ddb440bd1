#pragma once
// A client of calls for tests: takes every new call, listens to it and
// writes what reaches it, in order, as short lines; gives each call back
// (callHandler_Release) once it is done.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vrqnetwork/CallListeners.h"
#include "vrqnetwork/INetwork.h"

namespace VRQTest {

class CallLeg;

class CallRecorder : public VRQ::Net::INewCallListener {
 public:
  explicit CallRecorder(VRQ::Net::INetwork& net) : net_(net) {}

  std::vector<std::string> lines;
  std::vector<VRQ::Net::CallHandler*> calls;  // in the order they came
  VRQ::Net::INewCallListener::CallDetails lastDetails;
  unsigned lastTransferId = 0;
  // Whether a new call gets a listener.
  bool listen = true;
  CallLeg* leg(std::size_t i) { return legs_.at(i).get(); }
  CallLeg* listenTo(VRQ::Net::CallHandler* call);

  std::vector<std::string> take();
  VRQ::Net::CallHandler* last() const { return calls.empty() ? nullptr : calls.back(); }

  void onNewCall(VRQ::Net::CallHandler* call, const CallDetails& details) override;
  void onConvergedCall(VRQ::Net::ConvergedCall* call, const CallDetails& details) override;
  void onDL3Call(VRQ::Net::CallHandler* call, const CallDetails& details) override;
  void onCSTACall(VRQ::Net::CallHandler* call, const CallDetails& details) override;
  void onPickupCall(VRQ::Net::CallHandler* call, void* requester) override;
  void onNewCallError(const std::wstring& contact, int code) override;
  void onCallCountChange(int count) override { lines.push_back("count " + std::to_string(count)); }
  void onTransferRequest(VRQ::Net::CallHandler* call, const std::wstring& from, const std::wstring& target,
                         unsigned transferId, const VRQ::Net::MlppResourcePriority& priority) override;
  void onCallLogEvent(const CallLogEvent& event) override { lines.push_back("log " + std::to_string(event.kind)); }
  void onClosingHandlers() override { lines.push_back("closing"); }
  void onCallsSuspended(bool s) override { lines.push_back(s ? "suspended" : "resumed"); }

  std::wstring lastParkToken;

 private:
  void take(VRQ::Net::CallHandler* call, const char* kind, const CallDetails& details);
  friend class CallLeg;
  VRQ::Net::INetwork& net_;
  std::vector<std::unique_ptr<CallLeg>> legs_;
};


// The listener of one call: writes its events into the recorder's lines and
// gives its call back once it is done.
class CallLeg : public VRQ::Net::ICallEventListener {
 public:
  CallLeg(CallRecorder& rec, VRQ::Net::CallHandler* call) : rec_(rec), call_(call) {}
  VRQ::Net::CallHandler* call() const { return call_; }
  bool done() const { return done_; }

  void onPrackTransaction(bool started) override { rec_.lines.push_back(started ? "prack" : "prack done"); }
  void onRinging(bool) override { rec_.lines.push_back("ringing"); }
  void onActivated(int quality, bool) override { rec_.lines.push_back("activated " + std::to_string(quality)); }
  void onCallAnswered() override { rec_.lines.push_back("answered"); }
  void onCallPartyChanged(const VRQ::Net::RemotePartyInfo& p) override;
  void onCallPrecedenceChanged(const VRQ::Net::MlppResourcePriority&) override { rec_.lines.push_back("precedence"); }
  void onHold(int type) override { rec_.lines.push_back("hold " + std::to_string(type)); }
  void onPreempted() override { rec_.lines.push_back("preempted"); }
  void onHangUp(int reason) override { rec_.lines.push_back("hangup " + std::to_string(reason)); }
  void onCallDone() override;
  void onOutgoingCallFailed(int reason, const std::wstring& phrase, const std::wstring& comment) override;
  void onPickingUpCallFailed(const std::wstring&) override { rec_.lines.push_back("pickup failed"); }
  void onMuted(bool m) override { rec_.lines.push_back(m ? "muted" : "unmuted"); }
  void onTransferResult(int result, const std::wstring&, int code) override;
  void onTransferInitiated() override { rec_.lines.push_back("transfer initiated"); }
  void onActivationFailed(int kind) override { rec_.lines.push_back("activation failed " + std::to_string(kind)); }
  void onCallParkToken(const std::wstring& token) override;
  void onCallParkEvent(int e) override { rec_.lines.push_back("park event " + std::to_string(e)); }
  void onVideoDirectionChanged(int d) override { rec_.lines.push_back("video direction " + std::to_string(d)); }
  void onVideoWindowSizeChanged(int s) override { rec_.lines.push_back("video size " + std::to_string(s)); }
  void onVideoStatusMessage(int m) override { rec_.lines.push_back("video status " + std::to_string(m)); }
  void onVideoPaused(bool p) override { rec_.lines.push_back(p ? "video paused" : "video resumed"); }

 private:
  CallRecorder& rec_;
  VRQ::Net::CallHandler* call_;
  bool done_ = false;
};

}  // namespace VRQTest
