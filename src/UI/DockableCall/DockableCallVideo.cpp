// The docked call's video: its size combo and preview button, the camera,
// preview and size requests the call dock passes through it to the call's
// controller, its video and video-stream statuses, and the panels it floats
// over the full-screen remote video.

#include <afxwin.h>

#include "Controller/Calls/CallController.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "UI/CallView/CallView.h"
#include "UI/DockableCall/DockableCall.h"
#include "UI/DockableCall/DockableCallServices.h"
#include "ViewKit/Views/PositioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/VideoStreamStatus.h"

namespace VRQ {
namespace UI {

namespace {

// Class name by which the full-screen video window is looked up, both when a floater is shown over
// it and when it is told to leave full screen.
const wchar_t kFullScreenClass[] = L"VIDRTPREMOTEFULLSCREENCLASS";

}  // namespace

void DockableCall::showVideoWindow(bool) {
  // A docked call has no video window of its own: the dock's show the video.
}

void DockableCall::showHideVideoPreviewButton(int showCommand) {
  // The button may not have a window yet, and ShowWindow needs one.
  if (videoPreviewButton_.GetSafeHwnd() != nullptr) videoPreviewButton_.ShowWindow(showCommand);
}

// Passes the size to the one controller that carries the video. A SIP call uses its own; a
// converged call goes by telvox mode: 2 to DL3, 3 and 6 to CSTA, anything else to the Duoline
// controller. If that controller is absent the request is dropped.
void DockableCall::setVideoSize(int size) {
  if (controller_ == nullptr) return;
  if (!convergedCall_) {
    if (Controller::CallController* sip = controller_->getCallController()) sip->setVideoWindowSize(size);
    return;
  }
  const int mode = services_->telvoxMode();
  if (mode == 2) {
    if (Controller::CallController* dl3 = controller_->getDL3CallController()) dl3->setVideoWindowSize(size);
  } else if (mode == 3 || mode == 6) {
    if (Controller::CallController* csta = controller_->getCSTACallController()) csta->setVideoWindowSize(size);
  } else if (Controller::ConvergedCallController* duoline = controller_->getConvergedCallController()) {
    duoline->setVideoWindowSize(size);
  }
}

// A Duoline session has no call panel of its own here: its camera and
// preview go to its controller.
Controller::ConvergedCallController* DockableCall::duolineForVideo() {
  // Null for a SIP call, for a call with a panel and in modes 2, 3 and 6, so callers can use it as
  // the fallback after the panel.
  if (!convergedCall_ || callView_ || controller_ == nullptr) return nullptr;
  const int mode = services_->telvoxMode();
  if (mode == 2 || mode == 3 || mode == 6) return nullptr;
  return controller_->getConvergedCallController();
}

// The panel whose camera buttons count. Mode 3 has none, and mode 6 has none for a converged call;
// the two queries below then answer false.
CallView* DockableCall::cameraCallView() {
  const int mode = services_->telvoxMode();
  if (mode == 3 || (mode == 6 && convergedCall_)) return nullptr;
  return callView_.get();
}

bool DockableCall::getCallViewStartCameraActive() {
  CallView* view = cameraCallView();
  return view != nullptr && view->getStartCameraActive();
}

bool DockableCall::getCallViewStopCameraActive() {
  CallView* view = cameraCallView();
  return view != nullptr && view->getStopCameraActive();
}

// The panel's own button handler is preferred, so the request takes the same path as a click
// there; without a panel the Duoline controller is asked.
void DockableCall::startCallViewCamera() {
  if (callView_)
    callView_->onStartCameraButton();
  else if (Controller::ConvergedCallController* duoline = duolineForVideo())
    duoline->toggleCamera(true);
}

void DockableCall::stopCallViewCamera() {
  if (callView_)
    callView_->onStopCameraButton();
  else if (Controller::ConvergedCallController* duoline = duolineForVideo())
    duoline->toggleCamera(false);
}

void DockableCall::toggleCameraPreview() {
  if (callView_)
    callView_->togglePreview();
  else if (Controller::ConvergedCallController* duoline = duolineForVideo())
    duoline->togglePreview();
}

void DockableCall::onVideoPreviewButton() {
  if (controller_ != nullptr) controller_->onVideoPreview();
}

void DockableCall::onVideoSizeChanged() {
  // A missing combo or an empty selection counts as the first entry. Indexes 0 to 4 stand for
  // sizes 1 to 5, so the third entry, index 2, asks for size 3.
  int index = videoSizeCombo_.GetSafeHwnd() != nullptr ? videoSizeCombo_.GetCurSel() : CB_ERR;
  if (index == CB_ERR) index = 0;
  if (index < 0 || index > 4) {
    VRQ_ASSERT_MSG(false, "bad size selection " << index);
    return;
  }
  setVideoSize(index + 1);
}

// The signed form also rewrites the status line for the two direction statuses. currentStatus_ is
// set even when the control has no window.
void DockableCall::onVideoStatusChanged(int status) {
  if (status == Controller::CallController::VS_Size1 && callDock_ != nullptr) callDock_->updateVideoSizeButtonText();
  if (status == Controller::CallController::VS_Direction1 || status == Controller::CallController::VS_Direction3) {
    currentStatus_ = Data::text(L"DOCKABLECALL_CONNECTED_VIDEO_CALL");
    if (statusStatic_.GetSafeHwnd() != nullptr) {
      statusStatic_.SetWindowText(currentStatus_.c_str());
      statusStatic_.setProperty(L"tooltip", currentStatus_);
    }
  }
  if (callDock_ != nullptr) callDock_->onVideoStatusChanged(this, status);
}

// The unsigned form passes the status on to the dock but leaves the status text alone.
void DockableCall::onVideoStatusChanged(unsigned status) {
  const int value = static_cast<int>(status);
  if (value == Controller::CallController::VS_Size1 && callDock_ != nullptr) callDock_->updateVideoSizeButtonText();
  if (callDock_ != nullptr) callDock_->onVideoStatusChanged(this, value);
}

// Takes the component's packed status apart, brings the controller's full-screen flag and the size
// combo in line with it, and shows or hides the full-screen controls when the flag was touched.
void DockableCall::onVideoStreamStatus(int status) {
  const VideoStreamStatus s = getVideoStreamStatus(status);
  videoStreamActive_ = s.streamActive;
  if (controller_ == nullptr) return;
  // A reference: the assignments below change the controller's own flag.
  bool& fullScreen = controller_->fullScreenVideo_;
  bool changed = false;
  if (s.state == VideoStreamStatus::FullScreenEntered) {
    // An enter or leave report counts only when the full-screen window's visibility agrees with
    // it; otherwise the flag stays as it was and the method ends after the dock's update.
    if (Controller::InSessionController::isFullScreenVideoVisible()) {
      fullScreen = true;
      changed = true;
    }
  } else if (s.state == VideoStreamStatus::FullScreenLeft) {
    if (!Controller::InSessionController::isFullScreenVideoVisible()) {
      fullScreen = false;
      changed = true;
    }
  } else if (s.fullScreenKnown && s.isVideoFullScreen() != fullScreen) {
    fullScreen = s.isVideoFullScreen();
    changed = true;
  }
  const bool comboReady = videoSizeCombo_.GetSafeHwnd() != nullptr;
  if (s.state == VideoStreamStatus::Regular && comboReady) {
    const std::wstring fullScreenText = Data::text(L"INSESSION_VIDEO_FULLSCREEN");
    // The lookup keeps the full-screen entry single: it is added only when missing and deleted
    // only when present. Sessions with the Precedence feature are not given the entry.
    const int item = videoSizeCombo_.FindStringExact(-1, fullScreenText.c_str());
    const bool mlpp = (controller_->getEnabledFeatures() & VRQ::Data::ServicePackage::Precedence) != 0;
    if (s.fullScreenCapable && item == CB_ERR && !mlpp)
      videoSizeCombo_.AddString(fullScreenText.c_str());
    else if (!s.fullScreenCapable && item != CB_ERR)
      videoSizeCombo_.DeleteString(static_cast<UINT>(item));
  }
  // While the user has the list open, its selection is not moved.
  const bool dropped = comboReady && videoSizeCombo_.GetDroppedState();
  // The full-screen index is the component's to choose: selecting it here
  // would read as a request.
  if (comboReady && !dropped && videoSizeCombo_.GetCurSel() != s.sizeIndex &&
      s.sizeIndex != VideoStreamStatus::FullScreenSizeIndex)
    videoSizeCombo_.SetCurSel(s.sizeIndex);
  // The dock hears of each status, also of those that leave full screen unchanged.
  if (callDock_ != nullptr) callDock_->updateVideoStatus(this, status);
  if (!changed) return;
  if (fullScreen) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "DockableCall::onVideoStreamStatus status=" << status);
    if (comboReady && !dropped) videoSizeCombo_.SetCurSel(VideoStreamStatus::FullScreenSizeIndex);
    showFullScreenCallControls();
  } else {
    fullScreenControlsFloater_.hide();
    showMainWindow(IManagedView::SHOW);
    showView(IManagedView::SHOW);
  }
}

