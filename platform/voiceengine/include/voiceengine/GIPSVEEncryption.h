#pragma once
// Packet protection is done by the caller's transport; this interface only
// exists so that it can be held.

class GIPSVoiceEngine;

class GIPSVEEncryption {
 public:
  static GIPSVEEncryption* GetInterface(GIPSVoiceEngine* engine);
  virtual int Release() = 0;

 protected:
  virtual ~GIPSVEEncryption() = default;
};
