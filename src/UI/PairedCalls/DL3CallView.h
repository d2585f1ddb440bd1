#pragma once
// The call panel of a DL3 call (mobile Duoline mode): the SIP call panel
// over the DL3 call controller, keeping only what the mobile phone's call
// can do here. It decides by itself which panel and buttons a status
// offers, and enables the answer button of a ringing call only while the
// client has an audio path for it; three flags shared by every DL3 panel
// of the process remember that across calls.

#include "UI/PairedCalls/PairedCallView.h"

namespace VRQ {
namespace UI {

class DL3CallView : public PairedCallView {
 public:
  // `services` null: the client's own.
  explicit DL3CallView(CallController* controller, CallViewServices* services = nullptr);

  // ---- ISkinWindow ----
  void doneSkinning() override;
  // ---- CallView ----
  void setActivePanel(int status, bool incoming) override;
  // ---- INewCallHandler ----
  void handleNewCall(const CallController::CallInfo& info) override;
  // ---- ICallEventHandler ----
  void onCallCountChange(int count) override;

  // The flags shared by every DL3 panel, named as their log lines name them.
  static bool missedTheFirstCall();
  static bool outgoingCallPresent();
  static bool haveAudioPath();
  // Back to the start of the process (tests).
  static void resetSharedFlags();

 protected:
  void pairedStatusChanged(int status, bool moh) override;
  afx_msg void onDL3HoldButton();
  afx_msg void onDL3ConferenceButton();
  afx_msg void onDL3RedirectButton();
  DECLARE_MESSAGE_MAP()

 private:
  void updateAnswerButton(int status, bool incoming);
};

}  // namespace UI
}  // namespace VRQ
