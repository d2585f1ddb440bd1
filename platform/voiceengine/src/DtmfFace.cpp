/*
 * Checks DTMF requests and routes them to one of three places. Sending, the payload type and the
 * observer belong to a channel; the feedback flags are engine-wide settings in the core; a locally
 * played tone goes to the shared playout mixer and needs no channel.
 */
#include "Channel.h"
#include "Interfaces.h"

namespace voiceengine {
namespace {
// The bounds are inclusive: a tone of 40 ms passes and one of 39 ms is refused.
bool validTone(int event, int lengthMs, int attenuationDb) {
  return event >= 0 && event <= 15 && lengthMs >= 40 && lengthMs <= 5000 && attenuationDb >= 0 && attenuationDb <= 36;
}
}  // namespace

int DtmfFace::GIPSVE_SendDTMF(int channel, int eventCode, bool outBand, int lengthMs, int attenuationDb) {
  if (!validTone(eventCode, lengthMs, attenuationDb)) return core_.fail(GIPSVE_ERR_INVALID_ARGUMENT);
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  int error = ch->queueDtmf(eventCode, outBand, lengthMs, attenuationDb);
  return error == 0 ? 0 : core_.fail(error);
}

int DtmfFace::GIPSVE_SetSendDTMFPayloadType(int channel, unsigned char type) {
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  int error = ch->setDtmfPayloadType(type);
  return error == 0 ? 0 : core_.fail(error);
}

int DtmfFace::GIPSVE_SetDTMFFeedbackStatus(bool enable, bool directFeedback) {
  core_.dtmfFeedback = enable;
  core_.dtmfDirectFeedback = directFeedback;
  return 0;
}

int DtmfFace::GIPSVE_PlayDTMFTone(int eventCode, int lengthMs, int attenuationDb) {
  if (!core_.initialised()) return core_.fail(GIPSVE_ERR_NOT_INITIALISED);
  if (!validTone(eventCode, lengthMs, attenuationDb)) return core_.fail(GIPSVE_ERR_INVALID_ARGUMENT);
  // A refusal by the mixer is reported as "not playing", since the arguments have already passed.
  if (!core_.mixer().playTone(eventCode, lengthMs, attenuationDb)) return core_.fail(GIPSVE_ERR_NOT_PLAYING);
  return 0;
}

int DtmfFace::GIPSVE_RegisterDTMFObserver(int channel, GIPSVEDTMFObserver& observer) {
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  // The channel is given the address of the caller's object; no copy is made here.
  ch->setObserver(&observer);
  return 0;
}

int DtmfFace::GIPSVE_DeRegisterDTMFObserver(int channel) {
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  ch->setObserver(nullptr);
  return 0;
}

}  // namespace voiceengine
