#pragma once
// Choice of sound devices from the device table (SoundDeviceTable) and
// their availability.

class GIPSVoiceEngine;

class GIPSVEHardware {
 public:
  static GIPSVEHardware* GetInterface(GIPSVoiceEngine* engine);
  virtual int Release() = 0;

  // Indexes into the device table; -1 picks the default device. The choice
  // takes effect when sending or playout next starts.
  virtual int GIPSVE_SetSoundDevices(int recordingIndex, int playoutIndex, bool disableMicBoost = false,
                                     bool enableStereoPlayout = false, int recordingChannel = 2) = 0;
  virtual int GIPSVE_GetPlayoutDeviceStatus(bool& isAvailable) = 0;
  virtual int GIPSVE_GetRecordingDeviceStatus(bool& isAvailable) = 0;

 protected:
  virtual ~GIPSVEHardware() = default;
};
