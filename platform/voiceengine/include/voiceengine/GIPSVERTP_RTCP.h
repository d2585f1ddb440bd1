#pragma once
// RTCP reports and the channel's statistics.

struct GIPS_RTPStatistics;
class GIPSVoiceEngine;

class GIPSVERTP_RTCP {
 public:
  static GIPSVERTP_RTCP* GetInterface(GIPSVoiceEngine* engine);
  virtual int Release() = 0;

  virtual int GIPSVE_SetRTCPStatus(int channel, bool enable) = 0;
  // At most 255 characters.
  virtual int GIPSVE_SetRTCP_CNAME(int channel, const char* cname) = 0;
  // The receive figures as the channel's last report gave them: loss since
  // the report before it (1/256 units), cumulative loss, extended highest
  // sequence number and interarrival jitter (samples); and the round-trip
  // time from the remote party's last report (0 until known).
  virtual int GIPSVE_RTCPStatistics(int channel, unsigned short& fractionLost, unsigned int& cumulativeLost,
                                    unsigned int& extendedMax, unsigned int& jitterSamples, int& rttMs) = 0;
  virtual int GIPSVE_GetRTPStatistics(int channel, GIPS_RTPStatistics& statistics) = 0;

 protected:
  virtual ~GIPSVERTP_RTCP() = default;
};
