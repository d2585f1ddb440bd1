/*
 * Stores the AGC and EC settings in core_, where they belong to the engine rather than to a
 * channel, and reads them back; voice activity alone is asked of a channel.
 */
#include "Channel.h"
#include "Interfaces.h"

namespace voiceengine {

int VqeFace::GIPSVE_SetAGCStatus(bool enable, int mode) {
  if (mode < 0 || mode > 3) return core_.fail(GIPSVE_ERR_INVALID_ARGUMENT);
  core_.agcEnabled = enable;
  core_.agcMode = mode;
  return 0;
}

int VqeFace::GIPSVE_GetAGCStatus(bool& enabled, int& mode) {
  enabled = core_.agcEnabled;
  mode = core_.agcMode;
  return 0;
}

int VqeFace::GIPSVE_SetECStatus(bool enable, int mode, int AESmode, int AESattn) {
  // Everything is checked before anything is stored, so a refused call leaves the old settings
  // whole. The ranges apply even when enable is false.
  if (mode < 0 || mode > 4 || AESmode < 0 || AESmode > 4 || AESattn < 0 || AESattn > 60) {
    return core_.fail(GIPSVE_ERR_INVALID_ARGUMENT);
  }
  core_.ecEnabled = enable;
  core_.ecMode = mode;
  core_.aesMode = AESmode;
  core_.aesAttenuation = AESattn;
  return 0;
}

int VqeFace::GIPSVE_GetECStatus(bool& enabled, int& mode, int& AESmode, int& AESattn) {
  enabled = core_.ecEnabled;
  mode = core_.ecMode;
  AESmode = core_.aesMode;
  AESattn = core_.aesAttenuation;
  return 0;
}

int VqeFace::GIPSVE_GetVoiceActivityIndicator(int channel) {
  auto ch = core_.channel(channel);
  if (!ch) return -1;
  return ch->voiceActivity();
}

}  // namespace voiceengine
