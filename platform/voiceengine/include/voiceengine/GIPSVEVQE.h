#pragma once
// Voice-quality settings: gain and echo control are kept as state; the
// voice-activity indicator follows the signal sent on a channel.

class GIPSVoiceEngine;

class GIPSVEVQE {
 public:
  static GIPSVEVQE* GetInterface(GIPSVoiceEngine* engine);
  virtual int Release() = 0;

  virtual int GIPSVE_SetAGCStatus(bool enable, int mode = 0) = 0;
  virtual int GIPSVE_GetAGCStatus(bool& enabled, int& mode) = 0;
  virtual int GIPSVE_SetECStatus(bool enable, int mode = 0, int AESmode = 0, int AESattn = 28) = 0;
  virtual int GIPSVE_GetECStatus(bool& enabled, int& mode, int& AESmode, int& AESattn) = 0;
  // 1 while the channel's microphone signal holds speech, 0 otherwise, -1 on failure.
  virtual int GIPSVE_GetVoiceActivityIndicator(int channel) = 0;

 protected:
  virtual ~GIPSVEVQE() = default;
};
