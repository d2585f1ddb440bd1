/*
 * Answers codec queries from the fixed list and passes send-codec and VAD settings to the Channel
 * that core_.channel() finds. A failed lookup has already recorded its error, so the methods
 * simply return -1 and leave output arguments untouched. Error codes returned by the channel
 * itself still have to go through core_.fail.
 */
#include "Channel.h"
#include "Codecs.h"
#include "Interfaces.h"

namespace voiceengine {

int CodecFace::GIPSVE_NumOfCodecs() { return codecCount(); }

int CodecFace::GIPSVE_GetCodec(int index, GIPS_CodecInst& codec) {
  if (index < 0 || index >= codecCount()) return core_.fail(GIPSVE_ERR_INVALID_ARGUMENT);
  codec = codecAt(index);
  return 0;
}

int CodecFace::GIPSVE_SetSendCodec(int channel, const GIPS_CodecInst& codec) {
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  int error = ch->setSendCodec(codec);
  return error == 0 ? 0 : core_.fail(error);
}

int CodecFace::GIPSVE_GetSendCodec(int channel, GIPS_CodecInst& codec) {
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  codec = ch->sendCodec();
  return 0;
}

int CodecFace::GIPSVE_SetVADStatus(int channel, bool enable, int mode, bool disableDTX) {
  // The mode must be 0 to 3 even when enable is false.
  if (mode < 0 || mode > 3) return core_.fail(GIPSVE_ERR_INVALID_ARGUMENT);
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  ch->setVad(enable, mode, disableDTX);
  return 0;
}

int CodecFace::GIPSVE_GetVADStatus(int channel, bool& enabled, int& mode, bool& disabledDTX) {
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  ch->vad(enabled, mode, disabledDTX);
  return 0;
}

}  // namespace voiceengine
