#pragma once
// The panel of a Duoline call (Telvox mode 1): the desk phone carries the
// voice, the client shows who is on the line, how long the call lasts and
// whether it is held, and offers the camera, the end of video and the
// hang-up. It has no controller of its own: it works on the converged-call
// controller of its session, which must outlive it.

#include "Controller/Session/ConvergedCallController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinChrono.h"
#include "Controls/SkinFileImage.h"
#include "Controls/SkinMultiStateButton.h"
#include "Controls/SkinPhotoUrl.h"
#include "Controls/SkinStatic.h"
#include "Controls/SkinSubView.h"
#include "Controls/SmartCollapsible.h"
#include "Skin/ControlIds.h"
#include "vrqdata/VideoPrefs.h"

namespace VRQ {
namespace UI {

class ConvergedCallView : public SkinSubView,
                          public Controller::IConvCallListener,
                          public Data::VideoPrefs::IVideoPrefsHandler {
 public:
  using Id = Skin::ControlId;

  explicit ConvergedCallView(Controller::ConvergedCallController* controller);
  ~ConvergedCallView() override;
  ConvergedCallView(const ConvergedCallView&) = delete;
  ConvergedCallView& operator=(const ConvergedCallView&) = delete;

  // ---- What the docked call asks of it ----
  void togglePreview();
  bool getStartCameraActive();
  bool getStopCameraActive();
  afx_msg void onCameraButton();

  // ---- IVideoPrefsHandler ----
  void onVideoPrefsChanged() override;
  void onCallInfoChanged(const Net::RemotePartyInfo& party);

  // ---- IConvCallListener ----
  void convCallBegins(bool incoming) override;
  void convCallAnswered() override;
  void convCallEnds() override;
  void convCallHoldEvent(bool onHold) override;
  void convCallVideoEvent(unsigned event) override;
  void convCallVideoSizeEvent(int) override {}
  void convCallRemotePartyChanged(const Net::RemotePartyInfo& party) override;

  // ---- Read by tests and hosts ----
  CWnd& control(int id);
  bool canVideo() const { return canVideo_; }
  bool videoActive() const { return videoActive_; }
  SkinChrono& callTimer() { return callTimer_; }
  SkinMultiStateButton& cameraButton() { return cameraButton_; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void onEndVideoButton();
  afx_msg void onHangUpButton();
  DECLARE_MESSAGE_MAP()

 private:
  void readVideoPrefs();
  void setCameraState(unsigned state, const wchar_t* tooltipKey);
  // The file of the call icon's image for a presence code.
  std::wstring statusImageFile(int code);

  Controller::ConvergedCallController* controller_;
  SkinChrono callTimer_;
  SkinMultiStateButton cameraButton_;
  SkinButton endVideoButton_;
  SmartCollapsible<SkinMultiStateButton> hangUpButton_;
  SkinStatic callerName_;
  SkinPhotoUrl callIcon_;
  SmartCollapsible<SkinFileImage> remotePartyStatus_;
  bool canVideo_ = false;
  bool videoActive_ = false;
  bool prefsListening_ = false;
};

}  // namespace UI
}  // namespace VRQ
