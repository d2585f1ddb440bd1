// The Duoline call's life as the session shows it, the video states of the
// session's calls, and the small video commands of the window.

#include <win/focus.h>
#include <win/position.h>
#include <win/styles.h>
#include <win/window.h>

#include "Controller/Calls/CallServices.h"
#include "Controller/Session/InSessionController.h"
#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace Controller {

void InSessionController::convCallBegins(bool incoming) {
  VRQ_TRACE_FUNCTION_ARGS(incoming);
  VRQ_ASSERT(attachedViewId_ != -1);
  VRQ_ASSERT(converged_);
  // convCallEnds switches the video features off but leaves these flags alone. Without the reset,
  // a hold event in the new call could bring back the video of the previous one.
  localVideoActive_ = false;
  remoteVideoActive_ = false;
  // Kept for convCallEnds, which decides by it whether the window may go.
  outgoingCall_ = !incoming;
  fireInfoKey(L"INSESSION_INFO_VOICECONVERSATION");
  fireStatusKey(incoming ? L"INSESSION_STATUS_RECEIVINGCALL" : L"INSESSION_STATUS_CALLING");
  feature(FeatureCall, true, false);
}

void InSessionController::convCallAnswered() {
  VRQ_TRACE_FUNCTION();
  // The empty status removes the calling or receiving text set in convCallBegins.
  fireSessionStatusChanged(L"");
}

void InSessionController::convCallHoldEvent(bool heldRemotely) {
  VRQ_TRACE_FUNCTION_ARGS(heldRemotely);
  const bool video = localVideoActive_ || remoteVideoActive_;
  if (heldRemotely) {
    fireStatusKey(L"INSESSION_STATUS_CALLHELDREMOTELY");
    // The held text stays: no pending temporary status may clear it.
    cancelStatusTimer();
    // Just the feature goes off; the two flags keep their values so that the next event that is
    // not a remote hold can restore the video. With local video on and remote off, that event
    // turns video on, receiving off and sending on.
    if (video) feature(FeatureVideo, false, false);
    return;
  }
  if (video) {
    feature(FeatureVideo, true, false);
    feature(FeatureReceiveVideo, remoteVideoActive_, false);
    feature(FeatureSendVideo, localVideoActive_, false);
  }
  // A running timer means a temporary status is on display, and clearing it is left to that timer.
  if (statusTimer_ == nullptr) fireSessionStatusChanged(L"");
}

void InSessionController::convCallVideoEvent(unsigned event) {
  VRQ_TRACE_FUNCTION_ARGS(event);
  // The event number is the index, so the order must match the cases below. Events 7 and 8 pass
  // the assertion but have no entry and give an empty status.
  static const wchar_t* const keys[] = {
      L"INSESSION_REMOTE_VIDEO_BEGINS", L"INSESSION_REMOTE_VIDEO_ENDS", L"INSESSION_VIDEO_REQUESTED",
      L"INSESSION_VIDEO_BEGINS",        L"INSESSION_VIDEO_ENDS",        L"INSESSION_VIDEO_DECLINED",
      L"INSESSION_VIDEO_TIMEOUT",
  };
  VRQ_ASSERT_MSG(event <= 8, "unknown video event: " << event);
  showTemporaryStatus(event < 7 ? text(keys[event]) : std::wstring());
  bool flagChanged = true;
  switch (event) {
    case 0: remoteVideoActive_ = true; break;
    case 1: remoteVideoActive_ = false; break;
    case 3: localVideoActive_ = true; break;
    case 4: localVideoActive_ = false; break;
    default: flagChanged = false; break;
  }
  // Requests, refusals and timeouts (2, 5 and 6) change nothing but the temporary text, and so do
  // 7 and 8.
  if (!flagChanged) return;
  if (localVideoActive_ || remoteVideoActive_) {
    fireInfoKey(L"INSESSION_INFO_VIDEOCONVERSATION");
    feature(FeatureVideo, true, false);
    feature(FeatureReceiveVideo, remoteVideoActive_, false);
    feature(FeatureSendVideo, localVideoActive_, false);
  } else {
    fireInfoKey(L"INSESSION_INFO_VOICECONVERSATION");
    feature(FeatureVideo, false, false);
  }
  // This depends on the flag, not on the event: when local video ends (4) while remote video goes
  // on, the stream status is fired again.
  if (remoteVideoActive_) fireVideoStreamStatus(4);
}

void InSessionController::convCallVideoSizeEvent(int size) {
  VRQ_TRACE_FUNCTION_ARGS(size);
  // Size 1 alone counts as large; any other value switches the feature off.
  feature(FeatureLargeVideo, size == 1, false);
}

