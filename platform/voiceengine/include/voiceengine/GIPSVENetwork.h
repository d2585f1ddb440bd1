#pragma once
// External transport: outgoing packets go to the caller's transport object;
// the caller hands every received packet in.

class GIPS_transport;
class GIPSVoiceEngine;

class GIPSVENetwork {
 public:
  static GIPSVENetwork* GetInterface(GIPSVoiceEngine* engine);
  virtual int Release() = 0;

  virtual int GIPSVE_SetExternalTransport(int channel, bool enable, GIPS_transport* transport) = 0;
  virtual int GIPSVE_ReceivedRTPPacket(int channel, const void* data, int length) = 0;
  virtual int GIPSVE_ReceivedRTCPPacket(int channel, const void* data, int length) = 0;

 protected:
  virtual ~GIPSVENetwork() = default;
};
