// The call controller's hold and resume (also out of a park), mute, the
// microphone and speaker levels, the codec bandwidth, and the network
// library's hold, mute and media reports passed on to the views.

#include "Controller/Calls/CallController.h"
#include "Controller/Calls/CallServices.h"
#include "Controller/Calls/CallStatus.h"
#include "Controller/Calls/CallTrace.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

// Turns the user's hold, mute and level commands into requests on callHandler_, and the library's
// reports into status and monitoring events for the views. The commands do not fire the new state
// themselves: it comes back as a report, such as the one onHold turns into a status. What a
// command does can depend on callStatus_, so the hold command may resume, retrieve or hold, and
// the speaker level may go to the ring tone instead. Without a call handler no request is sent.
int CallController::preferredAudioQuality() { return services_->connectionSpeed() == 2 ? 0 : 1; }

void CallController::onHoldCommand() {
  if (noCallHandler()) return;
  // Only a local hold is resumed here; CS_HeldRemotely does not match, so this command does not
  // reactivate a call the far end holds.
  if (callStatus_ == CS_HeldLocally) {
    network().callHandler_Activate(callHandler_, Net::AudioQuality::Resumed);
    return;
  }
  if (isParkedStatus(callStatus_)) {
    // Checked before anything is changed, so a refused retrieval leaves the call parked and
    // previousCallStatus_ as it was.
    if (!services_->sessions().isParkedCallRetrievalPossible()) {
      services_->infoBox(services_->text(L"INSESSION_STATUS_CALLPARK_ERROR_CP2"),
                         services_->text(L"INSESSION_STATUS_CALLPARK_ERROR_TITLE"), 0, 0);
      return;
    }
    // Remembered without telling the views: the retrieval's park event and
    // activation tell them.
    previousCallStatus_ = callStatus_;
    network().callHandler_RetrieveCall(callHandler_, preferredAudioQuality());
    return;
  }
  network().callHandler_Hold(callHandler_);
}

void CallController::onMuteCommand() {
  if (noCallHandler()) return;
  // Asks for the opposite of audioMuted_ without flipping it. Two presses before the flag changes
  // therefore send the same request twice.
  network().callHandler_Mute(callHandler_, !audioMuted_);
}

void CallController::onAudioMuteCommand() {
  if (noCallHandler()) return;
  // Uses the same flag as onMuteCommand, though the library call differs.
  network().callHandler_AudioMute(callHandler_, !audioMuted_);
}

void CallController::getMicrophoneLevel() {
  if (noCallHandler()) return;
  // Nothing is returned here; levels come in through onMicrophoneLevel.
  network().callHandler_GetMicrophoneLevel(callHandler_);
}

void CallController::setMicrophoneLevel(int level) {
  VRQ_TRACE(DbgMsg::EntryId, "level:" + std::to_string(level));
  if (noCallHandler()) return;
  network().callHandler_SetMicrophoneLevel(callHandler_, level);
}

void CallController::getSpeakersLevel() {
  if (noCallHandler()) return;
  network().callHandler_GetSpeakersLevel(callHandler_);
}

// While the call rings the speaker slider is the ring tone's volume.
void CallController::setSpeakersLevel(int level) {
  VRQ_TRACE(DbgMsg::EntryId, "level:" + std::to_string(level));
  if (noCallHandler()) return;
  if (callStatus_ == CS_Ringing) {
    // The ring volume is clamped to 0-100, so 130 becomes 100 and -5 becomes 0. The return below
    // leaves the library's speaker level untouched; outside ringing the level is passed on
    // unclamped.
    ringVolume_ = std::max(0, std::min(100, level));
    services_->setSoundVolume(ringVolume_);
    return;
  }
  network().callHandler_SetSpeakersLevel(callHandler_, level);
}

