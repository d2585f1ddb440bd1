/*
 * Sets volumes and reads levels, engine-wide for the microphone through core_ and per channel for
 * playout and input mute. Channel methods return -1 when the lookup finds none.
 */
#include "Channel.h"
#include "Interfaces.h"
#include "Samples.h"

namespace voiceengine {

int VolumeFace::GIPSVE_SetMicVolume(unsigned int volume) {
  // A negative int passed in converts to a huge unsigned value and is refused here too.
  if (volume > 255) return core_.fail(GIPSVE_ERR_INVALID_ARGUMENT);
  core_.micVolume = volume;
  return 0;
}

int VolumeFace::GIPSVE_GetMicVolume() { return static_cast<int>(core_.micVolume.load()); }

int VolumeFace::GIPSVE_SetInputMute(int channel, bool enable) {
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  ch->setMute(enable);
  return 0;
}

// A stored mean square of 0 becomes 200 dB below full scale and so level 0.
int VolumeFace::GIPSVE_GetSpeechInputLevel() { return speechLevel(meanSquareDb(core_.inputMeanSquare.load())); }

int VolumeFace::GIPSVE_GetSpeechOutputLevel(int channel) {
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  return ch->outputLevel();
}

int VolumeFace::GIPSVE_GetSpeechInputPeak() { return core_.inputPeak.load(); }

int VolumeFace::GIPSVE_GetSpeechOutputPeak(int channel) {
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  return ch->outputPeak();
}

int VolumeFace::GIPSVE_SetChannelOutputVolumeScaling(int channel, float scaling) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused.
  if (!(scaling >= 0.0f && scaling <= 10.0f)) return core_.fail(GIPSVE_ERR_INVALID_ARGUMENT);
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  ch->setOutputScaling(scaling);
  return 0;
}

}  // namespace voiceengine
