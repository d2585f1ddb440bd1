#pragma once
// The call panel of a CSTA call (PBX mode): the SIP call panel over the
// CSTA call controller, with three panels of its own skin files (in call,
// ringing, voice mail) and without what a remote-controlled desk phone
// cannot do here: mute, the dial pad, video, pickup, the decline menu.

#include "Skin/ControlIds.h"
#include "UI/PairedCalls/PairedCallView.h"

namespace VRQ {
namespace UI {

class CSTACallView : public PairedCallView {
 public:
  using Id = Skin::ControlId;

  // `services` null: the client's own.
  explicit CSTACallView(CallController* controller, CallViewServices* services = nullptr);

  // ---- CallView ----
  void setActivePanel(int status, bool incoming) override;
  // ---- INewCallHandler ----
  void handleNewCall(const CallController::CallInfo& info) override;
  // ---- ICallEventHandler ----
  void onCallCountChange(int count) override;
  // ---- IVideoPrefsHandler: no video on a desk phone's call ----
  void onVideoPrefsChanged() override;

 protected:
  void pairedStatusChanged(int status, bool moh) override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void onCSTAHoldButton();
  DECLARE_MESSAGE_MAP()

 private:
  // Telvox mode 6: no park, a redial button after the call.
  bool redialMode();
  void showRedial(bool shown);
  void updateConferenceButton(int status, int count);
};

}  // namespace UI
}  // namespace VRQ
