// The call panel's commands that the call's features carry out; until a
// feature is there its command is traced and does nothing, so a panel button
// never reaches the network library by another road.

#include "Controller/CallController.h"
#include "Misc/DbgMsg.h"

namespace VRQ {
namespace Controller {

namespace {
// Traces the given name and changes no call state: "parkCall" yields "parkCall: not available for
// this call". The name is passed by hand, so a renamed command needs its string changed too.
void notYet(const char* command) { VRQ_TRACE(DbgMsg::EntryId, command << ": not available for this call"); }
}  // namespace

void CallController::onHoldCommand() { notYet("onHoldCommand"); }
void CallController::onAudioMuteCommand() { notYet("onAudioMuteCommand"); }
void CallController::onMuteCommand() { notYet("onMuteCommand"); }
void CallController::startCamera() { notYet("startCamera"); }
void CallController::stopCamera() { notYet("stopCamera"); }
void CallController::parkCall() { notYet("parkCall"); }
void CallController::changeAudioQuality() { notYet("changeAudioQuality"); }
void CallController::onConferenceCommand() { notYet("onConferenceCommand"); }
void CallController::onTransferCommand() { notYet("onTransferCommand"); }
void CallController::onCallPickupCommand() { notYet("onCallPickupCommand"); }
void CallController::onPickupIgnoreCommand() { notYet("onPickupIgnoreCommand"); }
// The parameters stay unnamed because targets, purpose and priority are all dropped; only the
// command's name reaches the trace.
void CallController::transferCall(const std::list<std::wstring>&, int, const Net::MlppResourcePriority&) {
  notYet("transferCall");
}
void CallController::completeTransfer() { notYet("completeTransfer"); }
void CallController::onExitButton() { notYet("onExitButton"); }
void CallController::onRedialButton(const Net::MlppResourcePriority&) { notYet("onRedialButton"); }
void CallController::onVolumeSliderReleased() { notYet("onVolumeSliderReleased"); }
void CallController::onVolumeSliderMoving() { notYet("onVolumeSliderMoving"); }
// Returns void despite its name, so a caller gets no level back from it.
void CallController::getMicrophoneLevel() { notYet("getMicrophoneLevel"); }
void CallController::getSpeakersLevel() { notYet("getSpeakersLevel"); }
void CallController::setMicrophoneLevel(int) { notYet("setMicrophoneLevel"); }
// Answers a plain 0 without a trace, unlike the commands around it.
int CallController::getSoundEffectVolume() { return 0; }
void CallController::setSpeakersLevel(int) { notYet("setSpeakersLevel"); }
void CallController::togglePreview() { notYet("togglePreview"); }
void CallController::makeConference(const std::list<Net::CallHandler*>&) { notYet("makeConference"); }
bool CallController::hasAdHoc() { return false; }
// An empty list, so a caller looping over the other calls does nothing.
std::list<CallController::ActiveCall> CallController::getOtherActiveCalls() { return {}; }
void CallController::setFilterValue(const std::wstring&) { notYet("setFilterValue"); }

// The session may be null, as it is allowed to be at construction; the caller then gets a
// default-constructed party rather than an error. With a session, its answer is returned as it
// stands and nothing is cached here.
Net::RemotePartyInfo CallController::getRemotePartyInfo() {
  return sessionListener_ != nullptr ? sessionListener_->getRemotePartyInfo() : Net::RemotePartyInfo();
}

// Unlike the traced commands, this one does act: it forwards to the show-view handler. With no
// handler set, the request is dropped without a trace.
void CallController::showViewTransfer() {
  if (showViewHandler_ != nullptr) showViewHandler_->showTransfer();
}

// Follows the same rule as showViewTransfer: the handler is optional and has to be set before the
// request for it to have an effect.
void CallController::showViewConference() {
  if (showViewHandler_ != nullptr) showViewHandler_->showConference();
}

}  // namespace Controller
}  // namespace VRQ