// Slides a floater in over the full-screen video at a free place from the given corner. Does
// nothing if it is already shown, has no window or finds no room.
void DockableCall::showFullScreenFloater(SkinFloaterContainer& floater, int corner, int orientation) {
  if (floater.isShown() || floater.GetSafeHwnd() == nullptr) return;
  PositioningManager placement;
  // The whole primary screen, in pixels, is the limit.
  RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  placement.setPositionLimit(screen);
  placement.setStartCorner(corner);
  placement.setPositioningOrientation(orientation);
  RECT b, a, found;
  floater.getPositionRect(1, b);
  if (!placement.computeNextPositionWH(&floater, b.right - b.left, b.bottom - b.top, found)) return;
  floater.getPositionRect(0, a);
  // Both ends of the slide move by the same offset, so its length and direction stay. If the end
  // position goes from left 100 to 900, dx is 800 and a start at left 300 becomes 1100.
  const int dx = found.left - b.left, dy = found.top - b.top;
  floater.setPositionRect(1, found);
  ::OffsetRect(&a, dx, dy);
  floater.setPositionRect(0, a);
  // Shown first, then toggled so that it slides; the new positions must be set before both.
  floater.show(false, ::FindWindowW(kFullScreenClass, nullptr));
  floater.toggle();
}

