#pragma once
// What the DL3 and CSTA call panels share over the SIP call panel: a call
// carried by the paired phone is declined at once, its session cannot be
// left from the panel, a parked call is not retrieved by the hold button
// while the phone cannot take it, and the completion of an announced
// transfer blinks until the transfer ends.

#include "UI/CallView/CallView.h"

namespace VRQ {
namespace UI {

class PairedCallView : public CallView {
 public:
  // No decline menu: the paired phone's call is declined at once.
  void buildDeclineMenu() override {}
  // Writes the status to the log, shows the ringing statuses (1 to 3) and
  // hands every status on to the panel's own reactions.
  void onCallStatusChanged(int status) final;

 protected:
  // `kind` names the panel in its log lines ("DL3CallView").
  PairedCallView(CallController* controller, CallViewServices* services, const char* kind);

  // The panel's own reactions to a status; `moh`: the far end hears music
  // on hold.
  virtual void pairedStatusChanged(int status, bool moh) = 0;

  // The new call's clean slate: timer at 0, hold buttons up, no transfer
  // to complete.
  void clearForNewCall();
  // Statuses 1 and 2 (an incoming call's ringing panel hidden, shown) and
  // 3 (ringing: no park, the timer at 0).
  void ringingStatus(int status, bool incoming);
  // The call became active (statuses 6 and 7).
  void startActiveCall();
  // The call ended (status 10): its panel, hold buttons and transfer.
  void endCall();
  // Statuses 15, 16, 17 and 19 (held elsewhere, transfers); false for others.
  bool transferStatus(int status);
  // The hold button's refusal of a parked call's retrieval.
  void refuseRetrieval();

  afx_msg void onPairedDeclineButton();
  afx_msg void onPairedExitButton();
  DECLARE_MESSAGE_MAP()

 private:
  const char* kind_;
};

}  // namespace UI
}  // namespace VRQ
