// The facade's call operations: each checks the handle against the book of
// live calls and hands the request to the backend's calls.

#include "CallSink.h"
#include "CallVideo.h"
#include "Misc/DbgMsg.h"

namespace VRQ {
namespace Net {

namespace {

CallId idOf(const void* handle) { return reinterpret_cast<CallId>(handle); }

constexpr std::initializer_list<CallMode> kSip = {CallMode::Sip, CallMode::DL3, CallMode::CSTA};

CallRequest make(CallRequest::Op op, int value = 0, bool flag = false, const std::wstring& text = {},
                 CallId other = 0) {
  CallRequest r;
  r.op = op;
  r.value = value;
  r.flag = flag;
  r.text = text;
  r.other = other;
  return r;
}

}  // namespace

void INetwork::newCall(const NewCallParams& params, bool deskPhoneActive) {
  VRQ_TRACE_FUNCTION_ARGS("protocol=" << params.protocol << " video=" << params.video);
  NewCallParams p = params;
  p.deskPhoneActive = deskPhoneActive;
  CallBackend* b = callSink_->backend();
  if (b == nullptr) {
    VRQ_TRACE_ERROR("newCall: this library carries no calls");
    callSink_->giveBack({params.relatedCall});
    return;
  }
  b->newCall(callSink_->newCallHandle(CallMode::Sip), CallMode::Sip, p);
}

void INetwork::newDeskPhoneCall(const std::wstring& target, int protocol) {
  VRQ_TRACE_FUNCTION_ARGS("protocol=" << protocol);
  CallBackend* b = callSink_->backend();
  if (b == nullptr) {
    VRQ_TRACE_ERROR("newDeskPhoneCall: this library carries no calls");
    return;
  }
  NewCallParams p;
  p.target = target;
  p.protocol = protocol;
  p.deskPhoneActive = true;
  b->newCall(callSink_->newCallHandle(CallMode::Duoline), CallMode::Duoline, p);
}

void INetwork::newCSTACall(const NewCallParams& params) {
  VRQ_TRACE_FUNCTION();
  CallBackend* b = callSink_->backend();
  if (b == nullptr) {
    VRQ_TRACE_ERROR("newCSTACall: this library carries no calls");
    callSink_->giveBack({params.relatedCall});
    return;
  }
  b->newCall(callSink_->newCallHandle(CallMode::CSTA), CallMode::CSTA, params);
}

void INetwork::newPickUpCall(const NewPickUpCallParams& params) {
  VRQ_TRACE_FUNCTION();
  CallBackend* b = callSink_->backend();
  if (b == nullptr) {
    VRQ_TRACE_ERROR("newPickUpCall: this library carries no calls");
    return;
  }
  b->newPickUpCall(callSink_->newCallHandle(CallMode::Sip), params);
}

void INetwork::startConference(const ConferenceParams& params) {
  VRQ_TRACE_FUNCTION_ARGS("calls=" << params.calls.size());
  CallBackend* b = callSink_->backend();
  if (b == nullptr) {
    VRQ_TRACE_ERROR("startConference: this library carries no calls");
    callSink_->giveBack(params.calls);
    return;
  }
  b->startConference(callSink_->newCallHandle(CallMode::Sip), params);
}

void INetwork::startCSTAConference(const ConferenceParams& params) { startConference(params); }

void INetwork::doHangUpEveryone() {
  VRQ_TRACE_FUNCTION();
  if (CallBackend* b = callSink_->backend()) b->hangUpEveryone();
}

void INetwork::callHandler_RegisterListener(CallHandler* call, ICallEventListener* listener) {
  callSink_->registerListener(idOf(call), listener);
}
void INetwork::callHandler_RegisterMediaListener(CallHandler* call, IMediaFeedbackListener* listener) {
  callSink_->registerMediaListener(idOf(call), listener);
}
void INetwork::callHandler_Answer(CallHandler* call, bool sendVideo, bool deskPhoneActive, bool withCamera,
                                  const std::wstring& text) {
  CallRequest r = make(CallRequest::Answer, deskPhoneActive ? 1 : 0, sendVideo || withCamera, text);
  callSink_->request(idOf(call), "callHandler_Answer", kSip, r);
}
void INetwork::callHandler_Ringing(CallHandler* call) {
  callSink_->request(idOf(call), "callHandler_Ringing", kSip, make(CallRequest::Ringing));
}
void INetwork::callHandler_Ignore(CallHandler* call, bool decline) {
  callSink_->request(idOf(call), "callHandler_Ignore", kSip, make(CallRequest::Ignore, 0, decline));
}
void INetwork::callHandler_Decline(CallHandler* call, const std::wstring& reason) {
  callSink_->request(idOf(call), "callHandler_Decline", kSip, make(CallRequest::Decline, 0, false, reason));
}
void INetwork::callHandler_Redirect(CallHandler* call, const std::wstring& target) {
  callSink_->request(idOf(call), "callHandler_Redirect", kSip, make(CallRequest::Redirect, 0, false, target));
}
void INetwork::callHandler_DoNotDisturb(CallHandler* call) {
  callSink_->request(idOf(call), "callHandler_DoNotDisturb", kSip, make(CallRequest::DoNotDisturb));
}
void INetwork::callHandler_Hangup(CallHandler* call) {
  callSink_->request(idOf(call), "callHandler_Hangup", kSip, make(CallRequest::Hangup));
}
void INetwork::callHandler_ReleaseCall(CallHandler* call) { callSink_->releaseCall(idOf(call)); }
void INetwork::callHandler_Hold(CallHandler* call) {
  callSink_->request(idOf(call), "callHandler_Hold", kSip, make(CallRequest::Hold));
}
void INetwork::callHandler_Activate(CallHandler* call, int audioQuality) {
  VRQ_TRACE(DbgMsg::EntryId, "callHandler_Activate audio quality " << audioQuality);
  callSink_->request(idOf(call), "callHandler_Activate", kSip, make(CallRequest::Activate, audioQuality));
}
void INetwork::callHandler_RetrieveCall(CallHandler* call, int audioQuality) {
  VRQ_TRACE(DbgMsg::EntryId, "callHandler_RetrieveCall audio quality " << audioQuality);
  callSink_->request(idOf(call), "callHandler_RetrieveCall", kSip, make(CallRequest::RetrieveCall, audioQuality));
}
void INetwork::callHandler_Mute(CallHandler* call, bool mute) {
  callSink_->request(idOf(call), "callHandler_Mute", kSip, make(CallRequest::Mute, 0, mute));
}
void INetwork::callHandler_AudioMute(CallHandler* call, bool mute) {
  callSink_->request(idOf(call), "callHandler_AudioMute", kSip, make(CallRequest::AudioMute, 0, mute));
}
void INetwork::callHandler_GetMicrophoneLevel(CallHandler* call) {
  callSink_->request(idOf(call), "callHandler_GetMicrophoneLevel", kSip, make(CallRequest::GetMicrophoneLevel));
}
void INetwork::callHandler_SetMicrophoneLevel(CallHandler* call, int level) {
  callSink_->request(idOf(call), "callHandler_SetMicrophoneLevel", kSip, make(CallRequest::SetMicrophoneLevel, level));
}
void INetwork::callHandler_GetSpeakersLevel(CallHandler* call) {
  callSink_->request(idOf(call), "callHandler_GetSpeakersLevel", kSip, make(CallRequest::GetSpeakersLevel));
}
void INetwork::callHandler_SetSpeakersLevel(CallHandler* call, int level) {
  callSink_->request(idOf(call), "callHandler_SetSpeakersLevel", kSip, make(CallRequest::SetSpeakersLevel, level));
}
void INetwork::callHandler_Transfer(CallHandler* call, const std::wstring& target, bool toVoiceMail,
                                    CallHandler* consultation) {
  callSink_->request(idOf(call), "callHandler_Transfer", kSip,
                     make(CallRequest::Transfer, 0, toVoiceMail, target, idOf(consultation)));
}
void INetwork::callHandler_singleStepTransfer(CallHandler* call, const std::wstring& target,
                                              const std::wstring& /*fullAddress*/) {
  callSink_->request(idOf(call), "callHandler_singleStepTransfer", kSip,
                     make(CallRequest::SingleStepTransfer, 0, false, target));
}
void INetwork::consultativeTransfer(CallHandler* transferred, CallHandler* target) {
  if (!callSink_->check(idOf(target), "consultativeTransfer", kSip)) return;
  callSink_->request(idOf(transferred), "consultativeTransfer", kSip,
                     make(CallRequest::ConsultativeTransfer, 0, false, {}, idOf(target)));
}
void INetwork::completeTransfer(CallHandler* call, bool accept, unsigned transferId,
                                const MlppResourcePriority& /*priority*/) {
  callSink_->request(idOf(call), "completeTransfer", kSip,
                     make(CallRequest::CompleteTransfer, static_cast<int>(transferId), accept));
}
void INetwork::callHandler_ParkCall(CallHandler* call, const std::wstring& target) {
  callSink_->request(idOf(call), "callHandler_ParkCall", kSip, make(CallRequest::ParkCall, 0, false, target));
}
void INetwork::callHandler_Preempt(CallHandler* call) {
  callSink_->request(idOf(call), "callHandler_Preempt", kSip, make(CallRequest::Preempt));
}
void INetwork::callHandler_SendDTMFTone(CallHandler* call, int tone) {
  if (tone < 0 || tone > 11) {
    VRQ_TRACE_ERROR("DTMF tone out of range refused");
    return;
  }
  // The digit itself may be a password: traces name the call only.
  callSink_->request(idOf(call), "callHandler_SendDTMFTone", kSip, make(CallRequest::SendDTMFTone, tone));
}
void INetwork::callHandler_ActivateVideoTransmission(CallHandler* call, bool on) {
  callSink_->request(idOf(call), "callHandler_ActivateVideoTransmission", kSip,
                     make(CallRequest::ActivateVideoTransmission, 0, on));
}
void INetwork::callHandler_VideoPause(CallHandler* call, bool pause) {
  callSink_->request(idOf(call), "callHandler_VideoPause", kSip, make(CallRequest::VideoPause, 0, pause));
}
void INetwork::callHandler_SetWindows(CallHandler* call, VideoWindows* windows) {
  // The video component's full-screen window belongs to the client's thread.
  CallVideo::ensureFullScreenWindow();
  CallRequest r = make(CallRequest::SetWindows);
  if (windows != nullptr) r.windows = *windows;
  callSink_->request(idOf(call), "callHandler_SetWindows", kSip, r);
}
void INetwork::callHandler_SetVideoWindowSize(CallHandler* call, int size) {
  callSink_->request(idOf(call), "callHandler_SetVideoWindowSize", kSip, make(CallRequest::SetVideoWindowSize, size));
}
void INetwork::callHandler_UpdateVideoWindowSize(CallHandler* call) {
  callSink_->request(idOf(call), "callHandler_UpdateVideoWindowSize", kSip, make(CallRequest::UpdateVideoWindowSize));
}
void INetwork::callHandler_TogglePreview(CallHandler* call) {
  callSink_->request(idOf(call), "callHandler_TogglePreview", kSip, make(CallRequest::TogglePreview));
}

// --- Duoline -----------------------------------------------------------------

namespace {
constexpr std::initializer_list<CallMode> kDuoline = {CallMode::Duoline};
constexpr std::initializer_list<CallMode> kDL3 = {CallMode::DL3};
constexpr std::initializer_list<CallMode> kCSTA = {CallMode::CSTA};
}  // namespace

void INetwork::convCall_RegisterListener(ConvCallHandler* call, IConvCallEventListener* listener) {
  callSink_->registerConvListener(idOf(call), listener);
}
void INetwork::convCall_Hangup(ConvCallHandler* call) {
  callSink_->request(idOf(call), "convCall_Hangup", kDuoline, make(CallRequest::Hangup));
}
void INetwork::convCall_DoNotDisturb(ConvCallHandler* call) {
  callSink_->request(idOf(call), "convCall_DoNotDisturb", kDuoline, make(CallRequest::DoNotDisturb));
}
void INetwork::convCall_ToggleVideo(ConvCallHandler* call, bool on) {
  callSink_->request(idOf(call), "convCall_ToggleVideo", kDuoline,
                     make(CallRequest::ActivateVideoTransmission, 0, on));
}
void INetwork::convCall_EndVideo(ConvCallHandler* call) {
  callSink_->request(idOf(call), "convCall_EndVideo", kDuoline, make(CallRequest::EndVideo));
}
void INetwork::convCall_TogglePreview(ConvCallHandler* call) {
  callSink_->request(idOf(call), "convCall_TogglePreview", kDuoline, make(CallRequest::TogglePreview));
}
void INetwork::convCall_UpdateVideoWindowSize(ConvCallHandler* call) {
  callSink_->request(idOf(call), "convCall_UpdateVideoWindowSize", kDuoline, make(CallRequest::UpdateVideoWindowSize));
}
void INetwork::convcall_SetVideoWindowSize(ConvCallHandler* call, int size) {
  callSink_->request(idOf(call), "convcall_SetVideoWindowSize", kDuoline, make(CallRequest::SetVideoWindowSize, size));
}
void INetwork::convcall_SetWindows(ConvCallHandler* call, VideoWindows* windows) {
  CallVideo::ensureFullScreenWindow();
  CallRequest r = make(CallRequest::SetWindows);
  if (windows != nullptr) r.windows = *windows;
  callSink_->request(idOf(call), "convcall_SetWindows", kDuoline, r);
}
long INetwork::convCall_AddRef(ConvCallHandler* call) { return callSink_->addRef(idOf(call), CallMode::Duoline); }
long INetwork::convCall_Release(ConvCallHandler* call) { return callSink_->release(idOf(call), CallMode::Duoline); }

// --- DL3 and CSTA -------------------------------------------------------------

void INetwork::dl3call_Answer(CallHandler* call) {
  callSink_->request(idOf(call), "dl3call_Answer", kDL3, make(CallRequest::Answer));
}
void INetwork::dl3call_Activate(CallHandler* call, int audioQuality) {
  callSink_->request(idOf(call), "dl3call_Activate", kDL3, make(CallRequest::Activate, audioQuality));
}
void INetwork::dl3call_Hold(CallHandler* call) {
  callSink_->request(idOf(call), "dl3call_Hold", kDL3, make(CallRequest::Hold));
}
void INetwork::dl3call_Decline(CallHandler* call, const std::wstring& reason) {
  callSink_->request(idOf(call), "dl3call_Decline", kDL3, make(CallRequest::Decline, 0, false, reason));
}
void INetwork::dl3call_Ignore(CallHandler* call) {
  callSink_->request(idOf(call), "dl3call_Ignore", kDL3, make(CallRequest::Ignore));
}
void INetwork::dl3call_DoNotDisturb(CallHandler* call) {
  callSink_->request(idOf(call), "dl3call_DoNotDisturb", kDL3, make(CallRequest::DoNotDisturb));
}
void INetwork::dl3call_Hangup(CallHandler* call) {
  callSink_->request(idOf(call), "dl3call_Hangup", kDL3, make(CallRequest::Hangup));
}
long INetwork::dl3call_Release(CallHandler* call) { return callSink_->release(idOf(call), CallMode::DL3); }
void INetwork::cstacall_Answer(CallHandler* call) {
  callSink_->request(idOf(call), "cstacall_Answer", kCSTA, make(CallRequest::Answer));
}
void INetwork::cstacall_DoNotDisturb(CallHandler* call) {
  callSink_->request(idOf(call), "cstacall_DoNotDisturb", kCSTA, make(CallRequest::DoNotDisturb));
}
void INetwork::cstacall_Hangup(CallHandler* call) {
  callSink_->request(idOf(call), "cstacall_Hangup", kCSTA, make(CallRequest::Hangup));
}

}  // namespace Net
}  // namespace VRQ