// Returns 0 without a call, which a caller cannot tell from a ring volume of zero.
int CallController::getSoundEffectVolume() {
  if (callHandler_ == nullptr) {
    VRQ_TRACE_ERROR("No call handler available");
    return 0;
  }
  return ringVolume_;
}

void CallController::changeAudioQuality() {
  advLog("CHANGING THE AUDIO QUALITY");
  // Switching goes through callHandler_Activate, the same request that resumes a held call, so
  // held calls are turned away first.
  if (isHeldStatus(callStatus_)) {
    services_->messageBox(owner_, services_->text(L"CALLVIEW_CALL_ON_HOLD_ERROR_MSG"),
                          services_->text(L"CALLVIEW_CALL_ON_HOLD_ERROR"), 0, 0);
    return;
  }
  const int speed = services_->connectionSpeed();
  // Only speed 2 may switch, between qualities 0 and 1; with another value in audioQuality_
  // nothing is sent. Speed 0 gets the LOW message and the remaining speeds the MEDIUM one.
  if (speed == 2) {
    if (callHandler_ == nullptr) return;
    // The quality itself follows the library's activation report.
    if (audioQuality_ == 0) network().callHandler_Activate(callHandler_, 1);
    else if (audioQuality_ == 1) network().callHandler_Activate(callHandler_, 0);
    return;
  }
  services_->messageBox(owner_,
                        services_->text(speed == 0 ? L"CALLVIEW_CHANGE_AUDIO_QUALITY_ERROR_MSG_LOW"
                                                   : L"CALLVIEW_CHANGE_AUDIO_QUALITY_ERROR_MSG_MEDIUM"),
                        services_->text(L"CALLVIEW_CHANGE_AUDIO_QUALITY_ERROR"), 0, 3);
}

// Translates the library's hold type into a status. An unknown type returns before the event, so
// the views keep the status they had.
void CallController::onHold(int holdType) {
  advLog("CALL HELD");
  advLog("CallController::onHold, holdType = " + std::to_string(holdType));
  int status = 0;
  switch (holdType) {
    case 0: status = CS_HeldLocally; break;
    case 1: status = CS_HeldRemotely; break;
    case 2: status = CS_Parked; break;
    case 3: status = CS_HeldParked; break;
    default:
      VRQ_TRACE_ERROR("Assertion failed: !\"Unsupportted held state.\"");
      return;
  }
  // A parked call's start is logged again when it comes back.
  if (holdType >= 2) callStartLogged_ = false;
  fireCallStatusChanged(status);
  refreshCallSessions();
}

void CallController::onMicrophoneLevel(int level) {
  VRQ_TRACE(DbgMsg::EntryId, "level:" + std::to_string(level));
  fireNetworkMonitoringUpdated(MK_MicrophoneLevel, level);
}

void CallController::onSpeakersLevel(int level) {
  VRQ_TRACE(DbgMsg::EntryId, "level:" + std::to_string(level));
  fireNetworkMonitoringUpdated(MK_SpeakerLevel, level);
}

// One report becomes two events, local before remote, since each event carries a single value.
void CallController::onVoiceActivity(int local, int remote) {
  VRQ_TRACE(DbgMsg::EntryId, "local:" + std::to_string(local) + " remote:" + std::to_string(remote));
  fireNetworkMonitoringUpdated(MK_LocalVoice, local);
  fireNetworkMonitoringUpdated(MK_RemoteVoice, remote);
}

void CallController::onSignalLoss(int lossPercent) {
  VRQ_TRACE(DbgMsg::EntryId, "lossPercent:" + std::to_string(lossPercent));
  fireNetworkMonitoringUpdated(MK_SignalLoss, lossPercent);
}

// The level, voice and loss reports all pass through here, and handlers tell them apart by kind
// alone.
void CallController::fireNetworkMonitoringUpdated(int kind, int value) {
  callEventHandlers_.callHandlers(&ICallEventHandler::onNetworkMonitoringUpdated, kind, value);
}

}  // namespace Controller
}  // namespace VRQ
