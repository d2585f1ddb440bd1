// The Duoline call panel: its controls, the call's beginning, answer, hold
// and end, and the camera and end-video buttons by the video events.

#include "Controls/CreateChildren.h"
#include "UI/PairedCalls/ConvergedCallView.h"

#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "Skin/SkinGlobals.h"
#include "UI/PairedCalls/PanelSwitches.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQ {
namespace UI {

using namespace PanelSwitches;

namespace {
// Fetched through the singleton each time, so the handler is added to and removed from the same
// preferences object.
Data::VideoPrefs& convergedVideoPrefs() { return Data::PreferencesManager::instance().getVideoPrefs(); }
}  // namespace

BEGIN_MESSAGE_MAP(ConvergedCallView, SkinSubView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

ConvergedCallView::ConvergedCallView(Controller::ConvergedCallController* controller)
    : controller_(controller),
      callIcon_(Skin::SkinGlobals::instance().getActionQueue(), Skin::SkinGlobals::instance().getAuthenticator()) {
  VRQ_ASSERT(controller_ != nullptr);
  // The controller holds this raw pointer from now on; the destructor takes it out again, which is
  // why the controller must still exist then.
  if (controller_ != nullptr) controller_->convCallListeners_.add(this);
}

ConvergedCallView::~ConvergedCallView() {
  // After OnDestroy the flag is false and this is skipped; it serves a panel that is deleted while
  // its window still lives.
  if (prefsListening_) convergedVideoPrefs().videoPrefsHandlers_.remove(this);
  if (controller_ != nullptr) {
    controller_->viewDetached();
    controller_->convCallListeners_.remove(this);
  }
  // Done here and not left to the base: during this destructor the window still has this class's
  // message map, so OnDestroy above is reached. In a base destructor it no longer would be.
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int ConvergedCallView::OnCreate(LPCREATESTRUCT cs) {
  if (SkinSubView::OnCreate(cs) == -1) return -1;
  createChildren(this, child(callTimer_, Id::callViewCallTimer),
                 child(cameraButton_, Id::convergedCallCameraButton, 2).onClick(&ConvergedCallView::onCameraButton),
                 child(callIcon_, Id::callViewCallIcon));
  // Unavailable is also the code convCallHoldEvent uses for a held call.
  callIcon_.setStatusImage(SkinPhotoUrl::STATUS_UNAVAILABLE);
  // SS_NOPREFIX makes an ampersand in a caller's name appear as typed, where a static control
  // would otherwise underline the next letter.
  createChildren(this, child(remotePartyStatus_, Id::callViewRemotePartyStatus),
                 child(endVideoButton_, Id::convergedCallEndVideoButton).onClick(&ConvergedCallView::onEndVideoButton),
                 child(hangUpButton_, Id::convergedCallHangUpButton, 2).onClick(&ConvergedCallView::onHangUpButton),
                 child(callerName_, Id::callViewCallerName, SkinStatic::TYPE_TEXT, SS_NOPREFIX));
  // Comes after the children are created, so that anything the controller changes in response
  // finds its controls in place.
  if (controller_ != nullptr) controller_->viewAttached();
  convergedVideoPrefs().videoPrefsHandlers_.add(this);
  prefsListening_ = true;
  return 0;
}

void ConvergedCallView::OnDestroy() {
  SkinSubView::OnDestroy();
  if (prefsListening_) convergedVideoPrefs().videoPrefsHandlers_.remove(this);
  prefsListening_ = false;
}

// An unknown id yields the panel itself, since a reference cannot be null; a caller can detect
// this by comparing the address with the panel's.
CWnd& ConvergedCallView::control(int id) {
  switch (id) {
    case Id::callViewCallTimer:
      return callTimer_;
    case Id::convergedCallCameraButton:
      return cameraButton_;
    case Id::convergedCallEndVideoButton:
      return endVideoButton_;
    case Id::convergedCallHangUpButton:
      return hangUpButton_;
    case Id::callViewCallerName:
      return callerName_;
    case Id::callViewCallIcon:
      return callIcon_;
    case Id::callViewRemotePartyStatus:
      return remotePartyStatus_;
    default: return *this;
  }
}

// State 0 means the camera is off, so the click asks for true, on; state 1 asks for false. The
// state itself changes in convCallVideoEvent, so two quick clicks may send the same request twice.
void ConvergedCallView::onCameraButton() {
  // The button follows the network's answer, not the click.
  if (controller_ != nullptr) controller_->toggleCamera(cameraButton_.getState() == 0);
}

void ConvergedCallView::onEndVideoButton() {
  if (controller_ != nullptr) controller_->endVideo();
}

void ConvergedCallView::onHangUpButton() {
  if (controller_ != nullptr) controller_->hangUp();
}

void ConvergedCallView::togglePreview() {
  if (controller_ != nullptr) controller_->togglePreview();
}

// Not the opposite of getStopCameraActive: with the button disabled both are false.
bool ConvergedCallView::getStartCameraActive() { return isEnabled(cameraButton_) && cameraButton_.getState() == 0; }
bool ConvergedCallView::getStopCameraActive() { return isEnabled(cameraButton_) && cameraButton_.getState() == 1; }

// Video that can only be received does not count: enabled with receive-only set gives false,
// because the camera would have nothing to send.
void ConvergedCallView::readVideoPrefs() {
  const Data::VideoPrefs& prefs = convergedVideoPrefs();
  canVideo_ = prefs.isVideoEnabled() && !prefs.getReceiveOnly();
}

void ConvergedCallView::onVideoPrefsChanged() {
  readVideoPrefs();
  setEnabled(cameraButton_, canVideo_);
}

// The display name may be empty; the user name then takes its place.
void ConvergedCallView::onCallInfoChanged(const Net::RemotePartyInfo& party) {
  std::wstring name = party.getRawDisplayName();
  if (name.empty()) name = party.getUserName(false);
  callerName_.SetWindowText(name.c_str());
}

// State and tooltip are set together so that they cannot disagree: 0 goes with the start text, 1
// with the stop text.
void ConvergedCallView::setCameraState(unsigned state, const wchar_t* tooltipKey) {
  cameraButton_.setState(state);
  cameraButton_.setProperty(L"tooltip", Data::text(tooltipKey));
}

// Clears what the last call left, since convCallEnds resets neither videoActive_ nor the camera's
// state. The camera stays disabled until the answer, while hang-up works at once. The direction is
// ignored.
void ConvergedCallView::convCallBegins(bool) {
  readVideoPrefs();
  const Data::VideoPrefs& prefs = convergedVideoPrefs();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "converged call begins. isVideoEnabled=" << (prefs.isVideoEnabled() ? 1 : 0)
                                                                           << " receiveOnly="
                                                                           << (prefs.getReceiveOnly() ? 1 : 0));
  videoActive_ = false;
  setCameraState(0, L"TOOLTIP_CONV_STARTCAMERA");
  setEnabled(cameraButton_, false);
  setEnabled(endVideoButton_, false);
  setEnabled(hangUpButton_, true);
  // The event carries no party, so the name is fetched from the controller; later changes come
  // through convCallRemotePartyChanged.
  if (controller_ != nullptr) onCallInfoChanged(controller_->getRemoteParty());
}

void ConvergedCallView::convCallAnswered() {
  callTimer_.start();
  // canVideo_ was read when the call began, or by onVideoPrefsChanged since, so the preferences
  // are not asked again.
  setEnabled(cameraButton_, canVideo_);
  setEnabled(hangUpButton_, true);
  VRQ_TRACE(DbgMsg::AdvUserLogId, "converged call answered. canVideo=" << (canVideo_ ? 1 : 0));
}

void ConvergedCallView::convCallEnds() {
  callTimer_.stop();
  // Stopping comes first, then the display returns to zero, so a running timer does not count on
  // from there.
  callTimer_.setElapsed(0);
  setEnabled(cameraButton_, false);
  setEnabled(endVideoButton_, false);
  setEnabled(hangUpButton_, false);
}

// Borrows the call icon to look up a file: sets the code, reads the name the icon chooses, then
// puts the old code back. The name is copied into a string before the restore, and leaving out the
// restore would change the icon's own status.
std::wstring ConvergedCallView::statusImageFile(int code) {
  const int shown = callIcon_.getStatusImage();
  callIcon_.setStatusImage(code);
  const std::wstring file = callIcon_.chooseStatusImage().getFilename();
  callIcon_.setStatusImage(shown);
  return file;
}

void ConvergedCallView::convCallHoldEvent(bool onHold) {
  remotePartyStatus_.setImage(statusImageFile(onHold ? SkinPhotoUrl::STATUS_UNAVAILABLE
                                                     : SkinPhotoUrl::STATUS_ACTIVE_ON_PHONE));
}

// End-video is meant to be enabled while either side has video: videoActive_ or a camera button in
// state 1. Events 0, 3, 1, 4 in turn enable it, keep it, keep it because the camera is still on,
// and then disable it.
void ConvergedCallView::convCallVideoEvent(unsigned event) {
  switch (event) {
    case 0:
      videoActive_ = true;
      setEnabled(endVideoButton_, true);
      break;
    case 1:
      videoActive_ = false;
      // The other video has ended, but the user's own camera may still be running and can still be
      // ended.
      setEnabled(endVideoButton_, cameraButton_.getState() == 1);
      break;
    case 2:
    case 5:
    case 6:
      break;
    case 3:
      // The camera is expected to start only when the preferences allow sending; the state is
      // updated after the check.
      VRQ_ASSERT(canVideo_);
      setCameraState(1, L"TOOLTIP_CONV_STOPCAMERA");
      setEnabled(endVideoButton_, true);
      break;
    case 4:
    case 7:
    case 8:
      setCameraState(0, L"TOOLTIP_CONV_STARTCAMERA");
      // The camera is off now, so only videoActive_ can keep the button enabled.
      setEnabled(endVideoButton_, videoActive_);
      break;
    default:
      // An unknown number changes no control and still reaches the trace below.
      VRQ_ASSERT_MSG(false, "unknown video event: " << event);
      break;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, "converged call video state: " << (videoActive_ ? 1 : 0));
}

void ConvergedCallView::convCallRemotePartyChanged(const Net::RemotePartyInfo& party) { onCallInfoChanged(party); }

}  // namespace UI
}  // namespace VRQ
