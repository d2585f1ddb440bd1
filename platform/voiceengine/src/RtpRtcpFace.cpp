/*
 * Forwards RTCP settings and statistics requests to one channel. Each method looks the number up
 * through core_ and returns -1, leaving its output arguments untouched, when the lookup finds no
 * channel.
 */
#include <cstring>

#include "Channel.h"
#include "Interfaces.h"

namespace voiceengine {

int RtpRtcpFace::GIPSVE_SetRTCPStatus(int channel, bool enable) {
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  ch->setRtcpEnabled(enable);
  return 0;
}

int RtpRtcpFace::GIPSVE_SetRTCP_CNAME(int channel, const char* cname) {
  // Tested in this order so that strlen is not reached with null. An SDES item carries its length
  // in one octet, hence 255 bytes at most.
  if (cname == nullptr || *cname == '\0' || std::strlen(cname) > 255) return core_.fail(GIPSVE_ERR_INVALID_ARGUMENT);
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  ch->setCname(cname);
  return 0;
}

int RtpRtcpFace::GIPSVE_RTCPStatistics(int channel, unsigned short& fractionLost, unsigned int& cumulativeLost,
                                       unsigned int& extendedMax, unsigned int& jitterSamples, int& rttMs) {
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  ch->rtcpStatistics(fractionLost, cumulativeLost, extendedMax, jitterSamples, rttMs);
  return 0;
}

int RtpRtcpFace::GIPSVE_GetRTPStatistics(int channel, GIPS_RTPStatistics& statistics) {
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  ch->statistics(statistics);
  return 0;
}

}  // namespace voiceengine
