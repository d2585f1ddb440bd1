#include "Channel.h"
#include "Interfaces.h"

namespace voiceengine {

int NetworkFace::GIPSVE_SetExternalTransport(int channel, bool enable, GIPS_transport* transport) {
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  int error = ch->setExternalTransport(enable, transport);
  return error == 0 ? 0 : core_.fail(error);
}

int NetworkFace::GIPSVE_ReceivedRTPPacket(int channel, const void* data, int length) {
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  int error = ch->receivedRtp(data, length);
  return error == 0 ? 0 : core_.fail(error);
}

int NetworkFace::GIPSVE_ReceivedRTCPPacket(int channel, const void* data, int length) {
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  int error = ch->receivedRtcp(data, length);
  return error == 0 ? 0 : core_.fail(error);
}

}  // namespace voiceengine