void DockableCall::showFullScreenCallControls() { showFullScreenFloater(fullScreenControlsFloater_, 2, 0); }

void DockableCall::showFullScreenHold() { showFullScreenFloater(fullScreenHoldFloater_, 3, 1); }

// Gives the SIP call's controller, or null for a converged call or one without a panel. The focus
// goes back to the full-screen video in either case, so each button that calls this returns it.
Controller::CallController* DockableCall::sipCallForFullScreen() {
  Controller::InSessionController::setFocusFullScreenVideo();
  return convergedCall_ || !callView_ ? nullptr : callView_->getController();
}

void DockableCall::onFullScreenHold() {
  // Hold and mute act on a SIP call only; hang-up and the camera buttons below also try the
  // Duoline controller.
  if (Controller::CallController* sip = sipCallForFullScreen()) sip->onHoldCommand();
}

void DockableCall::onFullScreenMute() {
  if (Controller::CallController* sip = sipCallForFullScreen()) sip->onMuteCommand();
}

void DockableCall::onFullScreenHangup() {
  if (Controller::CallController* sip = sipCallForFullScreen())
    sip->hangUp();
  else if (Controller::ConvergedCallController* duoline = duolineForVideo())
    duoline->hangUp();
}

void DockableCall::onFullScreenStartCamera() {
  if (Controller::CallController* sip = sipCallForFullScreen())
    sip->startCamera();
  else if (Controller::ConvergedCallController* duoline = duolineForVideo())
    duoline->toggleCamera(true);
}

void DockableCall::onFullScreenStopCamera() {
  if (Controller::CallController* sip = sipCallForFullScreen())
    sip->stopCamera();
  else if (Controller::ConvergedCallController* duoline = duolineForVideo())
    duoline->toggleCamera(false);
}

// Ends full screen from its own panel. The hold panel is hidden and the dock is told even when no
// full-screen video was on.
void DockableCall::onFullScreenHideCamera() {
  fullScreenHoldFloater_.hide();
  if (controller_ != nullptr && controller_->fullScreenVideo_) {
    if (services_->mainWindow() != nullptr) {
      fullScreenControlsFloater_.hide();
      showMainWindow(IManagedView::SHOW);
    }
    // Cleared before the video is hidden, so a later stream status that merely reports "not full
    // screen" finds no difference and does not bring the windows forward again.
    controller_->fullScreenVideo_ = false;
    Controller::InSessionController::hideFullScreenVideo();
    // Posted rather than sent, so this handler does not wait for the video window.
    if (HWND full = ::FindWindowW(kFullScreenClass, nullptr)) ::PostMessageW(full, WM_USER + 25, 0, 0);
  }
  if (callDock_ != nullptr) callDock_->toggleRemoteVideoWindow(false);
}

}  // namespace UI
}  // namespace VRQ
