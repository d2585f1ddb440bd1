#pragma once
// The controller of a call of the user's desk phone under remote control
// (the PBX modes): the phone carries the call, the client follows it and
// hangs it up, declines it or conferences it through the CSTA operations.

#include <vector>

#include "Controller/Session/PairedCallController.h"
#include "Skin/ControlIds.h"

namespace VRQ {
namespace Controller {

class CSTACallController : public PairedCallController {
 public:
  // The make-session dialog's CSTA make-call form.
  static constexpr unsigned long kCstaMakeCallDialog = Skin::ControlId::cstaMakeCallDialogID;

  CSTACallController(InSessionController* owner, ISessionListener* session, CallServices* services = nullptr);
  ~CSTACallController() override;

  void hangUp() override;
  void onConferenceCommand() override;
  void declineCall(bool askReason) override;
  void makeConference(const std::vector<Net::CallHandler*>& calls) override;

  void onCallAnswered() override;
  void onHold(int holdType) override;
  void onActivationFailed(int kind) override;

 protected:
  void releaseHandle(Net::CallHandler* call) override;
  void onCallTaken(const Net::INewCallListener::CallDetails& details) override;

 private:
  void startConference();
};

}  // namespace Controller
}  // namespace VRQ
