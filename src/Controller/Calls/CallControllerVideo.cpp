// The call controller's video: the camera, pausing, the windows the video
// is drawn into and their size, and the network library's video reports
// turned into video statuses for the views.

#include "Controller/Calls/CallController.h"
#include "Controller/Calls/CallServices.h"
#include "Misc/DbgMsg.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

void CallController::startCamera() {
  if (noCallHandler()) return;
  if (services_->videoReceiveOnly()) return;
  network().callHandler_ActivateVideoTransmission(callHandler_, true);
}

void CallController::stopCamera() {
  if (noCallHandler()) return;
  network().callHandler_ActivateVideoTransmission(callHandler_, false);
}

void CallController::onVideoPauseCommand() {
  if (noCallHandler()) return;
  network().callHandler_VideoPause(callHandler_, !videoPaused_);
}

// The windows may come before the call: they are kept and handed over with
// the call (the pickup takes them along).
void CallController::setWindows(Net::VideoWindows* windows) {
  videoWindows_ = windows;
  if (callHandler_ != nullptr) network().callHandler_SetWindows(callHandler_, windows);
}

void CallController::setVideoWindowSize(int size) {
  if (noCallHandler()) return;
  network().callHandler_SetVideoWindowSize(callHandler_, size);
}

void CallController::togglePreview() {
  if (noCallHandler()) return;
  network().callHandler_TogglePreview(callHandler_);
}

void CallController::updateVideoWindowSize() {
  if (noCallHandler()) return;
  network().callHandler_UpdateVideoWindowSize(callHandler_);
}

void CallController::fireVideoStatusChanged(int status) {
  callEventHandlers_.callHandlers(&ICallEventHandler::onVideoStatusChanged, status);
}

void CallController::onVideoPaused(bool paused) {
  videoPaused_ = paused;
  VRQ_TRACE(DbgMsg::AdvUserLogId, (paused ? "PAUSE THE VIDEO" : "RESUME THE VIDEO"));
  fireVideoStatusChanged(paused ? VS_Paused : VS_Resumed);
}

void CallController::onVideoDirectionChanged(int direction) {
  // The views switch their camera controls one way for 7 and 8, the other
  // for 5 and 6: the order of this table matters.
  static const int statuses[] = {VS_Direction0, VS_Direction1, VS_Direction2, VS_Direction3};
  if (direction < 0 || direction > 3) {
    VRQ_TRACE_ERROR("CallControler::onVideoDirectionChanged(): unrecognized direction: " + std::to_string(direction));
    return;
  }
  fireVideoStatusChanged(statuses[direction]);
}

void CallController::onVideoWindowSizeChanged(int size) {
  VRQ_TRACE(DbgMsg::EntryId, "newSize:" + std::to_string(size));
  if (static_cast<unsigned>(size) > 5u) {
    VRQ_TRACE_ERROR("Invalid video window size:" + std::to_string(size));
    return;
  }
  fireVideoStatusChanged(size <= 1 ? VS_Size1 : size - 1);
}

void CallController::onVideoStatusMessage(int message) {
  static const int statuses[] = {VS_Message0, VS_Message1, VS_Message2, VS_Message3, VS_Message4,
                                 VS_Message5, VS_Message6, VS_ConfigNotUsable, VS_NoCamera};
  if (message < 0 || message > 8) {
    VRQ_TRACE_ERROR("CallControler::onVideoStatusMessage(): unrecognized status: " + std::to_string(message));
    return;
  }
  // The boxes are queued: the views hear the status before they show.
  if (message == 7) {
    services_->infoBox(services_->text(L"PREFERENCES_NOVIDEOCAMUSABLE"),
                       services_->text(L"PREFERENCES_NOVIDEOTITLELINE"), 3, 0);
  } else if (message == 8) {
    stopCamera();
    services_->infoBox(services_->text(L"PREFERENCES_NOVIDEOCAMCONNECTED"),
                       services_->text(L"PREFERENCES_NOVIDEOTITLELINE"), 3, 0);
  }
  fireVideoStatusChanged(statuses[message]);
}

void CallController::onVideoStatus(int status) {
  VRQ_TRACE(DbgMsg::EntryId, "status:" + std::to_string(status));
  fireNetworkMonitoringUpdated(MK_Video, status);
}

}  // namespace Controller
}  // namespace VRQ
