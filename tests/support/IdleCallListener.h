#pragma once
// A call owner that holds no call of the network's: every question answered
// as for no call, every event let pass. Tests derive the few faces they
// drive by hand.

#include "Controller/SessionRouting/SessionListener.h"

namespace VRQTest {

// `Base` is the call listener face or a controller class that has it.
template <class Base = VRQ::Controller::INewCallListener>
class IdleCallOf : public Base {
 public:
  using Base::Base;
  bool alive = false;
  bool isCallAlive() override { return alive; }
  bool isCallParked() override { return false; }
  bool isCallonHold() override { return false; }
  bool isRetrievingParkedCall() override { return false; }
  int getCallDirection() override { return 0; }
  void onNewCall(VRQ::Net::ConvergedCall*, const VRQ::Net::INewCallListener::CallDetails&, int) override {}
  void onNewCall(VRQ::Net::CallHandler*, const VRQ::Net::INewCallListener::CallDetails&, int) override {}
  void onNewDL3Call(VRQ::Net::CallHandler*, const VRQ::Net::INewCallListener::CallDetails&, int) override {}
  void onNewCSTACall(VRQ::Net::CallHandler*, const VRQ::Net::INewCallListener::CallDetails&, int) override {}
  void onCallCountChange(int) override {}
  void answerCall() override {}
  void ignoreCall() override {}
  VRQ::Net::CallHandler* getCallHandler() override { return nullptr; }
  void onTransferRequest(VRQ::Net::CallHandler*, const std::wstring&, const std::wstring&, unsigned,
                         const VRQ::Net::MlppResourcePriority&) override {}
};

using IdleCallListener = IdleCallOf<>;

}  // namespace VRQTest
