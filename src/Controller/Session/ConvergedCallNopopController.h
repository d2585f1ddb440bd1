#pragma once
// A Duoline call followed without any window: only its call-log entry and
// the client's count of logged calls are kept. Session routing makes it and
// lets go; it deletes itself when the call is done.

#include "Controller/Session/ConvergedCallController.h"

namespace VRQ {
namespace Controller {

class ConvergedCallNopopController : public ConvergedCallController {
 public:
  explicit ConvergedCallNopopController(CallServices& services);
  ~ConvergedCallNopopController() override;
  // Session routing's maker.
  static INewCallListener* make();

  bool isCallonHold() override { return false; }
  void onNewCall(Net::ConvergedCall* call, const Net::INewCallListener::CallDetails& details, int callLogId) override;
  using ConvergedCallController::onNewCall;

  void onCallDone() override;
  void onHangup(int reason) override;
  void onHoldEvent(bool) override {}
  void onVideoStateChange(int) override {}
  void onVideoSizeChange(int) override {}
  void onVideoDirectionChanged(int) override {}
  void onVideoStatusMessage(int) override {}
};

}  // namespace Controller
}  // namespace VRQ
