// DTMF digits and tones, and the voice-processing switches.

#include <voiceengine/VoiceEngine.h>

#include "AudioEventLog.h"
#include "LibraryState.h"
#include "RtpApi.h"

namespace {

// Returned by the three calls that take an event number when validEvent refuses it.
constexpr int kBadEvent = 2199;

// Telephone-event codes: 0 to 9 are the digits, 10 is star and 11 is pound. The letters A to D, 12
// to 15, are refused.
bool validEvent(int event) { return event >= 0 && event <= 11; }

}  // namespace

using namespace ferrow;

int AudioEnableDTMFComfortTone(int enable) {
  FERROW_TRACE_EXPORT("AudioEnableDTMFComfortTone");
  LibraryState& s = state();
  if (s.engineInitResult != 0) return s.engineInitResult;
  CountAudioEvent(le_AudioEnableDTMFComfortTone, enable);
  if (s.dtmf == nullptr) return 0;
  if (s.dtmf->GIPSVE_SetDTMFFeedbackStatus(enable != 0, false) == -1) {
    return kitFailure(le_GIPSVE_SetDTMFFeedbackStatus);
  }
  return 0;
}

// The event is counted before it is checked, so a refused number still shows in the log. When the
// engine refuses, its last error is returned, or -1 without a base interface.
int AudioPlayDTMFComfortTone(int event) {
  FERROW_TRACE_EXPORT("AudioPlayDTMFComfortTone");
  CountAudioEvent(le_AudioPlayDTMFComfortTone, event);
  if (!validEvent(event)) return kBadEvent;
  LibraryState& s = state();
  if (s.dtmf == nullptr) return 0;
  // The engine may refuse (nothing plays out yet): the caller hears of it.
  if (s.dtmf->GIPSVE_PlayDTMFTone(event, 200, 10) == -1) return s.base != nullptr ? s.base->GIPSVE_LastError() : -1;
  return 0;
}

// A bad event is reported even with no session open. A valid one outside a session is dropped with
// 0 and not counted.
int AudioStreamSendDTMF(int event) {
  FERROW_TRACE_EXPORT("AudioStreamSendDTMF");
  if (!validEvent(event)) return kBadEvent;
  LibraryState& s = state();
  if (!s.sessionOpen || s.dtmf == nullptr) return 0;
  CountAudioEvent(le_AudioStreamSendDTMF, event);
  int result = s.dtmf->GIPSVE_SendDTMF(s.channel, event, false, 160, 10);
  if (result == -1) return kitFailure(le_GIPSVE_SendDTMF);
  return result;
}

// Only stores the number; AudioStreamSendDTMF2833 logs it and hands it to the engine.
int AudioSetDTMF2833Codec(int payloadType) {
  FERROW_TRACE_EXPORT("AudioSetDTMF2833Codec");
  state().dtmf2833PayloadType = payloadType;
  return 0;
}

int AudioStreamSendDTMF2833(int event, int) {
  FERROW_TRACE_EXPORT("AudioStreamSendDTMF2833");
  if (!validEvent(event)) return kBadEvent;
  LibraryState& s = state();
  if (!s.sessionOpen || s.dtmf == nullptr) return 0;
  CountAudioEvent(le_AudioSetDTMF2833Codec, s.dtmf2833PayloadType);
  // Applied on every send, ahead of the event itself, so a changed payload type takes effect with
  // the next digit.
  if (s.dtmf->GIPSVE_SetSendDTMFPayloadType(s.channel, static_cast<unsigned char>(s.dtmf2833PayloadType)) == -1) {
    return kitFailure(le_GIPSVE_SetDTMFPayloadType);
  }
  CountAudioEvent(le_AudioStreamSendDTMF2833, event);
  // The third argument is what differs from AudioStreamSendDTMF, which passes false there.
  int result = s.dtmf->GIPSVE_SendDTMF(s.channel, event, true, 160, 10);
  if (result == -1) return kitFailure(le_GIPSVE_SendDTMF);
  return result;
}

int RtpSetAGC(int agc) {
  FERROW_TRACE_EXPORT("RtpSetAGC");
  CountAudioEvent(le_RtpSetAGC, agc);
  state().agcEnabled = agc > 0;
  return 0;
}

// Any nonzero value disables the boost. AudioSetFormat passes the flag on with the sound devices,
// so a later change waits for the next such call.
int RtpSetMicBoost(int value) {
  FERROW_TRACE_EXPORT("RtpSetMicBoost");
  CountAudioEvent(le_RtpSetMicBoost, value);
  state().micBoostDisabled = value != 0;
  return 0;
}

int SetSpeakerPhoneParameters(int enable, int, int, int) {
  FERROW_TRACE_EXPORT("SetSpeakerPhoneParameters");
  LibraryState& s = state();
  CountAudioEvent(le_SetSpeakerPhoneParameters, enable != 0 ? 1 : 0);
  if (s.engineInitResult != 0) return s.engineInitResult;
  if (s.vqe == nullptr) return 0;
  bool enabled;
  int mode, aesMode, aesAttn;
  // This read acts as a gate: if it fails, -1 is returned and the echo setting stays untouched.
  if (s.vqe->GIPSVE_GetECStatus(enabled, mode, aesMode, aesAttn) == -1) {
    CountAudioEvent(le_GIPSVE_GetECStatus, -1);
    return -1;
  }
  // Echo control stays on either way; enable only picks mode 2 instead of 0.
  int result = s.vqe->GIPSVE_SetECStatus(true, enable != 0 ? 2 : 0, 0, 28);
  if (result == -1) return kitFailure(le_GIPSVE_SetECStatus);
  return result;
}

// The engine's result goes back unchanged, without kitFailure, so -1 can mean a missing codec
// interface or a refusal.
int RtpSetVADStatus(int enable) {
  FERROW_TRACE_EXPORT("RtpSetVADStatus");
  LibraryState& s = state();
  if (s.codec == nullptr) return -1;
  return s.codec->GIPSVE_SetVADStatus(s.channel, enable != 0, 0, false);
}

int RtpGetVADStatus() {
  FERROW_TRACE_EXPORT("RtpGetVADStatus");
  LibraryState& s = state();
  if (s.codec == nullptr) return -1;
  bool enabled, disabledDtx;
  int mode;
  return s.codec->GIPSVE_GetVADStatus(s.channel, enabled, mode, disabledDtx);
}

int RtpGetVoiceActivityIndicator() {
  FERROW_TRACE_EXPORT("RtpGetVoiceActivityIndicator");
  LibraryState& s = state();
  if (s.vqe == nullptr) return -1;
  return s.vqe->GIPSVE_GetVoiceActivityIndicator(s.channel);
}

// Zero and negative values both switch the flag off.
int RtpSetHPFilter(int on) {
  FERROW_TRACE_EXPORT("RtpSetHPFilter");
  state().highPassFilter = on > 0;
  return 0;
}

// Only 307 turns concealment on; any other mode, even 1, turns it off.
int RtpEnablePlc(int mode) {
  FERROW_TRACE_EXPORT("RtpEnablePlc");
  state().lossConcealment = mode == 307;
  return 0;
}

int RtpVerifySourcePort(int on) {
  FERROW_TRACE_EXPORT("RtpVerifySourcePort");
  state().sourceFilterEnabled = on > 0;
  return 0;
}

// Accepts any value and changes nothing.
int SetBackgroundNoise(int) {
  FERROW_TRACE_EXPORT("SetBackgroundNoise");
  return 0;
}
