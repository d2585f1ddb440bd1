#pragma once
// Holds on to the last new call of each kind the network library reports,
// with its details, and ignores everything else.

#include "vrqnetwork/CallListeners.h"

namespace VRQTest {

class NewCallCapture : public VRQ::Net::INewCallListener {
 public:
  VRQ::Net::CallHandler* call = nullptr;  // a SIP, DL3 or CSTA call
  VRQ::Net::ConvergedCall* conv = nullptr;
  CallDetails details;
  void onNewCall(VRQ::Net::CallHandler* c, const CallDetails& d) override { keep(c, d); }
  void onConvergedCall(VRQ::Net::ConvergedCall* c, const CallDetails& d) override {
    conv = c;
    details = d;
  }
  void onDL3Call(VRQ::Net::CallHandler* c, const CallDetails& d) override { keep(c, d); }
  void onCSTACall(VRQ::Net::CallHandler* c, const CallDetails& d) override { keep(c, d); }
  void onPickupCall(VRQ::Net::CallHandler*, void*) override {}
  void onNewCallError(const std::wstring&, int) override {}
  void onCallCountChange(int) override {}
  void onTransferRequest(VRQ::Net::CallHandler*, const std::wstring&, const std::wstring&, unsigned,
                         const VRQ::Net::MlppResourcePriority&) override {}
  void onCallLogEvent(const CallLogEvent&) override {}
  void onClosingHandlers() override {}
  void onCallsSuspended(bool) override {}

 private:
  void keep(VRQ::Net::CallHandler* c, const CallDetails& d) {
    call = c;
    details = d;
  }
};

}  // namespace VRQTest
