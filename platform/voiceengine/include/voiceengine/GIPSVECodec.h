#pragma once
// The codec list, the send codec and voice-activity detection.

struct GIPS_CodecInst;
class GIPSVoiceEngine;

class GIPSVECodec {
 public:
  static GIPSVECodec* GetInterface(GIPSVoiceEngine* engine);
  virtual int Release() = 0;

  virtual int GIPSVE_NumOfCodecs() = 0;
  virtual int GIPSVE_GetCodec(int index, GIPS_CodecInst& codec) = 0;
  virtual int GIPSVE_SetSendCodec(int channel, const GIPS_CodecInst& codec) = 0;
  virtual int GIPSVE_GetSendCodec(int channel, GIPS_CodecInst& codec) = 0;

  // With detection on and DTX not disabled, silent packets are not sent.
  virtual int GIPSVE_SetVADStatus(int channel, bool enable, int mode = 0, bool disableDTX = false) = 0;
  virtual int GIPSVE_GetVADStatus(int channel, bool& enabled, int& mode, bool& disabledDTX) = 0;

 protected:
  virtual ~GIPSVECodec() = default;
};
