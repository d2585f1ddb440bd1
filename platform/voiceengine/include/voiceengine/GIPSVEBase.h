#pragma once
// Engine life cycle, channels, send and playout. Operations return 0 (or a
// channel number) on success and -1 on failure; GIPSVE_LastError tells why.

class GIPSVoiceEngine;
class GIPSVETraceCallback;

class GIPSVEBase {
 public:
  static GIPSVEBase* GetInterface(GIPSVoiceEngine* engine);
  virtual int Release() = 0;

  // month, day and year are accepted for compatibility and not checked.
  virtual int GIPSVE_Init(int month = 0, int day = 0, int year = 0, bool recordAEC = false, bool multiCore = false,
                          int audiolib = 1) = 0;
  virtual int GIPSVE_Terminate() = 0;
  virtual int GIPSVE_GetVersion(char* version, int length) = 0;
  virtual int GIPSVE_LastError() = 0;

  // Engine trace: lines about channels, devices and failures.
  virtual int GIPSVE_SetTraceStatus(int enable, int mode) = 0;
  virtual int GIPSVE_SetTraceFileName(const char* fileName) = 0;
  // The lines handed to the caller too (null: no longer).
  virtual int GIPSVE_SetTraceCallback(GIPSVETraceCallback* callback) = 0;

  virtual int GIPSVE_CreateChannel() = 0;
  virtual int GIPSVE_DeleteChannel(int channel) = 0;
  virtual int GIPSVE_StartPlayout(int channel) = 0;
  virtual int GIPSVE_StopPlayout(int channel) = 0;
  virtual int GIPSVE_StartSend(int channel) = 0;
  virtual int GIPSVE_StopSend(int channel) = 0;

 protected:
  virtual ~GIPSVEBase() = default;
};
