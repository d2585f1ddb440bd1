#pragma once
// DTMF: in-band tones or RFC 2833 telephone events, local feedback tones,
// and the report of events received.

class GIPSVEDTMFObserver;
class GIPSVoiceEngine;

class GIPSVEDTMF {
 public:
  static GIPSVEDTMF* GetInterface(GIPSVoiceEngine* engine);
  virtual int Release() = 0;

  // eventCode 0-15 (0-9, 10 star, 11 hash, 12-15 A-D); outBand true sends
  // telephone events, false mixes the tone into the audio. Events queue.
  virtual int GIPSVE_SendDTMF(int channel, int eventCode, bool outBand = true, int lengthMs = 160,
                              int attenuationDb = 10) = 0;
  virtual int GIPSVE_SetSendDTMFPayloadType(int channel, unsigned char type) = 0;
  // With feedback on, every event sent is also heard in the local playout.
  virtual int GIPSVE_SetDTMFFeedbackStatus(bool enable, bool directFeedback = false) = 0;
  // Plays a tone into the local playout; needs a channel playing out.
  virtual int GIPSVE_PlayDTMFTone(int eventCode, int lengthMs = 200, int attenuationDb = 10) = 0;

  virtual int GIPSVE_RegisterDTMFObserver(int channel, GIPSVEDTMFObserver& observer) = 0;
  virtual int GIPSVE_DeRegisterDTMFObserver(int channel) = 0;

 protected:
  virtual ~GIPSVEDTMF() = default;
};