void InSessionController::convCallEnds() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(converged_);
  // A temporary status still pending would otherwise clear the finished text when its timer ran
  // out.
  cancelStatusTimer();
  fireStatusKey(L"INSESSION_STATUS_FINISHED");
  fireInfoKey(L"INSESSION_INFO_CONVERSATION");
  feature(FeatureCall | FeatureVideo, false, false);
  // An incoming call the user took on the desk phone leaves nothing to show;
  // an outgoing one keeps its window for the next call.
  if ((!sessionInUse() && !outgoingCall_) || waitingForCallEnd_) {
    // Cleared before the other waits are looked at. If the collaboration or the IM is still
    // awaited, its own end handler starts the stop later.
    waitingForCallEnd_ = false;
    if (!waitingForCollabEnd_ && !waitingForIMClose_) triggerStopSession();
  }
}

// Both overloads lead to one handler. A negative int turns into a very large unsigned number,
// which matches no branch there and is ignored.
void InSessionController::onVideoStatusChanged(int status) { handleVideoStatus(static_cast<unsigned>(status)); }

void InSessionController::onVideoStatusChanged(unsigned status) { handleVideoStatus(status); }

void InSessionController::handleVideoStatus(unsigned status) {
  VRQ_TRACE_FUNCTION_ARGS(status);
  // Entries belong to statuses 9 to 15: 9 gives index 0, requested; 12 gives index 3, remote video
  // begins; 15 gives index 6, timeout. The order differs from the table in convCallVideoEvent, so
  // the two cannot be swapped.
  static const wchar_t* const temporary[] = {
      L"INSESSION_VIDEO_REQUESTED",     L"INSESSION_VIDEO_BEGINS",      L"INSESSION_VIDEO_ENDS",
      L"INSESSION_REMOTE_VIDEO_BEGINS", L"INSESSION_REMOTE_VIDEO_ENDS", L"INSESSION_VIDEO_DECLINED",
      L"INSESSION_VIDEO_TIMEOUT",
  };
  // Status 0 sets the large picture and 1 to 4 unset it. Status 16 and anything above 18 match no
  // branch.
  if (status == 0) {
    feature(FeatureLargeVideo, true, false);
  } else if (status <= 4) {
    feature(FeatureLargeVideo, false, false);
  } else if (status == 5) {
    fireInfoKey(L"INSESSION_INFO_VOICECONVERSATION");
    feature(FeatureVideo | FeatureReceiveVideo | FeatureSendVideo, false, false);
  } else if (status <= 8) {
    fireInfoKey(L"INSESSION_INFO_VIDEOCONVERSATION");
    // Status 6 is receiving alone, 7 sending alone and 8 both. The direction not in use is
    // switched off explicitly, so that going from 7 to 6 leaves no stale sending feature.
    if (status == 6) {
      feature(FeatureVideo | FeatureReceiveVideo, true, false);
      feature(FeatureSendVideo, false, false);
    } else if (status == 7) {
      feature(FeatureVideo | FeatureSendVideo, true, false);
      feature(FeatureReceiveVideo, false, false);
    } else {
      feature(FeatureVideo | FeatureReceiveVideo | FeatureSendVideo, true, false);
    }
  } else if (status <= 15) {
    showTemporaryStatus(text(temporary[status - 9]));
  } else if (status == 17) {
    feature(FeatureVideoExtra1, true, false, false);
  } else if (status == 18) {
    feature(FeatureVideoExtra2, true, false, false);
  }
}

void InSessionController::onVideoPause() {
  // The SIP call's video pause comes with the call's video commands.
  VRQ_TRACE_FUNCTION();
}

void InSessionController::onVideoPreview() {
  VRQ_TRACE_FUNCTION();
  if (converged_) {
    if (ConvergedCallController* call = getConvergedCallController()) call->togglePreview();
  }
}

namespace {
// The search goes by window class over the top-level windows of the desktop, whatever their title,
// so the result is not tied to this session. The handle is looked up anew for each use and is null
// when there is no such window.
HWND fullScreenVideo() { return FindWindowW(L"VIDRTPREMOTEFULLSCREENCLASS", nullptr); }
}  // namespace

void InSessionController::setFocusFullScreenVideo() {
  HWND window = fullScreenVideo();
  // SetFocus works just for windows attached to the calling thread's message queue; for others it
  // fails without effect.
  if (window != nullptr && IsWindowVisible(window)) SetFocus(window);
}

bool InSessionController::isFullScreenVideoVisible() {
  HWND window = fullScreenVideo();
  return window != nullptr && IsWindowVisible(window);
}

void InSessionController::hideFullScreenVideo() {
  // Hiding does not destroy the window: it can still be found afterwards, but
  // isFullScreenVideoVisible then reports false.
  if (HWND window = fullScreenVideo()) ShowWindow(window, SW_HIDE);
}

}  // namespace Controller
}  // namespace VRQ
