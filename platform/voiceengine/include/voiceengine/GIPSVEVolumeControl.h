#pragma once
// Microphone volume (0-255, a gain on the recorded signal), mute, speech
// levels (0-9) and peaks (16-bit) and per-channel output scaling.

class GIPSVoiceEngine;

class GIPSVEVolumeControl {
 public:
  static GIPSVEVolumeControl* GetInterface(GIPSVoiceEngine* engine);
  virtual int Release() = 0;

  virtual int GIPSVE_SetMicVolume(unsigned int volume) = 0;
  // The volume 0-255, or -1.
  virtual int GIPSVE_GetMicVolume() = 0;
  virtual int GIPSVE_SetInputMute(int channel, bool enable) = 0;
  // Speech level of the microphone signal, 0-9, or -1.
  virtual int GIPSVE_GetSpeechInputLevel() = 0;
  // Speech level of what a channel plays out, 0-9, or -1.
  virtual int GIPSVE_GetSpeechOutputLevel(int channel) = 0;
  // The largest sample magnitude of the last microphone frame, and of the
  // last frame a channel played out, on the 16-bit scale (0-32767), or -1.
  virtual int GIPSVE_GetSpeechInputPeak() = 0;
  virtual int GIPSVE_GetSpeechOutputPeak(int channel) = 0;
  // 0.0 silences the channel, 1.0 leaves it unchanged, up to 10.0.
  virtual int GIPSVE_SetChannelOutputVolumeScaling(int channel, float scaling) = 0;

 protected:
  virtual ~GIPSVEVolumeControl() = default;
};
