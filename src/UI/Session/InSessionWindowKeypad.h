#pragma once
// What the USB keypad sees of the session window's call panel and its call.

#include "Controller/Calls/CallController.h"
#include "UI/CallView/CallView.h"
#include "UI/Session/InSessionWindow.h"

namespace VRQ {
namespace UI {

// The keypad's view of the panel's call and of the panel.
class InSessionWindow::KeypadCall final : public USBKeypadHandler::IKeypadCall {
 public:
  explicit KeypadCall(Controller::CallController& call) : call_(call) {}
  int callStatus() const override { return call_.getCallStatus(); }
  bool isIncoming() const override { return call_.getCallInfo().incoming; }
  bool isParked() const override { return call_.isCallParked(); }
  bool isOnHold() const override { return call_.isCallHeld(); }
  bool isCallMuted() const override { return call_.isMuted(); }
  bool inActiveCall() const override { return call_.inActiveCall(); }
  void onMuteCommand() override { call_.onMuteCommand(); }
  Controller::CallController& call_;
};

class InSessionWindow::KeypadCallView final : public USBKeypadHandler::IKeypadCallView {
 public:
  explicit KeypadCallView(CallView& view) : view_(view) {}
  void onAnswerButton() override { view_.onAnswerButton(); }
  void onHangUpButton() override { view_.onHangUpButton(); }
  void increaseSpeakerVolume() override { view_.increaseSpeakerVolume(); }
  void decreaseSpeakerVolume() override { view_.decreaseSpeakerVolume(); }
  CallView& view_;
};

}  // namespace UI
}  // namespace VRQ
